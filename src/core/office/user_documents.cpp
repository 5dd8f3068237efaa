/*
 * Finds the user's documents directory on the host from the XDG variable, then the user-dirs.dirs
 * file, then ~/Documents, and keeps exports in an Orvo subdirectory there. Each new document gets
 * a unique name, claimed by creating the file exclusively. The host directory is also mapped into
 * the program's logical drive paths. A check for paths inside the directories emptied at closing
 * lets exports be steered away from them.
 */
#include "core/office/user_documents.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/shell/file_names.h"
#include "core/sys/files.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// An unset or empty HOME falls back to /tmp.
std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? home : "/tmp";
}

// XDG_DOCUMENTS_DIR="$HOME/Dokumenty" from the user's directory settings.
std::optional<std::string> FromUserDirsFile() {
  // When XDG_CONFIG_HOME is set, it replaces ~/.config as the place of the settings file.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file = (config != nullptr && *config != '\0' ? std::string(config) : Home() + "/.config") +
                     "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // Only lines that begin with the key count. The first one whose value resolves to an absolute
    // path wins.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // For example, "$HOME/Dokumenty" becomes the home directory followed by "/Dokumenty".
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return std::nullopt;
}

}  // namespace

std::string UserDocumentsDir() {
  const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
  std::string dir;
  if (documents != nullptr && *documents != '\0') {
    dir = documents;
  } else if (auto fromFile = FromUserDirsFile()) {
    dir = *fromFile;
  } else {
    dir = Home() + "/Documents";
  }
  return dir + "/Orvo";
}

std::optional<std::string> NewUserDocumentPath(std::string_view fileName) {
  const std::filesystem::path dir(UserDocumentsDir());
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
  const std::filesystem::path name{std::string(fileName)};
  const std::string stem = name.stem().string();
  const std::string extension = name.extension().string();
  // Tries the plain name first, then stem_2, stem_3 and so on, up to 9999 attempts.
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path candidate =
        dir / (n == 1 ? stem + extension : stem + "_" + std::to_string(n) + extension);
    // Created here, so that two exports never pick the same name.
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // The empty file stays as a placeholder for the caller to fill.
    if (fd >= 0) {
      ::close(fd);
      return candidate.string();
    }
    // Any error other than an existing name ends the search.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> WriteUserDocument(std::string_view fileName, std::string_view bytes) {
  auto path = NewUserDocumentPath(fileName);
  if (!path) return std::nullopt;
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // A failed write removes the placeholder, so no empty document is left behind.
  if (!out) {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    return std::nullopt;
  }
  return path;
}

std::vector<std::string> EmptiedAtClosing() {
  return {std::string(kLocalRoot) + "\\Sestavy", std::string(kWorkDir)};
}

bool IsEmptiedAtClosing(const DosFs& fs, std::string_view logicalPath) {
  const std::string path = UpperCz(fs.FullPath(logicalPath));
  for (const std::string& dir : EmptiedAtClosing()) {
    const std::string prefix = UpperCz(dir) + "\\";
    // The trailing backslash keeps a sibling such as "...\Sestavy2" from matching. It also means
    // the directory itself matches only with a trailing backslash, which SaveAs adds.
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::optional<std::string> UserDocumentsLogicalDir(DosFs& fs) {
  const std::string host = UserDocumentsDir();
  std::error_code ec;
  std::filesystem::create_directories(host, ec);
  if (!std::filesystem::is_directory(host, ec)) return std::nullopt;
  std::optional<std::string> logical = fs.Drives().LogicalPathOf(host);
  if (!logical) {
    // A host directory that no mapped drive reaches gets a free letter; when no letter is free
    // there is no logical directory.
    if (fs.Drives().MapFreeLetter(host) == '\0') return std::nullopt;
    logical = fs.Drives().LogicalPathOf(host);
  }
  // A drive of its own gives "E:\"; names are joined with "\".
  if (logical && logical->size() > 2 && logical->back() == '\\') logical->pop_back();
  return logical;
}

std::string ExportDirFor(DosFs& fs, std::string_view logicalFile) {
  const std::string full = fs.FullPath(logicalFile);
  // Outside the emptied directories, the file's own directory is used.
  if (!IsEmptiedAtClosing(fs, full)) return DirectoryOf(full);
  return UserDocumentsLogicalDir(fs).value_or(std::string());
}

}  // namespace orvo
