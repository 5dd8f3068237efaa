/*
 * Carries out DOS-style file operations on host directories, turning drive-letter paths into host
 * paths and errno values into DOS I/O results. The file-facing DosFs methods resolve their paths
 * through HostPath, which normalizes with FullPath and then matches each component
 * case-insensitively below the drive's mapped directory. Attributes live in two places: the owner
 * write bit, and an extended attribute holding letters. Replacing a file runs RenameOver, which
 * takes or checks the change lock, then WitnessedRename, which keeps the old file under a second
 * name until the witness accepts the change, then RenameAndSync; WriteWhole and ReplaceWith both
 * end there.
 */
#include "core/sys/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/sys/change_witness.h"
#include "core/sys/encoding.h"
#include "core/sys/temporary_files.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Name of the extended attribute that holds the hidden, system and archive bits as the letters H,
// S and A; the read-only and directory bits are never stored there.
constexpr const char* kAttrXattr = "user.orvo.attrib";

// ASCII only: bytes outside a-z, Windows-1250 letters included, pass unchanged, which is enough
// for drive letters.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDriveLetter(char c) {
  c = UpperAscii(c);
  return c >= 'A' && c <= 'Z';
}

// True for "C:..." and "c:..." alike; a path shorter than two bytes has no drive.
bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
}

// Host parent directory: "." for a bare name, "/" for "/x", else everything before the last "/",
// so "/a/b" gives "/a".
std::string ParentOf(const std::string& host) {
  size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

std::string LastOf(const std::string& host) {
  size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// Follows symbolic links, so a link to a directory counts as one; any stat failure reads as not a
// directory.
bool HostIsDir(const std::string& host) {
  struct stat st{};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file and a missing directory on the way are different DOS results.
int MissingResult(const std::string& host) {
  // Only the immediate parent is checked: for "/d/a/b", a missing /d/a gives path not found and an
  // existing /d/a gives file not found.
  return HostIsDir(ParentOf(host)) ? kIoFileNotFound : kIoPathNotFound;
}

bool XattrsUnsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// Keeps the file `host` reachable under `kept` as well: a hard link, or a
// copy where the file system has no links. 0 or an errno.
int KeepUnderSecondName(const std::string& host, const std::string& kept) {
  if (::link(host.c_str(), kept.c_str()) == 0) return 0;
  // Only errno values meaning the file system cannot link fall back to copying; any other link
  // failure, EEXIST included, is returned as it is.
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return errno;
  const int in = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  // O_EXCL makes the copy fail rather than write into a file that already has the name `kept`.
  const int out = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    return err;
  }
  int err = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) err = errno;
    if (n <= 0) break;
    // The inner loop keeps writing until the chunk is done, since write may take fewer bytes; a
    // write of zero bytes counts as EIO so the loop cannot spin.
    for (ssize_t done = 0; done < n && err == 0;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w <= 0) err = w < 0 ? errno : EIO;
      if (w > 0) done += w;
    }
    if (err != 0) break;
  }
  // The copy is flushed before it is trusted to stand in for the original.
  if (err == 0 && ::fsync(out) != 0) err = errno;
  ::close(in);
  ::close(out);
  // A partial copy is removed so no half-file remains under the second name.
  if (err != 0) ::unlink(kept.c_str());
  return err;
}

// Letters other than H, S and A are ignored, and their order does not matter; "SH" gives hidden
// plus system.
unsigned ParseAttrXattr(std::string_view value) {
  unsigned attr = 0;
  for (char c : value) {
    if (c == 'H') attr |= kAttrHidden;
    if (c == 'S') attr |= kAttrSystem;
    if (c == 'A') attr |= kAttrArchive;
  }
  return attr;
}

// Inverse of ParseAttrXattr, always in the order H, S, A; read-only and directory bits are
// dropped, so 0x21 (read-only plus archive) gives "A".
std::string FormatAttrXattr(unsigned attr) {
  std::string value;
  if (attr & kAttrHidden) value += 'H';
  if (attr & kAttrSystem) value += 'S';
  if (attr & kAttrArchive) value += 'A';
  return value;
}

// Directory comes from the mode, read-only from a missing owner write bit (files only), and the
// other bits from the extended attribute, whose value fits the 16-byte buffer.
unsigned HostAttributes(const std::string& host, const struct stat& st) {
  bool dir = S_ISDIR(st.st_mode);
  unsigned attr = dir ? unsigned{kAttrDirectory} : 0u;
  if (!dir && (st.st_mode & S_IWUSR) == 0) attr |= kAttrReadOnly;
  char buffer[16];
  ssize_t n = ::getxattr(host.c_str(), kAttrXattr, buffer, sizeof buffer);
  if (n >= 0) {
    attr |= ParseAttrXattr(std::string_view(buffer, static_cast<size_t>(n)));
  } else if (!dir) {
    // Never marked by us (or no extended attributes here): a file as Windows
    // creates it, waiting to be archived.
    attr |= kAttrArchive;
  }
  return attr;
}

