/*
 * Exercises the code-list menu items, which resolve a list's file from the local tree and the
 * period, put its name and key count into the hand-over, and ask a port to show the list window.
 * The fixture's port records both values, opens the list model `cis`, runs the test's `whileShown`
 * callback while the list is open, then closes it. The tests cover a new year's chart being
 * carried over from the previous year and distributed to a sibling tree, the fixed lists, dispatch
 * through the main window's model, and which users may edit rather than only view.
 */
#include "core/app/code_list_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/app/main_window.h"
#include "support/app_fixture.h"
#include "core/shell/layout.h"
#include "core/data/cds_proc.h"
#include "core/data/definition.h"

namespace orvo::test {
namespace {

// Prepares a local tree, the application trees and a period, and logs in a user holding the
// "Sprav" right, so every test starts able to edit unless it changes the role.
class CodeListMenuTest : public AppScratch {
 protected:
  // Members are built in declaration order (def, cds, handOver, cis), so def and handOver exist
  // before cds and cis are built from them; reordering the fields would hand unbuilt objects to
  // those constructors.
  CodeListMenuTest() : cds(*env, def), cis(*env, cds, handOver, Ports()) {
    PrepareLocalTree(*env);
    CreateApplicationTrees(session);
    PutPeriod("16 03");
    // A manager, who may change the code lists.
    session.UserRole = "Sprav";
    session.UserRights = "|Sprav|";
  }
  // The port reads the hand-over at the moment the window would appear, so `opened` and `keys`
  // show what each menu item chose. If `cis.Open()` fails, it returns without running `whileShown`
  // or closing.
  CisPorts Ports() {
    CisPorts p;
    p.showWindow = [this] {
      opened.push_back(handOver.CisFileName);
      keys.push_back(handOver.CisKeyCount);
      if (!cis.Open()) return;
      if (whileShown) whileShown();
      cis.Close();
    };
    return p;
  }
  // Builds a two-field list, Ucet 6 wide and Nazev 20 wide, from rows that must each hold at least
  // two strings, and saves it in binary form. A failed ASSERT only leaves this helper, so the
  // calling test carries on.
  void WriteList(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
    Dataset ds(*env);
    ds.AddField("Ucet", FieldType::Text, 6);
    ds.AddField("Nazev", FieldType::Text, 20);
    ASSERT_TRUE(ds.CreateDataSet());
    for (const auto& r : rows) {
      ds.Append();
      ds.SetAsString(0, r[0]);
      ds.SetAsString(1, r[1]);
      ds.Post();
    }
    ASSERT_TRUE(ds.SaveToFile(name, DataFormat::Binary));
  }

