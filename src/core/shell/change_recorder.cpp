/*
 * Writes the change log as the file system's witness. InstallChangeRecorder attaches a
 * ChangeRecorder, which records a watched host file's state in Before; After then builds a
 * ChangeRecord and appends it. Append stamps the date and time and locks the year's log. It then
 * chains the record to the SHA-256 of the log's last line, or of the previous year's last line, or
 * to ChainStart, and appends it durably. ChangeNoteScope attaches a kind, documents and undo data
 * to the next record of one file through Note and Forget. For an undoable note, a side entry keyed
 * by the line's digest is appended first, and FindUndoEntry reads it back.
 */
#include "core/shell/change_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/shell/file_names.h"
#include "core/sys/change_lock.h"
#include "core/sys/encoding.h"
#include "core/sys/file_guard.h"
#include "core/sys/files.h"
#include "core/sys/sha256.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// A summary longer than this is cut: a record stays one readable line.
constexpr size_t kDocumentsLimit = 2000;

// Host paths use forward slashes, and a path without one has an empty parent.
std::string HostParent(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash);
}

std::string HostName(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// Notes are found whatever case a writer spelled the file in.
std::string NoteKey(DosFs& fs, std::string_view file) { return UpperCz(fs.FullPath(file)); }

// Pads to two digits, so 7 becomes "07" in the date and time fields.
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The last line of an open file of `size` bytes (without CR LF), and
// whether the file ends with a line break.
std::string LastLine(int fd, off_t size, bool* endsWithBreak) {
  *endsWithBreak = true;
  // An empty file has no last line and counts as ending with a break, so no separator is put
  // before the first record.
  if (size <= 0) return {};
  std::string tail;
  off_t at = size;
  while (at > 0) {
    // Reads backwards in chunks of at most 64 KiB, putting each chunk in front, until the tail
    // holds a break before the last line.
    const off_t step = std::min<off_t>(at, 65536);
    at -= step;
    std::string chunk(static_cast<size_t>(step), '\0');
    if (::pread(fd, chunk.data(), chunk.size(), at) != step) return {};
    tail.insert(0, chunk);
    // The break before the last line, not counting the one ending it.
    const size_t end = tail.size() - (tail.back() == '\n' ? 1 : 0);
    // The loop stops once a LF appears before the last line's own terminator. For "a\r\nb\r\n",
    // end skips the final LF and the LF after "a" is found.
    if (end > 0 && tail.rfind('\n', end - 1) != std::string::npos) break;
  }
  *endsWithBreak = tail.back() == '\n';
  size_t end = tail.size();
  if (end > 0 && tail[end - 1] == '\n') --end;
  if (end > 0 && tail[end - 1] == '\r') --end;
  // For the tail "a\r\nb\r\n", end drops from 6 to 4 once LF and CR are removed, start finds the
  // LF at 2, and "b" is returned.
  const size_t start = tail.rfind('\n', end == 0 ? 0 : end - 1);
  // With no earlier LF the line starts at the beginning; a start at or past end, which can happen
  // when end is 0, also means the beginning.
  const size_t from = start == std::string::npos || start >= end ? 0 : start + 1;
  return tail.substr(from, end - from);
}

bool WriteWholeFd(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A zero or negative write counts as a failure, and a partial write is continued from where it
    // stopped.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Appends `bytes` durably; a failed append leaves the file as it was.
int AppendDurably(const std::string& host, std::string_view bytes) {
  const int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  // Open errors are mapped through IoResultFromErrno, and the file is created when it is missing.
  if (fd < 0) return IoResultFromErrno(errno);
  struct stat st{};
  ::fstat(fd, &st);
  int io = kIoOk;
  if (!WriteWholeFd(fd, bytes) || ::fdatasync(fd) != 0) {
    // Only a full disk gets its own result; every other write or sync failure counts as a write
    // fault.
    io = errno == ENOSPC ? kIoDiskFull : kIoWriteFault;
    // Cutting back to the old size keeps a failed append from leaving a partial line in the chain.
    if (::ftruncate(fd, st.st_size) == 0) ::fdatasync(fd);
  }
  ::close(fd);
  return io;
}

}  // namespace

std::string HexOf(std::string_view bytes) {
  // Two lowercase digits per byte, high nibble first.
  static const char* digits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15u];
  }
  return hex;
}

