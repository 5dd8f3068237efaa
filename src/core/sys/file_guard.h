// The guarded writer: the one way a shared file is changed. Several
// workstations may share the data root, so a writer that reads a file,
// changes it and replaces it holds the file's change lock (change_lock.h)
// from before the read until after the rename. Another writer waits for it
// (a notice says for whom) up to a bounded time and is then refused with a
// message naming the file and who holds it. The replacement itself
// (DosFs::ReplaceWith, which every whole-file writer ends in) checks under
// the lock that the file is still the one that was read, so a writer that
// came past the lock, or a window that read the file long before, never
// puts an old state back over somebody else's work.
//
//   FileGuard guard(env, postingFile);
//   if (!guard.Held()) return false;     // already said
//   ... read, compute, SaveCdsFile(env, postingFile, ...) ...
#pragma once

#include <string>
#include <string_view>

#include "core/sys/env.h"

namespace orvo {

class FileGuard {
 public:
  // Takes the lock of `file` (a logical path), waiting as long as the
  // environment allows (ORVO_LOCK_WAIT seconds, 30 when not set). When it
  // cannot be had, the reason has been shown and Held() is false.
  FileGuard(Env& env, std::string_view file);
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
  ~FileGuard();

  bool Held() const { return held_; }
  const std::string& File() const { return file_; }

  // The file must still be what `identity` says (taken when the caller
  // read it, before the lock): when another writer has replaced it since,
  // says so and returns true; the replacement would be refused anyway.
  bool ChangedSinceRead(const FileIdentity& identity);

 private:
  Env& env_;
  std::string file_;
  bool held_ = false;
  bool locked_ = false;
};

// How long a writer waits for another's lock, in milliseconds.
int ChangeLockWaitMs();

}  // namespace orvo
