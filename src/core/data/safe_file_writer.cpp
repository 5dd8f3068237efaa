/*
 * Writes a target through a new temporary file beside it and replaces the target only on Commit.
 * Begin makes the temporary, Write appends to it, and Commit flushes, closes, copies the
 * permission bits, renames and restores the old attributes. Any failure, or destruction without a
 * commit, removes the temporary. The first error code sticks in error_: later Writes return false
 * and Commit returns that code.
 */
#include "core/data/safe_file_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/sys/files.h"
#include "core/sys/temporary_files.h"

namespace orvo {

SafeFileWriter::SafeFileWriter(DosFs& fs, std::string_view target)
    : fs_(fs), target_(fs.FullPath(target)) {}

SafeFileWriter::~SafeFileWriter() {
  if (!committed_) Discard();
}

void SafeFileWriter::Discard() {
  if (file_.IsOpen()) file_.Close();
  if (!temp_.empty()) fs_.Remove(temp_);
  temp_.clear();
}

int SafeFileWriter::Begin() {
  // A repeated Begin makes no new file and returns the first result.
  if (begun_) return error_;
  begun_ = true;
  // An existing target that is a directory or read-only is refused before any temporary is made; a
  // missing target is fine.
  if (auto attr = fs_.Attributes(target_)) {
    if (*attr & kAttrDirectory) return error_ = kIoAccessDenied;
    if (*attr & kAttrReadOnly) return error_ = kIoAccessDenied;
  }
  // A temporary file of our own, made new: several programs on several
  // computers may write the same target.
  RemoveStaleTemporaries(fs_, target_);
  int io = 0;
  file_ = CreateTemporaryBeside(fs_, target_, &temp_, &io);
  if (!file_.IsOpen()) {
    temp_.clear();
    return error_ = (io != 0 ? io : kIoWriteFault);
  }
  return error_ = 0;
}

bool SafeFileWriter::Write(const void* data, size_t size) {
  if (error_ != 0 || !file_.IsOpen()) {
    if (error_ == 0) error_ = kIoWriteFault;
    return false;
  }
  size_t done = file_.Write(data, size);
  if (done != size) {
    error_ = file_.LastError() != 0 ? file_.LastError() : kIoWriteFault;
    return false;
  }
  return true;
}

int SafeFileWriter::Commit() {
  // A Commit without a successful Begin reports kIoWriteFault and removes whatever was made.
  if (!begun_ || !file_.IsOpen()) {
    if (error_ == 0) error_ = kIoWriteFault;
  }
  if (error_ != 0) {
    Discard();
    return error_;
  }
  if (!file_.Flush()) {
    error_ = file_.LastError() != 0 ? file_.LastError() : kIoWriteFault;
    Discard();
    return error_;
  }
  int closeResult = file_.Close();
  if (closeResult != 0) {
    error_ = closeResult;
    Discard();
    return error_;
  }
  auto hostTemp = fs_.HostPath(temp_);
  auto hostTarget = fs_.HostPath(target_);
  if (!hostTemp || !hostTarget) {
    error_ = kIoPathNotFound;
    Discard();
    return error_;
  }
  // The old attributes are read before the rename so that 837 can put them back on the new file.
  std::optional<unsigned> oldAttr = fs_.Attributes(target_);
  struct stat st {};
  if (oldAttr && ::stat(hostTarget->c_str(), &st) == 0) {
    ::chmod(hostTemp->c_str(), st.st_mode & 07777);
  }
  // The rename syncs the directory and keeps to the change lock of the
  // target (dosfs.h).
  if (int io = fs_.ReplaceWith(temp_, target_); io != kIoOk) {
    error_ = io;
    Discard();
    return error_;
  }
  // Cleared so that Discard and the destructor leave alone the file that is now the target.
  temp_.clear();
  committed_ = true;
  if (oldAttr) fs_.SetAttributes(target_, *oldAttr);
  return 0;
}

}  // namespace orvo
