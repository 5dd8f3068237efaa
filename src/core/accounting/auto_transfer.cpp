/*
 * Runs the automatic transfers: a definition file of fixed-column rules, plus an optional line
 * that excludes records, turns balance records into pairs of postings under one identification.
 * ReadAutDefinition parses and checks the whole definition first. Under the posting file's guard,
 * RunAutoTransfer marks the earlier postings of that identification for removal and takes the
 * balances without them, either computed (current or turnovers) or from a stored month. For every
 * record, each rule that matches in file order adds an A line and a B line of net amount times
 * coefficient, before the amounts are checked, the file archived and the file replaced. The
 * TUctAut methods drive this from the dialog's fields.
 */
#include "core/accounting/auto_transfer.h"

#include <cmath>
#include <optional>

#include "core/sys/file_guard.h"
#include "core/accounting/posting_rewrite.h"
#include "core/accounting/progress_scope.h"
#include "core/accounting/uct_proc.h"
#include "core/data/cds_file.h"
#include "core/data/definition_fit.h"
#include "core/data/foreign_records.h"
#include "core/shell/archiving.h"
#include "core/shell/file_names.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/shell/table_viewer.h"
#include "core/sys/copy.h"
#include "core/sys/dates.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Rule lines are cut or blank-padded to 78 characters; the condition is the last one.
constexpr size_t kRuleWidth = 78;
// Lines of at least 76 characters are rules. Shorter lines with a colon are the selector, and any
// other shorter line is ignored. A 76- or 77-character rule is padded, so its condition reads
// blank.
constexpr size_t kRuleMinLength = 76;
// Balance values used: 2 to 4 are the unit parts, 5 the account, 6 the activity, 8 MD and 9 Dal.
constexpr int kSourceWords = 10;
// Each match adds two lines and the limit is even, so an A and B pair never falls into two
// documents.
constexpr int kLinesPerDocument = 2 * kAutPairsPerDocument;

// An optional sign, digits and at most one comma or dot are allowed: "1,5" passes, while "1.2.3"
// and a lone "-" do not. Blank text passes.
bool IsNumber(std::string_view text) {
  const std::string t = Trim(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digit = false;
  bool separator = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
    } else if ((t[i] == ',' || t[i] == '.') && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  return digit || t.empty();
}

// Accepts "M ", "D ", "M-" and "D-".
bool SideValid(std::string_view side) {
  return side.size() == 2 && (side[0] == 'M' || side[0] == 'D') && (side[1] == ' ' || side[1] == '-');
}

// Whether the value begins with the significant part of the pattern.
bool Matches(const std::string& significant, const std::string& value) {
  // An empty pattern matches every value.
  return value.size() >= significant.size() && value.compare(0, significant.size(), significant) == 0;
}

// The significant part followed by the source value from the next
// character on.
std::string Substituted(const std::string& significant, const std::string& value) {
  // The pattern "61XXXX" has the significant part 61, so with the account 512300 the result is
  // 612300. An empty pattern yields the value unchanged.
  return value.size() > significant.size() ? significant + value.substr(significant.size()) : significant;
}

// Pads or cuts the text to exactly two characters.
std::string Two(std::string text) {
  text.resize(2, ' ');
  return text;
}

// The amount of one side: empty unless the side is "M" or "D".
void Amount(std::string_view side, double amount, std::string* md, std::string* dal) {
  // A '-' in the second character reverses the sign. The amount is rounded to two decimals and
  // written to MD or Dal only, leaving the other empty.
  if (side.size() > 1 && side[1] == '-') amount = -amount;
  const std::string text = Trim(RealTextRounded(15, 2, amount));
  if (side[0] == 'M') *md = text;
  if (side[0] == 'D') *dal = text;
}

}  // namespace

std::string SignificantPart(std::string_view pattern) {
  // Only trailing X's and blanks are removed: "51XX  " becomes 51, "X5" stays X5, and an all-X
  // pattern becomes empty, which matches anything.
  size_t end = pattern.size();
  while (end > 0 && (pattern[end - 1] == 'X' || pattern[end - 1] == ' ')) --end;
  return std::string(pattern.substr(0, end));
}

