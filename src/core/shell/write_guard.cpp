#include "core/shell/write_guard.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/access_file.h"
#include "core/shell/file_names.h"
#include "core/shell/login.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"

namespace orvo {

namespace {

namespace fsys = std::filesystem;

// A file or directory as the host sees it: the path the drive map gives
// (names matched case-insensitively), and the path a write really reaches,
// with every link on the way resolved: the deepest existing directory
// through realpath, and a link standing in the place of the file followed
// too, since a writer that opens the name writes its target, existing or
// not. A place is checked in both, so the stricter answer holds.
struct HostSpellings {
  std::string given;
  std::string resolved;
};

std::string ResolvedHostPath(const std::string& host) {
  std::error_code ec;
  fsys::path p = host;
  for (int hops = 0; hops < 40; ++hops) {
    if (!fsys::is_symlink(fsys::symlink_status(p, ec))) break;
    fsys::path to = fsys::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  fsys::path real = fsys::weakly_canonical(p, ec);
  return (ec ? p.lexically_normal() : real).string();
}

std::optional<HostSpellings> SpellingsOf(const RunValues& session, std::string_view path) {
  auto host = session.env.fs.HostPath(session.env.fs.FullPath(path));
  if (!host) return std::nullopt;
  return HostSpellings{*host, ResolvedHostPath(*host)};
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names are told apart without regard to case, as the logical paths are:
// "lorv.bak" is the file the system opens as LOrv.Bak.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Whether `path` is `dir` or lies below it.
bool Below(const std::string& path, const std::string& dir) {
  if (dir.empty()) return false;
  if (SameName(path, dir)) return true;
  std::string prefix = dir;
  if (prefix.back() != '/') prefix += '/';
  return path.size() > prefix.size() && SameName(std::string_view(path).substr(0, prefix.size()), prefix);
}

// Whether a directory named LOrvo leads to the path: the application tree
// of some data root, also when the command was not told which one.
bool InSomeApplicationTree(const std::string& host) {
  size_t start = 0;
  while (start < host.size()) {
    size_t slash = host.find('/', start);
    if (slash == std::string::npos) break;  // the last part is the file itself
    if (SameName(std::string_view(host).substr(start, slash - start), "lorvo")) return true;
    start = slash + 1;
  }
  return false;
}

// What writing a file asks for, from the least to the most.
enum class Zone {
  Outside,      // nothing
  Everybody,    // work files, reports, print settings: every menu item writes them
  Books,        // the installation's trees: "Sprav"
  AccessRights, // the access-rights directory: "Admin"
  RightsFile,   // kept by the rights administration alone
};

struct Layout {
  std::vector<HostSpellings> rightsFiles;
  std::vector<HostSpellings> accessDir;
  std::vector<HostSpellings> everybody;
  std::vector<HostSpellings> trees;
};

Layout LayoutOf(const RunValues& session) {
  Layout layout;
  auto add = [&](std::vector<HostSpellings>& to, std::string_view path) {
    if (auto at = SpellingsOf(session, path)) to.push_back(*at);
  };
  const std::string access = AccessFileName();
  for (const std::string& file : {access, AccessBackupName(access), MasterLoginFile()}) add(layout.rightsFiles, file);
  add(layout.accessDir, DirectoryOf(access));
  add(layout.everybody, kWorkDir);
  add(layout.everybody, std::string(kLocalRoot) + "\\Sestavy");
  add(layout.everybody, kNumRowFontFile);
  add(layout.trees, kLocalRoot);
  if (!session.DataRoot.empty()) add(layout.trees, AppDir(session));
  // The application tree of every drive, should it hold a data root that
  // the command was not told about.
  for (const auto& entry : session.env.fs.Drives().Drives()) {
    add(layout.trees, std::string(1, entry.first) + ":\\LOrvo");
  }
  return layout;
}

Zone ZoneOf(const std::string& host, const Layout& layout, bool resolved) {
  auto pick = [resolved](const HostSpellings& s) -> const std::string& { return resolved ? s.resolved : s.given; };
  auto below = [&](const std::vector<HostSpellings>& places) {
    return std::any_of(places.begin(), places.end(), [&](const HostSpellings& s) { return Below(host, pick(s)); });
  };
  for (const HostSpellings& f : layout.rightsFiles) {
    if (SameName(host, pick(f))) return Zone::RightsFile;
  }
  if (below(layout.accessDir)) return Zone::AccessRights;
  if (below(layout.everybody)) return Zone::Everybody;
  if (below(layout.trees) || InSomeApplicationTree(host)) return Zone::Books;
  return Zone::Outside;
}

Zone ZoneOf(const RunValues& session, std::string_view path) {
  auto file = SpellingsOf(session, path);
  if (!file) return Zone::Outside;
  const Layout layout = LayoutOf(session);
  return std::max(ZoneOf(file->given, layout, false), ZoneOf(file->resolved, layout, true));
}

}  // namespace

WriteCheck CheckDataWrite(RunValues& session, std::string_view target) {
  Env& env = session.env;
  const Zone zone = ZoneOf(session, target);
  if (zone == Zone::RightsFile || zone == Zone::AccessRights) {
    if (!HasRight(session, {"Admin"})) return WriteCheck::NoRight;
  } else if (zone == Zone::Books) {
    if (!HasRight(session, {"Sprav"})) return WriteCheck::NoRight;
  }
  auto entry = env.fs.Stat(target);
  if (zone == Zone::RightsFile || (entry && (entry->attr & kAttrReadOnly) != 0)) {
    ErrorBox(env, "Soubor:\r\r\"" + std::string(target) +
                      "\"\r\r     - je chranen proti zapisu !\r\rZmena nebude provedena.");
    return WriteCheck::Protected;
  }
  return WriteCheck::Allowed;
}

}  // namespace orvo
