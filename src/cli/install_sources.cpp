/*
 * Finds the installation data directory, named by ORVO_INSTALL_DATA or derived from the program's
 * own directory, and reads every regular file under it into memory, keyed by its path relative to
 * that directory. InstallDataDir decides the directory, and LoadInstallSources calls it, says why
 * none was found and fills the sources.
 */
#include "cli/install_sources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

namespace orvo::cli {

namespace fs = std::filesystem;

namespace {

bool HasManifest(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / std::string(kInstallManifest), ec);
}

}  // namespace

std::string ProgramDirectory() { return OwnProgramDir(); }

std::string InstallDataDir() {
  // A set, non-empty variable decides alone: when it holds no manifest the result is empty, with
  // no fallback to the program's directory.
  if (const char* env = std::getenv("ORVO_INSTALL_DATA"); env != nullptr && *env != '\0') {
    return HasManifest(env) ? std::string(env) : std::string();
  }
  return InstallDataDirFor(OwnProgramDir());
}

bool LoadInstallSources(InstallSources* sources, std::ostream& err) {
  std::string dir = InstallDataDir();
  if (dir.empty()) {
    // The variable is read again only to choose which of the two messages explains the missing
    // directory.
    if (const char* env = std::getenv("ORVO_INSTALL_DATA"); env != nullptr && *env != '\0') {
      err << "orvo-batch: the installation data were not found: ORVO_INSTALL_DATA=" << env
          << " holds no manifest.txt\n";
    } else {
      err << "orvo-batch: the installation data were not found in " << ProgramDirectory()
          << "/../share/orvo; set ORVO_INSTALL_DATA to the directory holding manifest.txt\n"
             "(share/orvo of an installation, or install/ of the Orvo sources)\n";
    }
    return false;
  }
  sources->origin = dir;
  sources->files.clear();
  std::error_code ec;
  // The error_code overloads keep an unreadable directory from throwing: the walk stops and the
  // error is reported after the loop.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal outcome; any other stream failure stops the whole
    // load.
    if (!in.good() && !in.eof()) {
      err << "orvo-batch: cannot read " << it->path().string() << "\n";
      return false;
    }
    // Keys use forward slashes on every platform, such as "sub/file.txt", and replace the previous
    // map contents, which were cleared above.
    sources->files[fs::relative(it->path(), dir).generic_string()] = std::move(text);
  }
  if (ec) {
    err << "orvo-batch: cannot read " << dir << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace orvo::cli
