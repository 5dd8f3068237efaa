/*
 * Values a statement definition for each organisational unit and writes the result as a paged
 * report and a dataset. RunStatement checks the files and reads the definition. It cuts VykazP.Def
 * out of the template with OutputDefinitionText, writes it, then reads it back as the layout.
 * BalanceSourceFile gives the balance file and SumPerUnit sums it per unit and account. For each
 * unit, a StatementComputation built once from the definition values the lines; they are printed
 * in number order and appended as dataset records. The definition must outlive the computation,
 * which holds only a reference to it.
 */
#include "core/reports/statement.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/accounting/progress_scope.h"
#include "core/accounting/uct_proc.h"
#include "core/data/dataset.h"
#include "core/data/definition.h"
#include "core/data/definition_fit.h"
#include "core/output/report_file.h"
#include "core/reports/evaluator.h"
#include "core/shell/file_names.h"
#include "core/sys/dates.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Template lines shorter than this are not field lines; missing fields are filled with blank lines
// of this width.
constexpr size_t kCountedDefLine = 72;

// A value as a line keeps it: one that a double cannot hold counts as 0,
// as the evaluator's non-finite results do.
double Stored(long double v) {
  // A sum beyond double's range becomes infinite in the cast and is stored as 0; a NaN is stored
  // as 0 as well.
  const double d = static_cast<double>(v);
  return std::isfinite(d) ? d : 0.0;
}

// Any side other than Debit or Credit is the balance, MD minus Dal.
long double SideValue(const AccountTotals& a, TermSide side) {
  switch (side) {
    case TermSide::Debit: return a.md;
    case TermSide::Credit: return a.dal;
    default: return a.md - a.dal;
  }
}

