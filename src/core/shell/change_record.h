// The change record of the books: one line for every change of a file of
// the books (posting and balance files, code lists, definitions, the access
// file), appended to a yearly file DataRoot\LOrvo\Protokol\YYYY.Log
// (Windows-1250, CR LF, fields separated by "|"). Each line carries the
// SHA-256 of the line before it, so the lines form a chain: a line changed,
// removed or put in by hand breaks it. docs/change-record.md describes the
// fields. This module is the line itself, the state of a file that a line
// records, and the reading of a year's file; change_recorder.h writes the
// lines, change_audit.h checks and lists them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/run_values.h"
#include "core/sys/env.h"

namespace orvo {

struct ChangeRecord {
  std::string date;       // dd.mm.yyyy
  std::string time;       // hh:mm:ss
  std::string user;
  std::string role;
  std::string computer;
  std::string operation;  // the menu item or the orvo-batch command
  std::string file;       // logical path
  std::string kind;       // what was done ("Ulozeni dokladu", "Zapis souboru", ...)
  std::string documents;  // the documents touched, or a summary
  std::string recordsBefore, checksumBefore;  // empty when the file was not there
  std::string recordsAfter, checksumAfter;    // empty when the file is gone
  std::string previous;   // SHA-256 of the line before, 64 hex digits

  int line = 0;  // 1-based line in its year's file, when read
  int year = 0;
};

inline constexpr int kChangeRecordFields = 14;
// The previous-line digest of the first line of the first year's file.
std::string ChainStart();

// The line of a record, without CR LF; "|", CR and LF inside a value are
// replaced so that a value never breaks the line.
std::string ChangeRecordLine(const ChangeRecord& record);
// False when the line does not have the fields of a record.
bool ParseChangeRecord(std::string_view line, ChangeRecord* record);

// The state of a file as a record gives it: the record count and the
// file's own checksum (the trailer checksum of a dataset file, read without
// reading the records; the whole file's XXH64 and its line count for
// anything else). With `wholeCheck` a dataset file is read through and its
// trailer checksum given only when its bytes still have it; otherwise the
// checksum the bytes have.
struct RecordedFileState {
  bool exists = false;
  std::string records;
  std::string checksum;
};
RecordedFileState StateOfHostFile(const std::string& hostPath, bool wholeCheck = false);

// DataRoot\LOrvo\Protokol and its year file.
std::string ChangeLogDir(const std::string& dataRoot);
std::string ChangeLogFile(const std::string& dataRoot, int year);
// The copy archiving keeps: DataRoot\LOrvo\Archiv\ProtokolYYYY.Log.
std::string ArchivedChangeLogFile(const std::string& dataRoot, int year);
// The years that have a file, in order.
std::vector<int> ChangeLogYears(Env& env, const std::string& dataRoot);

// The lines of one year's file (without CR LF), in order; `missing` is set
// when there is no such file.
std::vector<std::string> ReadChangeLogLines(Env& env, const std::string& logFile, bool* missing = nullptr);

}  // namespace orvo