  LoadedDef def;
  TCdsProc cds;
  CisHandOver handOver;
  TCdsCis cis;
  std::vector<std::string> opened;
  std::vector<int> keys;
  std::function<void()> whileShown;
};

// Only the previous year's chart exists here, so the menu item has to carry it over into the
// current year's file and open that file with a single key field.
TEST_F(CodeListMenuTest, ChartOfAccountsOfANewYearIsCarriedOverEditedAndDistributed) {
  WriteList("D:\\LOrvo\\Cisel\\15Ucty.Cds", {{"321", "Dodavatele"}, {"311", "Odberatele"}});
  // The sibling tree "LPexo" is created so that the saved chart can be copied into it; "LRamu" is
  // never created, and the test checks that it stays absent.
  fs->MakeDir("D:\\LPexo");
  fs->MakeDir("D:\\LPexo\\Cisel");
  // Runs with the list open: it enters edit mode, finds account 311 by its key, and overwrites
  // that record's name in column 1.
  whileShown = [&] {
    cis.EditCis();
    cis.SetSearchText("311");
    cis.VyhledKlic();
    cis.SelectCol(1);
    cis.SetCellText("Odb\xECratel\xE9");  // Windows-1250
  };
  AUcty(session, cis);
  EXPECT_EQ(opened, (std::vector<std::string>{"D:\\LOrvo\\Cisel\\16Ucty.Cds"}));
  EXPECT_EQ(keys, (std::vector<int>{1}));
  Dataset ds(*env);
  ASSERT_TRUE(ds.LoadFromFile("D:\\LOrvo\\Cisel\\16Ucty.Cds"));
  ASSERT_EQ(ds.RecordCount(), 2);
  // Text fields come back padded to their width, so "311" fills the 6 of Ucet with three spaces.
  // The 10-character name gets 10 spaces to reach 20. Record 0 is 311 even though 321 was written
  // first.
  EXPECT_EQ(ds.StringAt(0, 0), "311   ");
  EXPECT_EQ(ds.StringAt(0, 1), "Odb\xECratel\xE9          ");
  // The sibling's copy must match the edited file byte for byte.
  EXPECT_EQ(Get("D:\\LPexo\\Cisel\\16Ucty.Cds"), Get("D:\\LOrvo\\Cisel\\16Ucty.Cds"));
  EXPECT_FALSE(Exists("D:\\LRamu"));
  EXPECT_TRUE(ui.messages.empty());
}

// The fixed lists carry no year prefix; OdDoKonto is opened with two key fields, the other two
// with one.
TEST_F(CodeListMenuTest, FixedListsAreOpenedByName) {
  for (const char* name : {"MJCinn.Cds", "CM.Cds", "OdDoKonto.Cds"}) {
    WriteList(std::string("D:\\LOrvo\\Cisel\\") + name, {{"1", "x"}});
  }
  AMjCinn(session, cis);
  ACM(session, cis);
  AOdDoKonto(session, cis);
  EXPECT_EQ(opened, (std::vector<std::string>{"D:\\LOrvo\\Cisel\\MJCinn.Cds",
                                              "D:\\LOrvo\\Cisel\\CM.Cds",
                                              "D:\\LOrvo\\Cisel\\OdDoKonto.Cds"}));
  EXPECT_EQ(keys, (std::vector<int>{1, 1, 2}));
  EXPECT_TRUE(ui.messages.empty());
}

// Activities and konta take the year prefix from the period, as the chart of accounts does.
TEST_F(CodeListMenuTest, ActivitiesAndKontaUseTheirYearFiles) {
  WriteList("D:\\LOrvo\\Cisel\\16Cinn.Cds", {{"10100", "Tezba"}});
  WriteList("D:\\LOrvo\\Cisel\\16Konta.Cds", {{"800001", "Novak"}});
  ACinn(session, cis);
  AKonta(session, cis);
  EXPECT_EQ(opened, (std::vector<std::string>{"D:\\LOrvo\\Cisel\\16Cinn.Cds",
                                              "D:\\LOrvo\\Cisel\\16Konta.Cds"}));
}

// The menu items are carried out by the main window's model on the
// session's own code-list model; a window only attaches to its port.
TEST_F(CodeListMenuTest, MainWindowModelDispatchesEveryCodeListItem) {
  // Writes every list the six items open, so each item finds its file without carrying anything
  // over.
  for (const char* name : {"16Ucty.Cds", "16Cinn.Cds", "16Konta.Cds", "MJCinn.Cds", "CM.Cds",
                           "OdDoKonto.Cds"}) {
    WriteList(std::string("D:\\LOrvo\\Cisel\\") + name, {{"1", "x"}});
  }
  std::vector<std::string> shown;
  // Replaces only `showWindow` on the session's own code-list ports, so the window is never opened
  // and the fixture's `cis` stays unused; that is why `opened` must stay empty.
  CisPorts ports = session.codeList.Ports();
  ports.showWindow = [&] { shown.push_back(session.cisHandOver.CisFileName); };
  session.codeList.SetPorts(ports);
  // An administrator role that also holds the "Sprav" right, so every item passes `Allowed`
  // without a message.
  session.UserRole = "Admin";
  session.UserRights = "|Sprav|";
  MainWindowModel model(session);
  for (MenuAction action : {MenuAction::AUcty, MenuAction::ACinn, MenuAction::AKonta,
                            MenuAction::AMjCinn, MenuAction::ACM, MenuAction::AOdDoKonto}) {
    EXPECT_FALSE(MainWindowModel::NeedsWindow(action));
    ASSERT_TRUE(model.Allowed(action));
    model.Perform(action);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "D:\\LOrvo\\Cisel\\16Ucty.Cds", "D:\\LOrvo\\Cisel\\16Cinn.Cds",
                       "D:\\LOrvo\\Cisel\\16Konta.Cds", "D:\\LOrvo\\Cisel\\MJCinn.Cds",
                       "D:\\LOrvo\\Cisel\\CM.Cds", "D:\\LOrvo\\Cisel\\OdDoKonto.Cds"}));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ui.messages.empty());
}

// Who may change a code list from "Ciselniky": the right "Sprav" or
// "AdmCis" (and the administrator); everyone else sees the list read-only,
// told so by the caption, and nothing typed or tried reaches the file or
// the siblings.
struct CodeListRightsCase {
  // `name` becomes the suffix of the test's name; `master` sets the session's master login;
  // `mayEdit` is the expected outcome for every check below.
  const char* name;
  const char* role;
  const char* rights;
  bool master;
  bool mayEdit;
};

class CodeListRights : public CodeListMenuTest, public ::testing::WithParamInterface<CodeListRightsCase> {};