bool BytesOfHex(std::string_view hex, std::string* bytes) {
  // An odd length cannot form whole bytes.
  if (hex.size() % 2 != 0) return false;
  auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Uppercase digits are rejected, which matches the lowercase output of HexOf.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  bytes->clear();
  bytes->reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = value(hex[i]);
    const int lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

ChangeRecorder::ChangeRecorder(Env& env, std::string dataRoot) : env_(env), dataRoot_(std::move(dataRoot)) {
  // Each watched directory starts with an empty host path, which LogicalOf resolves when it is
  // first needed.
  for (const char* sub : {"Data", "Cisel", "DefSoub"}) dirs_.emplace_back(dataRoot_ + "\\LOrvo\\" + sub, std::string());
}

void ChangeRecorder::SetUser(std::string user, std::string role) {
  user_ = std::move(user);
  role_ = std::move(role);
}

void ChangeRecorder::Note(std::string_view file, ChangeNote note) {
  // The summary is cut to kDocumentsLimit characters and marked with " ...".
  if (note.documents.size() > kDocumentsLimit) note.documents = note.documents.substr(0, kDocumentsLimit) + " ...";
  notes_[NoteKey(env_.fs, file)] = std::move(note);
}

void ChangeRecorder::Forget(std::string_view file) { notes_.erase(NoteKey(env_.fs, file)); }

std::string ChangeRecorder::LogicalOf(const std::string& hostTarget) {
  const std::string parent = HostParent(hostTarget);
  const std::string name = HostName(hostTarget);
  // Empty names and names starting with '~' are never recorded.
  if (name.empty() || name[0] == '~') return {};
  // At most two passes are made, and the second runs only after the host paths have been resolved
  // again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // An unresolved access-file path also forces the paths to be resolved again.
    bool unresolved = accessHost_.empty();
    for (const auto& [logical, host] : dirs_) {
      if (!host.empty() && host == parent) return logical + "\\" + Utf8ToCp1250(name);
      unresolved = unresolved || host.empty();
    }
    // The access file is matched by its full host path, not by its directory.
    if (!accessHost_.empty() && hostTarget == accessHost_) return AccessFileName();
    // When every path was resolved and nothing matched, the file is not watched and the paths are
    // not resolved again.
    if (!unresolved) break;
    // A drive that was not there before: resolve again.
    for (auto& [logical, host] : dirs_) host = env_.fs.HostPath(logical).value_or(std::string());
    accessHost_ = env_.fs.HostPath(AccessFileName()).value_or(std::string());
  }
  return {};
}

// Watches uses the same lookup as LogicalOf, so it too may resolve the host paths again.
bool ChangeRecorder::Watches(const std::string& hostTarget) { return !LogicalOf(hostTarget).empty(); }

// Before and After share before_, so they must be called in pairs for one file, Before first.
void ChangeRecorder::Before(const std::string& hostTarget) { before_ = StateOfHostFile(hostTarget); }

int ChangeRecorder::After(const std::string& hostTarget) {
  const std::string logical = LogicalOf(hostTarget);
  const RecordedFileState after = StateOfHostFile(hostTarget);
  ChangeRecord record;
  record.user = user_;
  record.role = role_;
  record.computer = ComputerName();
  record.operation = operation_;
  record.file = logical;
  // A file gone afterwards is a removal, a file that existed before is a write, and anything else
  // is a creation.
  record.kind = !after.exists ? "Zruseni souboru" : before_.exists ? "Zapis souboru" : "Zalozeni souboru";
  if (before_.exists) {
    record.recordsBefore = before_.records;
    record.checksumBefore = before_.checksum;
  }
  record.recordsAfter = after.records;
  record.checksumAfter = after.checksum;
  const ChangeNote* note = nullptr;
  // The note is looked up by the logical name through NoteKey, the same key that Note stored it
  // under.
  auto it = notes_.find(NoteKey(env_.fs, logical));
  if (it != notes_.end()) {
    note = &it->second;
    if (!note->kind.empty()) record.kind = note->kind;
    record.documents = note->documents;
  }
  const int io = Append(record, note);
  // A note is used only once: it is erased after the append, whatever the result.
  if (it != notes_.end()) notes_.erase(it);
  return io;
}

