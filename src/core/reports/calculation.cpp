/*
 * Computes per-activity cost calculations from a definition of numbered lines. Quantities are
 * summed per organisational key, activity and unit of measure, and balances per key, activity and
 * account. The two are merge-joined so that each matching quantity group gets one report page.
 * RunCalculation checks every input file and parses the definition. It writes an output definition
 * cut to the requested level and builds current balances. It then joins and stores the join table,
 * and computes each group's lines into a text report with page-break lines plus a dataset of the
 * value lines. The key holds one two-character code per unit level.
 */
#include "core/reports/calculation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "core/accounting/progress_scope.h"
#include "core/accounting/uct_proc.h"
#include "core/data/dataset.h"
#include "core/data/definition.h"
#include "core/output/report_file.h"
#include "core/shell/file_names.h"
#include "core/sys/dates.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Template lines shorter than this are heading lines, and longer ones are field lines.
constexpr size_t kCountedDefLine = 72;
constexpr size_t kMaxFormula = 1000;

// Columns are 1-based and inclusive, and an end past the line is cut. For example,
// Columns("abcdef", 2, 4) is "bcd", and a start of 7 on that line gives an empty string.
std::string Columns(std::string_view line, size_t from, size_t to) {
  if (line.size() < from) return std::string();
  return std::string(line.substr(from - 1, std::min(line.size(), to) - (from - 1)));
}

std::string Say(const StatementLine& l, std::string_view what) {
  return "Radek " + std::to_string(l.fileLine) + " definice: " + std::string(what);
}

// The unit part u (0-based) of an organisational key.
std::string KeyPart(const std::string& key, int u) {
  // Takes two characters at offset 2u. For example, u = 1 on key "0102" gives "02", and a part
  // beyond the key is empty.
  const size_t at = static_cast<size_t>(2 * u);
  return at < key.size() ? key.substr(at, 2) : std::string();
}

// Each unit is cut or padded to two characters, and deeper levels append more parts in enum order.
// For example, at level Sprava, zavod "1" and sprava "234" give "1 23".
std::string KeyOf(StatementLevel level, std::string_view zavod, std::string_view sprava, std::string_view stredisko) {
  auto code = [](std::string_view v) { return PadRight(v.substr(0, std::min<size_t>(2, v.size())), 2); };
  std::string key;
  if (level >= StatementLevel::Zavod) key += code(zavod);
  if (level >= StatementLevel::Sprava) key += code(sprava);
  if (level >= StatementLevel::Stredisko) key += code(stredisko);
  return key;
}

// A non-finite result, such as an overflowing division, is stored as 0 so it never reaches a field
// or the report.
double Stored(long double v) {
  const double d = static_cast<double>(v);
  return std::isfinite(d) ? d : 0.0;
}

}  // namespace

// The first line is the title and the second is skipped. A definition line needs more than 70
// characters, since its type sits in column 71; shorter lines are ignored without a problem. The
// number (columns 61-63) must be all digits and in range. Only the first line with a given number
// is kept, and a duplicate is reported. The type is upper-cased for ASCII letters, and the formula
// is taken from column 81 on.
StatementDefinition ParseCalculationDefinition(std::string_view text) {
  StatementDefinition def;
  def.headings.assign(1, std::string());
  std::vector<std::string_view> lines = TextLines(text);
  if (!lines.empty()) def.title = TrimRight(lines[0]);
  std::set<int> seen;
  for (size_t n = 2; n < lines.size(); ++n) {
    std::string_view raw = lines[n];
    if (raw.size() <= 70) continue;
    StatementLine l;
    l.fileLine = static_cast<int>(n + 1);
    l.text = Columns(raw, 1, 60);
    const std::string number = Trim(Columns(raw, 61, 63));
    const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    l.number = digits ? std::stoi(number) : 0;
    if (!digits || l.number < 1 || l.number > kMaxStatementLine) {
      def.problems.push_back(Say(l, "chybne cislo radku kalkulace \"" + number + "\" (1 az 999)"));
      continue;
    }
    if (!seen.insert(l.number).second) {
      def.problems.push_back(Say(l, "opakovane cislo radku kalkulace " + std::to_string(l.number)));
      continue;
    }
    const char type = raw[70];
    l.type = type >= 'a' && type <= 'z' ? static_cast<char>(type - 'a' + 'A') : type;
    l.formula[0] = Columns(raw, 81, 80 + kMaxFormula);
    def.lines.push_back(std::move(l));
  }
  return def;
}

