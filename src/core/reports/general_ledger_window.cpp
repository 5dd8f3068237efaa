/*
 * Drives the "Hlavni kniha" form. Proved checks the typed number of account places and fills a
 * LedgerRequest with the opening file, the current period's balances and postings as the closing
 * set, and the definitions and code lists. It then runs BuildLedger under a progress display. Zobr
 * and Tab show the written ledger only after Proved has succeeded.
 */
#include "core/reports/general_ledger_window.h"

#include "core/accounting/progress_scope.h"
#include "core/accounting/uct_proc.h"
#include "core/reports/overview_browser.h"
#include "core/shell/code_lists.h"
#include "core/shell/file_names.h"
#include "core/shell/period.h"
#include "core/shell/table_viewer.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"

namespace orvo {

void TUctHlKn::FormShow() { LoadPeriod(run_); }

std::string TUctHlKn::OpeningFile() {
  LoadPeriod(run_);
  const std::string year = run_.CurrentPeriod.substr(0, 2);
  // With CB2 the opening balances come from the year's first period (year "25" gives "2501");
  // otherwise they come from the current period's balance file.
  return CB2 ? BalanceFile(run_, year + "01") : BalanceFile(run_);
}

bool TUctHlKn::Proved() {
  computed_ = false;
  const int digits = CodeDigits(Edit1, 6);
  // CodeDigits gives 0 for anything but a number from 1 to 6 of at most two digits, so "7" and
  // "ab" both stop here.
  if (digits == 0) {
    InfoBox(run_.env, "Pocet mist uctu musi byt 1 az 6 !");
    return false;
  }
  TUctProc proc(run_, cds_);
  LedgerRequest rq;
  rq.opening = OpeningFile();
  if (!FileExistsOrSay(run_.env, rq.opening)) return false;
  rq.level = level;
  rq.breakdown = CB1;
  rq.digits = digits;
  rq.nameWidth = 50;
  rq.balanceDef = proc.DefFile("UctS.Def");
  rq.storedBalanceDef = BalanceDefFile(run_);
  rq.postingDef = PostingDefFile(run_);
  rq.templateDef = proc.DefFile("HlKniha.Def");
  rq.outDef = std::string(kOverviewDef);
  rq.outFile = std::string(kLedgerFile);
  rq.primaryNames = CodeListFile(run_, "Ucty.Cds");
  if (CB1) rq.secondaryNames = CodeListFile(run_, "Cinn.Cds");
  rq.closing = {BalanceFile(run_), PostingFile(run_)};
  ComputingProgress progress(run_.env);
  // computed_ stays false on any failure, so Zobr and Tab refuse to show an earlier or partial
  // result.
  computed_ = BuildLedger(run_, cds_, rq).ok;
  return computed_;
}

std::string TUctHlKn::Heading2() const { return "Hlavni kniha         Obdobi: " + run_.CurrentPeriod; }

bool TUctHlKn::Zobr() {
  if (!computed_) return false;
  ShowOverview(handOver_, kLedgerFile, kOverviewDef, OverviewHeading1(run_.env), Heading2(), showBrowser);
  return true;
}

bool TUctHlKn::Tab() {
  if (!computed_) return false;
  return ShowInTableViewer(run_, kLedgerFile, kOverviewDef, "Orvo", "Hlavni kniha");
}

}  // namespace orvo