bool ReadAutDefinition(Env& env, std::string_view file, AutDefinition* def) {
  *def = {};
  if (!FileExistsOrSay(env, file)) return false;
  int io = 0;
  std::optional<std::string> text = env.fs.ReadWhole(file, &io);
  if (!text) {
    ErrorBox(env, UnreadableFileText(file, io));
    return false;
  }
  // The fault helper shows the line number and content, then returns false so each check can end
  // the read with return fault(...).
  auto fault = [&](int line, const std::string& what, std::string_view content) {
    ErrorBox(env, "Definicni soubor:\r\r\"" + std::string(file) + "\"\r\r     - radek " + std::to_string(line) +
                      ": " + what + "\r\r" + std::string(content) + "\r\rPrevod nebyl proveden.",
             kAutCaption);
    return false;
  };
  int number = 0;
  int selectorLine = 0;
  for (std::string_view raw : ForeignLines(*text)) {
    ++number;
    // The first line is never parsed.
    if (number == 1) continue;
    const std::string line = UpperCz(raw);
    const bool colon = line.find(':') != std::string::npos;
    if (line.size() >= kRuleMinLength) {
      if (colon) return fault(number, "pravidlo nesmi obsahovat \":\"", line);
      // The limit is checked before the rule is added, so the file may hold exactly kAutMaxRules
      // rules.
      if (static_cast<int>(def->rules.size()) == kAutMaxRules) {
        return fault(number, "vice nez " + std::to_string(kAutMaxRules) + " pravidel", line);
      }
      // The fixed columns start at 0, 7, 14, 20 (coefficient, ten wide), 31, 38, 45, 51 (side A),
      // 54, 61, 68, 74 (side B) and 77 (condition). The single characters between them are not
      // read.
      std::string l = line.substr(0, kRuleWidth);
      l.resize(kRuleWidth, ' ');
      AutRule rule;
      rule.srcUnit = SignificantPart(l.substr(0, 6));
      rule.srcUcet = SignificantPart(l.substr(7, 6));
      rule.srcCinn = SignificantPart(l.substr(14, 5));
      const std::string koef = l.substr(20, 10);
      if (!IsNumber(koef)) return fault(number, "koeficient \"" + Trim(koef) + "\" neni cislo", line);
      rule.koef = TextToReal(koef);
      rule.aUnit = SignificantPart(l.substr(31, 6));
      rule.aUcet = SignificantPart(l.substr(38, 6));
      rule.aCinn = SignificantPart(l.substr(45, 5));
      rule.aSide = l.substr(51, 2);
      rule.bUnit = SignificantPart(l.substr(54, 6));
      rule.bUcet = SignificantPart(l.substr(61, 6));
      rule.bCinn = SignificantPart(l.substr(68, 5));
      rule.bSide = l.substr(74, 2);
      rule.condition = l[77];
      if (!SideValid(rule.aSide)) return fault(number, "strana A \"" + rule.aSide + "\" neni M, D, M- ani D-", line);
      if (!SideValid(rule.bSide)) return fault(number, "strana B \"" + rule.bSide + "\" neni M, D, M- ani D-", line);
      if (rule.condition != ' ' && rule.condition != '+' && rule.condition != '-') {
        return fault(number, "podminka \"" + std::string(1, rule.condition) + "\" neni prazdna, + ani -", line);
      }
      def->rules.push_back(std::move(rule));
      continue;
    }
    if (!colon) continue;
    // Only one selector line is allowed; a second ends the read.
    if (selectorLine != 0) {
      return fault(number, "druhy vyberovy radek (prvni je radek " + std::to_string(selectorLine) + ")", line);
    }
    selectorLine = number;
    const size_t at = line.find(':');
    const std::string column = Trim(line.substr(0, at));
    // The column must be one or two digits with a value from 1 to 10.
    bool digits = !column.empty() && column.size() <= 2;
    for (char c : column) digits = digits && c >= '0' && c <= '9';
    const int n = digits ? NumberOf(column) : -1;
    if (n < 1 || n > kSourceWords) return fault(number, "sloupec vyberu musi byt 1 az 10", line);
    def->selectorColumn = n;
    // The values are separated by commas, with blanks and every X removed. For example, "6: 5XX,
    // 6" excludes records whose sixth value, the account, begins with 5 or 6. An empty item or an
    // eleventh item is a fault.
    std::string rest = line.substr(at + 1);
    size_t from = 0;
    while (true) {
      const size_t comma = rest.find(',', from);
      std::string value = RemoveBlanks(rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      std::string clean;
      for (char c : value) {
        if (c != 'X') clean += c;
      }
      if (clean.empty()) return fault(number, "prazdna polozka vyberu", line);
      def->selectorValues.push_back(clean);
      if (def->selectorValues.size() > 10) return fault(number, "vice nez 10 polozek vyberu", line);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
  }
  return true;
}

AutOutcome RunAutoTransfer(RunValues& run, TCdsProc& cds, const AutRequest& request, const AutForeignConfirm& confirm) {
  Env& env = run.env;
  AutOutcome outcome;
  // Blanks are removed from the identification, so the dialog's leading spaces do not count.
  const std::string id = RemoveBlanks(request.id);
  if (id.empty()) {
    ErrorBox(env, "Zdroj (identifikace prevodu) neni zadan !", kAutCaption);
    return outcome;
  }
  AutDefinition def;
  // The definition is read and checked before the posting file is locked.
  if (!ReadAutDefinition(env, RemoveBlanks(request.defFile), &def)) return outcome;
  ReadInitFile(run);
  LoadPeriod(run);
  TUctProc proc(run, cds);
  const std::string posting = PostingFile(run);
  // The rules read the balances and rewrite the posting file: both under
  // one lock, so no document booked meanwhile is dropped.
  FileGuard guard(env, posting);
  if (!guard.Held()) return outcome;
  if (!FileExistsQuiet(env, posting)) {
    proc.MakeCdsFile(posting, proc.DefFile("UctO.Def"));
    if (!FileExistsOrSay(env, posting)) return outcome;
  }
  std::string month;
  if (request.source == AutSource::Month) {
    // A month balance file is chosen by the period with blanks removed, and it must exist.
    month = BalanceFile(run, RemoveBlanks(request.period));
    if (!FileExistsOrSay(env, month)) return outcome;
  }

  // The previous run's postings: replaced, and left out of the balances.
  Dataset in(env);
  if (!LoadCdsFileThrough(env, posting, PostingDefFile(run), in)) return outcome;
  if (in.FieldCount() < kPostingWords) {
    ErrorBox(env, "Soubor:\r\r\"" + posting + "\"\r\r     - neni souborem obratu !", kAutCaption);
    return outcome;
  }
  std::vector<char> keep(static_cast<size_t>(in.RecordCount()), 1);
  int foreign = 0;
  for (int r = 0; r < in.RecordCount(); ++r) {
    // A posting belongs to the run when its trimmed DoklId equals the identification. Those whose
    // text is not the automatic-transfer text count as foreign and need confirmation before they
    // are replaced.
    if (Trim(in.StringAt(r, 2)) != id) continue;
    keep[static_cast<size_t>(r)] = 0;
    ++outcome.removed;
    if (Trim(in.StringAt(r, 19)) != kAutText) ++foreign;
  }
  if (foreign > 0) {
    const bool go = confirm ? confirm(foreign)
                            : AskYesNo(env,
                                       "Pod zdrojem " + id + " je " + std::to_string(foreign) +
                                           " zaznamu, ktere nezapsaly automaticke prevody !\r\rSoubor:  " + posting +
                                           "\r\rNahradit je ?",
                                       kAutCaption);
    if (!go) return outcome;
  }

  ComputingProgress progress(env, 0);
  std::string sourceFile = month;
  // For a computed source, the kept postings are saved to Orvoork3.Cds. The balances are then
  // built into Orvoork1.Cds: for current by StNove from the stored balance file and the kept
  // postings, for turnovers by ObSt from the kept postings alone.
  if (request.source != AutSource::Month) {
    const std::string without = WorkFile("Orvoork3.Cds");
    Dataset kept(env);
    if (!CopyKeptPostings(in, keep, kept) || !SaveCdsFile(env, without, kept)) return outcome;
    kept.Discard();
    sourceFile = WorkFile("Orvoork1.Cds");
    const bool built = request.source == AutSource::Current
                           ? proc.StNove(BalanceFile(run), without, sourceFile)
                           : proc.ObSt(without, sourceFile);
    if (!built || !FileExistsOrSay(env, sourceFile)) return outcome;
  }
  Dataset source(env);
  source.SetReadOnly(true);
  // A stored balance file is read through its layout; the computed ones are
  // made with it.
  if (!LoadCdsFileThrough(env, sourceFile, BalanceDefFile(run), source)) return outcome;
  progress.Percent(50);
  if (source.FieldCount() < kSourceWords) {
    ErrorBox(env, "Soubor:\r\r\"" + sourceFile + "\"\r\r     - neni souborem stavu !", kAutCaption);
    return outcome;
  }

  // Rok is characters 0 and 1 of the current period, and Mesic characters 3 and 4; a period
  // shorter than five characters leaves Mesic empty.
  const std::string rok = run.CurrentPeriod.substr(0, 2);
  const std::string mesic = run.CurrentPeriod.size() >= 5 ? run.CurrentPeriod.substr(3, 2) : std::string();
  const std::string today = TodayText(env);
  std::vector<std::vector<std::string>> add;
  int doc = 1;
  int line = 0;
  auto post = [&](const std::string& unit, const std::string& sprava, const AutRule& rule, bool a,
                  const std::string& srcUcet, const std::string& srcCinn, double amount) {
    ++line;
    if (line > kLinesPerDocument) {
      ++doc;
      line = 1;
    }
    std::vector<std::string> p(kPostingWords);
    p[0] = rok;
    p[1] = mesic;
    p[2] = id;
    // Document numbers start at 1 for every run, independent of the identification.
    p[3] = IntTextPadded(doc, 5);
    p[4] = IntTextPadded(line, 4);
    const std::string targetUnit = Substituted(a ? rule.aUnit : rule.bUnit, unit);
    // The substituted unit is split into plant, admin unit and cost centre, two characters each.
    if (targetUnit.size() == 6) {
      p[5] = targetUnit.substr(0, 2);
      p[6] = targetUnit.substr(2, 2);
      p[7] = targetUnit.substr(4, 2);
    } else {
      p[5] = targetUnit;
      p[6] = sprava;
      p[7] = "00";
    }
    // The target account and activity keep the rule's significant part and take the rest from the
    // source record.
    p[8] = Substituted(a ? rule.aUcet : rule.bUcet, srcUcet);
    p[9] = Substituted(a ? rule.aCinn : rule.bCinn, srcCinn);
    Amount(a ? rule.aSide : rule.bSide, amount, &p[12], &p[13]);
    p[18] = today;
    p[19] = std::string(kAutText);
    add.push_back(std::move(p));
  };
  // The rules that can match an account, by its first character, in file
  // order: those without an account pattern and those beginning with it.
  std::vector<std::vector<const AutRule*>> byFirst(256);
  for (int c = 0; c < 256; ++c) {
    for (const AutRule& rule : def.rules) {
      if (rule.srcUcet.empty() || static_cast<unsigned char>(rule.srcUcet[0]) == c) byFirst[c].push_back(&rule);
    }
  }
  std::string values[kSourceWords];
  for (int r = 0; r < source.RecordCount(); ++r) {
    for (int f = 0; f < kSourceWords; ++f) values[f] = TrimRight(source.StringAt(r, f));
    if (def.selectorColumn > 0) {
      bool skip = false;
      // A record whose selected value begins with any selector value is skipped.
      for (const std::string& v : def.selectorValues) skip = skip || Matches(v, values[def.selectorColumn - 1]);
      if (skip) continue;
    }
    const std::string unit = Two(values[2]) + Two(values[3]) + Two(values[4]);
    // Net is MD minus Dal. Condition '+' needs a positive net, '-' a negative one, and a blank
    // condition takes any net, zero included.
    const double net = TextToReal(values[8]) - TextToReal(values[9]);
    // An empty account matches only rules without an account pattern.
    const auto& candidates = byFirst[values[5].empty() ? 0 : static_cast<unsigned char>(values[5][0])];
    for (const AutRule* candidate : candidates) {
      const AutRule& rule = *candidate;
      if (!Matches(rule.srcUnit, unit) || !Matches(rule.srcUcet, values[5]) || !Matches(rule.srcCinn, values[6])) {
        continue;
      }
      if ((rule.condition == '+' && !(net > 0)) || (rule.condition == '-' && !(net < 0))) continue;
      // Each matching rule posts. With net 1000, coefficient 0.5, side A "M " and side B "D-", the
      // A line gets MD 500.00 and the B line gets Dal -500.00.
      const double amount = net * rule.koef;
      post(unit, values[3], rule, true, values[5], values[6], amount);
      post(unit, values[3], rule, false, values[5], values[6], amount);
    }
  }
  source.Discard();
  // An amount wider than the posting file's field would be stored cut.
  for (const std::vector<std::string>& p : add) {
    for (int f : {12, 13}) {
      if (!AmountFitsField(env, p[static_cast<size_t>(f)], in.Field(f).size, posting,
                           [&] { return "Doklad " + p[3] + ", radek " + p[4]; })) {
        return outcome;
      }
    }
  }

  // Archiving comes only after every amount has been checked, and before the file is replaced.
  if (ArchiveNeededByTime(env, posting, ArchiveDir(run)) &&
      !ArchiveDataFile(env, posting, ArchiveDir(run))) {
    return outcome;
  }
  outcome.added = static_cast<int>(add.size());
  progress.Percent(70);
  // No konto-name filling is done for these postings.
  outcome.done = ReplacePostingFile(env, posting, in, keep, add, {}, "Automaticke prevody");
  if (outcome.done) progress.Percent(100);
  return outcome;
}

void TUctAut::FormCreate() {
  ReadInitFile(run_);
  LoadPeriod(run_);
  // The two leading spaces are removed again by RunAutoTransfer, which strips blanks from the
  // identification and the period.
  Edit2 = "  " + run_.UnitKey + "9901";
  Edit3 = "  " + RemoveBlanks(run_.CurrentPeriod);
  source = AutSource::Current;
}

void TUctAut::DefSoub() {
  std::optional<std::string> picked =
      run_.env.ui.OpenFileDialog({"", AppDir(run_, "DefSoub"), std::string(kAutFilter), ""});
  // A cancelled dialog leaves the definition field unchanged.
  if (picked && !picked->empty()) Edit1 = "  " + *picked;
}

bool TUctAut::Proved() {
  // The braces follow the declared order of AutRequest: definition file, source, period,
  // identification. Without a confirm callback, foreign postings are asked about in a Yes/No
  // message.
  last = RunAutoTransfer(run_, cds_, {Edit1, source, Edit3, Edit2});
  if (last.done) InfoBox(run_.env, AutSummary(Edit2, last, PostingFile(run_)), "Automaticke prevody");
  return last.done;
}

void TUctAut::Zobr() {
  const std::string posting = PostingFile(run_);
  const std::string def = AppDir(run_, "DefSoub") + "\\UctO.Def";
  // A table hook set by the caller takes precedence over the built-in table viewer.
  if (showTable) {
    showTable(posting, def, "Orvo", "Prehlad obratov");
  } else {
    ShowInTableViewer(run_, posting, def, "Orvo", "Prehlad obratov");
  }
}

std::string AutSummary(std::string_view id, const AutOutcome& outcome, std::string_view postingFile) {
  return "Automaticke prevody " + RemoveBlanks(std::string(id)) + ": odstraneno " + std::to_string(outcome.removed) +
         ", pridano " + std::to_string(outcome.added) + " zaznamu do " + std::string(postingFile);
}

}  // namespace orvo