// A missing file is reported by FileExistsOrSay and a failed read by an error box. Both return
// nothing.
std::optional<StatementDefinition> ReadCalculationDefinition(Env& env, std::string_view defFile) {
  if (!FileExistsOrSay(env, defFile)) return std::nullopt;
  int io = 0;
  std::optional<std::string> text = env.fs.ReadWhole(defFile, &io);
  if (!text) {
    ErrorBox(env, "Soubor nelze cist:  " + std::string(defFile));
    return std::nullopt;
  }
  return ParseCalculationDefinition(*text);
}

// Heading lines are the short lines before the first field line; short lines after it are dropped.
// The first `level` field lines are kept as the unit fields, and fields 3 onward always follow.
// For example, at level 2 with fields f0..f10 the output has f0, f1, f3..f10.
std::string CalculationOutputDefinitionText(std::string_view templateText, StatementLevel level) {
  std::vector<std::string> head;
  std::vector<std::string> fields;
  for (std::string_view line : TextLines(templateText)) {
    if (line.size() < kCountedDefLine) {
      if (fields.empty()) head.emplace_back(line);
    } else {
      fields.emplace_back(line);
    }
  }
  std::string text;
  for (const std::string& h : head) text += h + "\r\n";
  const size_t units = static_cast<size_t>(level);
  for (size_t i = 0; i < units && i < fields.size(); ++i) text += fields[i] + "\r\n";
  for (size_t i = 3; i < fields.size(); ++i) text += fields[i] + "\r\n";
  return text;
}

// A record needs at least seven fields and a non-blank activity (field 4). Fields 0-2 form the
// key, field 5 is the unit and field 6 the quantity. The activity is trimmed on the right only.
// The map orders the groups by key, activity and unit, which JoinCalculation relies on.
std::vector<ActivityQuantity> SumQuantities(const std::vector<std::vector<std::string>>& records,
                                            StatementLevel level) {
  std::map<std::tuple<std::string, std::string, std::string>, long double> sums;
  for (const std::vector<std::string>& r : records) {
    if (r.size() < 7) continue;
    const std::string activity = TrimRight(r[4]);
    if (Trim(activity).empty()) continue;
    sums[{KeyOf(level, r[0], r[1], r[2]), activity, Trim(r[5])}] += TextToReal(r[6]);
  }
  std::vector<ActivityQuantity> out;
  out.reserve(sums.size());
  for (const auto& [k, q] : sums) {
    // A quantity that sums to 0 is dropped with the other zero sums: it
    // has nothing to divide by and gets no page.
    const double quantity = Stored(q);
    if (quantity == 0) continue;
    out.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), quantity});
  }
  return out;
}

// This is a merge join that needs both inputs sorted by key then activity, and `a` never moves
// back. A quantity group without matching accounts is skipped. Several units of one activity each
// become a group that points at the same account totals. The stored pointer stays valid only while
// `accounts` is alive and unchanged.
std::vector<CalculationGroup> JoinCalculation(const std::vector<ActivityQuantity>& quantities,
                                              const std::vector<ActivityAccounts>& accounts,
                                              std::vector<std::string>* several) {
  std::vector<CalculationGroup> groups;
  auto less = [](const std::string& k1, const std::string& a1, const std::string& k2, const std::string& a2) {
    return k1 != k2 ? k1 < k2 : a1 < a2;
  };
  size_t a = 0;
  for (size_t q = 0; q < quantities.size(); ++q) {
    const ActivityQuantity& Q = quantities[q];
    while (a < accounts.size() && less(accounts[a].key, accounts[a].activity, Q.key, Q.activity)) ++a;
    if (a == accounts.size() || accounts[a].key != Q.key || accounts[a].activity != Q.activity) continue;
    groups.push_back({Q.key, Q.activity, Q.unit, Q.quantity, &accounts[a].accounts});
    const bool sameAsBefore = q > 0 && quantities[q - 1].key == Q.key && quantities[q - 1].activity == Q.activity;
    const bool sameAsNext = q + 1 < quantities.size() && quantities[q + 1].key == Q.key &&
                            quantities[q + 1].activity == Q.activity;
    // The note is added once, at the first of the run of units.
    if (several != nullptr && sameAsNext && !sameAsBefore) {
      std::string units;
      for (size_t k = q; k < quantities.size() && quantities[k].key == Q.key && quantities[k].activity == Q.activity; ++k) {
        units += (units.empty() ? "" : ", ") + quantities[k].unit;
      }
      several->push_back("Cinnost " + Q.activity + (Q.key.empty() ? "" : " (jednotka " + Q.key + ")") +
                         " ma vice mernych jednotek: " + units + " - kazda ma svou stranu");
    }
  }
  return groups;
}

