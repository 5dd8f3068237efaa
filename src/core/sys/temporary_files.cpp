/*
 * Names temporary files beside a target as "~NAME.SPACE.PID.RANDOM.tmp" and creates them only when
 * new. It also sweeps out stale ones. The process space name and the process id in each name let
 * RemoveStaleTemporaries read the name back. It then tells whether the writer on this computer has
 * ended. A leftover from another computer is removed only after a day.
 */
#include "core/sys/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <random>

#include "core/sys/change_lock.h"
#include "core/sys/files.h"

namespace orvo {

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr std::time_t kDay = 24 * 60 * 60;

std::string Prefix(std::string_view name) { return "~" + std::string(name) + "."; }

// The generator is seeded once per process. One 32-bit draw gives 8 hex digits, lowest nibble
// first.
std::string RandomPart() {
  static std::mt19937 generator{std::random_device{}()};
  static const char* digits = "0123456789abcdef";
  std::string part;
  uint32_t value = generator();
  for (int i = 0; i < 8; ++i, value >>= 4) part += digits[value & 15u];
  return part;
}

// An empty text fails, so an empty pid or random part is rejected.
bool AllOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// "SPACE.PID.RANDOM" of a temporary name, or nothing when it is none of ours.
struct TemporaryParts {
  std::string space;
  long pid = 0;
};

// Splits at the last two dots, from the right: "w1.4242.0a1b2c3d" gives space "w1" and pid 4242.
// It is rejected when the space is empty or holds a dot, when the pid is not 1 to 9 digits, or
// when the random part is not lower-case hex. Nine digits keep stol within range.
std::optional<TemporaryParts> PartsOf(std::string_view middle) {
  const size_t last = middle.rfind('.');
  // Checking last == 0 also keeps last - 1 from wrapping around.
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const size_t second = middle.rfind('.', last - 1);
  if (second == std::string_view::npos || second == 0) return std::nullopt;
  const std::string_view space = middle.substr(0, second);
  const std::string_view pid = middle.substr(second + 1, last - second - 1);
  const std::string_view random = middle.substr(last + 1);
  if (space.find('.') != std::string_view::npos || pid.size() > 9 || !AllOf(pid, "0123456789") ||
      !AllOf(random, "0123456789abcdef")) {
    return std::nullopt;
  }
  return TemporaryParts{std::string(space), std::stol(std::string(pid))};
}

}  // namespace

std::string TemporaryBeside(const DosFs& fs, std::string_view target) {
  const std::string full = fs.FullPath(target);
  return DirectoryOf(full) + "\\" + Prefix(FileNameOf(full)) + ProcessSpaceName() + "." +
         std::to_string(::getpid()) + "." + RandomPart() + std::string(kSuffix);
}

// Splits at the last "/". With no slash, the bare name is used, relative to the current directory.
std::string TemporaryBesideHost(const std::string& hostTarget) {
  const size_t slash = hostTarget.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : hostTarget.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? hostTarget : hostTarget.substr(slash + 1);
  return dir + Prefix(name) + ProcessSpaceName() + "." + std::to_string(::getpid()) + "." + RandomPart() +
         std::string(kSuffix);
}

DosFile CreateTemporaryBeside(DosFs& fs, std::string_view target, std::string* name, int* io) {
  int result = kIoOk;
  // Up to 20 names are tried, each with a fresh random part. Only a name that already exists leads
  // to another try; any other error stops at once.
  for (int attempt = 0; attempt < 20; ++attempt) {
    *name = TemporaryBeside(fs, target);
    DosFile file = fs.Open(*name, DosFile::Mode::CreateNew, &result);
    if (file.IsOpen()) {
      *io = kIoOk;
      return file;
    }
    if (result != kIoFileExists) break;
  }
  // On failure the name is cleared. io gets Open's code, or kIoWriteFault when Open reported none.
  name->clear();
  *io = result != kIoOk ? result : kIoWriteFault;
  return DosFile();
}

void RemoveStaleTemporaries(DosFs& fs, std::string_view target) {
  const std::string full = fs.FullPath(target);
  const std::string dir = DirectoryOf(full);
  const std::string prefix = Prefix(FileNameOf(full));
  const std::time_t now = std::time(nullptr);
  for (const DirEntry& e : fs.List(dir + "\\" + prefix + "*" + std::string(kSuffix))) {
    // Names too short to hold a middle part are skipped, and so are directories.
    if (e.name.size() <= prefix.size() + kSuffix.size() || (e.attr & kAttrDirectory) != 0) continue;
    // The mask is case-blind; what lies between must be one of our names.
    auto parts = PartsOf(std::string_view(e.name).substr(prefix.size(), e.name.size() - prefix.size() - kSuffix.size()));
    if (!parts) continue;
    bool gone = false;
    // Only this computer's processes can be checked. kill with signal 0 failing with ESRCH means
    // the process is gone. The own pid is never treated as gone, and EPERM does not count as gone.
    if (parts->space == ProcessSpaceName()) {
      gone = parts->pid > 0 && parts->pid != ::getpid() && ::kill(static_cast<pid_t>(parts->pid), 0) != 0 &&
             errno == ESRCH;
    }
    // Another computer's program cannot be asked; a day is longer than any
    // write of ours.
    if (!gone && e.mtime + kDay < now) gone = true;
    // The entry found by the listing is removed.
    if (gone) fs.Remove(dir + "\\" + e.name);
  }
}

}  // namespace orvo