// Keeps the file name and drops only the text from its last dot, so "a.b.Def" gives "a.b"; a name
// without a dot is kept whole.
std::string FileStem(std::string_view defFile) {
  std::string name = FileNameOf(defFile);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Because the accounts are sorted, every account starting with the prefix lies in one run from
// lower_bound. For prefix "31" over 211, 311, 3112, 321, it sums 311 and 3112 and stops at 321. An
// empty prefix matches every account and sums them all.
long double SumOfPrefix(const std::vector<AccountTotals>& accounts, std::string_view prefix, TermSide side) {
  auto it = std::lower_bound(accounts.begin(), accounts.end(), prefix,
                             [](const AccountTotals& a, std::string_view p) { return a.account < p; });
  long double sum = 0;
  for (; it != accounts.end() && it->account.compare(0, prefix.size(), prefix) == 0; ++it) {
    sum += SideValue(*it, side);
  }
  return sum;
}

// The two term vectors get one entry for every line, so they share the definition's indices. Lines
// numbered outside 1..kMaxStatementLine are not indexed, and for duplicate numbers the later line
// wins.
StatementComputation::StatementComputation(const StatementDefinition& def)
    : def_(def), indexOf_(kMaxStatementLine + 1, -1) {
  for (size_t i = 0; i < def.lines.size(); ++i) {
    const StatementLine& l = def.lines[i];
    if (l.number >= 1 && l.number <= kMaxStatementLine) indexOf_[static_cast<size_t>(l.number)] = static_cast<int>(i);
    std::array<std::vector<AccountTerm>, 2> terms;
    if (l.type == 'U') {
      terms[0] = ParseAccountTerms(l.formula[0]);
      terms[1] = ParseAccountTerms(l.formula[1]);
    }
    accountTerms_.push_back(std::move(terms));
    lineTerms_.push_back(l.type == 'R' ? ParseLineTerms(l.formula[0]) : std::vector<LineTerm>());
  }
}

std::vector<LineValues> StatementComputation::Compute(const std::vector<AccountTotals>& accounts) const {
  const size_t n = def_.lines.size();
  // Only the first two columns have formulas; a third column is filled at the end as their sum.
  const int valued = std::min(def_.columns, 2);
  std::vector<LineValues> values(n, LineValues{0, 0, 0});
  // An out-of-range or undefined line number reads as 0.
  auto valueOf = [&](int number, int column) -> double {
    if (number < 1 || number > kMaxStatementLine) return 0;
    const int at = indexOf_[static_cast<size_t>(number)];
    return at < 0 ? 0 : values[static_cast<size_t>(at)][static_cast<size_t>(column)];
  };
  // 'U' lines come first so that the 'V' and 'R' lines below can read them.
  for (size_t i = 0; i < n; ++i) {
    if (def_.lines[i].type != 'U') continue;
    for (int c = 0; c < valued; ++c) {
      long double sum = 0;
      for (const AccountTerm& t : accountTerms_[i][static_cast<size_t>(c)]) {
        sum += t.sign * SumOfPrefix(accounts, t.prefix, t.side);
      }
      values[i][static_cast<size_t>(c)] = Stored(sum);
    }
  }
  // Resolves "SU[M31]" to the debit sum of prefix 31, "SU[D31]" to the credit sum and "SU[31]" to
  // the balance. "R[n]" or "R1[n]" reads column 1 of line n and "R2[n]" column 2; any other name
  // gives 0.
  const EvalResolver resolver = [&](const std::string& name) -> long double {
    const size_t open = name.find('[');
    if (open == std::string::npos) return 0;
    const std::string head = name.substr(0, open);
    // Only ten characters after '[' are searched, so the closing bracket must come within nine
    // characters of content or the name resolves to 0.
    std::string inside = name.substr(open + 1, 10);
    const size_t close = inside.find(']');
    if (close == std::string::npos) return 0;
    inside.resize(close);
    if (head == "SU") {
      TermSide side = TermSide::Balance;
      if (!inside.empty() && inside[0] == 'M') side = TermSide::Debit;
      if (!inside.empty() && inside[0] == 'D') side = TermSide::Credit;
      return SumOfPrefix(accounts, side == TermSide::Balance ? inside : inside.substr(1), side);
    }
    // At most four digits, so stoi cannot fail or overflow here.
    const bool digits = !inside.empty() && inside.size() <= 4 && inside.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return 0;
    const int number = std::stoi(inside);
    if (head == "R" || head == "R1") return valueOf(number, 0);
    if (head == "R2") return valueOf(number, 1);
    return 0;
  };
  // 'V' lines are valued in definition order: one reading a later 'V' or any 'R' line gets 0,
  // since those values are still unset.
  for (size_t i = 0; i < n; ++i) {
    if (def_.lines[i].type != 'V') continue;
    for (int c = 0; c < valued; ++c) {
      values[i][static_cast<size_t>(c)] = Stored(Evaluate(def_.lines[i].formula[static_cast<size_t>(c)], resolver));
    }
  }
  // 'R' lines run last and in definition order, so they see every 'U' and 'V' value but read a
  // later 'R' line as 0.
  for (size_t i = 0; i < n; ++i) {
    if (def_.lines[i].type != 'R') continue;
    for (int c = 0; c < valued; ++c) {
      long double sum = 0;
      for (const LineTerm& t : lineTerms_[i]) sum += t.sign * valueOf(t.number, c);
      values[i][static_cast<size_t>(c)] = Stored(sum);
    }
  }
  if (def_.columns == 3) {
    for (LineValues& v : values) v[2] = Stored(static_cast<long double>(v[0]) + v[1]);
  }
  return values;
}

// Two characters per unit field, e.g. Stredisko (3) gives 6.
int UnitKeyLength(StatementLevel level) { return 2 * static_cast<int>(level); }

// Template lines shorter than kCountedDefLine are kept as head lines only until the first field
// line and dropped afterwards. Field lines are used by position: 0..2 are the unit fields, 3 the
// line number, 4 the text, and 5 the single value field.
std::string OutputDefinitionText(std::string_view templateText, StatementLevel level,
                                 const StatementDefinition& def) {
  std::vector<std::string> head;
  std::vector<std::string> fields;
  for (std::string_view line : TextLines(templateText)) {
    if (line.size() < kCountedDefLine) {
      if (fields.empty()) head.emplace_back(line);
    } else {
      fields.emplace_back(line);
    }
  }
  // A template with fewer than six field lines is filled with blank ones, so the indexing below
  // stays in range.
  fields.resize(6, std::string(kCountedDefLine, ' '));
  std::string text;
  for (const std::string& h : head) text += h + "\r\n";
  const int units = static_cast<int>(level);
  // Only the unit fields down to the level are written: Sprava (2) keeps fields 0 and 1.
  for (int i = 0; i < units; ++i) text += fields[static_cast<size_t>(i)] + "\r\n";
  text += fields[3] + "\r\n" + fields[4] + "\r\n";
  // With a blank heading line, the template's own value field replaces the per-column fields.
  if (Trim(def.headingLine).empty()) return text + fields[5] + "\r\n";
  // Field names already taken by the template's fields, compared in upper case.
  std::set<std::string> taken;
  // Characters 4..39 of a field line hold its name; fields are at least 72 wide, so the cut is in
  // range.
  for (int i = 0; i < 5; ++i) taken.insert(UpperCz(FieldNameOf(std::string_view(fields[static_cast<size_t>(i)]).substr(4, 36))));
  static const char* const kLetters[] = {"F", "G", "H"};
  for (int c = 0; c < def.columns; ++c) {
    std::string heading = Trim(std::string_view(def.headings[static_cast<size_t>(c)]).substr(0, 15));
    std::string name = heading;
    // Names are compared in upper case. Headings "Rok" and "rok" make the second column
    // "Sloupec2", or the next free number if that is also taken.
    if (name.empty() || !taken.insert(UpperCz(name)).second) {
      // A heading may itself be "Sloupec2": the next free number then.
      for (int n = c + 1; !taken.insert(UpperCz(name = "Sloupec" + std::to_string(n))).second; ++n) {
      }
    }
    // The name goes in the first 40 characters and the heading right-aligned in the next 15. The
    // line is padded to 70 and ends with the type N2.
    std::string line = PadRight(" 15  " + std::string(kLetters[c]) + ". " + name, 40);
    line += PadLeft(heading, 15);
    text += PadRight(line, 70) + "N2\r\n";
  }
  return text;
}

std::string StatementReportFile(std::string_view defFile) {
  // E.g. "Rozvaha.Def" gives Sestavy\Rozvaha.Ses; the dataset name below differs only in its
  // extension.
  return std::string(kStatementResultDir) + "\\" + FileStem(defFile) + ".Ses";
}

std::string StatementDatasetFile(std::string_view defFile) {
  return std::string(kStatementResultDir) + "\\" + FileStem(defFile) + ".Cds";
}

std::optional<StatementDefinition> ReadStatementDefinition(Env& env, std::string_view defFile) {
  // A missing file is reported by the check itself; a read failure gets its own message.
  if (!FileExistsOrSay(env, defFile)) return std::nullopt;
  int io = 0;
  std::optional<std::string> text = env.fs.ReadWhole(defFile, &io);
  if (!text) {
    ErrorBox(env, "Soubor nelze cist:  " + std::string(defFile));
    return std::nullopt;
  }
  return ParseStatementDefinition(*text);
}

namespace {

// One unit's account totals with its key.
struct UnitTotals {
  std::string key;
  std::vector<AccountTotals> accounts;
};

// The balance records summed per unit of the level and account (the first
// six characters), units and accounts in ascending order.
bool SumPerUnit(Env& env, std::string_view balances, StatementLevel level, std::vector<UnitTotals>& units) {
  // Appends to `units` without clearing it. At Podnik level every key is empty, so all records
  // form one unit; an empty balance file gives no units and still returns true.
  Dataset ds(env);
  if (!ds.LoadFromFile(balances)) return false;
  const int fZavod = ds.FieldIndex("Zavod"), fSprava = ds.FieldIndex("Sprava"),
            fStredisko = ds.FieldIndex("Stredisko"), fUcet = ds.FieldIndex("Ucet"), fMD = ds.FieldIndex("MD"),
            fDal = ds.FieldIndex("Dal");
  if (fZavod < 0 || fSprava < 0 || fStredisko < 0 || fUcet < 0 || fMD < 0 || fDal < 0) {
    ErrorBox(env, "Soubor:  " + std::string(balances) + "\r\r" + "neni soubor stavu uctu !");
    return false;
  }
  struct Row {
    std::string key;
    std::string account;
    long double md, dal;
  };
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(ds.RecordCount()));
  // Each unit code is cut or padded to two characters, e.g. "1" becomes "1 ", so the key splits at
  // every second character.
  auto code = [&](int r, int f) { return PadRight(std::string_view(ds.StringAt(r, f)).substr(0, 2), 2); };
  for (int r = 0; r < ds.RecordCount(); ++r) {
    std::string key;
    if (level >= StatementLevel::Zavod) key += code(r, fZavod);
    if (level >= StatementLevel::Sprava) key += code(r, fSprava);
    if (level >= StatementLevel::Stredisko) key += code(r, fStredisko);
    rows.push_back({std::move(key), TrimRight(std::string_view(ds.StringAt(r, fUcet)).substr(0, 6)),
                    static_cast<long double>(TextToReal(ds.StringAt(r, fMD))),
                    static_cast<long double>(TextToReal(ds.StringAt(r, fDal)))});
  }
  // Sorting by key and then account brings equal pairs together, so the loop below merges each run
  // into one AccountTotals.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.key != b.key ? a.key < b.key : a.account < b.account;
  });
  for (const Row& row : rows) {
    if (units.empty() || units.back().key != row.key) units.push_back({row.key, {}});
    auto& accounts = units.back().accounts;
    if (accounts.empty() || accounts.back().account != row.account) accounts.push_back({row.account, 0, 0});
    accounts.back().md += row.md;
    accounts.back().dal += row.dal;
  }
  return true;
}

