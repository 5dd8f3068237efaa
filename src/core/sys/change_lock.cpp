#include "core/sys/change_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace orvo {

namespace {

std::string ReadHostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

// Letters, digits and "-" only: the name goes into file names between dots.
std::string FileNamePart(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    out += plain ? c : '-';
  }
  return out.empty() ? std::string("pc") : out.substr(0, 40);
}

// The inode of this process's pid namespace: equal process ids of two
// containers on one host are told apart by it.
std::string PidSpace() {
  struct stat st{};
  if (::stat("/proc/self/ns/pid", &st) != 0) return "0";
  return std::to_string(static_cast<unsigned long long>(st.st_ino));
}

std::string NowStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

bool IsBusy(int err) { return err == EAGAIN || err == EACCES || err == EWOULDBLOCK; }

bool IsUnsupported(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL; }

LockHolder ReadHolder(int fd) {
  LockHolder holder;
  char buffer[1024];
  ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return holder;
  std::vector<std::string> lines(1);
  for (ssize_t i = 0; i < n; ++i) {
    if (buffer[i] == '\n') {
      lines.emplace_back();
    } else if (buffer[i] != '\r') {
      lines.back() += buffer[i];
    }
  }
  lines.resize(4);
  holder.user = lines[0];
  holder.computer = lines[1];
  try {
    holder.pid = lines[2].empty() ? 0 : std::stol(lines[2]);
  } catch (...) {
    holder.pid = 0;
  }
  holder.since = lines[3];
  return holder;
}

}  // namespace

FileIdentity IdentityOfHostFile(const std::string& host) {
  FileIdentity id;
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0) return id;
  id.exists = true;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.size = static_cast<uint64_t>(st.st_size);
  id.mtimeSec = static_cast<int64_t>(st.st_mtim.tv_sec);
  id.mtimeNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return id;
}

const std::string& ComputerName() {
  static const std::string name = ReadHostName();
  return name;
}

const std::string& ProcessSpaceName() {
  static const std::string name = FileNamePart(ComputerName()) + "-" + PidSpace();
  return name;
}

std::string LockFileOf(const std::string& hostTarget) {
  const size_t slash = hostTarget.find_last_of('/');
  if (slash == std::string::npos) return "~" + hostTarget + ".lck";
  return hostTarget.substr(0, slash + 1) + "~" + hostTarget.substr(slash + 1) + ".lck";
}

ChangeLocks::~ChangeLocks() {
  for (auto& [target, entry] : held_) {
    ::unlink(entry.lockPath.c_str());
    ::close(entry.fd);
  }
}

ChangeLocks::Result ChangeLocks::Acquire(const std::string& hostTarget, const std::string& user,
                                         LockHolder* holder, int* err) {
  if (auto it = held_.find(hostTarget); it != held_.end()) {
    ++it->second.depth;
    return Result::Locked;
  }
  const std::string lockPath = LockFileOf(hostTarget);
  for (int round = 0; round < 100; ++round) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (err != nullptr) *err = errno;
      return Result::Failed;
    }
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
      const int e = errno;
      if (IsBusy(e)) {
        if (holder != nullptr) *holder = ReadHolder(fd);
        ::close(fd);
        return Result::Busy;
      }
      ::close(fd);
      if (IsUnsupported(e)) return Result::Unsupported;
      if (err != nullptr) *err = e;
      return Result::Failed;
    }
    // The holder before us may have removed the name between our open and
    // our lock: then we hold a file nobody else will look at. Start again.
    struct stat mine{};
    struct stat named{};
    if (::fstat(fd, &mine) != 0 || ::stat(lockPath.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
        mine.st_dev != named.st_dev) {
      ::close(fd);
      continue;
    }
    const std::string record = user + "\n" + ComputerName() + "\n" + std::to_string(::getpid()) + "\n" +
                               NowStamp() + "\n";
    // A lock file is normally new (its holder removes it); only one left
    // by a program that died is cut first. (Cutting a file to nothing makes
    // some file systems write it out on close: a cost on every save.)
    if (mine.st_size == 0 || ::ftruncate(fd, 0) == 0) {
      ssize_t written = ::pwrite(fd, record.data(), record.size(), 0);
      (void)written;  // the record only informs a waiting writer
    }
    Entry entry;
    entry.fd = fd;
    entry.depth = 1;
    entry.lockPath = lockPath;
    entry.expected = IdentityOfHostFile(hostTarget);
    held_.emplace(hostTarget, std::move(entry));
    return Result::Locked;
  }
  if (err != nullptr) *err = EAGAIN;
  return Result::Failed;
}

void ChangeLocks::Release(const std::string& hostTarget) {
  auto it = held_.find(hostTarget);
  if (it == held_.end()) return;
  if (--it->second.depth > 0) return;
  // Removed while still locked, so that a writer that opened it before
  // finds, once it has the lock, that the name leads elsewhere.
  ::unlink(it->second.lockPath.c_str());
  ::close(it->second.fd);
  held_.erase(it);
}

FileIdentity* ChangeLocks::Expected(const std::string& hostTarget) {
  auto it = held_.find(hostTarget);
  return it == held_.end() ? nullptr : &it->second.expected;
}

}  // namespace orvo
