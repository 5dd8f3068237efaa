/*
 * Checks, lists, shows and undoes the records of the yearly change logs. VerifyChangeRecord walks
 * the years in the order ChangeLogYears gives them and checks that each record's previous field
 * equals the SHA-256 of the line before it, also across year files. It then compares the last
 * record of each file with that file as it is now. ListChangeRecords filters records by date,
 * user, file and document. WriteChangeTable stores them in the table that ProtZmen shows, and
 * ChangeTableRow maps a row of that table back to the year and line that UndoChange takes.
 */
#include "core/reports/change_audit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/data/cds_file.h"
#include "core/data/dataset.h"
#include "core/reports/overview_browser.h"
#include "core/screens/document_store.h"
#include "core/shell/change_recorder.h"
#include "core/sys/change_lock.h"
#include "core/sys/file_guard.h"
#include "core/sys/messages.h"
#include "core/sys/sha256.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

std::string LogName(int year) { return std::to_string(year) + ".Log"; }

std::string Where(int year, int line) { return "Protokol " + LogName(year) + ", radek " + std::to_string(line); }

// dd.mm.yyyy as yyyymmdd, or -1.
long DateKey(const std::string& date) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  // The %c only matches when text follows the year, which makes the count 4, so anything after
  // dd.mm.yyyy is refused.
  if (std::sscanf(date.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) != 3) return -1;
  if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1900 || y > 9999) return -1;
  // Day d, month m and year y give y*10000+m*100+d, so comparing keys compares dates.
  return y * 10000L + m * 100L + d;
}

std::string Upper(std::string_view text) { return UpperCz(text); }

bool Contains(const std::string& text, const std::string& part) {
  // An empty part matches every text, which is how an empty filter field lets all records through.
  return part.empty() || Upper(text).find(Upper(part)) != std::string::npos;
}

// A file of the local tree (the access file) belongs to the computer that
// wrote its record; a file of the data root is the same file on every
// workstation, whatever letter the workstation gives the data root.
bool IsLocal(const std::string& file) { return Upper(file).rfind("C:\\A_RUN\\", 0) == 0; }

std::string CurrentPathOf(const std::string& file, const std::string& dataRoot) {
  const size_t at = Upper(file).find("\\LORVO\\");
  if (IsLocal(file) || at == std::string::npos) return file;
  return dataRoot + file.substr(at);
}

std::string FileKey(const ChangeRecord& record) {
  const size_t at = Upper(record.file).find("\\LORVO\\");
  // A local file, or one outside \LORVO\, is told apart by its full path plus the computer, so two
  // workstations' local copies are kept separate.
  if (IsLocal(record.file) || at == std::string::npos) return Upper(record.file) + "|" + record.computer;
  return Upper(record.file.substr(at));
}

struct Column {
  const char* name;
  const char* heading;
  int width;
};

constexpr Column kColumns[] = {
    {"Rok", "Rok", 6},          {"Radek", "Radek", 7},          {"Datum", "Datum", 10},
    {"Cas", "Cas", 8},          {"Uzivatel", "Uzivatel", 20},   {"Role", "Role", 8},
    {"Pocitac", "Pocitac", 30}, {"Operace", "Operace", 40},     {"Soubor", "Soubor", 80},
    {"Zmena", "Zmena", 20},     {"Doklady", "Doklady", 250},    {"ZazPred", "Zaznamu pred", 12},
    {"SoucPred", "Soucet pred", 16}, {"ZazPo", "Zaznamu po", 12}, {"SoucPo", "Soucet po", 16},
};

// Builds the table's definition text: a title line, then one line per column with the width in 3
// characters, the number and name padded to 36, and the heading padded to 30.
std::string DefinitionText() {
  std::string text = "Protokol zmen: zaznamy zmen ucetnich souboru\r\n";
  int n = 1;
  for (const Column& c : kColumns) {
    char line[160];
    std::snprintf(line, sizeof line, "%3d %-36s%-30s%s\r\n", c.width, (std::to_string(n++) + ". " + c.name).c_str(),
                  c.heading, "PM");
    text += line;
  }
  return text;
}

}  // namespace