// The balance source into a balance-layout file; its name, or nothing
// after the message when the source is missing.
std::optional<std::string> BalanceSourceFile(RunValues& run, TCdsProc& cds, const StatementRequest& request) {
  // Both work files are erased first, so no earlier run's result is read.
  Env& env = run.env;
  TUctProc proc(run, cds);
  const std::string work1 = WorkFile("Orvoork1.Cds");
  const std::string work2 = WorkFile("Orvoork2.Cds");
  EraseFile(env, work1);
  EraseFile(env, work2);
  switch (request.source) {
    case BalanceSource::Current: {
      const std::string bal = BalanceFile(run);
      const std::string post = PostingFile(run);
      // Proceeds when either file exists; the posting file is checked, with its message, only when
      // the balance file is missing.
      if (!FileExistsOrSay(env, bal) && !FileExistsOrSay(env, post)) return std::nullopt;
      if (!proc.StNove(bal, post, work1)) return std::nullopt;
      return work1;
    }
    case BalanceSource::Month: {
      const std::string bal = BalanceFile(run, request.from);
      if (!FileExistsOrSay(env, bal)) return std::nullopt;
      // The month's file is used in place but must fit the balance definition first.
      if (!FileFitsDefinition(env, bal, BalanceDefFile(run))) return std::nullopt;
      return bal;
    }
    case BalanceSource::Turnovers:
      if (!proc.ObOdDo(request.from, request.to, work2) || !proc.ObSt(work2, work1)) return std::nullopt;
      return work1;
  }
  return std::nullopt;
}

}  // namespace