// Size is reported as 0 for directories; the plain and the packed modification time come from the
// same stat.
DirEntry MakeEntry(std::string name, const std::string& host, const struct stat& st) {
  DirEntry e;
  e.name = std::move(name);
  e.attr = HostAttributes(host, st);
  e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  e.mtime = st.st_mtime;
  e.packedTime = PackDosTime(st.st_mtime);
  return e;
}

// Writes every byte, retrying after EINTR and after partial writes; on any other error it stores
// errno in *err and returns false.
bool WriteAll(int fd, const char* data, size_t size, int* err) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename or unlink in `dir` durable by fsyncing the directory itself; failures to open or
// sync are ignored.
void SyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

// Anything not listed, such as EACCES or EPERM, becomes access denied; 0 becomes success.
int IoResultFromErrno(int err) {
  switch (err) {
    case 0:
      return kIoOk;
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kIoPathNotFound;
    case EEXIST:
      return kIoFileExists;
    case ENOSPC:
    case EDQUOT:
      return kIoDiskFull;
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
      return kIoSharingViolation;
    case EIO:
      return kIoWriteFault;
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    default:
      return kIoAccessDenied;
  }
}

// Works in local time. The low word is hour<<11 | minute<<5 | seconds/2 and the high word is
// (year-1980)<<9 | month<<5 | day; for 14:30:46 the low word is 14*2048 + 30*32 + 23 = 29655, and
// odd seconds round down.
uint32_t PackDosTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  // Years before the format's start clamp to its first moment, years beyond its seven-bit year
  // field to its last.
  if (year < 1980) return (0u << 25) | (1u << 21) | (1u << 16);  // 1.1.1980 00:00:00
  if (year > 2107) return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
  uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) |
                  (static_cast<uint32_t>(tm.tm_mon + 1) << 5) | static_cast<uint32_t>(tm.tm_mday);
  uint32_t time = (static_cast<uint32_t>(tm.tm_hour) << 11) |
                  (static_cast<uint32_t>(tm.tm_min) << 5) | static_cast<uint32_t>(tm.tm_sec / 2);
  return (date << 16) | time;
}

// Inverse of PackDosTime in local time; tm_isdst = -1 lets mktime settle daylight saving itself. A
// packed 0 means no stamp and gives 0. Seconds come back even, so a round trip may lose one
// second.
std::time_t UnpackDosTime(uint32_t packed) {
  if (packed == 0) return 0;
  uint32_t date = packed >> 16;
  uint32_t time = packed & 0xFFFFu;
  std::tm tm{};
  // tm_year counts from 1900 and the DOS year from 1980, hence +80.
  tm.tm_year = static_cast<int>(date >> 9) + 80;
  tm.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
  tm.tm_mday = static_cast<int>(date & 0x1F);
  tm.tm_hour = static_cast<int>(time >> 11);
  tm.tm_min = static_cast<int>((time >> 5) & 0x3F);
  tm.tm_sec = static_cast<int>(time & 0x1F) * 2;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

namespace {

// Plain wildcard matching on upper-cased names: "*" any run, "?" one byte.
bool Glob(std::string_view name, std::string_view mask) {
  // Backtracking matcher: starMask remembers the last "*" and starName where its match began, so a
  // mismatch retries with the star taking one more byte. "*.TXT" against "A.B.TXT" first lets "*"
  // take only "A", fails at "B", and succeeds once "*" takes "A.B".
  size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

bool MatchesDosMask(std::string_view name, std::string_view mask) {
  // An empty mask matches nothing; this also keeps k.back() below from reading an empty string.
  if (mask.empty()) return false;
  // Both sides are upper-cased first, so Glob compares bytes exactly.
  std::string n = UpperCz(name);
  std::string k = UpperCz(mask);
  bool nameHasDot = n.find('.') != std::string::npos;
  // "X*.*" also takes names without an extension, as DOS does.
  if (k.size() >= 2 && k.compare(k.size() - 2, 2, ".*") == 0) {
    // For "*.*" against "README", Glob fails because the name has no "."; the mask without ".*" is
    // then "*", which matches.
    if (Glob(n, k)) return true;
    return !nameHasDot && Glob(n, std::string_view(k).substr(0, k.size() - 2));
  }
  // "X." asks for names without an extension.
  if (k.back() == '.') {
    // So "ABC." matches "ABC" but never "ABC.TXT".
    return !nameHasDot && Glob(n, std::string_view(k).substr(0, k.size() - 1));
  }
  return Glob(n, k);
}

// --- DosFile -------------------------------------------------------------------

DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_), lastError_(other.lastError_) {
  // The source is left closed so that only one object ever closes the descriptor.
  other.fd_ = -1;
}

// Closes any file this object held before taking over the other's descriptor and last error;
// self-assignment changes nothing.
DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    lastError_ = other.lastError_;
    other.fd_ = -1;
  }
  return *this;
}

