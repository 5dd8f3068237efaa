/*
 * Builds and shows the books tables and lets the balance file be corrected in a browser.
 * ComputeTable chooses the file, definition and heading for each BooksTable kind. The balance and
 * posting tables are the stored files, checked for presence and layout. The period, combined and
 * current-balance tables are computed into one shared work file under the progress window.
 * ShowTable hands the result to the table viewer, and DataStavy sorts the balance file into the
 * work file, lets the browser edit it and writes the corrections back only while the file is still
 * the one read.
 */
#include "core/accounting/tables.h"

#include "core/accounting/progress_scope.h"
#include "core/data/definition_fit.h"
#include "core/shell/file_names.h"
#include "core/shell/period.h"
#include "core/shell/table_viewer.h"
#include "core/sys/file_guard.h"
#include "core/sys/files.h"

namespace orvo {

TableView ComputeTable(RunValues& run, TCdsProc& cds, BooksTable which, std::string_view from,
                       std::string_view to) {
  TUctProc proc(run, cds);
  TableView view;
  const std::string work(kTablesWorkFile);
  switch (which) {
    case BooksTable::Stavy:
      // The stored tables are shown as they lie: ok only says whether the file exists and fits the
      // definition, and nothing is computed.
      view.file = BalanceFile(run);
      view.def = proc.DefFile("UctS.Def");
      view.heading = "Prehled stavu";
      view.ok = FileExistsQuiet(run.env, view.file) && FileFitsDefinition(run.env, view.file, view.def);
      return view;
    case BooksTable::Obraty:
      view.file = PostingFile(run);
      view.def = proc.DefFile("UctO.Def");
      view.heading = "Prehled obratu";
      view.ok = FileExistsQuiet(run.env, view.file) && FileFitsDefinition(run.env, view.file, view.def);
      return view;
    case BooksTable::ObratyOdDo: {
      view.file = work;
      view.def = proc.DefFile("UctO.Def");
      view.heading = "Prehled obratu za obdobi " + std::string(from) + "-" + std::string(to);
      // The progress window stays up until ObOdDo returns, because it is destroyed at the end of
      // this case block.
      ComputingProgress progress(run.env);
      view.ok = proc.ObOdDo(from, to, work);
      return view;
    }
    case BooksTable::StavyObraty: {
      const std::string bal = BalanceFile(run);
      const std::string post = PostingFile(run);
      view.file = work;
      view.def = proc.DefFile("UctO.Def");
      view.heading = "Prehled stavu a obratu za obdobi " + run.CurrentPeriod;
      ComputingProgress progress(run.env);
      view.ok = proc.StObSpoj(bal, post, work);
      return view;
    }
    case BooksTable::AktStavy: {
      const std::string bal = BalanceFile(run);
      const std::string post = PostingFile(run);
      view.file = work;
      // The current balances are read with their own definition; the other computed tables use
      // UctO.Def.
      view.def = proc.DefFile("UctSS.Def");
      view.heading = "Prehled aktualnich stavu v obdobi " + run.CurrentPeriod;
      ComputingProgress progress(run.env);
      view.ok = proc.StSNove(bal, post, work);
      return view;
    }
  }
  return view;
}

void ShowTable(RunValues& run, TCdsProc& cds, BooksTable which, std::string_view from, std::string_view to) {
  TableView view = ComputeTable(run, cds, which, from, to);
  // Only these two kinds name a stored file; the others point at the work file.
  const bool stored = which == BooksTable::Stavy || which == BooksTable::Obraty;
  // A stored file that is missing is reported by the copy to the viewer;
  // one that does not fit its layout has been reported.
  if (!view.ok && (!stored || FileExistsQuiet(run.env, view.file))) return;
  ShowInTableViewer(run, view.file, view.def, "Orvo", view.heading);
}

bool DataStavy(RunValues& run, TCdsProc& cds, ScrHandOver& handOver,
               const std::function<void()>& showBrowser) {
  TUctProc proc(run, cds);
  const std::string bal = BalanceFile(run);
  const std::string def = proc.DefFile("UctS.Def");
  // A missing balance file is made from UctS.Def first, so the browser always has a file to work
  // on.
  if (!FileExistsOrSay(run.env, bal)) proc.MakeCdsFile(bal, def);
  const std::string work(kTablesWorkFile);
  // What the user corrects is this state of the file; another workstation
  // that changes it meanwhile is not overwritten.
  const FileIdentity read = run.env.fs.Identity(bal);
  {
    ComputingProgress progress(run.env);
    // The browser edits the sorted copy in the work file, never the balance file itself.
    if (!proc.SortCds2(bal, def, work, 8)) return false;
  }
  handOver.ScrFile = work;
  handOver.ScrDef = def;
  handOver.ScrEditAllowed = 'A';
  handOver.ScrChanged = false;
  showBrowser();
  // Nothing changed in the browser means nothing is written back, and the result is false.
  if (!handOver.ScrChanged) return false;
  handOver.ScrChanged = false;
  FileGuard guard(run.env, bal);
  // The lock is taken only after editing; the write is refused when the lock cannot be held or the
  // file changed after read was taken.
  if (!guard.Held() || guard.ChangedSinceRead(read)) return false;
  // Oprava carries the edited work file into the balance file while guard still holds the lock.
  return proc.Oprava(work, bal);
}

}  // namespace orvo
