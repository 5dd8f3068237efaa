// The lock of a change to a shared file. Several workstations may share one
// data root, so a file that is read, changed and replaced is locked from
// before the read to after the rename: an open-file-description lock
// (fcntl F_OFD_SETLK, which the NFSv4 and SMB3 clients pass to the server)
// on "~NAME.lck" beside it. The lock file says who holds it (user, computer,
// process, since when) for the message of a writer that has to wait. Its
// holder removes it on release; a taker checks after locking that the name
// still leads to the file it locked, so a removal never lets two writers in.
// A lock file left by a program that died holds no lock and is taken over.
//
// The identity of a file (device, inode, size, modification time in
// nanoseconds) tells a writer whether the file is still the one it read.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace orvo {

struct FileIdentity {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t mtimeSec = 0;
  int64_t mtimeNsec = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOfHostFile(const std::string& host);

// Who holds a lock, as its lock file says.
struct LockHolder {
  std::string user;
  std::string computer;
  long pid = 0;
  std::string since;  // "2026-12-13 14:05:09"
};

// This computer's name (the host name, as the lock files record it).
const std::string& ComputerName();
// The name of this computer and its process-id space, for the names of
// temporary files: two containers of one host have their own process ids.
const std::string& ProcessSpaceName();

// The change locks one program holds, by host path of the locked file.
// Taking a lock the program already holds only counts it: an operation may
// call another that locks the same file.
class ChangeLocks {
 public:
  enum class Result { Locked, Busy, Unsupported, Failed };

  ChangeLocks() = default;
  ChangeLocks(const ChangeLocks&) = delete;
  ChangeLocks& operator=(const ChangeLocks&) = delete;
  ~ChangeLocks();

  // Busy fills `holder`; Failed sets `*err` (an errno value).
  Result Acquire(const std::string& hostTarget, const std::string& user, LockHolder* holder, int* err);
  void Release(const std::string& hostTarget);
  bool Holds(const std::string& hostTarget) const { return held_.count(hostTarget) != 0; }
  // The identity the next replacement must find; null when not held.
  FileIdentity* Expected(const std::string& hostTarget);

 private:
  struct Entry {
    int fd = -1;
    int depth = 0;
    std::string lockPath;
    FileIdentity expected;
  };
  std::map<std::string, Entry> held_;
};

// "/srv/d/261201UctO.Cds" -> "/srv/d/~261201UctO.Cds.lck".
std::string LockFileOf(const std::string& hostTarget);

}  // namespace orvo