namespace {

// The balance records with an activity summed per key, activity and account.
bool SumActivityAccounts(Env& env, std::string_view balances, StatementLevel level,
                         std::vector<ActivityAccounts>& out) {
  // Results are appended to `out`, which is not cleared. Each account is cut to six characters.
  // Rows are sorted by key, activity and account, so equal triples are adjacent and can be summed
  // in one pass.
  Dataset ds(env);
  if (!ds.LoadFromFile(balances)) return false;
  const int fZavod = ds.FieldIndex("Zavod"), fSprava = ds.FieldIndex("Sprava"),
            fStredisko = ds.FieldIndex("Stredisko"), fUcet = ds.FieldIndex("Ucet"),
            fCinnost = ds.FieldIndex("Cinnost"), fMD = ds.FieldIndex("MD"), fDal = ds.FieldIndex("Dal");
  // Any missing field means the file is not a balance file, and nothing is summed.
  if (fZavod < 0 || fSprava < 0 || fStredisko < 0 || fUcet < 0 || fCinnost < 0 || fMD < 0 || fDal < 0) {
    ErrorBox(env, "Soubor:  " + std::string(balances) + "\r\r" + "neni soubor stavu uctu !");
    return false;
  }
  struct Row {
    std::string key, activity, account;
    long double md, dal;
  };
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(ds.RecordCount()));
  for (int r = 0; r < ds.RecordCount(); ++r) {
    std::string activity = TrimRight(ds.StringAt(r, fCinnost));
    if (Trim(activity).empty()) continue;
    rows.push_back({KeyOf(level, ds.StringAt(r, fZavod), ds.StringAt(r, fSprava), ds.StringAt(r, fStredisko)),
                    std::move(activity), TrimRight(std::string_view(ds.StringAt(r, fUcet)).substr(0, 6)),
                    static_cast<long double>(TextToReal(ds.StringAt(r, fMD))),
                    static_cast<long double>(TextToReal(ds.StringAt(r, fDal)))});
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.activity != b.activity ? a.activity < b.activity : a.account < b.account;
  });
  for (const Row& row : rows) {
    if (out.empty() || out.back().key != row.key || out.back().activity != row.activity) {
      out.push_back({row.key, row.activity, {}});
    }
    auto& accounts = out.back().accounts;
    if (accounts.empty() || accounts.back().account != row.account) accounts.push_back({row.account, 0, 0});
    accounts.back().md += row.md;
    accounts.back().dal += row.dal;
  }
  return true;
}

// Every record of a file as texts, field by field.
bool RecordsOf(Env& env, std::string_view file, std::vector<std::vector<std::string>>& out) {
  // Every field of every record is read as its text, in field order.
  Dataset ds(env);
  if (!ds.LoadFromFile(file)) return false;
  out.reserve(static_cast<size_t>(ds.RecordCount()));
  for (int r = 0; r < ds.RecordCount(); ++r) {
    std::vector<std::string> values;
    for (int f = 0; f < ds.FieldCount(); ++f) values.push_back(ds.StringAt(r, f));
    out.push_back(std::move(values));
  }
  return true;
}

// The names of the activities of the working year's list (code without
// blanks -> name); empty when the list is missing.
std::map<std::string, std::string> ActivityNames(RunValues& run) {
  // Codes are stored with all blanks removed, matching the lookup in RunCalculation. A later
  // record with the same code replaces an earlier one.
  std::map<std::string, std::string> names;
  const std::string file = AppDir(run, "Cisel") + "\\" + run.PeriodYear + "Cinn.Cds";
  if (!FileExistsQuiet(run.env, file)) return names;
  Dataset ds(run.env);
  if (!ds.LoadFromFile(file) || ds.FieldCount() < 2) return names;
  for (int r = 0; r < ds.RecordCount(); ++r) names[RemoveBlanks(ds.StringAt(r, 0))] = TrimRight(ds.StringAt(r, 1));
  return names;
}

