#!/usr/bin/env bash
# Takes the user guide's pictures (docs/prirucka/obrazky) anew from the window
# tests: builds and runs them offscreen, then copies every picture the guide
# shows from build/release/screenshots. Run it after a window changed, look at
# the pictures, and commit them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/release"
cd "$top"
[[ -f $build/build.ninja ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target test_gui
rm -rf "$build/screenshots"
(cd "$build" && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ./tests/test_gui >"$build/guide-screenshots.log" 2>&1) ||
  { tail -30 "$build/guide-screenshots.log" >&2; echo "update-guide-screenshots: window tests failed" >&2; exit 1; }
missing=0
for picture in docs/prirucka/obrazky/*.png; do
  name=$(basename "$picture")
  if [[ -f $build/screenshots/$name ]]; then
    cp "$build/screenshots/$name" "$picture"
  else
    echo "update-guide-screenshots: no window test made $name" >&2
    missing=1
  fi
done
echo "Pictures taken anew: $(ls docs/prirucka/obrazky | wc -l) (git status docs/prirucka shows the changed ones)"
exit $missing
