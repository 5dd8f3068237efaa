/*
 * Carries out the month-end close and the year close of the opening balances. TUctMesU holds the
 * two period keys. FormShow fills Edit1 from the current period with blanks removed ("YY MM"
 * becomes "YYMM") and Edit2 with the proposed next period. Proved validates Edit2 and asks about a
 * backward target and about posting files the close would pass over. Then, under guards on both
 * files, it computes the new balance file with StNove, makes Edit2 current and saves it. RocUzav
 * runs TUctProc's year routine, and only in month 01.
 */
#include "core/accounting/month_close.h"

#include "core/accounting/progress_scope.h"
#include "core/shell/file_names.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/shell/period_keys.h"
#include "core/sys/file_guard.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"

namespace orvo {

namespace {

constexpr int kHighestMonth = 15;

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

bool MayClose(const RunValues& run) { return run.UserRole == "Admin" || run.UserRole == "Sprav"; }

std::string ProposedNextPeriod(std::string_view key) {
  std::string next = NextPeriodKey(key);
  // If the returned key has a month above 15, for example "0316", it becomes "0401". Year 99 wraps
  // to "0001".
  if (next.size() == 4 && NumberOf(next.substr(2, 2)) > kHighestMonth) {
    const int year = NumberOf(next.substr(0, 2));
    next = TwoDigits(year == 99 ? 0 : year + 1) + "01";
  }
  return next;
}

// For example, "2415" is valid, while "2400" (month 0), "2416" and "24 3" are not.
bool ClosePeriodValid(std::string_view key) {
  if (key.size() != 4) return false;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
  }
  const int month = NumberOf(key.substr(2, 2));
  return month >= 1 && month <= kHighestMonth;
}

bool ConfirmMonthClose(RunValues& run) {
  LoadPeriod(run);
  return AskYesNo(run.env, "Skutecne chceme uzavrit mesic ?", "Aktualni obdobi:  " + run.CurrentPeriod);
}

void TUctMesU::FormShow() {
  ReadInitFile(run_);
  LoadPeriod(run_);
  Edit1 = WithoutBlanks(run_.CurrentPeriod);
  Edit2 = ProposedNextPeriod(Edit1);
}

std::string TUctMesU::TargetFile() const { return BalanceFile(run_, Edit2); }

bool TUctMesU::Proved() {
  Env& env = run_.env;
  Edit2 = WithoutBlanks(Edit2);
  if (!ClosePeriodValid(Edit2)) {
    ErrorBox(env, "Chybne zadane obdobi !", "Obdobi: " + Edit2);
    return false;
  }
  // A target at or before the closed period would overwrite an earlier
  // balance file with later totals. Periods compare as text; only the step
  // from year 99 to year 00 goes forward against it.
  const bool forward = Edit2 > Edit1 || (Edit1.substr(0, 2) == "99" && Edit2.substr(0, 2) == "00");
  if (!forward &&
      !AskYesNo(env,
                "Budouci obdobi " + Edit2 + " neni po soucasnem obdobi " + Edit1 +
                    " !\r\rSoubor stavu:  " + TargetFile() + "\r\rbude prepsan. Pokracovat ?",
                "Mesicni uzaverka")) {
    return false;
  }
  // Postings of periods between the two would not reach any balance file.
  if (forward) {
    std::string skipped;
    std::string key = NextPeriodKey(Edit1);
    // The walk stops after 2100 steps, so a key that NextPeriodKey never brings to Edit2 cannot
    // loop forever.
    for (int guard = 0; guard < 2100 && key != Edit2; ++guard) {
      const std::string file = PostingFile(run_, key);
      if (FileExistsQuiet(env, file)) skipped += "\r" + file;
      key = NextPeriodKey(key);
    }
    if (!skipped.empty() &&
        !AskYesNo(env,
                  "Obraty techto obdobi nebudou do stavu zahrnuty:" + skipped +
                      "\r\rPokracovat v uzaverce ?",
                  "Mesicni uzaverka")) {
      return false;
    }
  }
  {
    // No document reaches the month while it is closed, and the new
    // balance file is this close's until it is in place.
    FileGuard postings(env, PostingFile(run_, Edit1));
    // If either file cannot be held, the close stops before anything is computed and the period
    // stays as it was.
    if (!postings.Held()) return false;
    FileGuard balances(env, TargetFile());
    if (!balances.Held()) return false;
    ComputingProgress progress(env, 0);
    // The current period changes only after StNove succeeds, so a failed computation leaves the
    // books on Edit1.
    if (!proc_.StNove(BalanceFile(run_, Edit1), PostingFile(run_, Edit1), TargetFile())) return false;
    progress.Percent(90);
    // Stored in the "YY MM" form the rest of the program reads, and WithoutBlanks undoes it in
    // FormShow.
    run_.CurrentPeriod = Edit2.substr(0, 2) + " " + Edit2.substr(2, 2);
    if (!SavePeriod(run_)) return false;
    progress.Percent(100);
  }
  done_ = "Uzavreno " + Edit1 + ", ucetni obdobi: " + run_.CurrentPeriod + "\rSoubor stavu:  " + TargetFile();
  if (periodChanged) periodChanged(run_.CurrentPeriod);
  // Re-reading the period makes Edit1 the new current period and Edit2 its proposal, ready for the
  // next close.
  FormShow();
  return true;
}

bool RocUzav(RunValues& run, TCdsProc& cds) {
  if (!MayClose(run)) return false;
  LoadPeriod(run);
  // Outside month 01 the function returns false without any message.
  if (run.PeriodMonth != "01") return false;
  if (!AskYesNo(run.env, "Skutecne chceme operaci prevest ?", "Aktualni obdobi:  " + run.CurrentPeriod)) {
    return false;
  }
  ComputingProgress progress(run.env);
  TUctProc proc(run, cds);
  return proc.RocniUzav();
}

}  // namespace orvo
