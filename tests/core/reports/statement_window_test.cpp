// The statements window's model: what it shows on opening, the typed and
// chosen definition, and the hand-over to the report window and the viewer.
#include "core/reports/statement_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../accounting/books_fixture.h"
#include "core/app/session.h"
#include "core/shell/file_names.h"
#include "core/sys/files.h"

namespace orvo::test {
namespace {

class StatementWindowModel : public BooksScratch {
 protected:
  // Each test starts with the four statement definitions installed, the work directory made, the
  // print settings loaded and no messages recorded.
  StatementWindowModel() {
    for (const char* name : {"Vykaz.Def", "VykUc.Def", "VykZRozv.Def", "VykZVysl.Def"}) InstallDef(name);
    MakeDirPath(*env, "C:\\A_Run\\PomSoub");
    GetPrintSettings(*env, session.printSettings);
    ui.messages.clear();
  }
  // Built on the fixture's session, so Zobr fills session.vystHandOver, which the test reads back.
  TUctVykZ window{session, session.engine, session.printSettings, session.vystHandOver};
};

TEST_F(StatementWindowModel, OpensWithTheOpenersDefinitionAndTheCurrentPeriod) {
  // Setting DefName before FormShow stands in for the definition chosen by whoever opens the
  // window.
  window.DefName = Def("VykZRozv.Def");
  window.FormShow();
  // The name is shown with two leading spaces, and both period fields start at the current period.
  EXPECT_EQ(window.Edit1, "  D:\\LOrvo\\DefSoub\\VykZRozv.Def");
  EXPECT_EQ(window.Label1, "Vykaz II:  Rozvaha");
  EXPECT_EQ(window.Edit2, "2605");
  EXPECT_EQ(window.Edit3, "2605");
  EXPECT_EQ(window.Edit4, std::to_string(session.printSettings.PageRows));
  EXPECT_TRUE(FileExistsQuiet(*env, kStatementOutputDef));
  EXPECT_TRUE(ui.messages.empty());

  // A typed name with the same two leading spaces is accepted, and the label follows the new
  // definition.
  window.Edit1 = "  " + Def("VykZVysl.Def");
  EXPECT_TRUE(window.Edit1Exit());
  EXPECT_EQ(window.Label1, "Vykaz I:  Vysledovka - druhove cleneni");

  window.Zobr();  // no report window attached: only the hand-over
  EXPECT_EQ(session.vystHandOver.VystFile, "C:\\A_Run\\Aplikace\\LOrvo\\Sestavy\\VykZVysl.Ses");
  EXPECT_EQ(session.vystHandOver.VystToolDir, "D:\\LOrvo\\Programy");
}

TEST_F(StatementWindowModel, TypedNamesAreCheckedAndAMissingFileLeavesNoDefinition) {
  window.FormShow();
  EXPECT_EQ(window.Edit1, "  ");
  EXPECT_FALSE(window.HasDefinition());
  // Neither name fits the VykZ*.Def pattern, and each is refused with a message naming it.
  for (const char* bad : {"D:\\LOrvo\\DefSoub\\Rozvaha.Def", "D:\\LOrvo\\DefSoub\\VykZRozv.Txt"}) {
    ui.messages.clear();
    window.Edit1 = bad;
    EXPECT_FALSE(window.Edit1Exit()) << bad;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, std::string("Chybne zadany nazev souboru\r\rSoubor:  ") + bad);
  }
  ui.messages.clear();
  // Lower case passes the name check, but the file does not exist: Edit1Exit succeeds, yet no
  // definition is loaded and Proved fails.
  window.Edit1 = "d:\\lorvo\\defsoub\\vykzneni.def";
  EXPECT_TRUE(window.Edit1Exit());
  EXPECT_FALSE(window.HasDefinition());
  EXPECT_EQ(ui.messages.size(), 1u);  // the file check's message
  EXPECT_FALSE(window.Proved());
}

TEST_F(StatementWindowModel, ChosenDefinitionComputedAtTheChosenLevel) {
  Make(BalanceFile(session), "UctS.Def", {Bal("01|02|03", "501100", "", "", "100", "0"),
                                          Bal("01|02|03", "211100", "", "", "0", "100")});
  // The queued answer is what the file dialog opened by DefSoub returns.
  ui.fileAnswers.push_back(Def("VykZVysl.Def"));
  window.FormShow();
  ASSERT_TRUE(window.DefSoub());
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].filter, "Vykazy - zdroje (VykZ*.Def)|VykZ*.Def");
  EXPECT_EQ(ui.fileRequests[0].startDir, "D:\\LOrvo\\DefSoub");
  // At Sprava level the two balance rows of unit 01|02|03 form one unit, and the dataset's first
  // fields carry that unit's codes.
  window.level = StatementLevel::Sprava;
  ui.messages.clear();
  ASSERT_TRUE(window.Proved());
  EXPECT_EQ(window.LastResult().units, 1);
  // It ends with what it made, as orvo-batch says it, after a progress that
  // counted up to 100.
  EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                             Info("Vysledovka - druhove cleneni: 1 jednotka, sestava "
                                  "C:\\A_Run\\Aplikace\\LOrvo\\Sestavy\\VykZVysl.Ses, tabulka "
                                  "C:\\A_Run\\Aplikace\\LOrvo\\Sestavy\\VykZVysl.Cds",
                                  "Vykazy:  " + Def("VykZVysl.Def"))}));
  ASSERT_FALSE(ui.percents.empty());
  // The progress percentages must never go back.
  EXPECT_TRUE(std::is_sorted(ui.percents.begin(), ui.percents.end()));
  EXPECT_EQ(ui.percents.back(), 100);
  auto rows = Rows(window.DatasetFile());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0][0], "01");
  EXPECT_EQ(rows[0][1], "02");
}

}  // namespace
}  // namespace orvo::test