DosFile::~DosFile() { Close(); }

// Reads until `size` bytes or end of file, retrying after EINTR, so a short count without an error
// means end of file. lastError_ is only ever set here, never cleared.
size_t DosFile::Read(void* buffer, size_t size) {
  if (fd_ < 0) {
    lastError_ = kIoReadFault;
    return 0;
  }
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd_, out + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      lastError_ = kIoReadFault;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Loops past partial writes and EINTR; ENOSPC and EDQUOT become disk full, any other error write
// fault.
size_t DosFile::Write(const void* buffer, size_t size) {
  if (fd_ < 0) {
    lastError_ = kIoWriteFault;
    return 0;
  }
  const char* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, in + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      lastError_ = (errno == ENOSPC || errno == EDQUOT) ? kIoDiskFull : kIoWriteFault;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

// Absolute positioning only; a closed file fails without touching lastError_.
bool DosFile::Seek(uint64_t offset) {
  if (fd_ < 0) return false;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    lastError_ = IoResultFromErrno(errno);
    return false;
  }
  return true;
}

// Gives 0 both for an empty file and when the size cannot be read.
uint64_t DosFile::Size() const {
  struct stat st{};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

bool DosFile::Flush() {
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) {
    lastError_ = kIoWriteFault;
    return false;
  }
  return true;
}

// The descriptor is given up even when close fails, so a second Close returns success.
int DosFile::Close() {
  if (fd_ < 0) return kIoOk;
  int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 ? kIoOk : kIoWriteFault;
}

// Closing the descriptor releases the flock taken in TryLock.
InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

// --- DosFs ---------------------------------------------------------------------

DosFs::DosFs(DriveMap drives) : drives_(std::move(drives)) {
  if (drives_.IsMapped('C')) {
    currentDir_ = "C:\\A_Run";
  } else if (!drives_.Drives().empty()) {
    currentDir_ = std::string(1, drives_.Drives().begin()->first) + ":\\";
  } else {
    currentDir_ = "C:\\";
  }
  // Until somebody logs in, the lock files name the system's user.
  if (const char* user = std::getenv("USER"); user != nullptr) writerName_ = user;
}

// For a path without a drive, the current drive is the first character of currentDir_, which the
// constructor and ChangeDir always fill with a full path.
char DosFs::DriveOf(std::string_view path) const {
  if (HasDrive(path)) return UpperAscii(path[0]);
  return currentDir_.empty() ? 'C' : currentDir_[0];
}

// Example with the current directory C:\A_Run: "..\Work\.\x.cds" joins to
// "\A_Run\..\Work\.\x.cds", ".." drops A_Run and "." is skipped, giving "C:\Work\x.cds". "d:x"
// with the current directory on C: gives "D:\x".
std::string DosFs::FullPath(std::string_view path) const {
  std::string p(path);
  std::replace(p.begin(), p.end(), '/', '\\');
  char drive = DriveOf(p);
  std::string rest = HasDrive(p) ? p.substr(2) : p;
  std::string joined;
  if (!rest.empty() && rest.front() == '\\') {
    joined = rest;
  } else {
    // Relative: to the current directory when it is on this drive, else to
    // the drive's root.
    if (!currentDir_.empty() && currentDir_[0] == drive) joined = currentDir_.substr(2);
    // The separator is added even after an empty start, so joined always begins with "\"; the
    // empty parts this can create are skipped below.
    joined += '\\';
    joined += rest;
  }

  std::vector<std::string> parts;
  size_t pos = 0;
  // Using <= takes the component after the last separator too; a trailing "\" yields an empty part
  // that is dropped.
  while (pos <= joined.size()) {
    size_t end = joined.find('\\', pos);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Never above the drive's root: the host directory behind it is the
      // boundary of what the drive may reach.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string full(1, drive);
  full += ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) full += '\\';
    full += parts[i];
  }
  return full;
}

