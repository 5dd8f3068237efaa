// What an auditor does with the change record (change_record.h): verify that
// its chain is whole and that every file of the books is still what its last
// record says, list the records with filters (in the dataset browser, or as a
// table file), and undo a recorded document change through the same guarded
// writer, which records the undo too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/screens/browser_model.h"
#include "core/shell/change_record.h"
#include "core/shell/run_values.h"

namespace orvo {

// Each finding in words, naming the year's file and its line, or the file
// of the books changed outside the program with its last recorded change.
// `year` 0 checks every year.
std::vector<std::string> VerifyChangeRecord(Env& env, const std::string& dataRoot, int year = 0);

struct ChangeLogFilter {
  std::string from, to;  // dd.mm.yyyy, either may be empty
  std::string user;      // exact, either case
  std::string file;      // part of the path, either case
  std::string document;  // part of the documents, either case
};
// False with `why` when a date of the filter is not a date.
bool CheckChangeLogFilter(const ChangeLogFilter& filter, std::string* why);
// The records passing the filter, newest first.
std::vector<ChangeRecord> ListChangeRecords(Env& env, const std::string& dataRoot, const ChangeLogFilter& filter);

// The records as a table with its definition (in the work directory), as
// the browser and the --out forms show it.
inline constexpr const char* kChangeTableFile = "C:\\A_Run\\Work\\ProtZmen.Cds";
inline constexpr const char* kChangeTableDef = "C:\\A_Run\\Work\\ProtZmen.Def";
inline constexpr const char* kChangeHeading2 = "Protokol zmen";
bool WriteChangeTable(Env& env, const std::vector<ChangeRecord>& records);
// The year and line of a row of that table.
bool ChangeTableRow(Env& env, int row, int* year, int* line);

// "Servis" > "Protokol zmen": the filtered records in the browser.
bool ProtZmen(RunValues& run, ScrHandOver& handOver, const ChangeLogFilter& filter,
              const std::function<void()>& showBrowser);

// "Vratit zmenu": puts back the document change recorded on `line` of the
// year's file; refused with a message when it is not a document change or
// the document was changed again since. Says what it did.
bool UndoChange(RunValues& run, int year, int line);

}  // namespace orvo