// The joined table for looking into afterwards (KalkDat.Def): key,
// activity, account, MD, Dal, unit of measure, quantity.
bool WriteJoin(RunValues& run, TCdsProc& cds, const std::string& def, const std::vector<CalculationGroup>& groups) {
  Dataset ds(run.env);
  cds.params.DefName = def;
  cds.MakeTableVirt(ds);
  // A table with fewer than seven fields writes nothing and still counts as success.
  if (ds.FieldCount() < 7) return true;
  for (const CalculationGroup& g : groups) {
    for (const AccountTotals& a : *g.accounts) {
      ds.Append();
      ds.SetAsString(0, g.key);
      ds.SetAsString(1, g.activity);
      ds.SetAsString(2, a.account);
      ds.SetAsString(3, RealTextRounded(ds.Field(3).size, 2, Stored(a.md)));
      ds.SetAsString(4, RealTextRounded(ds.Field(4).size, 2, Stored(a.dal)));
      ds.SetAsString(5, g.unit);
      ds.SetAsString(6, RealTextRounded(ds.Field(6).size, 3, g.quantity));
      ds.Post();
    }
  }
  return ds.SaveToFile(kCalculationJoinFile, DataFormat::Binary);
}

}  // namespace

// result.ok stays false on every early return. The report and dataset names are set first, so they
// are known even then.
CalculationResult RunCalculation(RunValues& run, TCdsProc& cds, const CalculationRequest& request) {
  Env& env = run.env;
  CalculationResult result;
  result.reportFile = StatementReportFile(request.defFile);
  result.datasetFile = StatementDatasetFile(request.defFile);
  const std::string defDir = AppDir(run, "DefSoub");
  const std::string quantitiesFile = KalkMnFile(run);
  const std::string templateFile = defDir + "\\Kalkul.Def";
  const std::string joinDef = defDir + "\\KalkDat.Def";
  // All seven inputs are checked before any work, and the first missing one stops the run.
  for (const std::string& f : {quantitiesFile, defDir + "\\KalkMn.Def", templateFile, defDir + "\\KalkCnUc.Def",
                               defDir + "\\KalkCnMn.Def", joinDef, request.defFile}) {
    if (!FileExistsOrSay(env, f)) return result;
  }
  std::optional<StatementDefinition> def = ReadCalculationDefinition(env, request.defFile);
  if (!def) return result;
  if (!def->Usable()) {
    std::string text = "Soubor:  " + request.defFile + "\r\r";
    // At most ten problems are listed.
    for (size_t i = 0; i < def->problems.size() && i < 10; ++i) text += def->problems[i] + "\r";
    ErrorBox(env, text + "\r" + "Definici kalkulace nelze pouzit !");
    return result;
  }
  result.title = def->title;
  ComputingProgress progress(env, 0);
  int io = 0;
  std::optional<std::string> templateText = env.fs.ReadWhole(templateFile, &io);
  if (!templateText) {
    ErrorBox(env, "Soubor nelze cist:  " + templateFile);
    return result;
  }
  MakeDirPath(env, DirectoryOf(kCalculationOutputDef));
  // The cut definition is written and then read back, so the layout matches exactly what the
  // output dataset is built from.
  if (!WriteFileOrAsk(env, kCalculationOutputDef, CalculationOutputDefinitionText(*templateText, request.level))) {
    return result;
  }
  LoadedDef layout;
  if (!ReadDef(env, layout, kCalculationOutputDef)) return result;
  const int unitFields = static_cast<int>(request.level);
  // After the unit fields, eight calculation fields must follow.
  if (layout.PSl < unitFields + 8) {
    ErrorBox(env, "Soubor:  " + templateFile + "\r\r" + "nema pole kalkulace (jednotky, radek, text, cinnost, nazev, "
                  "hodnota, MJ, mnozstvi, kalkulace) !");
    return result;
  }

  std::vector<std::vector<std::string>> quantityRecords;
  if (!RecordsOf(env, quantitiesFile, quantityRecords)) return result;
  const std::vector<ActivityQuantity> quantities = SumQuantities(quantityRecords, request.level);
  // The raw records are no longer needed once summed.
  quantityRecords.clear();

  TUctProc proc(run, cds);
  const std::string work1(kCalculationJoinFile);
  EraseFile(env, work1);
  const std::string bal = BalanceFile(run);
  const std::string post = PostingFile(run);
  // Stops only when both files are missing. When the balance file exists, the posting file is not
  // checked here.
  if (!FileExistsOrSay(env, bal) && !FileExistsOrSay(env, post)) return result;
  progress.Percent(20);
  if (!proc.StNove(bal, post, work1)) return result;
  progress.Percent(50);
  std::vector<ActivityAccounts> accounts;
  if (!SumActivityAccounts(env, work1, request.level, accounts)) return result;
  progress.Percent(60);
  const std::vector<CalculationGroup> groups = JoinCalculation(quantities, accounts, &result.notes);
  EraseFile(env, work1);
  if (!WriteJoin(run, cds, joinDef, groups)) return result;

  MakeDirPath(env, kStatementResultDir);
  // The earlier outputs are erased so no stale report remains, and the run counts as done with
  // zero pages.
  if (groups.empty()) {
    EraseFile(env, result.reportFile);
    EraseFile(env, result.datasetFile);
    InfoBox(env, std::string(kNoCalculationResult), "Kalkulace:  " + request.defFile);
    result.ok = true;
    return result;
  }

  Dataset out(env);
  cds.params.DefName = std::string(kCalculationOutputDef);
  cds.MakeTableVirt(out);
  // Fields from the first after the units: line number, text, activity,
  // activity name, value, unit of measure, quantity, per-unit value.
  const int fNumber = unitFields, fText = unitFields + 1, fActivity = unitFields + 2, fName = unitFields + 3,
            fValue = unitFields + 4, fUnit = unitFields + 5, fQuantity = unitFields + 6, fPerUnit = unitFields + 7;
  // Layout words are numbered from 1, hence field + 1.
  auto width = [&](int field) { return layout.Word(field + 1).TD; };

  std::string columnHeading;
  for (int u = 0; u < unitFields; ++u) {
    const DefWord& word = layout.Word(u + 1);
    columnHeading += PadRight(std::string_view(word.Heading).substr(0, static_cast<size_t>(word.TD) + 2), word.TD + 2);
  }
  columnHeading += "Rad  Popis                              ";
  columnHeading += "                                Skutecnost     Kalkulace";
  std::string pageHeading =
      "Orvo - Kalkulace  Obdobi:  " + run.CurrentPeriod + "   " + TodayText(env) + "  " + NowText(env);
  // The title is padded so "Str: " and the page number end near the right edge of the column
  // heading. That mark is what PageHeadingLength looks for when the graphic print repeats a page's
  // heading.
  pageHeading = PadRight(pageHeading, std::max<int>(0, static_cast<int>(columnHeading.size()) - 8)) + "Str: ";

  // A share line ('P') is computed as an expression line but is a ratio of
  // the activity's own figures, not an amount: it has no value per unit.
  StatementDefinition computed = *def;
  std::vector<bool> share(computed.lines.size(), false);
  for (size_t i = 0; i < computed.lines.size(); ++i) {
    if (computed.lines[i].type != 'P') continue;
    computed.lines[i].type = 'V';
    share[i] = true;
  }
  const StatementComputation computation(computed);
  const std::map<std::string, std::string> names = ActivityNames(run);
  const int highest = def->HighestNumber();
  const int textWidth = width(fText);
  // Falls back to the text width when the layout has fewer than five words.
  const int separatorWidth = layout.PSl >= 5 ? layout.Word(5).TD : textWidth;
  std::vector<std::string> report;
  // Indexed by line number up to the highest one. Numbers missing from the definition stay empty
  // and print as empty lines.
  std::vector<std::string> composed(static_cast<size_t>(highest) + 1);
  int page = 0;
  for (const CalculationGroup& g : groups) {
    ++page;
    const std::vector<LineValues> values = computation.Compute(*g.accounts);
    auto found = names.find(RemoveBlanks(g.activity));
    const std::string name = found == names.end() ? std::string() : found->second;
    // Each page opens with two empty lines, the page heading with a three-wide number, an empty
    // line, the title and another empty line.
    report.insert(report.end(), {"", "", pageHeading + IntTextPadded(page, 3), "", def->title, ""});
    std::string activityLine = "Cinnost: " + g.activity + " - ";
    if (found != names.end()) {
      // The name is cut or padded to 30 characters, plus four blanks per unit level. An unknown
      // activity gets no name column.
      activityLine += PadRight(std::string_view(name).substr(0, std::min<size_t>(30, name.size())), 30) +
                      std::string(static_cast<size_t>(4 * unitFields), ' ');
    }
    activityLine += "   /   MJ: " + g.unit + "   /   Mnozstvi: " + RealTextRounded(12, 3, g.quantity);
    report.insert(report.end(), {activityLine, "", columnHeading, "", ""});

    std::fill(composed.begin(), composed.end(), std::string());
    std::string prefix;
    for (int u = 0; u < unitFields; ++u) prefix += PadRight(KeyPart(g.key, u), width(u) + 2);
    for (size_t i = 0; i < computed.lines.size(); ++i) {
      const StatementLine& l = computed.lines[i];
      std::string line = prefix + PadRight(IntTextPadded(l.number, 3), width(fNumber) + 2);
      if (l.type == 'U' || l.type == 'V' || l.type == 'R') {
        const double v = values[i][0];
        // A quantity of 0 has no amount per unit, nor has a share: the
        // column stays blank.
        const bool perUnit = g.quantity != 0 && !share[i];
        // For example, a value of 1500 over a quantity of 3 gives 500.000 per unit.
        const double unitValue = perUnit ? Stored(static_cast<long double>(v) / g.quantity) : 0;
        line += PadRight(std::string_view(l.text).substr(0, static_cast<size_t>(textWidth)), textWidth + 2);
        line += RealTextRounded(width(fValue), 2, v);
        line += perUnit ? RealTextRounded(width(fPerUnit), 3, unitValue) : std::string(static_cast<size_t>(width(fPerUnit)), ' ');
        out.Append();
        for (int u = 0; u < unitFields; ++u) out.SetAsString(u, KeyPart(g.key, u));
        out.SetAsString(fNumber, IntTextPadded(l.number, 3));
        out.SetAsString(fText, l.text);
        out.SetAsString(fActivity, g.activity);
        out.SetAsString(fName, name);
        out.SetAsString(fValue, RealTextRounded(width(fValue), 2, v));
        out.SetAsString(fUnit, g.unit);
        out.SetAsString(fQuantity, RealTextRounded(width(fQuantity), 3, g.quantity));
        // The per-unit field is left unset for shares.
        if (perUnit) out.SetAsString(fPerUnit, RealTextRounded(width(fPerUnit), 3, unitValue));
        out.Post();
      } else if (l.type == 'Z') {
        // As wide as the fifth field of the output layout, whatever the level.
        line += std::string(static_cast<size_t>(std::max(0, separatorWidth)), l.text.empty() ? ' ' : l.text[0]);
      } else {
        line += TrimRight(l.text);
      }
      // A line is placed by its number, not by its position in the definition, so the report
      // follows number order.
      composed[static_cast<size_t>(l.number)] = TrimRight(line);
    }
    for (int number = 1; number <= highest; ++number) report.push_back(composed[static_cast<size_t>(number)]);
    // Every page ends with a break line, including the last.
    report.emplace_back(kPageBreakLine);
  }
  if (WriteReport(env, result.reportFile, report) != 0) return result;
  if (!out.SaveToFile(result.datasetFile, DataFormat::Binary)) return result;
  result.pages = page;
  result.ok = true;
  progress.Percent(100);
  return result;
}

// The count takes "strana" for one page and "stran" otherwise. The report named is the one passed
// in, not result.reportFile.
std::string CalculationSummary(const CalculationResult& result, std::string_view reportFile) {
  return result.title + ": " + std::to_string(result.pages) + " " + (result.pages == 1 ? "strana" : "stran") +
         ", sestava " + std::string(reportFile) + ", tabulka " + result.datasetFile;
}

}  // namespace orvo