// A NUL would cut the host path short at the C boundary, so such paths resolve to nothing.
std::optional<std::string> DosFs::HostPath(std::string_view path) const {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string full = FullPath(path);
  // An unmapped drive gives nullopt, which the operations below report as invalid drive.
  auto root = drives_.HostDir(full[0]);
  if (!root) return std::nullopt;
  std::string host = *root;
  size_t pos = 3;  // after "X:\"
  while (pos < full.size()) {
    size_t end = full.find('\\', pos);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(pos, end - pos);
    pos = end + 1;

    // Each component is first tried as given, converted to UTF-8; lstat does not follow a final
    // link, so even a dangling link with the exact name is taken.
    std::string given = Cp1250ToUtf8(part);
    // Avoids "//x" when the drive is mapped to "/".
    std::string base = host == "/" ? std::string() : host;
    struct stat st{};
    std::string chosen = given;
    if (::lstat((base + "/" + given).c_str(), &st) != 0) {
      // Otherwise the directory is scanned for a name equal after Windows-1250 upper-casing; among
      // several, the byte-wise smallest wins, so readdir order does not matter. With no match, or
      // a directory that cannot be opened, the given case stays.
      if (DIR* dir = ::opendir(host.c_str())) {
        std::string want = UpperCz(part);
        std::string best;
        while (const dirent* e = ::readdir(dir)) {
          std::string name = e->d_name;
          if (name == "." || name == "..") continue;
          if (UpperCz(Utf8ToCp1250(name)) == want && (best.empty() || name < best)) best = name;
        }
        ::closedir(dir);
        if (!best.empty()) chosen = best;
      }
    }
    host = base + "/" + chosen;
  }
  return host;
}

// Only this object's currentDir_ changes, and it stores the normalized full path.
int DosFs::ChangeDir(std::string_view path) {
  std::string full = FullPath(path);
  if (!drives_.IsMapped(full[0])) return kIoInvalidDrive;
  if (!DirExists(full)) return kIoPathNotFound;
  currentDir_ = full;
  return kIoOk;
}

bool DosFs::DriveUsable(char letter) const {
  auto dir = drives_.HostDir(letter);
  return dir && HostIsDir(*dir);
}