std::vector<std::string> VerifyChangeRecord(Env& env, const std::string& dataRoot, int year) {
  std::vector<std::string> findings;
  const std::vector<int> years = ChangeLogYears(env, dataRoot);
  // An asked-for year without a log file is the only finding; nothing else is checked.
  if (year != 0 && std::find(years.begin(), years.end(), year) == years.end()) {
    findings.push_back("Protokol " + LogName(year) + " chybi (" + ChangeLogFile(dataRoot, year) + ")");
    return findings;
  }
  if (years.empty()) {
    findings.push_back("Protokol zmen chybi: " + ChangeLogDir(dataRoot) + " neobsahuje zadny rocni soubor");
  }
  // A year's file archived but gone from the data root.
  for (const DirEntry& e : env.fs.List(dataRoot + "\\LOrvo\\Archiv\\Protokol*.Log")) {
    // The 4 characters after the 8 of "Protokol" are read as the year. Text that is not a number
    // gives 0, which the next test skips.
    const int archived = std::atoi(e.name.substr(8, 4).c_str());
    if (archived > 0 && (year == 0 || archived == year) &&
        std::find(years.begin(), years.end(), archived) == years.end()) {
      findings.push_back("Protokol " + LogName(archived) + " chybi; jeho kopie je v archivu " +
                         ArchivedChangeLogFile(dataRoot, archived));
    }
  }
  // The last record of each file, over every year.
  std::map<std::string, ChangeRecord> last;
  std::string previousLine;  // the last line of the year before
  bool havePrevious = false;
  for (int y : years) {
    // Every year is read, even when only one is checked, so that the chain leading into the
    // checked year and the last record of each file are known.
    const std::vector<std::string> lines = ReadChangeLogLines(env, ChangeLogFile(dataRoot, y));
    const bool checked = year == 0 || y == year;
    // The first line of a year must point to the hash of the last line of the year before, or to
    // the chain start when no earlier year had lines.
    std::string expected = havePrevious ? Sha256Hex(previousLine) : ChainStart();
    for (size_t i = 0; i < lines.size(); ++i) {
      const int line = static_cast<int>(i + 1);
      ChangeRecord record;
      if (!ParseChangeRecord(lines[i], &record)) {
        if (checked) findings.push_back(Where(y, line) + ": zaznam je poskozen (nema pole zaznamu zmeny)");
      } else {
        record.year = y;
        record.line = line;
        // The first line of a year may also begin a chain (no year before).
        const bool chained = record.previous == expected || (i == 0 && !havePrevious && record.previous == ChainStart());
        if (checked && !chained) {
          findings.push_back(Where(y, line) + ": retez zaznamu je prerusen - " +
                             (i == 0 ? std::string("zaznam pred nim (konec predchoziho roku) byl zmenen nebo odstranen")
                                     : "radek " + std::to_string(line - 1) +
                                           " byl zmenen, nebo byl pred timto radkem zaznam vlozen ci odstranen"));
        }
        // A later record of the same file replaces the earlier one, so after the loop each key
        // holds the newest record.
        last[FileKey(record)] = record;
      }
      // Even a line that cannot be parsed becomes the expected predecessor of the next line, so
      // one damaged line is reported once and does not also break the line after it.
      expected = Sha256Hex(lines[i]);
    }
    if (!lines.empty()) {
      previousLine = lines.back();
      havePrevious = true;
    }
  }
  for (const auto& [key, record] : last) {
    if (year != 0 && record.year != year) continue;
    // Another computer's local files are not here to compare.
    if (IsLocal(record.file) && record.computer != ComputerName()) continue;
    const auto host = env.fs.HostPath(CurrentPathOf(record.file, dataRoot));
    const RecordedFileState now = host ? StateOfHostFile(*host, true) : RecordedFileState{};
    // An empty checksum after the change marks a record that removed the file.
    const bool shouldExist = !record.checksumAfter.empty();
    std::string what;
    if (shouldExist && !now.exists) {
      what = "chybi";
    } else if (!shouldExist && now.exists) {
      what = "existuje, prestoze byl zrusen";
    } else if (shouldExist && (now.checksum != record.checksumAfter || now.records != record.recordsAfter)) {
      what = "byl zmenen mimo program";
    }
    if (!what.empty()) {
      findings.push_back("Soubor " + record.file + " " + what + " (posledni zaznamenana zmena " + record.date + " " +
                         record.time + ", uzivatel " + record.user + ", " + Where(record.year, record.line) + ")");
    }
  }
  return findings;
}

bool CheckChangeLogFilter(const ChangeLogFilter& filter, std::string* why) {
  for (const std::string* date : {&filter.from, &filter.to}) {
    if (!date->empty() && DateKey(*date) < 0) {
      *why = "Chybne zadane datum: " + *date + " (ocekava se dd.mm.rrrr)";
      return false;
    }
  }
  return true;
}

std::vector<ChangeRecord> ListChangeRecords(Env& env, const std::string& dataRoot, const ChangeLogFilter& filter) {
  // The bounds assume CheckChangeLogFilter has passed. Open ends become 0 and 99999999, so the
  // year window runs from 0 to 9999.
  const long from = filter.from.empty() ? 0 : DateKey(filter.from);
  const long to = filter.to.empty() ? 99999999 : DateKey(filter.to);
  std::vector<ChangeRecord> records;
  for (int y : ChangeLogYears(env, dataRoot)) {
    // Whole years outside the range are skipped without being read; dividing a key by 10000 gives
    // its year.
    if (y < from / 10000 || y > to / 10000) continue;
    const std::vector<std::string> lines = ReadChangeLogLines(env, ChangeLogFile(dataRoot, y));
    for (size_t i = 0; i < lines.size(); ++i) {
      ChangeRecord record;
      if (!ParseChangeRecord(lines[i], &record)) continue;
      record.year = y;
      record.line = static_cast<int>(i + 1);
      const long day = DateKey(record.date);
      if (day < from || day > to) continue;
      if (!filter.user.empty() && Upper(record.user) != Upper(filter.user)) continue;
      if (!Contains(record.file, filter.file) || !Contains(record.documents, filter.document)) continue;
      records.push_back(std::move(record));
    }
  }
  // The reverse of reading order, so the last line of the last year read comes first.
  std::reverse(records.begin(), records.end());
  return records;
}

