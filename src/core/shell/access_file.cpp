/*
 * Reads, writes and checks the scrambled access-rights file. A plain image is the head from
 * AccessHead followed by the records from BuildAccessImage. ParseAccessImage reads that layout
 * leniently and AccessImageIntact checks it strictly. ReadAccessFile creates a default file when
 * none exists, then reads, unscrambles and checks it, ending the application through ReadFailed or
 * Damaged when that fails. WriteAccessFile holds a FileGuard on the file, copies an intact
 * previous version to the backup name, then writes the new scrambled image and marks the file
 * read-only and hidden.
 */
#include "core/shell/access_file.h"

#include "core/shell/scramble.h"
#include "core/sys/file_guard.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/termination.h"

namespace orvo {

namespace {

// Shows the error box first, then throws Termination, so a failed read never returns to its
// caller.
[[noreturn]] void ReadFailed(Env& env) {
  ErrorBox(env, "Doslo k chybe pri nacitani pristupovych prav !\r\rSpustte program znovu.");
  throw Termination("access file unreadable");
}

// The message names the backup only when that file is present, so the user is never pointed at a
// file that does not exist.
[[noreturn]] void Damaged(Env& env, std::string_view accessFile) {
  std::string text = "Soubor pristupovych prav je poskozen:\r\r     " + std::string(accessFile);
  std::string backup = AccessBackupName(accessFile);
  if (FileExistsQuiet(env, backup)) {
    text += "\r\rPredchozi verze je ulozena v souboru:\r\r     " + backup;
  }
  ErrorBox(env, text + "\r\rProgram bude ukoncen.");
  throw Termination("access file damaged");
}

}  // namespace

std::string AccessHead() {
  std::string head;
  // With kAccessHeadSize 30, i runs from 1 to 30, so the head holds the bytes 151 to 180 in order.
  for (int i = 1; i <= static_cast<int>(kAccessHeadSize); ++i) head += static_cast<char>(150 + i);
  return head;
}

std::string BuildAccessImage(const std::vector<AccessRecord>& records) {
  std::string image = AccessHead();
  for (const auto& r : records) {
    // Every field, the role included, ends with kFieldEnd, and kRecordEnd follows the third field.
    image += r.name + kFieldEnd + r.password + kFieldEnd + r.role + kFieldEnd + kRecordEnd;
  }
  return image;
}

std::vector<AccessRecord> ParseAccessImage(std::string_view image) {
  std::vector<AccessRecord> records;
  // The head is skipped without being compared to AccessHead.
  size_t pos = kAccessHeadSize;
  while (pos < image.size()) {
    AccessRecord r;
    std::string* fields[] = {&r.name, &r.password, &r.role};
    for (std::string* field : fields) {
      size_t end = image.find(kFieldEnd, pos);
      // A field without its terminator means the record was cut off, so the records parsed so far
      // are returned and the partial one is dropped.
      if (end == std::string_view::npos) return records;
      *field = std::string(image.substr(pos, end - pos));
      pos = end + 1;
    }
    // A missing record end is tolerated here, and the next record then starts right after the
    // role's terminator.
    if (pos < image.size() && image[pos] == kRecordEnd) ++pos;
    records.push_back(std::move(r));
  }
  return records;
}

bool AccessImageIntact(std::string_view image) {
  // Rejects an image shorter than the head or longer than a reader would take.
  if (image.size() < kAccessHeadSize || image.size() > kAccessFileMaxSize) return false;
  size_t pos = kAccessHeadSize;
  while (pos < image.size()) {
    for (int field = 0; field < 3; ++field) {
      size_t end = image.find(kFieldEnd, pos);
      if (end == std::string_view::npos) return false;
      std::string_view text = image.substr(pos, end - pos);
      // A record end inside a field means the fields have drifted out of step with the records.
      if (text.find(kRecordEnd) != std::string_view::npos) return false;
      pos = end + 1;
    }
    // Unlike ParseAccessImage, this requires each record to close with kRecordEnd, so an image
    // ending right after a role's 0xFA fails.
    if (pos >= image.size() || image[pos] != kRecordEnd) return false;
    ++pos;
  }
  return true;
}

std::string AccessBackupName(std::string_view accessFile) {
  std::string name(accessFile);
  // Only the part after the last backslash or colon loses its extension, so a dot in a directory
  // name stays: "D.X\LOrv.H" gives "D.X\LOrv.Bak".
  size_t slash = name.find_last_of("\\:");
  size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".Bak";
}

std::string DefaultAccessImage() {
  return BuildAccessImage({{"Admin", std::string(kDefaultAdminPassword), "Admin"}});
}

bool FitsAccessRecord(std::string_view text) {
  return text.find(kFieldEnd) == std::string_view::npos &&
         text.find(kRecordEnd) == std::string_view::npos;
}

int WriteAccessFile(Env& env, std::string_view accessFile, std::string_view plain, bool* created) {
  if (created != nullptr) *created = false;
  // The backup and the file change together, one writer at a time.
  FileGuard guard(env, accessFile);
  if (!guard.Held()) return kIoSharingViolation;
  bool existed = FileExistsQuiet(env, accessFile);
  if (existed) {
    // One generation back, so that a file spoilt later can be put back. Only
    // a whole file becomes the backup: a damaged one never replaces it.
    bool whole = false;
    auto previous = ReadHead(env, accessFile, kAccessFileMaxSize, &whole);
    if (previous && whole && AccessImageIntact(Unscramble(*previous))) {
      std::string backup = AccessBackupName(accessFile);
      // The backup's attributes are set to archive before it is overwritten and set back to
      // read-only and hidden afterwards, the same order used for the access file below.
      if (FileExistsQuiet(env, backup)) env.fs.SetAttributes(backup, kAttrArchive);
      // If the write fails but an older backup remains, that backup still gets its read-only and
      // hidden attributes back.
      if (env.fs.WriteWhole(backup, *previous) == kIoOk || FileExistsQuiet(env, backup)) {
        env.fs.SetAttributes(backup, kAttrReadOnly | kAttrHidden);
      }
    }
    env.fs.SetAttributes(accessFile, kAttrArchive);
  }
  // `created` is passed through, so the caller learns whether the file was made before a failure.
  int io = env.fs.WriteWhole(accessFile, Scramble(plain), created);
  // An existing file is protected again even when the write failed, because its attributes were
  // changed above.
  if (io == kIoOk || existed) env.fs.SetAttributes(accessFile, kAttrReadOnly | kAttrHidden);
  return io;
}

std::string ReadAccessFile(Env& env, std::string_view accessFile) {
  if (!FileExistsQuiet(env, accessFile)) {
    // The directory chain is created first, so the default file can be written on a fresh
    // installation.
    MakeDirPath(env, DirectoryOf(accessFile));
    if (WriteAccessFile(env, accessFile, DefaultAccessImage()) != kIoOk) ReadFailed(env);
  }
  bool whole = false;
  auto stored = ReadHead(env, accessFile, kAccessFileMaxSize, &whole);
  if (!stored) ReadFailed(env);
  // A cut-off read (whole false) or an image shorter than the head counts as damage, not as a read
  // error.
  if (!whole || stored->size() < kAccessHeadSize) Damaged(env, accessFile);
  std::string plain = Unscramble(*stored);
  if (!AccessImageIntact(plain)) Damaged(env, accessFile);
  return plain;
}

}  // namespace orvo