// An injected source gets the letter upper-cased. Otherwise the space free to unprivileged users:
// available blocks times fragment size, e.g. 1000 blocks of 4096 bytes give 4096000.
std::optional<uint64_t> DosFs::FreeBytes(char letter) const {
  if (freeSpace_) return freeSpace_(UpperAscii(letter));
  auto dir = drives_.HostDir(letter);
  if (!dir) return std::nullopt;
  struct statvfs vfs{};
  if (::statvfs(dir->c_str(), &vfs) != 0) return std::nullopt;
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

// stat follows links, so a link to a regular file counts as a file.
bool DosFs::FileExists(std::string_view path) const {
  auto host = HostPath(path);
  struct stat st{};
  return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DosFs::DirExists(std::string_view path) const {
  auto host = HostPath(path);
  return host && HostIsDir(*host);
}

std::optional<DirEntry> DosFs::Stat(std::string_view path) const {
  auto host = HostPath(path);
  struct stat st{};
  if (!host || ::stat(host->c_str(), &st) != 0) return std::nullopt;
  std::string full = FullPath(path);
  // The root "X:\" has no name; otherwise the name is the host's last component, so it carries the
  // case on disk rather than the case asked for.
  std::string name = full.size() > 3 ? Utf8ToCp1250(LastOf(*host)) : std::string();
  return MakeEntry(std::move(name), *host, st);
}

std::optional<unsigned> DosFs::Attributes(std::string_view path) const {
  auto host = HostPath(path);
  struct stat st{};
  if (!host || ::stat(host->c_str(), &st) != 0) return std::nullopt;
  return HostAttributes(*host, st);
}

int DosFs::SetAttributes(std::string_view path, unsigned attr) {
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  struct stat st{};
  // A missing target is told apart by whether its parent directory exists.
  if (::stat(host->c_str(), &st) != 0) return errno == ENOENT ? MissingResult(*host) : IoResultFromErrno(errno);
  mode_t mode = st.st_mode & 07777;
  bool dir = S_ISDIR(st.st_mode);
  int result = kIoOk;
  // The kernel wants write permission for user.* attributes, so they are
  // written while the file is writable and the read-only bit comes last.
  if ((mode & S_IWUSR) == 0 && ::chmod(host->c_str(), mode | S_IWUSR) != 0) {
    return IoResultFromErrno(errno);
  }
  std::string value = FormatAttrXattr(attr);
  // Where the file system has no extended attributes, hidden, system and archive are dropped
  // without an error.
  if (::setxattr(host->c_str(), kAttrXattr, value.data(), value.size(), 0) != 0 &&
      !XattrsUnsupported(errno)) {
    result = IoResultFromErrno(errno);
  }
  // Final mode: a read-only file loses every write bit; any other file keeps its bits plus the
  // owner's write bit; a directory gets back exactly its old mode, so read-only never applies to
  // it.
  mode_t wanted = mode | S_IWUSR;
  if (!dir && (attr & kAttrReadOnly)) wanted = mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  if (dir) wanted = mode;
  // A chmod failure is reported only when the attribute write did not already fail, so the first
  // error wins.
  if (::chmod(host->c_str(), wanted) != 0 && result == kIoOk) result = IoResultFromErrno(errno);
  return result;
}

std::optional<std::time_t> DosFs::ModTime(std::string_view path) const {
  auto host = HostPath(path);
  struct stat st{};
  if (!host || ::stat(host->c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

// UTIME_OMIT leaves the access time untouched; only the modification time is set, in whole
// seconds, following links.
int DosFs::SetModTime(std::string_view path, std::time_t t) {
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  if (::utimensat(AT_FDCWD, host->c_str(), times, 0) != 0) {
    return errno == ENOENT ? MissingResult(*host) : IoResultFromErrno(errno);
  }
  return kIoOk;
}

std::vector<DirEntry> DosFs::List(std::string_view pathWithMask) const {
  std::string p(pathWithMask);
  std::replace(p.begin(), p.end(), '/', '\\');
  std::string dirPart;
  std::string mask;
  size_t slash = p.find_last_of('\\');
  if (slash != std::string::npos) {
    dirPart = p.substr(0, slash + 1);
    mask = p.substr(slash + 1);
  } else if (HasDrive(p)) {
    dirPart = p.substr(0, 2);
    mask = p.substr(2);
  } else {
    dirPart = ".";
    mask = p;
  }
  // A path ending in "\" lists everything.
  if (mask.empty()) mask = "*.*";

  std::vector<DirEntry> entries;
  auto host = HostPath(dirPart);
  if (!host) return entries;
  DIR* dir = ::opendir(host->c_str());
  if (dir == nullptr) return entries;
  std::string base = *host == "/" ? std::string() : *host;
  while (const dirent* e = ::readdir(dir)) {
    std::string hostName = e->d_name;
    if (hostName == "." || hostName == "..") continue;
    // Masks are matched against the Windows-1250 form of the name, as the application sees it.
    std::string name = Utf8ToCp1250(hostName);
    if (!MatchesDosMask(name, mask)) continue;
    std::string entryHost = base + "/" + hostName;
    struct stat st{};
    if (::stat(entryHost.c_str(), &st) != 0) continue;  // a dangling link
    entries.push_back(MakeEntry(std::move(name), entryHost, st));
  }
  ::closedir(dir);
  // Case-insensitive order with the raw names breaking ties, so "abc" and "ABC" always sort the
  // same way.
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    std::string ua = UpperCz(a.name);
    std::string ub = UpperCz(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return entries;
}

// ENOENT from mkdir means a missing parent, hence path not found; the mode is narrowed by the
// process umask.
int DosFs::MakeDir(std::string_view path) {
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  if (::mkdir(host->c_str(), 0777) != 0) {
    return errno == ENOENT ? kIoPathNotFound : IoResultFromErrno(errno);
  }
  return kIoOk;
}

int DosFs::RemoveDir(std::string_view path) {
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  // FullPath of any root is the three characters "C:\", so this also refuses "C:\..\..".
  if (FullPath(path).size() <= 3) return kIoAccessDenied;  // never a drive's root
  if (::rmdir(host->c_str()) != 0) {
    return errno == ENOENT ? kIoPathNotFound : IoResultFromErrno(errno);
  }
  return kIoOk;
}

int DosFs::Remove(std::string_view path) {
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  struct stat st{};
  // lstat, so a symbolic link is removed itself and never its target.
  if (::lstat(host->c_str(), &st) != 0) {
    return errno == ENOENT ? MissingResult(*host) : IoResultFromErrno(errno);
  }
  if (S_ISDIR(st.st_mode)) return kIoAccessDenied;
  // A read-only file refuses to go, as on Windows, whoever we run as.
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return kIoAccessDenied;
  ChangeWitness* witness = witness_.get();
  // Before is called ahead of any change, and After's result decides whether the second name is
  // dropped or renamed back over the file.
  if (witness != nullptr && S_ISREG(st.st_mode) && witness->Watches(*host)) {
    // A watched file goes only with its record; until then it stays
    // reachable under a second name, to be put back.
    witness->Before(*host);
    const std::string kept = TemporaryBesideHost(*host);
    if (int err = KeepUnderSecondName(*host, kept); err != 0) return IoResultFromErrno(err);
    // When the file cannot be unlinked, the second name is removed again so nothing extra is left
    // behind.
    if (::unlink(host->c_str()) != 0) {
      const int err = errno;
      ::unlink(kept.c_str());
      return IoResultFromErrno(err);
    }
    int io = kIoOk;
    if (witness->After(*host) != kIoOk) {
      if (::rename(kept.c_str(), host->c_str()) != 0) ::unlink(kept.c_str());
      io = kIoNotRecorded;
    } else {
      ::unlink(kept.c_str());
    }
    // Syncs the directory so that the removal, or its undoing, is durable.
    SyncDir(ParentOf(*host));
    return io;
  }
  if (::unlink(host->c_str()) != 0) return IoResultFromErrno(errno);
  return kIoOk;
}

// Rename goes through neither the change lock nor the witness.
int DosFs::Rename(std::string_view from, std::string_view to) {
  auto hostFrom = HostPath(from);
  auto hostTo = HostPath(to);
  if (!hostFrom || !hostTo) return kIoInvalidDrive;
  struct stat st{};
  if (::lstat(hostFrom->c_str(), &st) != 0) {
    return errno == ENOENT ? MissingResult(*hostFrom) : IoResultFromErrno(errno);
  }
  if (!HostIsDir(ParentOf(*hostTo))) return kIoPathNotFound;
  // Names differing only in case resolve to the same host file, since HostPath matched the
  // existing name. The target is rebuilt from the given last component, so renaming "Data.txt" to
  // "DATA.TXT" turns ".../Data.txt" into ".../DATA.TXT".
  if (*hostTo == *hostFrom) {
    // Only the case of the name changes: the new name takes the given case.
    std::string full = FullPath(to);
    *hostTo = ParentOf(*hostTo) + "/" + Cp1250ToUtf8(full.substr(full.find_last_of('\\') + 1));
    // The same spelling as well: nothing to do.
    if (*hostTo == *hostFrom) return kIoOk;
  } else {
    struct stat existing{};
    // An existing target refuses the rename; lstat counts even a dangling link as existing.
    if (::lstat(hostTo->c_str(), &existing) == 0) return kIoFileExists;
  }
  if (::rename(hostFrom->c_str(), hostTo->c_str()) != 0) return IoResultFromErrno(errno);
  return kIoOk;
}

int DosFs::ReplaceWith(std::string_view from, std::string_view to) {
  auto hostFrom = HostPath(from);
  auto hostTo = HostPath(to);
  if (!hostFrom || !hostTo) return kIoInvalidDrive;
  struct stat st{};
  if (::lstat(hostFrom->c_str(), &st) != 0) {
    return errno == ENOENT ? MissingResult(*hostFrom) : IoResultFromErrno(errno);
  }
  // Unlike Rename, this lets an existing target be replaced.
  return RenameOver(*hostFrom, *hostTo);
}

int DosFs::RenameOver(const std::string& hostFrom, const std::string& hostTo) {
  struct stat existing{};
  // A directory target is refused; stat follows links, so a link to a directory is refused too.
  if (::stat(hostTo.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return kIoAccessDenied;
  // True when this program does not yet hold the lock on `hostTo`; the lock is then taken here and
  // released below.
  const bool ownLock = !locks_->Holds(hostTo);
  if (ownLock) {
    // A writer without a lock of its own waits for one that has it, so
    // that its rename never lands in the middle of another's change.
    int io = kIoSharingViolation;
    // Polls every 20 ms: with the default 10000 ms wait that is up to 501 attempts with 500 sleeps
    // in between; any result other than busy stops at once.
    for (int waited = 0;; waited += 20) {
      io = LockHost(hostTo, nullptr);
      if (io != kIoSharingViolation || waited >= renameWaitMs_) break;
      ::usleep(20000);
    }
    // Without locks on this file system the rename alone still keeps the
    // file whole.
    if (io == kIoLockUnsupported) return WitnessedRename(hostFrom, hostTo);
    if (io != kIoOk) return io;
  } else if (IdentityOfHostFile(hostTo) != *locks_->Expected(hostTo)) {
    return kIoChangedElsewhere;
  }
  const int io = WitnessedRename(hostFrom, hostTo);
  // After a successful replacement the expectation moves to the new file, so a later replacement
  // under the same lock does not take its own change for a foreign one.
  if (FileIdentity* expected = locks_->Expected(hostTo); expected != nullptr && io == kIoOk) {
    *expected = IdentityOfHostFile(hostTo);
  }
  // Only a lock taken here is released; one the caller holds stays.
  if (ownLock) locks_->Release(hostTo);
  return io;
}

// The rename shown to the witness. The old file stays reachable under a
// second name (a hard link; a copy only where the file system has none)
// until the witness has taken the change, so that it can be put back when
// the witness cannot.
int DosFs::WitnessedRename(const std::string& hostFrom, const std::string& hostTo) {
  ChangeWitness* witness = witness_.get();
  // Without a witness, or for a file it does not watch, this is a plain rename.
  if (witness == nullptr || !witness->Watches(hostTo)) return RenameAndSync(hostFrom, hostTo);
  witness->Before(hostTo);
  std::string kept;
  struct stat old{};
  // A second name is needed only when there is an old file to put back.
  if (::lstat(hostTo.c_str(), &old) == 0) {
    kept = TemporaryBesideHost(hostTo);
    if (int err = KeepUnderSecondName(hostTo, kept); err != 0) return IoResultFromErrno(err);
  }
  int io = RenameAndSync(hostFrom, hostTo);
  if (io == kIoOk && witness->After(hostTo) != kIoOk) {
    // With no old file the new one is removed; otherwise the kept old file is renamed back, and
    // kept is cleared so the unlink below spares it.
    if (kept.empty()) {
      ::unlink(hostTo.c_str());
    } else if (::rename(kept.c_str(), hostTo.c_str()) == 0) {
      kept.clear();
    }
    SyncDir(ParentOf(hostTo));
    io = kIoNotRecorded;
  }
  if (!kept.empty()) ::unlink(kept.c_str());
  return io;
}

// The directory is synced only after a successful rename.
int DosFs::RenameAndSync(const std::string& hostFrom, const std::string& hostTo) {
  if (::rename(hostFrom.c_str(), hostTo.c_str()) != 0) return IoResultFromErrno(errno);
  SyncDir(ParentOf(hostTo));
  return kIoOk;
}

// Maps the ChangeLocks result onto an I/O result; on Failed, the errno from Acquire decides, with
// ENOENT becoming path not found.
int DosFs::LockHost(const std::string& hostTarget, LockHolder* holder) {
  int err = 0;
  switch (locks_->Acquire(hostTarget, writerName_, holder, &err)) {
    case ChangeLocks::Result::Locked: return kIoOk;
    case ChangeLocks::Result::Busy: return kIoSharingViolation;
    case ChangeLocks::Result::Unsupported: return kIoLockUnsupported;
    case ChangeLocks::Result::Failed: break;
  }
  return err == ENOENT ? kIoPathNotFound : IoResultFromErrno(err);
}

int DosFs::LockForChange(std::string_view path, LockHolder* holder) {
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  // A missing directory gives path not found here rather than a lock error.
  if (!HostIsDir(ParentOf(*host))) return kIoPathNotFound;
  return LockHost(*host, holder);
}

void DosFs::UnlockChange(std::string_view path) {
  if (auto host = HostPath(path)) locks_->Release(*host);
}

void DosFs::ExpectIdentity(std::string_view path, const FileIdentity& identity) {
  auto host = HostPath(path);
  if (!host) return;
  // Nothing happens when the locks keep no expectation for this file.
  if (FileIdentity* expected = locks_->Expected(*host)) *expected = identity;
}

FileIdentity DosFs::Identity(std::string_view path) const {
  auto host = HostPath(path);
  // An unmapped drive gives a default FileIdentity.
  return host ? IdentityOfHostFile(*host) : FileIdentity{};
}

DosFile DosFs::Open(std::string_view path, DosFile::Mode mode, int* ioResult) const {
  int dummy = 0;
  // Callers may pass null; the result then lands in a local.
  int& result = ioResult != nullptr ? *ioResult : dummy;
  auto host = HostPath(path);
  if (!host) {
    result = kIoInvalidDrive;
    return DosFile();
  }
  struct stat st{};
  // stat follows links; a missing file is allowed here and left to the open flags.
  bool exists = ::stat(host->c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    result = kIoAccessDenied;
    return DosFile();
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case DosFile::Mode::Read:
      flags |= O_RDONLY;
      break;
    case DosFile::Mode::Write:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case DosFile::Mode::ReadWrite:
      flags |= O_RDWR;
      break;
    case DosFile::Mode::CreateNew:
      flags |= O_WRONLY | O_CREAT | O_EXCL;
      break;
  }
  // The read-only attribute holds even for a process that may ignore
  // permission bits.
  if (mode != DosFile::Mode::Read && exists && (st.st_mode & S_IWUSR) == 0) {
    result = kIoAccessDenied;
    return DosFile();
  }
  // New files get 0666 narrowed by the umask; with CreateNew, O_EXCL turns an existing file into
  // EEXIST, that is, file exists.
  int fd = ::open(host->c_str(), flags, 0666);
  if (fd < 0) {
    result = errno == ENOENT ? MissingResult(*host) : IoResultFromErrno(errno);
    return DosFile();
  }
  result = kIoOk;
  return DosFile(fd);
}

std::optional<std::string> DosFs::ReadWhole(std::string_view path, int* ioResult) const {
  int dummy = 0;
  int& result = ioResult != nullptr ? *ioResult : dummy;
  DosFile file = Open(path, DosFile::Mode::Read, &result);
  if (!file.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    // Read fills the whole buffer unless the file ends or fails, so a short count means the end: a
    // 100000-byte file reads 65536 and then 34464 bytes, while one of exactly 65536 bytes needs
    // one more read that returns 0.
    size_t n = file.Read(buffer, sizeof buffer);
    bytes.append(buffer, n);
    if (file.LastError() != 0) {
      result = file.LastError();
      return std::nullopt;
    }
    if (n < sizeof buffer) break;
  }
  result = kIoOk;
  return bytes;
}

int DosFs::WriteWhole(std::string_view path, std::string_view bytes, bool* created) {
  // Cleared first, so a failure before the temporary file exists reports false.
  if (created != nullptr) *created = false;
  auto host = HostPath(path);
  if (!host) return kIoInvalidDrive;
  std::string dir = ParentOf(*host);
  if (!HostIsDir(dir)) return kIoPathNotFound;
  struct stat old{};
  bool exists = ::stat(host->c_str(), &old) == 0;
  // Only a regular file may be replaced; a directory or device target is refused.
  if (exists && !S_ISREG(old.st_mode)) return kIoAccessDenied;

  // A temporary file of this program's own (temporary_files.h), made new:
  // nobody else's is ever written, renamed or removed.
  int io = kIoOk;
  std::string tempName;
  DosFile file = CreateTemporaryBeside(*this, path, &tempName, &io);
  if (!file.IsOpen()) return io;
  if (created != nullptr) *created = true;
  auto hostTemp = HostPath(tempName);
  if (!hostTemp) return kIoInvalidDrive;
  const std::string temp = *hostTemp;
  // The descriptor is taken out of the DosFile so its destructor does not close it; it is closed
  // explicitly below, where a failing close also counts as an error.
  const int fd = file.fd_;
  file.fd_ = -1;

  int err = 0;
  bool ok = WriteAll(fd, bytes.data(), bytes.size(), &err);
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  // The old file's attribute letters and permission bits are carried over to the temporary;
  // failures at this step are ignored.
  if (ok && exists) {
    char value[16];
    ssize_t n = ::getxattr(host->c_str(), kAttrXattr, value, sizeof value);
    if (n >= 0) ::fsetxattr(fd, kAttrXattr, value, static_cast<size_t>(n), 0);
    ::fchmod(fd, old.st_mode & 07777);
  }
  // close can report a late write error, so it counts only when every step before it succeeded.
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return err == ENOSPC || err == EDQUOT ? kIoDiskFull : IoResultFromErrno(err);
  }
  // The replacement goes through the same lock and witness path as ReplaceWith; on failure the
  // temporary is removed.
  io = RenameOver(temp, *host);
  if (io != kIoOk) ::unlink(temp.c_str());
  return io;
}

std::unique_ptr<InstanceLock> DosFs::TryLock(std::string_view lockFile, int* ioResult) const {
  int dummy = 0;
  int& result = ioResult != nullptr ? *ioResult : dummy;
  auto host = HostPath(lockFile);
  if (!host) {
    result = kIoInvalidDrive;
    return nullptr;
  }
  // The lock file is created when absent, with 0666 narrowed by the umask.
  int fd = ::open(host->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    result = errno == ENOENT ? kIoPathNotFound : IoResultFromErrno(errno);
    return nullptr;
  }
  // Non-blocking: any flock failure, not only a lock held elsewhere, is reported as sharing
  // violation.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    result = kIoSharingViolation;
    return nullptr;
  }
  result = kIoOk;
  // From here the InstanceLock owns the descriptor, and the lock holds for as long as that object
  // lives.
  return std::make_unique<InstanceLock>(fd);
}

}  // namespace orvo