bool WriteChangeTable(Env& env, const std::vector<ChangeRecord>& records) {
  // The definition is written before the data, and a failed write stops the table.
  if (int io = env.fs.WriteWhole(kChangeTableDef, DefinitionText()); io != kIoOk) {
    ErrorBox(env, std::string("Nepodarilo se zalozit soubor:\r\r     ") + kChangeTableDef);
    return false;
  }
  Dataset ds(env);
  for (const Column& c : kColumns) ds.AddField(c.name, FieldType::Text, c.width);
  if (!ds.PrepareLoad(0)) return false;
  for (const ChangeRecord& r : records) {
    const std::string values[] = {std::to_string(r.year), std::to_string(r.line), r.date, r.time, r.user, r.role,
                                  r.computer, r.operation, r.file, r.kind, r.documents, r.recordsBefore,
                                  r.checksumBefore, r.recordsAfter, r.checksumAfter};
    ds.Append();
    // Each value is cut to its column width; the values follow the order of kColumns, the same
    // order in which the fields were added.
    for (int f = 0; f < ds.FieldCount(); ++f) ds.SetAsString(f, values[f].substr(0, static_cast<size_t>(kColumns[f].width)));
    ds.Post();
  }
  return SaveCdsFile(env, kChangeTableFile, ds);
}

bool ChangeTableRow(Env& env, int row, int* year, int* line) {
  Dataset ds(env);
  ds.SetReadOnly(true);
  if (!LoadCdsFile(env, kChangeTableFile, ds) || row < 0 || row >= ds.RecordCount()) return false;
  *year = std::atoi(Trim(ds.StringAt(row, 0)).c_str());
  *line = std::atoi(Trim(ds.StringAt(row, 1)).c_str());
  // Columns 0 and 1 hold the year and the line; a row whose year or line is not a positive number
  // gives false.
  return *year > 0 && *line > 0;
}

bool ProtZmen(RunValues& run, ScrHandOver& handOver, const ChangeLogFilter& filter,
              const std::function<void()>& showBrowser) {
  std::string why;
  // Dates are checked here so that ListChangeRecords never gets a date key of -1.
  if (!CheckChangeLogFilter(filter, &why)) {
    ErrorBox(run.env, why);
    return false;
  }
  if (!WriteChangeTable(run.env, ListChangeRecords(run.env, run.DataRoot, filter))) return false;
  ShowOverview(handOver, kChangeTableFile, kChangeTableDef, OverviewHeading1(run.env), kChangeHeading2, showBrowser);
  return true;
}

bool UndoChange(RunValues& run, int year, int line) {
  Env& env = run.env;
  const std::vector<std::string> lines = ReadChangeLogLines(env, ChangeLogFile(run.DataRoot, year));
  ChangeRecord record;
  // Lines count from 1. Out-of-range lines and unparsable records get the same message.
  if (line < 1 || line > static_cast<int>(lines.size()) ||
      !ParseChangeRecord(lines[static_cast<size_t>(line - 1)], &record)) {
    ErrorBox(env, Where(year, line) + ": takovy zaznam neni.");
    return false;
  }
  ChangeNote undo;
  // The undo entry is found in the side file of the recorded file by the exact text of the log
  // line, so only changes that left such an entry can be undone.
  if (!FindUndoEntry(env, UndoSideFile(run.DataRoot, record.file), lines[static_cast<size_t>(line - 1)], &undo)) {
    ErrorBox(env, Where(year, line) + ": zmenu nelze vratit - neni to ulozeni ani zruseni dokladu (" + record.kind + ").");
    return false;
  }
  const std::string file = CurrentPathOf(record.file, run.DataRoot);
  // The guard is held for the rest of the function, so the restore runs while it is held; if it is
  // not held, nothing is restored.
  FileGuard guard(env, file);
  if (!guard.Held()) return false;
  bool changedSince = false;
  // The documents text names the year's file and the line being undone, ahead of the original
  // documents.
  const std::string documents = "vraceni radku " + std::to_string(line) + " (" + LogName(year) + "): " + record.documents;
  if (!RestoreDocuments(env, file, undo, documents, &changedSince)) {
    // The message is shown only when the document was changed again after the recorded line; other
    // failures add nothing here.
    if (changedSince) {
      ErrorBox(env, "Doklad " + record.documents + " byl od zmeny na radku " + std::to_string(line) +
                        " znovu zmenen, zmenu nelze vratit.");
    }
    return false;
  }
  InfoBox(env, "Zmena z radku " + std::to_string(line) + " byla vracena: " + record.documents);
  return true;
}

}  // namespace orvo
