/*
 * Finds where the installation data and the guide lie, starting from the running program's own
 * directory. PREFIX is taken as the parent of that directory. The installed layout under PREFIX is
 * checked first. Only when that is absent does the build-tree marker's source tree count. Every
 * lookup returns an empty string when nothing suitable exists.
 */
#include "core/sys/install_layout.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace orvo {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// PREFIX for a program in PREFIX/bin.
fs::path PrefixOf(const std::string& programDir) {
  fs::path dir(programDir);
  // A trailing slash leaves no file name: "/opt/x/bin/" is first cut to "/opt/x/bin", so the
  // parent is "/opt/x" and not "/opt/x/bin".
  if (!dir.empty() && !dir.has_filename()) dir = dir.parent_path();
  return dir.parent_path();
}

}  // namespace

std::string OwnProgramDir() {
  std::vector<char> buffer(4096);
  // readlink does not end the text with a zero, so only n bytes are used. On failure the current
  // directory is returned, or an empty string if even that fails.
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  std::error_code ec;
  if (n <= 0) return fs::current_path(ec).string();
  return fs::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path().string();
}

std::string BuildTreeSource(const std::string& programDir) {
  std::ifstream marker(fs::path(programDir) / std::string(kBuildTreeMarker));
  std::string line;
  // A missing marker or an empty first line gives an empty string, which callers read as "not a
  // build tree". The trailing CR and spaces are trimmed next.
  if (!marker || !std::getline(marker, line)) return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string InstallDataDirFor(const std::string& programDir) {
  const fs::path installed = PrefixOf(programDir) / "share" / "orvo";
  // The installed data wins, so a build tree is used only when PREFIX/share/orvo lacks the
  // manifest.
  if (IsFile(installed / std::string(kInstallDataManifest))) return installed.string();
  const std::string source = BuildTreeSource(programDir);
  if (!source.empty()) {
    const fs::path inSource = fs::path(source) / "install";
    if (IsFile(inSource / std::string(kInstallDataManifest))) return inSource.string();
  }
  return {};
}

std::string GuidePageFor(const std::string& programDir) {
  const fs::path installed = PrefixOf(programDir) / "share" / "doc" / "orvo" / std::string(kGuidePage);
  if (IsFile(installed)) return installed.string();
  // A guide beside the program counts only when the build-tree marker is there.
  if (!BuildTreeSource(programDir).empty()) {
    const fs::path built = fs::path(programDir) / std::string(kGuidePage);
    if (IsFile(built)) return built.string();
  }
  return {};
}

}  // namespace orvo
