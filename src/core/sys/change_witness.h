// The witness of changes: an object the file system shows every replacement
// of a file (DosFs::ReplaceWith and the whole-file writes that end in it),
// while the file's change lock is held. The change record of the books is
// one; it decides which files it watches. A witness that cannot take a
// change makes the file system put the old file back, so no watched file
// changes without the witness knowing.
#pragma once

#include <string>

namespace orvo {

class ChangeWitness {
 public:
  virtual ~ChangeWitness() = default;
  // Whether the replacement of the host file `hostTarget` is to be taken;
  // when it is, Before is called next, still before the rename.
  virtual bool Watches(const std::string& hostTarget) = 0;
  // The file as it is before the rename (it may be missing).
  virtual void Before(const std::string& hostTarget) = 0;
  // After the rename, the new file synced: 0 when the change is taken,
  // otherwise an I/O result and the old file is put back.
  virtual int After(const std::string& hostTarget) = 0;
};

}  // namespace orvo
