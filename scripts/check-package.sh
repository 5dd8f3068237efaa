#!/usr/bin/env bash
# Builds the Debian package of a built tree and checks it as installed: lintian
# finds no error, the package unpacked into a scratch root runs orvo-batch demo
# and the general ledger on a scratch data root with the build tree off PATH,
# no installed program holds a path of the build tree, both manual pages
# render without warnings and the bash completion knows the commands.
# Usage: scripts/check-package.sh [BUILD-DIR]   (default build/release)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

echo "== Package"
(cd "$build" && cpack -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/pkg/orvo_*.deb)
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "no dependency on qt6-translations-l10n"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the library dependencies are missing"

echo "== lintian"
lintian --fail-on error "$deb" 2>&1 | tee "$scratch/lintian.log"
! grep -q '^E:' "$scratch/lintian.log" || fail "lintian reports errors"

echo "== Installed into a scratch root"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
for p in orvo orvo-batch orvo-tabview orvo-launch; do [[ -x $bin/$p ]] || fail "$p is not installed"; done
[[ -f $root/usr/share/orvo/manifest.txt ]] || fail "the installation data are not in /usr/share/orvo"
[[ -f $root/usr/share/doc/orvo/prirucka/index.html ]] || fail "the user guide is not installed"
[[ ! -e $bin/orvo-build-tree.txt ]] || fail "the build tree's marker is installed"

# The build tree's programs are off PATH, and nothing points back to the
# sources: the installed programs must find everything beside themselves.
data="$scratch/data"
mkdir -p "$data/C" "$data/D"
run() {
  env -i HOME="$scratch" PATH="$bin:/usr/bin:/bin" LC_ALL=C.UTF-8 ORVO_DRIVES="C=$data/C" \
    ORVO_PASSWORD="${password:-}" "$@"
}
run orvo-batch demo "$data/D" >"$scratch/demo.log" 2>&1 || { cat "$scratch/demo.log" >&2; fail "demo failed"; }
password=$(sed -n 's/.*Heslo: \([^ ]*\)$/\1/p' "$scratch/demo.log" | head -1)
[[ -n $password ]] || fail "demo printed no password"
grep -q "tool='$bin/orvo-tabview'" "$data/D/LOrvo/Programy/TabView.Exe" ||
  fail "TabView.Exe does not name the installed orvo-tabview"
# On the print settings the installation starts with: the ledger's lines
# are too wide for a portrait page and go landscape by themselves.
for out in X.pdf X.csv; do
  run orvo-batch --user Admin --root "$data/D" ledger --level zavod --out "$scratch/$out" \
    >"$scratch/ledger.log" 2>&1 || { cat "$scratch/ledger.log" >&2; fail "ledger --out $out failed"; }
done
[[ $(head -c 4 "$scratch/X.pdf") == "%PDF" ]] || fail "X.pdf is no PDF"
grep -q '^01;' "$scratch/X.csv" || fail "X.csv has no line of plant 01"
echo "demo and ledger --level zavod (X.pdf, X.csv) ran from $bin"

echo "== No path of the build machine"
for f in "$bin"/*; do
  if strings "$f" | grep -F -e "$top" -e "$build"; then fail "$(basename "$f") names the build tree"; fi
done

echo "== Manual pages"
for page in orvo orvo-batch orvo-tabview orvo-launch; do
  warnings=$(man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man $page: $warnings"
done

echo "== Bash completion"
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
  complete_words() {
    bash -c '. /usr/share/bash-completion/bash_completion; . "$1"; shift
             COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _orvo_batch; echo "${COMPREPLY[*]}"' _ \
      "$root/usr/share/bash-completion/completions/orvo-batch" "$@"
  }
  [[ $(complete_words orvo-batch led) == ledger ]] || fail "completion of a command"
  [[ $(complete_words orvo-batch ledger --level z) == zavod ]] || fail "completion of a level"
  [[ $(complete_words orvo-batch --user Admin accumulate vint) == "vint-zavod vint-stredisko" ]] ||
    fail "completion of a word after the global options"
else
  echo "bash-completion is not installed; skipped"
fi
echo "== Package checked"
