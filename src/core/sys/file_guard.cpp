/*
 * Takes a shared file's change lock when a FileGuard is built and gives it back when the guard is
 * destroyed. If another workstation holds the lock, it shows who that is and polls until the lock
 * is free or the wait runs out. ChangedSinceRead is meant to be called under the held lock, before
 * the file is replaced. held_ says whether the caller may go on, while locked_ says whether there
 * is a lock to release. The two differ only when locks are switched off.
 */
#include "core/sys/file_guard.h"

#include <cstdlib>
#include <string>

#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"

namespace orvo {

namespace {

// Poll interval; with the default 30000 ms wait, the lock is tried up to 300 more times.
constexpr int kStepMs = 100;

// A missing user or computer shows as "?". The process number is added only when it is positive,
// and the time only when it is non-empty.
std::string HolderText(const LockHolder& holder) {
  std::string text = "uzivatel " + (holder.user.empty() ? std::string("?") : holder.user) + " na pocitaci " +
                     (holder.computer.empty() ? std::string("?") : holder.computer);
  if (holder.pid > 0) text += " (proces " + std::to_string(holder.pid) + ")";
  if (!holder.since.empty()) text += ", od " + holder.since;
  return text;
}

// ORVO_FILE_LOCKS=off: one workstation on a file system without locks.
bool LocksSwitchedOff() {
  const char* value = std::getenv("ORVO_FILE_LOCKS");
  return value != nullptr && std::string(value) == "off";
}

// The message for a file that another workstation changed meanwhile.
std::string ChangedElsewhereText(std::string_view file) {
  return "Soubor " + std::string(file) +
         "\r\rmezitim zmenila jina stanice !\r\rZmena nebyla provedena, nic z prace jine stanice se "
         "neztratilo. Data se nactou znovu; zmenu prosim provedte znovu.";
}

}  // namespace

// Reads ORVO_LOCK_WAIT as seconds, and fractions are allowed, so "2.5" gives 2500 ms. A leading
// number is enough for strtod. An unparsable value, a negative one or a day or more falls back to
// 30000.
int ChangeLockWaitMs() {
  if (const char* value = std::getenv("ORVO_LOCK_WAIT"); value != nullptr && *value != '\0') {
    char* end = nullptr;
    const double seconds = std::strtod(value, &end);
    if (end != value && seconds >= 0 && seconds < 86400) return static_cast<int>(seconds * 1000);
  }
  return 30000;
}

// The lock, the messages and the identity checks all use the full path, so they all name the same
// file.
FileGuard::FileGuard(Env& env, std::string_view file) : env_(env), file_(env.fs.FullPath(file)) {
  LockHolder holder;
  int io = env_.fs.LockForChange(file_, &holder);
  if (io == kIoSharingViolation) {
    env_.ui.ShowNotice("Soubor " + file_ + " prave meni " + HolderText(holder) + ".\rCekam na dokonceni zmeny ...");
    const int wait = ChangeLockWaitMs();
    // The loop ends at the first result that is not a sharing violation, or once the wait is used
    // up. A wait of 0 means no retry. Processing events keeps the window responsive while it
    // sleeps.
    for (int waited = 0; io == kIoSharingViolation && waited < wait; waited += kStepMs) {
      env_.clock.Sleep(kStepMs);
      env_.ui.ProcessEvents();
      io = env_.fs.LockForChange(file_, &holder);
    }
    // The notice is hidden whatever the lock attempt ended in.
    env_.ui.HideNotice();
  }
  switch (io) {
    case kIoOk:
      // Held and locked, so the destructor releases the lock.
      held_ = locked_ = true;
      return;
    // Another workstation still held the lock after the whole wait.
    case kIoSharingViolation:
      ErrorBox(env_, "Soubor " + file_ + "\r\rprave meni " + HolderText(holder) +
                         ".\r\rZmena nebyla provedena, zkuste ji prosim za chvili znovu.");
      return;
    case kIoLockUnsupported:
      if (LocksSwitchedOff()) {
        // The writer may go on, but locked_ stays false, so the destructor does not try to unlock.
        held_ = true;
        return;
      }
      ErrorBox(env_, "Souborovy system souboru " + file_ +
                         "\r\rneposkytuje zamky souboru, zmenu nelze bezpecne provest !\r\r"
                         "(Pro jedinou stanici bez zamku: ORVO_FILE_LOCKS=off.)");
      return;
    default:
      ErrorBox(env_, "Soubor " + file_ + "\r\rnelze zamknout pro zmenu ! Chyba:" + IoResultCode(io));
      return;
  }
}

FileGuard::~FileGuard() {
  // Only a lock that was really taken is released.
  if (locked_) env_.fs.UnlockChange(file_);
}

bool FileGuard::ChangedSinceRead(const FileIdentity& identity) {
  // If the identity matches, it is registered with the file system for this file and the write may
  // go on. Otherwise the message is shown and true tells the caller to stop.
  if (env_.fs.Identity(file_) == identity) {
    env_.fs.ExpectIdentity(file_, identity);
    return false;
  }
  ErrorBox(env_, ChangedElsewhereText(file_));
  return true;
}

}  // namespace orvo
