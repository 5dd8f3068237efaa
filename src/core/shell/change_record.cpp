/*
 * Builds, parses and reads the lines of the yearly change log, and measures the state of a file
 * that a line records. ChangeRecordLine and ParseChangeRecord convert between a ChangeRecord and
 * its 14 bar-separated fields, and Clean keeps any value from splitting a line. StateOfHostFile
 * takes a dataset file's record count and checksum from its header and trailer through
 * DatasetState; for any other file it hashes the whole file and counts its lines. The remaining
 * functions give the log directory, the year files and their archived copies, and split a year
 * file into lines.
 */
#include "core/shell/change_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/data/cds_binary.h"
#include "core/data/checksum.h"
#include "core/data/little_endian.h"
#include "core/sys/files.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// A bar would shift every later field and a line break would split the record, so both are
// replaced.
std::string Clean(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '|') c = '/';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string Hex16(uint64_t value) {
  char text[17];
  // The result is always 16 lowercase hex digits, zero-padded: 255 gives "00000000000000ff".
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool ReadAt(int fd, void* buffer, size_t size, off_t at) {
  // A short read counts as a failure, so callers never work on a partly filled buffer.
  return ::pread(fd, buffer, size, at) == static_cast<ssize_t>(size);
}

// The state of a dataset file from its head and trailer alone; false when
// the file is not a whole binary dataset file.
bool DatasetState(int fd, uint64_t size, RecordedFileState* state) {
  // A file smaller than a header plus a trailer cannot hold both magic values.
  if (size < kCdsHeaderSize + kCdsTrailerSize) return false;
  char head[kCdsHeaderSize];
  char tail[kCdsTrailerSize];
  if (!ReadAt(fd, head, sizeof head, 0) || !ReadAt(fd, tail, sizeof tail, static_cast<off_t>(size - sizeof tail))) {
    return false;
  }
  if (std::memcmp(head, kCdsMagic, sizeof kCdsMagic) != 0 ||
      std::memcmp(tail + 8, kCdsEndMagic, sizeof kCdsEndMagic) != 0) {
    return false;
  }
  // The record count is the little-endian 64-bit value at offset 24 of the header.
  state->records = std::to_string(GetLe<uint64_t>(head + 24));
  state->checksum = Hex16(GetLe<uint64_t>(tail));
  return true;
}

}  // namespace

std::string ChainStart() { return std::string(64, '0'); }

std::string ChangeRecordLine(const ChangeRecord& r) {
  const std::string_view fields[kChangeRecordFields] = {
      r.date, r.time, r.user, r.role, r.computer, r.operation, r.file, r.kind, r.documents,
      r.recordsBefore, r.checksumBefore, r.recordsAfter, r.checksumAfter, r.previous};
  std::string line;
  for (int i = 0; i < kChangeRecordFields; ++i) {
    if (i > 0) line += '|';
    line += Clean(fields[i]);
  }
  return line;
}

bool ParseChangeRecord(std::string_view line, ChangeRecord* r) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (true) {
    const size_t bar = line.find('|', at);
    // The last piece takes the rest of the line, so "a|b|" yields three parts, the last one empty.
    parts.emplace_back(line.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
    if (bar == std::string_view::npos) break;
    at = bar + 1;
  }
  if (parts.size() != kChangeRecordFields) return false;
  std::string* fields[kChangeRecordFields] = {
      &r->date, &r->time, &r->user, &r->role, &r->computer, &r->operation, &r->file, &r->kind, &r->documents,
      &r->recordsBefore, &r->checksumBefore, &r->recordsAfter, &r->checksumAfter, &r->previous};
  for (int i = 0; i < kChangeRecordFields; ++i) *fields[i] = std::move(parts[static_cast<size_t>(i)]);
  // Only the length of the previous digest is checked, not whether its characters are hex digits.
  return r->previous.size() == 64;
}

RecordedFileState StateOfHostFile(const std::string& hostPath, bool wholeCheck) {
  RecordedFileState state;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened, or that is not a regular file, comes back with exists false and
  // empty fields.
  if (fd < 0) return state;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return state;
  }
  state.exists = true;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  auto sumOf = [fd](uint64_t length, uint64_t* lines) {
    Checksum64 sum;
    char buffer[65536];
    for (uint64_t at = 0; at < length;) {
      const ssize_t n = ::pread(fd, buffer, std::min<uint64_t>(sizeof buffer, length - at), static_cast<off_t>(at));
      // A read error or an early end stops the sum, which then covers only the bytes read so far.
      if (n <= 0) break;
      sum.Update(buffer, static_cast<size_t>(n));
      if (lines != nullptr) *lines += static_cast<uint64_t>(std::count(buffer, buffer + n, '\n'));
      at += static_cast<uint64_t>(n);
    }
    return Hex16(sum.Digest());
  };
  // A file that is not a dataset file is hashed whole, and its LF count serves as the record
  // count.
  if (!DatasetState(fd, size, &state)) {
    uint64_t lines = 0;
    state.checksum = sumOf(size, &lines);
    state.records = std::to_string(lines);
  } else if (wholeCheck) {
    // The bytes must still have the checksum the trailer claims.
    const std::string actual = sumOf(size - kCdsTrailerSize, nullptr);
    if (actual != state.checksum) state.checksum = actual;
  }
  ::close(fd);
  return state;
}

std::string ChangeLogDir(const std::string& dataRoot) { return dataRoot + "\\LOrvo\\Protokol"; }

std::string ChangeLogFile(const std::string& dataRoot, int year) {
  return ChangeLogDir(dataRoot) + "\\" + std::to_string(year) + ".Log";
}

std::string ArchivedChangeLogFile(const std::string& dataRoot, int year) {
  return dataRoot + "\\LOrvo\\Archiv\\Protokol" + std::to_string(year) + ".Log";
}

std::vector<int> ChangeLogYears(Env& env, const std::string& dataRoot) {
  std::vector<int> years;
  for (const DirEntry& e : env.fs.List(ChangeLogDir(dataRoot) + "\\*.Log")) {
    // Only 8-character names whose first four characters are digits count, and the year is those
    // four digits.
    if (e.name.size() == 8 && std::all_of(e.name.begin(), e.name.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })) {
      years.push_back(std::stoi(e.name.substr(0, 4)));
    }
  }
  std::sort(years.begin(), years.end());
  return years;
}

std::vector<std::string> ReadChangeLogLines(Env& env, const std::string& logFile, bool* missing) {
  int io = 0;
  auto bytes = env.fs.ReadWhole(logFile, &io);
  // `missing` follows from whether the read returned bytes, so any read failure is also reported
  // as missing.
  if (missing != nullptr) *missing = !bytes.has_value();
  std::vector<std::string> lines;
  if (!bytes) return lines;
  size_t at = 0;
  while (at < bytes->size()) {
    size_t end = bytes->find('\n', at);
    const bool last = end == std::string::npos;
    if (last) end = bytes->size();
    size_t stop = end;
    // A CR before the LF is dropped, so CR LF and bare LF files read alike; a final line without a
    // break is still returned.
    if (stop > at && (*bytes)[stop - 1] == '\r') --stop;
    lines.push_back(bytes->substr(at, stop - at));
    at = last ? end : end + 1;
  }
  return lines;
}

}  // namespace orvo