StatementResult RunStatement(RunValues& run, TCdsProc& cds, const StatementRequest& request) {
  Env& env = run.env;
  StatementResult result;
  // The names are set before any check, so even a failed result carries them.
  result.reportFile = StatementReportFile(request.defFile);
  result.datasetFile = StatementDatasetFile(request.defFile);
  const std::string templateFile = AppDir(run, "DefSoub") + "\\Vykaz.Def";
  const std::string sumsDef = AppDir(run, "DefSoub") + "\\VykUc.Def";
  for (const std::string& f : {templateFile, sumsDef, request.defFile}) {
    if (!FileExistsOrSay(env, f)) return result;
  }
  std::optional<StatementDefinition> def = ReadStatementDefinition(env, request.defFile);
  if (!def) return result;
  if (!def->Usable()) {
    std::string text = "Soubor:  " + request.defFile + "\r\r";
    // At most ten problems are listed in the message.
    for (size_t i = 0; i < def->problems.size() && i < 10; ++i) text += def->problems[i] + "\r";
    ErrorBox(env, text + "\r" + "Definice vykazu nelze pouzit !");
    return result;
  }
  result.title = def->title;
  ComputingProgress progress(env, 0);
  int io = 0;
  std::optional<std::string> templateText = env.fs.ReadWhole(templateFile, &io);
  if (!templateText) return result;
  const std::string outputDef = OutputDefinitionText(*templateText, request.level, *def);
  MakeDirPath(env, DirectoryOf(kStatementOutputDef));
  // VykazP.Def is written and then read back, so the layout widths below come from the file that
  // also shapes the dataset.
  if (!WriteFileOrAsk(env, kStatementOutputDef, outputDef)) return result;
  LoadedDef layout;
  if (!ReadDef(env, layout, kStatementOutputDef)) return result;

  std::optional<std::string> balances = BalanceSourceFile(run, cds, request);
  if (!balances) return result;
  progress.Percent(40);
  std::vector<UnitTotals> units;
  if (!SumPerUnit(env, *balances, request.level, units)) return result;
  progress.Percent(60);

  Dataset out(env);
  // DefName must be set before MakeTableVirt, which builds `out` from it.
  cds.params.DefName = std::string(kStatementOutputDef);
  cds.MakeTableVirt(out);
  // Dataset fields are the unit fields, then the line number at unitFields, the text and the
  // amounts.
  const int unitFields = static_cast<int>(request.level);
  const int textField = unitFields + 1;
  const int firstValue = unitFields + 2;
  const int values = std::max(0, out.FieldCount() - firstValue);

  std::string columnHeading;
  for (int w = 1; w <= layout.PSl; ++w) {
    const DefWord& word = layout.Word(w);
    columnHeading += PadRight(std::string_view(word.Heading).substr(0, static_cast<size_t>(word.TD) + 2), word.TD + 2);
  }
  // Drops the two-space gap after the last column.
  if (columnHeading.size() >= 2) columnHeading.resize(columnHeading.size() - 2);
  std::string pageHeading = "Orvo - Zakladni vykazy  Obdobi:  " + run.CurrentPeriod + "   " + TodayText(env) + "  " + NowText(env);
  // Pads so that "Str: " plus the three-digit page ends where the column heading does: a
  // 100-character heading pads to 92, plus 8.
  pageHeading = PadRight(pageHeading, std::max<int>(0, static_cast<int>(columnHeading.size()) - 8)) + "Str: ";

  const StatementComputation computation(*def);
  const int highest = def->HighestNumber();
  // Layout words are 1-based, so word textField+1 describes dataset field textField; 60 and 3 are
  // used when the layout has too few words.
  const int textWidth = layout.PSl > unitFields + 1 ? layout.Word(textField + 1).TD : 60;
  const int numberWidth = layout.PSl > unitFields ? layout.Word(unitFields + 1).TD : 3;
  std::vector<std::string> report;
  int page = 0;
  auto header = [&] {
    report.push_back(pageHeading + IntTextPadded(page, 3));
    report.push_back("");
    report.push_back(def->title);
    report.push_back("");
    report.push_back(columnHeading);
    report.push_back("");
    report.push_back("");
  };
  // Indexed by line number, so lines print in number order, and numbers with no line print as
  // empty rows.
  std::vector<std::string> composed(static_cast<size_t>(highest) + 1);
  std::vector<bool> defined(static_cast<size_t>(highest) + 1);
  for (const UnitTotals& unit : units) {
    ++page;
    const std::vector<LineValues> lineValues = computation.Compute(unit.accounts);
    std::fill(composed.begin(), composed.end(), std::string());
    std::string prefix;
    for (int u = 0; u < unitFields; ++u) prefix += PadRight(unit.key.substr(static_cast<size_t>(2 * u), 2), layout.Word(u + 1).TD + 2);
    for (size_t i = 0; i < def->lines.size(); ++i) {
      const StatementLine& l = def->lines[i];
      std::string line = prefix + PadRight(IntTextPadded(l.number, 3), numberWidth + 2);
      // Only valued lines become dataset records. 'Z' repeats the first character of its text
      // across the text width, or spaces when the text is empty; other types print their text.
      if (l.type == 'U' || l.type == 'V' || l.type == 'R') {
        line += PadRight(std::string_view(l.text).substr(0, static_cast<size_t>(textWidth)), textWidth + 2);
        out.Append();
        for (int u = 0; u < unitFields; ++u) out.SetAsString(u, unit.key.substr(static_cast<size_t>(2 * u), 2));
        out.SetAsString(unitFields, IntTextPadded(l.number, 3));
        out.SetAsString(textField, l.text);
        for (int c = 0; c < values; ++c) {
          const int width = out.Field(firstValue + c).size;
          const double v = lineValues[i][static_cast<size_t>(c)];
          out.SetAsString(firstValue + c, RealTextRounded(width, 2, v));
          // The first amount uses the field width and later amounts add the two-space gap.
          line += RealTextRounded(c == 0 ? width : width + 2, 2, v);
        }
        out.Post();
      } else if (l.type == 'Z') {
        line += std::string(static_cast<size_t>(textWidth), l.text.empty() ? ' ' : l.text[0]);
      } else {
        line += TrimRight(l.text);
      }
      composed[static_cast<size_t>(l.number)] = TrimRight(line);
    }
    header();
    int count = 10;
    for (int number = 1; number <= highest; ++number) {
      ++count;
      if (count > request.pageRows) {
        ++page;
        report.emplace_back(kPageBreakLine);
        report.push_back("");
        header();
        count = 11;
      }
      report.push_back(composed[static_cast<size_t>(number)]);
    }
    // Every unit starts on a new page, and page numbers run on across units.
    report.emplace_back(kPageBreakLine);
  }
  MakeDirPath(env, kStatementResultDir);
  // The report is written before the dataset; either failure leaves ok false.
  if (WriteReport(env, result.reportFile, report) != 0) return result;
  if (!out.SaveToFile(result.datasetFile, DataFormat::Binary)) return result;
  result.units = static_cast<int>(units.size());
  result.ok = true;
  progress.Percent(100);
  return result;
}

// "jednotka" only for exactly one unit. The report name comes from the argument and the dataset
// name from the result.
std::string StatementSummary(const StatementResult& result, std::string_view reportFile) {
  return result.title + ": " + std::to_string(result.units) + " " + (result.units == 1 ? "jednotka" : "jednotek") +
         ", sestava " + std::string(reportFile) + ", tabulka " + result.datasetFile;
}

}  // namespace orvo