int ChangeRecorder::Append(ChangeRecord& record, const ChangeNote* note) {
  const DateTime now = env_.clock.Now();
  record.date = TwoDigits(now.day) + "." + TwoDigits(now.month) + "." + std::to_string(now.year);
  record.time = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
  // The year's file is chosen by the clock's year at the moment of appending.
  const std::string log = ChangeLogFile(dataRoot_, now.year);
  MakeDirPath(env_, ChangeLogDir(dataRoot_));
  const auto host = env_.fs.HostPath(log);
  if (!host) return kIoInvalidDrive;

  // The year's file is shared like the books: one writer appends at a time.
  int io = kIoSharingViolation;
  // Polls every 20 ms until the lock is granted, another error comes back, or ChangeLockWaitMs has
  // passed.
  for (int waited = 0, wait = ChangeLockWaitMs();; waited += 20) {
    io = env_.fs.LockForChange(log, nullptr);
    if (io != kIoSharingViolation || waited >= wait) break;
    ::usleep(20000);
  }
  const bool locked = io == kIoOk;
  // A file system without change locks still lets the append go ahead without a lock.
  if (!locked && io != kIoLockUnsupported) return io;
  // Unlock releases the lock on every return below, error returns included.
  struct Unlock {
    ChangeRecorder* self;
    std::string log;
    bool locked;
    ~Unlock() {
      if (locked) self->env_.fs.UnlockChange(log);
    }
  } unlock{this, log, locked};

  std::string previous;
  bool endsWithBreak = true;
  const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      // `previous` becomes the SHA-256 of the log's last line as read, without CR LF.
      previous = Sha256Hex(LastLine(fd, st.st_size, &endsWithBreak));
    }
    ::close(fd);
  }
  // An empty or unreadable year file starts the new year's chain.
  if (previous.empty()) {
    // The first record of a year follows the last one of the year before.
    previous = ChainStart();
    const std::vector<int> years = ChangeLogYears(env_, dataRoot_);
    for (auto y = years.rbegin(); y != years.rend(); ++y) {
      // Only the newest year before the current one is consulted. The break stops the search after
      // it even when its file gives no line, and `previous` then stays ChainStart.
      if (*y >= now.year) continue;
      if (auto before = env_.fs.HostPath(ChangeLogFile(dataRoot_, *y))) {
        const int pfd = ::open(before->c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st{};
        if (pfd >= 0 && ::fstat(pfd, &st) == 0 && st.st_size > 0) {
          bool ignored = true;
          previous = Sha256Hex(LastLine(pfd, st.st_size, &ignored));
        }
        if (pfd >= 0) ::close(pfd);
      }
      break;
    }
  }
  record.previous = previous;
  const std::string line = ChangeRecordLine(record);

  // A failed side append returns before the log line is written, so every undoable change in the
  // log has its entry.
  if (note != nullptr && note->undoable) {
    std::string ids;
    for (const std::string& id : note->ids) ids += (ids.empty() ? "" : ",") + HexOf(id);
    // The entry holds six bar-separated fields in the order FindUndoEntry reads them: line digest,
    // idWords, stride, afterDigest, comma-separated hex ids and the hex dropped bytes.
    const std::string entry = Sha256Hex(line) + "|" + std::to_string(note->idWords) + "|" +
                              std::to_string(note->stride) + "|" + note->afterDigest + "|" + ids + "|" +
                              HexOf(note->dropped) + "\r\n";
    const auto side = env_.fs.HostPath(UndoSideFile(dataRoot_, record.file));
    if (!side) return kIoInvalidDrive;
    if (int sideIo = AppendDurably(*side, entry); sideIo != kIoOk) return sideIo;
  }
  // When the log's last line lacks a break, CR LF is written first so the new record starts on its
  // own line.
  return AppendDurably(*host, (endsWithBreak ? std::string() : std::string("\r\n")) + line + "\r\n");
}

