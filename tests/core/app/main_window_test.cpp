/*
 * Tests the main window's model along its life: `Create` checks the parameters, the date format
 * and the data root, and `Show` prepares trees, files, the period and the labels. `AfterLogin`
 * greets the user, checks free space and the role, and archives the databases. `Allowed` and
 * `Perform` guard and run the menu items, and `CloseQuery` ends the session. A fatal problem shows
 * its message and throws `Termination`. Other tests cover launching the installed programs through
 * hand-over files and a desktop opener, and the single-instance lock.
 */
#include "core/app/main_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <tuple>

#include "support/app_fixture.h"
#include "core/app/launchers.h"
#include "core/shell/access_file.h"
#include "core/shell/layout.h"
#include "core/shell/login.h"
#include "core/sys/termination.h"

namespace orvo::test {
namespace {

// Below 96 dots per inch the caption keeps 44 blanks between name and version; from 96 upward it
// keeps 9, so 120 gives the same text as 96.
TEST(MainCaption, ShortensBlankRunsFromNinetySixDotsPerInch) {
  EXPECT_EQ(MainCaption(95), "Orvo" + std::string(44, ' ') + "Verze 1.5    01.03.2016");
  EXPECT_EQ(MainCaption(96), "Orvo" + std::string(9, ' ') + "Verze 1.5    01.03.2016");
  EXPECT_EQ(MainCaption(120), MainCaption(96));
}

class MainWindowModelTest : public AppScratch {
 protected:
  // The data root is cleared, so only `Create` can set it.
  MainWindowModelTest() { session.DataRoot.clear(); }
  // Writes what `Show` reads: the initialisation file, the period, UctObd.Txt and three document
  // definitions.
  void PutInstallation() {
    PutInit();
    PutPeriod("16 03");
    Put("D:\\LOrvo\\PomSoub\\UctObd.Txt", "Obdobi\r\n");
    for (const char* name : {"LDokl.Def", "LDoklP.Def", "LDoklZ.Def"}) {
      Put(std::string("D:\\LOrvo\\DefSoub\\") + name, "x\r\n");
    }
  }
  // Created and shown on D:, logged in as `role`.
  void Ready(const std::string& role = "Admin", const std::string& rights = "|Admin|") {
    // `ui.Clear()` at the end drops whatever `Create` and `Show` reported, so each test sees only
    // its own messages.
    PutInstallation();
    model.Create({"D:"});
    model.Show();
    session.UserName = "Jana";
    session.UserRole = role;
    session.UserRights = rights;
    ui.Clear();
  }
  // An empty posting file of the shipped layout, which the tables and the
  // archiving take as a sound dataset of the books.
  void PutPostings() {
    Put("D:\\LOrvo\\DefSoub\\UctO.Def", ReadHost(std::string(ORVO_SOURCE_DIR) + "/install/defs/UctO.Def"));
    // The table's name is the one whose archive copy, "160301UctO_001.Cds", is checked after
    // login.
    session.engine.params.CdsName = "D:\\LOrvo\\Data\\160301UctO.Cds";
    session.engine.params.DefName = "D:\\LOrvo\\DefSoub\\UctO.Def";
    session.engine.MakeTable(session.engine.Table1());
    ASSERT_TRUE(session.engine.Table1().Close());
  }
  MainWindowModel model{session};
};

// Without a data-root parameter the model ends before creating anything under C:\A_Run.
TEST_F(MainWindowModelTest, WithoutParameterEndsBeforeAnythingIsMade) {
  EXPECT_THROW(model.Create({}), Termination);
  EXPECT_EQ(ui.Single(), Info("Nedostatecny pocet parametru", "Orvo"));
  EXPECT_FALSE(Exists("C:\\A_Run"));
}

TEST_F(MainWindowModelTest, DateOfTheWrongFormEndsBeforeAnythingIsMade) {
  // A short date of any other form ends the program, and the message quotes the date as the system
  // gave it.
  clock.shortDateOverride = "2016-03-15";
  EXPECT_THROW(model.Create({"D:"}), Termination);
  EXPECT_EQ(ui.Single(), Error("Datum:  2016-03-15\r\rOperacni system ma nastaven spatny format "
                               "Datumu !\r\rProgram bude ukoncen."));
  EXPECT_FALSE(Exists("C:\\A_Run"));
}

TEST_F(MainWindowModelTest, DataRootThatCannotBeFoundEnds) {
  // A name without a drive is looked for on the drive holding the marker
  // directory; there is none here.
  EXPECT_THROW(model.Create({"Data"}), Termination);
  EXPECT_EQ(ui.Single(), Error("Adresar s daty:\r\r\"Data\"\r\r     - nebyl nalezen !\r\r"
                               "Program bude ukoncen."));
  EXPECT_TRUE(session.DataRoot.empty());
}

TEST_F(MainWindowModelTest, CreationSetsTheDataRootAndProgramsDir) {
  // Parameters after the first are ignored; the programs directory is the data root followed by
  // "\LOrvo\Programy". The first activation stays pending until `AfterLogin`.
  model.Create({"D:", "ignored"});
  EXPECT_EQ(session.DataRoot, "D:");
  EXPECT_EQ(session.ProgramsDir, "D:\\LOrvo\\Programy");
  EXPECT_TRUE(model.FirstActivationPending());
}

TEST_F(MainWindowModelTest, ShowingPreparesTreesFilesAndPeriod) {
  PutInstallation();
  model.Create({"D:"});
  model.Show();
  EXPECT_TRUE(ui.messages.empty());
  // `Show` writes the data root, ending in CRLF, to the disk hand-over file, copies UctObd.Txt
  // into the local application tree and creates Work and Archiv.
  EXPECT_EQ(Get("C:\\A_Run\\PomSoub\\TabViewDiskP.Def"), "D:\r\n");
  EXPECT_EQ(fs->CurrentDir(), "D:\\LOrvo");
  EXPECT_EQ(Get("C:\\A_Run\\Aplikace\\LOrvo\\PomSoub\\UctObd.Txt"), "Obdobi\r\n");
  EXPECT_TRUE(Exists("C:\\A_Run\\Work"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Archiv"));
  EXPECT_EQ(model.PlantLabel(), "Zavod:      01 Zavod Jih");
  EXPECT_EQ(model.AdminUnitLabel(), "Sprava:     02 Sprava");
  EXPECT_EQ(model.CostCentreLabel(), "Stredisko:  03 Stredisko");
  EXPECT_EQ(model.PeriodLabel(), "Ucetni obdobi: 16 03");
  // The background picture is looked up on each call: empty until Orvo.Jpg exists, then its path.
  EXPECT_EQ(model.BackgroundPicture(), "");
  Put("D:\\LOrvo\\PomSoub\\Orvo.Jpg", "jpeg");
  EXPECT_EQ(model.BackgroundPicture(), "D:\\LOrvo\\PomSoub\\Orvo.Jpg");
}

TEST_F(MainWindowModelTest, MissingInitialisationFileEndsTheShowing) {
  model.Create({"D:"});
  EXPECT_THROW(model.Show(), Termination);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.back().text.find("UctInic.TXT"), std::string::npos);
}

TEST_F(MainWindowModelTest, AfterLoginGreetsArchivesAndEntersTheDataDirectory) {
  Ready("Sprav", "|Sprav|");
  PutPostings();
  model.AfterLogin();
  EXPECT_FALSE(model.FirstActivationPending());
  // The Dos menu stays hidden for a "Sprav" login.
  EXPECT_FALSE(model.DosMenuVisible());
  EXPECT_EQ(ui.Single(), Info("Prihlasen:     Jana\r\rStatus:           Sprav\r\r"
                              "Lokalni disk:  C:\rPracovni disk:  D:",
                              "Aplikace spustena"));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Orvo:  Prebiha archivace databasi !"});
  EXPECT_TRUE(Exists("D:\\LOrvo\\Archiv\\160301UctO_001.Cds"));
  EXPECT_EQ(fs->CurrentDir(), "D:\\LOrvo\\Data");
}

// A role outside the known set ends without any message and leaves the first activation pending.
TEST_F(MainWindowModelTest, RoleOutsideTheSevenEndsSilently) {
  Ready("Gast", "|Gast|");
  EXPECT_THROW(model.AfterLogin(), Termination);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(model.FirstActivationPending());
}

struct FreeCase {
  const char* name;
  // `std::nullopt` is a drive whose free space cannot be read.
  std::optional<uint64_t> bytes;
  bool starts;
};

class FreeSpaceCheck : public MainWindowModelTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeSpaceCheck, NeedsFiveHundredMillionBytes) {
  Ready();
  // Every other drive reports zero, so the run starting in the Exactly case shows that only D: is
  // checked.
  fs->SetFreeSpaceSource([](char letter) -> std::optional<uint64_t> {
    return letter == 'D' ? GetParam().bytes : std::optional<uint64_t>(0);
  });
  if (GetParam().starts) {
    model.AfterLogin();
    EXPECT_EQ(ui.Single().caption, "Aplikace spustena");
  } else {
    EXPECT_THROW(model.AfterLogin(), Termination);
    EXPECT_EQ(ui.Single(), Error("Na disku \"D:\" je mene nez 500 MB volneho mista !\r\r"
                                 "Program bude ukoncen."));
  }
}

// 500000000 bytes is enough and one byte fewer is not; unknown space also ends the program.
INSTANTIATE_TEST_SUITE_P(Bytes, FreeSpaceCheck,
                         ::testing::Values(FreeCase{"OneShort", 499999999, false},
                                           FreeCase{"Exactly", 500000000, true},
                                           FreeCase{"Unknown", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GuardCase {
  const char* name;
  MenuAction action;
  const char* role;
  const char* rights;
  bool allowed;
  // `message` says whether the refusal shows the "no rights" error; refusals by role stay silent.
  bool message;
};

class MenuGuards : public MainWindowModelTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(MenuGuards, RightsSayNoAndRolesStaySilent) {
  Ready(GetParam().role, GetParam().rights);
  EXPECT_EQ(model.Allowed(GetParam().action), GetParam().allowed);
  if (GetParam().message) {
    EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !"));
  } else {
    EXPECT_TRUE(ui.messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuGuards,
    ::testing::Values(
        GuardCase{"ObratyProhl", MenuAction::DataObraty, "Prohl", "|Prohl|", false, true},
        GuardCase{"ObratySprav", MenuAction::DataObraty, "Sprav", "|Sprav|", true, false},
        GuardCase{"ObratyAdminRight", MenuAction::DataObraty, "Obraty", "|Admin|Obraty|", true,
                  false},
        GuardCase{"StavyObratyRole", MenuAction::DataStavy, "Obraty", "|Obraty|", false, true},
        GuardCase{"ObnovaSprav", MenuAction::ObnovaDat, "Stavy", "|Stavy|Sprav|", true, false},
        GuardCase{"DefInicAdmDef", MenuAction::DefInic, "AdmDef", "|AdmDef|", true, false},
        GuardCase{"DefRozvAdmCis", MenuAction::DefRozv, "AdmCis", "|AdmCis|", false, true},
        GuardCase{"ObdobiAdmDef", MenuAction::NObdobi, "AdmDef", "|AdmDef|", true, false},
        GuardCase{"ObdobiProhl", MenuAction::NObdobi, "Prohl", "|Prohl|", false, false},
        GuardCase{"ObdobiToolBar", MenuAction::NObdobi, "Obraty", "|Obraty|", false, false},
        GuardCase{"UzavMesAdmDef", MenuAction::UzavMes, "AdmDef", "|AdmDef|", false, false},
        GuardCase{"RocUzavSprav", MenuAction::RocUzav, "Sprav", "|Sprav|", true, false},
        GuardCase{"DenikUnguarded", MenuAction::PrehUctDenik, "Stavy", "|Stavy|", true, false},
        GuardCase{"CalendarToolBar", MenuAction::Datum, "Stavy", "|Stavy|", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every item of "Prevody" rewrites the posting file (the accumulations with
// their konto-name completion, the automatic transfers): a viewer is told
// no, a manager and an administrator pass.
TEST_F(MainWindowModelTest, TransfersNeedTheRightToWriteTheBooks) {
  Ready("Prohl", "|Prohl|");
  bool inTransfers = false;
  int items = 0;
  for (const MenuEntry& e : MainMenu()) {
    if (e.depth == 0) inTransfers = e.caption == "Prevody";
    if (!inTransfers || e.action == MenuAction::None) continue;
    ++items;
    SCOPED_TRACE(std::string(e.caption));
    for (const auto& [role, rights, allowed] :
         {std::tuple{"Prohl", "|Prohl|", false}, {"Obraty", "|Obraty|Stavy|", false}, {"Sprav", "|Sprav|", true},
          {"Admin", "|Admin|", true}}) {
      session.UserRole = role;
      session.UserRights = rights;
      ui.Clear();
      EXPECT_EQ(model.Allowed(e.action), allowed) << role;
      if (allowed) {
        EXPECT_TRUE(ui.messages.empty()) << role;
      } else {
        EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !")) << role;
      }
    }
  }
  // Eight actionable items sit under "Prevody".
  EXPECT_EQ(items, 8);
}

// The "Dos" menu keeps the visibility the first login gave it; its items
// ask the role of whoever logged in since (Ctrl+Alt+H).
TEST_F(MainWindowModelTest, DosItemsAskTheRoleOfWhoeverIsLoggedInNow) {
  Ready("Admin", "|Admin|");
  model.AfterLogin();
  ASSERT_TRUE(model.DosMenuVisible());
  const std::string image =
      BuildAccessImage({{"Admin", "a", "Admin"}, {"Eva", "e", "Prohl"}, {"Petr", "p", "Sprav"}});
  for (const auto& [name, password, allowed] :
       {std::tuple{"Eva", "e", false}, {"Petr", "p", false}, {"Admin", "a", true}}) {
    SCOPED_TRACE(name);
    // Changes the logged-in user without a new `AfterLogin`, so visibility keeps the first login's
    // state while `Allowed` asks the new user's role.
    CheckLogin(session, image, name, password);
    for (MenuAction action : {MenuAction::DosPrevCis, MenuAction::DosPrevStavy, MenuAction::DosPrevObraty}) {
      ui.Clear();
      EXPECT_EQ(model.Allowed(action), allowed);
      if (allowed) {
        EXPECT_TRUE(ui.messages.empty());
      } else {
        EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !"));
      }
    }
    EXPECT_TRUE(model.DosMenuVisible());
  }
}

TEST_F(MainWindowModelTest, MasterUserPassesEveryRightsCheck) {
  Ready("Admin", "|");
  // A master login with an empty access image passes the rights check for an area that the rights
  // "|" alone would not grant.
  CheckLogin(session, "", "Kor_Kor", "");
  EXPECT_TRUE(model.Allowed(MenuAction::DataStavy));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(MainMenu, EveryItemHasItsHandlerAndTheToolBarSix) {
  int items = 0;
  for (const MenuEntry& e : MainMenu()) {
    if (e.action == MenuAction::None) continue;
    ++items;
    EXPECT_FALSE(e.handler.empty()) << e.caption;
    // `MenuEntryOf` must return this very entry, which holds only if each action appears once in
    // the menu.
    EXPECT_EQ(MenuEntryOf(e.action), &e) << e.caption;
  }
  EXPECT_EQ(items, 50);
  ASSERT_EQ(MainToolBar().size(), 6u);
  EXPECT_EQ(MainToolBar()[0].hint, "Zpracovani ucetnich dokladu");
  EXPECT_EQ(MainToolBar()[5].hint, "Ukonceni programu");
  // The calendar item exists only on the tool bar, so the menu lookup finds nothing.
  EXPECT_EQ(MenuEntryOf(MenuAction::Datum), nullptr);
}

class MainWindowPrograms : public MainWindowModelTest {
 protected:
  // Polls up to 600 times, 20 ms apart, for about 12 seconds in all, and reads the file whether or
  // not it appeared.
  std::string WaitForArgs(const std::string& file) {
    for (int i = 0; i < 600 && !std::filesystem::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadHost(file);
  }
};

TEST_F(MainWindowPrograms, TablesGoToTheViewerThroughTheHandOverFile) {
  Ready();
  const std::string args = root.path() + "/viewer-args";
  InstallScript("D:\\LOrvo\\Programy\\TabView.Exe", args);
  PutPostings();
  model.Perform(MenuAction::TabObraty);
  // The viewer gets only the hand-over file's path; the file holds five CRLF lines: dataset,
  // definition, program, title and mode.
  EXPECT_EQ(WaitForArgs(args), "C:\\A_Run\\Work\\TabView.Ldb\n");
  EXPECT_EQ(Get("C:\\A_Run\\Work\\TabView.Ldb"),
            "C:\\A_Run\\Work\\TabView_Data.Cds\r\nD:\\LOrvo\\DefSoub\\UctO.Def\r\nOrvo\r\n"
            "Prehled obratu\r\nZobrazeni\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowPrograms, BalanceTableNamesTheMissingFile) {
  Ready();
  model.Perform(MenuAction::TabStavy);
  // Without the balance file the table is not shown, and the error names the file it looked for.
  EXPECT_EQ(ui.Single(),
            Error("Soubor:\r\r\"D:\\LOrvo\\Data\\160201UctS.Cds\"\r\r     - nebyl nalezen !"));
}

TEST_F(MainWindowPrograms, EditorGetsTheApplicationDirectory) {
  Ready();
  const std::string args = root.path() + "/editor-args";
  InstallScript("D:\\LOrvo\\Programy\\LinePad.Exe", args);
  model.Perform(MenuAction::EditAt);
  EXPECT_EQ(WaitForArgs(args), "D:\\LOrvo\n");
}

TEST_F(MainWindowPrograms, PictureViewerIsWaitedForWithoutParameters) {
  Ready();
  const std::string args = root.path() + "/viewer-args";
  InstallScript("D:\\LOrvo\\Programy\\ImgView.Exe", args);
  model.Perform(MenuAction::ProhlObr);
  // Waited for: its arguments are there as soon as the call returns.
  EXPECT_TRUE(std::filesystem::exists(args));
  EXPECT_EQ(ReadHost(args), "\n");
}

// Sets an environment variable for one test.
class ScopedVariable {
 public:
  // Remembers any previous value so the destructor can restore it, or unset the variable if it had
  // none. `name` must outlive the object, which string literals do.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The installed editors and viewers hand their file to the desktop's
// opener. Without one, each says so in a message naming its file and the
// missing program; the ASCII and RTF editors then open Orvo's own editor.
TEST_F(MainWindowPrograms, WithoutADesktopOpenerTheToolsSaySoAndTextGoesToOrvosEditor) {
  Ready();
  // A launcher is written for every installation program.
  ASSERT_EQ(WriteLaunchers(*env, "D:\\LOrvo\\Programy", root.path() + "/tools").size(),
            InstallationPrograms().size());
  ScopedVariable opener("ORVO_OPENER", "orvo-no-such-opener");
  std::vector<MenuAction> own;
  model.openOwnEditor = [&](MenuAction action) { own.push_back(action); };
  // The opener is a program that does not exist, so every tool fails with a message naming its
  // launcher and the opener.
  const std::string missing = "\r\rProgram \"orvo-no-such-opener\", kterym se soubory otviraji, nebyl nalezen !";
  const std::string toEditor = "\r\rTextove soubory otevre textovy editor programu Orvo.";
  const std::string toInstall = "\r\rNainstalujte xdg-utils nebo nastavte promennou ORVO_OPENER.";
  for (const auto& [action, exe, text] :
       {std::tuple{MenuAction::EditAt, "LinePad.Exe", true}, {MenuAction::EditRt, "FormPad.Exe", true},
        {MenuAction::EditRv, "PagePad.Exe", false}, {MenuAction::EditIm, "PicEdit.Exe", false},
        {MenuAction::ProhlObr, "ImgView.Exe", false}, {MenuAction::PrehrMedii, "MediaRun.Exe", false}}) {
    SCOPED_TRACE(exe);
    ui.Clear();
    model.Perform(action);
    EXPECT_EQ(ui.Single(), Error("Soubor:  D:\\LOrvo\\Programy\\" + std::string(exe) + missing +
                                     (text ? toEditor : toInstall),
                                 "Program nelze spustit"));
  }
  // Only the ASCII editor and the RTF editor fall back to Orvo's own editor, in the order they
  // were tried.
  EXPECT_EQ(own, (std::vector<MenuAction>{MenuAction::EditAt, MenuAction::EditRt}));
}

// With an opener the launcher runs as before and Orvo's editor stays shut.
TEST_F(MainWindowPrograms, WithADesktopOpenerTheLauncherRuns) {
  Ready();
  const std::string tools = root.path() + "/tools";
  std::filesystem::create_directories(tools);
  const std::string args = root.path() + "/launch-args";
  {
    std::ofstream script(tools + "/orvo-launch");
    // The fake launcher writes its arguments to a temporary file and renames it, so `WaitForArgs`
    // never reads a half-written file.
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args << ".tmp'\nmv '" << args << ".tmp' '" << args
           << "'\n";
  }
  std::filesystem::permissions(tools + "/orvo-launch", std::filesystem::perms::owner_all);
  ASSERT_EQ(WriteLaunchers(*env, "D:\\LOrvo\\Programy", tools).size(), InstallationPrograms().size());
  ScopedVariable opener("ORVO_OPENER", "/bin/sh");
  bool own = false;
  model.openOwnEditor = [&](MenuAction) { own = true; };
  model.Perform(MenuAction::EditAt);
  // The launcher gets "open", the program's name and the application directory, one per line.
  EXPECT_EQ(WaitForArgs(args), "open\nLinePad.Exe\nD:\\LOrvo\n");
  EXPECT_FALSE(own);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowModelTest, ClosingWithNoKeepsEverything) {
  Ready();
  Put("C:\\A_Run\\Work\\Orvoork.Cds", "w");
  ui.answers.push_back(Answer::No);
  // Answering No keeps the work files and the disk hand-over file.
  EXPECT_FALSE(model.CloseQuery());
  EXPECT_EQ(ui.Single(), Question("Ukoncit program ?", "Orvo"));
  EXPECT_TRUE(Exists("C:\\A_Run\\Work\\Orvoork.Cds"));
  EXPECT_TRUE(Exists("C:\\A_Run\\PomSoub\\TabViewDiskP.Def"));
}

// Answering Yes empties Work and Sestavy and removes the disk hand-over file, while the books in
// Data stay.
TEST_F(MainWindowModelTest, ClosingWithYesEmptiesWorkAndReports) {
  Ready();
  Put("C:\\A_Run\\Work\\Orvoork.Cds", "w");
  Put("C:\\A_Run\\Work\\Stary.Cds", "old");
  Put("C:\\A_Run\\Sestavy\\Denik.Ses", "r");
  Put("D:\\LOrvo\\Data\\160301UctO.Cds", "kept");
  ui.answers.push_back(Answer::Yes);
  EXPECT_TRUE(model.CloseQuery());
  EXPECT_TRUE(std::filesystem::is_empty(Host("C:\\A_Run\\Work")));
  EXPECT_TRUE(std::filesystem::is_empty(Host("C:\\A_Run\\Sestavy")));
  EXPECT_FALSE(Exists("C:\\A_Run\\PomSoub\\TabViewDiskP.Def"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Data\\160301UctO.Cds"));
}

// The disk hand-over file goes also when a message ends the application
// (here the missing initialisation file), not only after "Ukoncit program ?".
TEST_F(MainWindowModelTest, HandOverFileGoesWhenAMessageEndsTheApplication) {
  PutPeriod("16 03");
  {
    // The model lives in its own scope, so its destructor runs before the last check and removes
    // the hand-over file that `Show` wrote before it threw.
    MainWindowModel shown{session};
    shown.Create({"D:"});
    EXPECT_THROW(shown.Show(), Termination);
    EXPECT_TRUE(Exists("C:\\A_Run\\PomSoub\\TabViewDiskP.Def"));
  }
  EXPECT_FALSE(Exists("C:\\A_Run\\PomSoub\\TabViewDiskP.Def"));
}

TEST_F(MainWindowModelTest, SecondLockIsRefusedWithItsMessage) {
  bool refused = true;
  // The first lock is granted and `refused` is cleared.
  auto first = TakeInstanceLock(*env, &refused);
  ASSERT_TRUE(first);
  EXPECT_FALSE(refused);
  // A second lock while the first is held fails, sets `refused` and shows the "already running"
  // message.
  auto second = TakeInstanceLock(*env, &refused);
  EXPECT_FALSE(second);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ui.Single(),
            Info("Program je jiz na tomto pocitaci spusten !", "Jmeno programu:  Orvo.Exe"));
  // Releasing the first lock lets it be taken again without a message.
  first.reset();
  ui.Clear();
  EXPECT_TRUE(TakeInstanceLock(*env, &refused));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace orvo::test
