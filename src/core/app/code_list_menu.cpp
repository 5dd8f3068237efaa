/*
 * Opens each list of the "Ciselniky" menu in the code-list screen and tells the screen whether the
 * user may edit it. The three per-year lists go through EditYearList, which builds the year's file
 * name from the stem. Only after an editable session does it pass that file to DistributeCodeList.
 * The other three lists open their own named file and are never distributed.
 */
#include "core/app/code_list_menu.h"

#include <string>

#include "core/shell/code_lists.h"
#include "core/shell/file_names.h"
#include "core/shell/login.h"

namespace orvo {

namespace {

void EditYearList(RunValues& session, TCdsCis& cis, const std::string& stem) {
  std::string file = CodeListFile(session, stem + ".Cds");
  // The answer is taken once, so the same value decides both how the list opens and whether it is
  // distributed afterwards.
  const bool mayEdit = MayEditCodeLists(session);
  cis.ACis(file, 1, mayEdit);
  // A list that was only shown has nothing new for the siblings.
  if (mayEdit) DistributeCodeList(session, file, stem);
}

}  // namespace

// The right is checked quietly, so a user without it still gets the list and sees it read-only.
bool MayEditCodeLists(const RunValues& session) { return HoldsRight(session, {"Sprav", "AdmCis"}); }

void AUcty(RunValues& session, TCdsCis& cis) { EditYearList(session, cis, "Ucty"); }
void ACinn(RunValues& session, TCdsCis& cis) { EditYearList(session, cis, "Cinn"); }
void AKonta(RunValues& session, TCdsCis& cis) { EditYearList(session, cis, "Konta"); }
void AMjCinn(RunValues& session, TCdsCis& cis) { cis.ACis(MJCinnFile(session), 1, MayEditCodeLists(session)); }
void ACM(RunValues& session, TCdsCis& cis) { cis.ACis(CMFile(session), 1, MayEditCodeLists(session)); }
void AOdDoKonto(RunValues& session, TCdsCis& cis) {
  cis.ACis(OdDoKontoFile(session), 2, MayEditCodeLists(session));
}

}  // namespace orvo