// Null when no witness is installed or the witness is not a ChangeRecorder.
ChangeRecorder* RecorderOf(Env& env) { return dynamic_cast<ChangeRecorder*>(env.fs.Witness()); }

// The session's user, role and operation are copied in at install; later operation changes go
// through SetChangeOperation.
void InstallChangeRecorder(RunValues& session) {
  auto recorder = std::make_shared<ChangeRecorder>(session.env, session.DataRoot);
  recorder->SetUser(session.UserName, session.UserRole);
  recorder->SetOperation(session.Operation);
  session.env.fs.SetWitness(std::move(recorder));
}

void SetChangeOperation(RunValues& session, std::string operation) {
  session.Operation = std::move(operation);
  if (ChangeRecorder* recorder = RecorderOf(session.env)) recorder->SetOperation(session.Operation);
}

ChangeNoteScope::ChangeNoteScope(Env& env, std::string_view file, ChangeNote note)
    : env_(env), file_(env.fs.FullPath(file)) {
  // The full path is stored so that the destructor forgets the same key the note was stored under.
  if (ChangeRecorder* recorder = RecorderOf(env_)) recorder->Note(file_, std::move(note));
}

ChangeNoteScope::~ChangeNoteScope() {
  // A note not used by After is dropped when the scope ends, so it cannot attach to a later write.
  if (ChangeRecorder* recorder = RecorderOf(env_)) recorder->Forget(file_);
}

std::string UndoSideFile(const std::string& dataRoot, std::string_view postingFile) {
  std::string name = FileNameOf(postingFile);
  // Only the extension is removed: "Ucto.Dat" gives "Ucto.Prv" in the log directory.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return ChangeLogDir(dataRoot) + "\\" + name + ".Prv";
}

bool FindUndoEntry(Env& env, const std::string& sideFile, const std::string& line, ChangeNote* note) {
  int io = 0;
  auto bytes = env.fs.ReadWhole(sideFile, &io);
  if (!bytes) return false;
  // Entries are matched by the line-digest prefix, and the first match decides the result.
  const std::string key = Sha256Hex(line) + "|";
  size_t at = 0;
  while (at < bytes->size()) {
    size_t end = bytes->find('\n', at);
    if (end == std::string::npos) end = bytes->size();
    std::string_view entry(bytes->data() + at, end - at);
    if (!entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
    at = end + 1;
    if (entry.substr(0, key.size()) != key) continue;
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
      const size_t bar = entry.find('|', from);
      parts.push_back(entry.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
      if (bar == std::string_view::npos) break;
      from = bar + 1;
    }
    // A matching but malformed entry ends the search with false instead of looking further.
    if (parts.size() != 6) return false;
    note->undoable = true;
    note->idWords = std::atoi(std::string(parts[1]).c_str());
    note->stride = static_cast<uint32_t>(std::strtoul(std::string(parts[2]).c_str(), nullptr, 10));
    note->afterDigest = std::string(parts[3]);
    note->ids.clear();
    // The loop runs up to and including the end, so a final empty piece is visited; empty pieces
    // are skipped, so an empty field gives no ids.
    for (size_t i = 0; i <= parts[4].size();) {
      size_t comma = parts[4].find(',', i);
      if (comma == std::string_view::npos) comma = parts[4].size();
      std::string id;
      if (comma > i && !BytesOfHex(parts[4].substr(i, comma - i), &id)) return false;
      if (comma > i) note->ids.push_back(id);
      i = comma + 1;
    }
    // The dropped bytes are decoded last, and a bad hex field fails the whole lookup even though
    // the fields above are already filled.
    return BytesOfHex(parts[5], &note->dropped);
  }
  return false;
}

}  // namespace orvo