// With the list open, the callback records the caption and the button states, then tries each way
// of changing the list: edit mode, typing into a cell, Alt+Del and sorting. `ui.Clear()` after
// each attempt drops that step's messages, and the test does not inspect them.
TEST_P(CodeListRights, OnlyThoseWhoMayChangeListsEditThem) {
  const CodeListRightsCase& c = GetParam();
  session.UserRole = c.role;
  session.UserRights = c.rights;
  session.MasterLogin = c.master;
  WriteList("D:\\LOrvo\\Cisel\\16Ucty.Cds", {{"311", "Odberatele"}, {"321", "Dodavatele"}});
  fs->MakeDir("D:\\LPexo");
  fs->MakeDir("D:\\LPexo\\Cisel");
  const std::string before = Get("D:\\LOrvo\\Cisel\\16Ucty.Cds");
  std::string caption;
  bool editButton = true, sortButton = true, pickMode = true, editing = false;
  whileShown = [&] {
    caption = cis.Caption();
    editButton = cis.EditButtonEnabled();
    sortButton = cis.SortEnabled();
    pickMode = cis.PickMode();
    ui.Clear();
    cis.EditCis();
    editing = cis.EditMode();
    ui.Clear();
    cis.SelectCell(0, 1);
    cis.SetCellText("Zmeneno");
    // The confirmation for emptying the list is answered with Yes only for users who may edit, so
    // emptying can go ahead only for them.
    if (c.mayEdit) ui.answers.push_back(Answer::Yes);
    cis.Key({CisKey::Delete, 0, false, false, true});  // Alt+Del: empty the list
    ui.Clear();
    cis.SortCis();
  };
  AUcty(session, cis);
  // Read-only users see the file name followed by "   (jen ke cteni)"; editors see the plain
  // caption.
  const std::string viewCaption = std::string(kCisCaption) + "D:\\LOrvo\\Cisel\\16Ucty.Cds   (jen ke cteni)";
  EXPECT_EQ(caption, c.mayEdit ? std::string(kCisCaption) + "D:\\LOrvo\\Cisel\\16Ucty.Cds" : viewCaption);
  EXPECT_EQ(editButton, c.mayEdit);
  EXPECT_EQ(sortButton, c.mayEdit);
  EXPECT_FALSE(pickMode);
  EXPECT_EQ(editing, c.mayEdit);
  Dataset ds(*env);
  ASSERT_TRUE(ds.LoadFromFile("D:\\LOrvo\\Cisel\\16Ucty.Cds"));
  // An editor's Alt+Del empties the file and the save reaches the sibling. For anyone else, the
  // file keeps its exact bytes and no sibling copy appears.
  if (c.mayEdit) {
    EXPECT_EQ(ds.RecordCount(), 0);  // the user emptied it
    EXPECT_TRUE(Exists("D:\\LPexo\\Cisel\\16Ucty.Cds"));
  } else {
    EXPECT_EQ(Get("D:\\LOrvo\\Cisel\\16Ucty.Cds"), before);
    EXPECT_FALSE(Exists("D:\\LPexo\\Cisel\\16Ucty.Cds"));
  }
}

// The rights string decides rather than the role: "ProhlWithSprav" has the viewer role but holds
// "Sprav" and may edit. "Master" has an empty rights list and passes only through its master
// login.
INSTANTIATE_TEST_SUITE_P(
    Users, CodeListRights,
    ::testing::Values(CodeListRightsCase{"Prohl", "Prohl", "|Prohl|", false, false},
                      CodeListRightsCase{"ObratyStavy", "Obraty", "|Obraty|Stavy|", false, false},
                      CodeListRightsCase{"AdmDef", "AdmDef", "|AdmDef|", false, false},
                      CodeListRightsCase{"Sprav", "Sprav", "|Sprav|", false, true},
                      CodeListRightsCase{"AdmCis", "AdmCis", "|AdmCis|", false, true},
                      CodeListRightsCase{"ProhlWithSprav", "Prohl", "|Sprav|Prohl|", false, true},
                      CodeListRightsCase{"Admin", "Admin", "|Admin|", false, true},
                      CodeListRightsCase{"Master", "Admin", "|", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed lists follow the same rule.
TEST_F(CodeListMenuTest, AViewerSeesTheFixedListsReadOnly) {
  // A viewer with the "Prohl" role and right only.
  session.UserRole = "Prohl";
  session.UserRights = "|Prohl|";
  for (const char* name : {"MJCinn.Cds", "CM.Cds", "OdDoKonto.Cds"}) {
    WriteList(std::string("D:\\LOrvo\\Cisel\\") + name, {{"1", "x"}});
  }
  std::vector<bool> viewOnly;
  // An entry is true only if the list is view-only and its edit button is also disabled.
  whileShown = [&] { viewOnly.push_back(cis.ViewOnly() && !cis.EditButtonEnabled()); };
  AMjCinn(session, cis);
  ACM(session, cis);
  AOdDoKonto(session, cis);
  EXPECT_EQ(viewOnly, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace orvo::test
