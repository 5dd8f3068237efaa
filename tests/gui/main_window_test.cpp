// The main window at work: guarded menu items, the keys Ctrl+Alt+H and
// Ctrl+Alt+A, the period dialog, closing, and the screenshots.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/launchers.h"
#include "core/app/main_window.h"
#include "gui/desk/text_editor_window.h"
#include "gui/gui_support.h"
#include "gui/shell/login_dialog.h"
#include "gui/app/main_window.h"
#include "gui/shell/period_dialog.h"
#include "gui/shell/range_dialog.h"
#include "gui/shell/rights_dialog.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

using MainWindowFlow = GuiScratch;

// Thin wrapper so the period tests read a host file in one call.
std::string ReadHost(const std::string& host) { return ReadHostFile(host); }

// A user with role Prohl is turned away from DataObraty with one warning box, and the application
// keeps running.
TEST_F(MainWindowFlow, ProhlOnDataObratyIsRefused) {
  PutUsers({{"Petr", "p1", "Prohl"}});
  gui::OrvoApp& a = StartLoggedIn("Petr", "p1");
  ASSERT_FALSE(a.Ended());
  driver.boxes.clear();
  a.mainWindow()->ActionOf(MenuAction::DataObraty)->trigger();
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text, "Pro tuto oblast nemate opravneni !");
  EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Warning);
  EXPECT_FALSE(a.Ended());
  // The "Dos" menu is for "Admin" only.
  EXPECT_FALSE(a.mainWindow()->MenuOf("Dos")->menuAction()->isVisible());
}

// Petr (Prohl) logs in first, then Login again switches to Jana (Sprav). Only after that switch
// does DataObraty get past the rights check.
TEST_F(MainWindowFlow, SpravOnDataObratyPassesAndRoleGuardIsSilent) {
  PutUsers({{"Jana", "j1", "Sprav"}, {"Petr", "p1", "Prohl"}});
  gui::OrvoApp& a = StartLoggedIn("Petr", "p1");
  driver.boxes.clear();
  // A role-guarded item with another role does nothing, without a message.
  a.mainWindow()->ActionOf(MenuAction::NObdobi)->trigger();
  EXPECT_TRUE(driver.boxes.empty());
  EXPECT_FALSE(a.periodDialog()->isVisible());

  // The login step is queued before the trigger, because the login dialog is modal and the driver
  // must find the step waiting when the dialog becomes active.
  driver.Login("Jana", "j1");
  a.mainWindow()->LoginAgainAction()->trigger();
  // The trigger is expected to return only after the modal login has closed, so the queued step
  // has already run.
  ASSERT_TRUE(driver.StepsDone());
  EXPECT_EQ(a.session().UserRole, "Sprav");
  a.mainWindow()->ActionOf(MenuAction::DataObraty)->trigger();
  // The guard passes: the document window opens and, on this bare
  // installation, names the missing chart of accounts.
  ASSERT_FALSE(driver.boxes.empty());
  EXPECT_NE(driver.boxes[0].text, "Pro tuto oblast nemate opravneni !");
  // The first box must come from the document window rather than from the guard, and it must name
  // the chart of accounts file Ucty.Cds.
  EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("Ucty.Cds"))) << driver.boxes[0].text.toStdString();
}

// The Dos menu is shown or hidden once, at start, for the user who started the application. A
// later login with another role leaves it visible, but each of its items still checks the role of
// the user now logged in.
TEST_F(MainWindowFlow, LoginAgainKeepsTheDosMenuAsDecidedAtStart) {
  PutUsers({{"Jana", "j1", "Sprav"}});
  gui::OrvoApp& a = StartLoggedIn();
  QAction* dos = a.mainWindow()->MenuOf("Dos")->menuAction();
  ASSERT_TRUE(dos->isVisible());
  driver.Login("Jana", "j1");
  a.mainWindow()->activateWindow();
  // Ctrl+Alt+H on the main window starts the login again, as LoginAgainAction does. The window is
  // activated first so the key reaches it.
  QTest::keyClick(a.mainWindow(), Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_TRUE(driver.StepsDone());
  EXPECT_EQ(a.session().UserName, "Jana");
  EXPECT_EQ(a.session().UserRole, "Sprav");
  // The rights string wraps the role in bars.
  EXPECT_EQ(a.session().UserRights, "|Sprav|");
  EXPECT_TRUE(dos->isVisible());
  // The items of the menu ask the role of the user now logged in.
  driver.boxes.clear();
  a.mainWindow()->ActionOf(MenuAction::DosPrevCis)->trigger();
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text, "Pro tuto oblast nemate opravneni !");
  EXPECT_FALSE(a.Ended());
}

// "Servis" > "Editory" > "ASCII - Editor" on a desktop without a program
// to open files with: a message names the launcher and the missing
// program, and Orvo's own text editor opens instead, empty, in plain text.
TEST_F(MainWindowFlow, AsciiEditorWithoutADesktopOpenerOpensOrvosOwnEditor) {
  // The current ORVO_OPENER is saved so it can be restored after the test. Meanwhile the variable
  // names a program that does not exist.
  const char* old = std::getenv("ORVO_OPENER");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("ORVO_OPENER", "orvo-no-such-opener", 1);
  gui::OrvoApp& a = StartLoggedIn();
  ASSERT_FALSE(a.Ended());
  // WriteLaunchers is expected to write one launcher per installation program into the tools
  // directory, for the program directory D:\LOrvo\Programy.
  ASSERT_EQ(WriteLaunchers(a.env(), "D:\\LOrvo\\Programy", root.path() + "/tools").size(),
            InstallationPrograms().size());
  driver.boxes.clear();
  QString caption;
  bool rich = true;
  // The editor is inspected from inside the step, because it is the active modal window only while
  // the step runs. Closing it lets the menu action finish.
  driver.Step([&](QWidget* w) {
    auto* editor = qobject_cast<gui::TextEditorWindow*>(w);
    ASSERT_NE(editor, nullptr) << w->metaObject()->className();
    caption = editor->windowTitle();
    rich = editor->Editor()->acceptRichText();
    editor->close();
  });
  a.mainWindow()->ActionOf(MenuAction::EditAt)->trigger();
  // The step runs from a timer, so the test waits for it instead of assuming it ran before the
  // trigger returned.
  EXPECT_TRUE(WaitFor([&] { return driver.StepsDone(); }));
  // Restores the earlier value, or removes the variable if there was none.
  if (old != nullptr) {
    ::setenv("ORVO_OPENER", saved.c_str(), 1);
  } else {
    ::unsetenv("ORVO_OPENER");
  }
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  // The message names the launcher path under D:\LOrvo\Programy and quotes the opener it could not
  // run.
  EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("D:\\LOrvo\\Programy\\LinePad.Exe")));
  EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("\"orvo-no-such-opener\"")));
  EXPECT_TRUE(caption.contains(QStringLiteral("Zobrazeni/Editace"))) << caption.toStdString();
  EXPECT_FALSE(rich);
  EXPECT_FALSE(a.Ended());
}

// Escape in the name field of the repeated login counts as refusing to log in. The whole
// application then ends, with its main window hidden.
TEST_F(MainWindowFlow, EscapeInTheLoginAgainEndsTheApplication) {
  gui::OrvoApp& a = StartLoggedIn();
  driver.Step([](QWidget* w) {
    QTest::keyClick(static_cast<gui::LoginDialog*>(w)->NameField(), Qt::Key_Escape);
  });
  a.mainWindow()->LoginAgainAction()->trigger();
  EXPECT_TRUE(a.Ended());
  EXPECT_FALSE(a.mainWindow()->isVisible());
}

TEST_F(MainWindowFlow, DroppingTheAccessFileAsksAndEndsWhateverTheAnswer) {
  gui::OrvoApp& a = StartLoggedIn();
  driver.boxes.clear();
  // Types the name, Enter and the password as Login does, then presses Ctrl+Alt+D in the password
  // field, which asks whether to drop the generated access setup.
  driver.Step([](QWidget* w) {
    auto* login = static_cast<gui::LoginDialog*>(w);
    login->NameField()->setText("Admin");
    QTest::keyClick(login->NameField(), Qt::Key_Return);
    QTest::keyClicks(login->PasswordField(), kAdminPassword);
    QTest::keyClick(login->PasswordField(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
  });
  // The answer is No, yet the test expects the application to end anyway and the access file
  // LOrv.H to remain on C:.
  driver.Answer(QMessageBox::No);
  a.mainWindow()->LoginAgainAction()->trigger();
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text,
            "Skutecne chceme zrusit soustavu vygenerovanych pristupu ?\n\nProgram bude ukoncen.");
  EXPECT_TRUE(a.Ended());
  EXPECT_TRUE(Exists("C:\\A_Run\\PristPr\\LOrv.H"));
}

// A marker file LOrv_Jana.J is placed before the login. After a correct administrator name and
// password, Ctrl+Alt+U lists the markers by name without extension. Enter on an entry removes that
// file and ends the application.
TEST_F(MainWindowFlow, MarkerListForTheAdministrator) {
  gui::OrvoApp& a = StartLoggedIn();
  Put("C:\\A_Run\\PristPr\\LOrv_Jana.J", "");
  driver.Step([](QWidget* w) {
    auto* login = static_cast<gui::LoginDialog*>(w);
    login->NameField()->setText("Admin");
    QTest::keyClick(login->NameField(), Qt::Key_Return);
    QTest::keyClicks(login->PasswordField(), kAdminPassword);
    QTest::keyClick(login->PasswordField(), Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    QListWidget* list = login->MarkerList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "LOrv_Jana");
    QTest::keyClick(list, Qt::Key_Return);
  });
  a.mainWindow()->LoginAgainAction()->trigger();
  EXPECT_FALSE(Exists("C:\\A_Run\\PristPr\\LOrv_Jana.J"));
  EXPECT_TRUE(a.Ended());
}

// The tool bar's buttons show what they do and carry the hints of the menu.
TEST_F(MainWindowFlow, ToolBarButtonsHaveIconsAndHints) {
  gui::OrvoApp& a = StartLoggedIn();
  auto* bar = a.mainWindow()->findChild<QToolBar*>("ToolBar");
  ASSERT_NE(bar, nullptr);
  const auto actions = bar->actions();
  // The bar must hold exactly one action per entry of MainToolBar, in the same order. Each action
  // needs an icon and the entry's hint as its tool tip.
  ASSERT_EQ(static_cast<size_t>(actions.size()), MainToolBar().size());
  for (size_t i = 0; i < MainToolBar().size(); ++i) {
    EXPECT_FALSE(actions[static_cast<int>(i)]->icon().isNull()) << i;
    EXPECT_EQ(actions[static_cast<int>(i)]->toolTip(), QString::fromLatin1(MainToolBar()[i].hint.data()));
  }
}

// On a new computer the administrator logs in with the default password: a
// notice asks to change it and the rights administration opens for it.
TEST_F(MainWindowFlow, DefaultPasswordAsksForAChangeAndOpensTheRights) {
  // No access file exists yet, so the application starts with its default administrator. Both
  // steps are queued before Start because the login and the rights dialog are modal.
  PutInstallation();
  ASSERT_FALSE(Exists("C:\\A_Run\\PristPr\\LOrv.H"));
  app = MakeApp();
  driver.Login("Admin", "Qzpfr");
  bool rightsOpened = false;
  driver.Step([&rightsOpened](QWidget* w) {
    auto* d = qobject_cast<gui::RightsDialog*>(w);
    ASSERT_NE(d, nullptr) << w->objectName().toStdString();
    rightsOpened = true;
    Screenshot(d, "rights_after_default_password");
    // Column 1 of row 0 is the Admin password; closing the dialog stores the new one.
    d->Grid()->item(0, 1)->setText("Nove1");
    d->findChild<QPushButton*>("CloseButton")->click();
  });
  ASSERT_TRUE(app->Start({"D:"}));
  // The wait ends either at the main window's first activation or when the application has ended,
  // so a failed login cannot hang the test.
  ASSERT_TRUE(WaitFor([&] { return app->mainWindow()->FirstActivationDone() || app->Ended(); }));
  EXPECT_TRUE(rightsOpened);
  ASSERT_FALSE(driver.boxes.empty());
  EXPECT_EQ(driver.boxes[0].text, "Prihlasujete se vychozim heslem spravce !\n\n"
                                  "Zmente jej prosim v pristupovych pravech.");
  EXPECT_FALSE(app->Ended());
  // The new password holds at the next login.
  driver.Login("Admin", "Nove1");
  // Logging in again with the new password gives the Admin role, which shows the change was
  // stored.
  app->mainWindow()->LoginAgainAction()->trigger();
  EXPECT_EQ(app->session().UserRole, "Admin");
}

// The rights grid has 200 rows and three columns (name, password, role), and row 0 holds Admin.
TEST_F(MainWindowFlow, RightsAdministrationShowsTwoHundredRowsAndStores) {
  gui::OrvoApp& a = StartLoggedIn();
  driver.Step([](QWidget* w) {
    auto* d = qobject_cast<gui::RightsDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "  Zadani pristupovych prav");
    EXPECT_EQ(d->Grid()->rowCount(), 200);
    // All three columns are in sight without scrolling sideways.
    EXPECT_EQ(d->Grid()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(d->Grid()->item(0, 0)->text(), "Admin");
    EXPECT_EQ(d->Grid()->item(0, 2)->text(), "Admin");
    d->Grid()->item(1, 0)->setText("Jana");
    d->Grid()->item(1, 1)->setText("j1");
    d->Grid()->item(1, 2)->setText("Sprav");
    // Row 2 is left blank, so row 3 comes after a blank row; the test expects storing to stop at
    // that blank row.
    d->Grid()->item(3, 0)->setText("Behind a blank row");
    d->findChild<QPushButton*>("CloseButton")->click();
  });
  a.mainWindow()->RightsAction()->trigger();
  ASSERT_TRUE(driver.StepsDone());
  EXPECT_FALSE(a.rightsDialog()->isVisible());
  // The new user logs in; the row after the blank one was not stored.
  driver.Login("Jana", "j1");
  a.mainWindow()->LoginAgainAction()->trigger();
  EXPECT_EQ(a.session().UserRole, "Sprav");
  driver.boxes.clear();
  // The user typed into row 3 is refused with the wrong name or password box.
  driver.Login("Behind a blank row", "");
  a.mainWindow()->LoginAgainAction()->trigger();
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].text, "Chybne zadane jmeno nebo heslo !");
}

// One answer to the close question: `name` becomes the test suffix, `answer` is the queued button,
// and `closes` says whether the application should end.
struct CloseCase {
  const char* name;
  QMessageBox::StandardButton answer;
  bool closes;
};

class Closing : public GuiScratch, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, AsksAndEmptiesTheWorkDirectoriesOnYes) {
  gui::OrvoApp& a = StartLoggedIn();
  Put("C:\\A_Run\\Work\\Orvoork.Cds", "work");
  Put("C:\\A_Run\\Sestavy\\Denik.Ses", "report");
  driver.boxes.clear();
  // Yes must end the application, hide the window, empty Work and Sestavy and remove
  // TabViewDiskP.Def. No must leave all of it as it was.
  driver.Answer(GetParam().answer);
  a.mainWindow()->ActionOf(MenuAction::ProgClose)->trigger();
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].text, "Ukoncit program ?");
  EXPECT_EQ(driver.boxes[0].title, "Orvo");
  EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Question);
  EXPECT_EQ(a.Ended(), GetParam().closes);
  EXPECT_EQ(a.mainWindow()->isVisible(), !GetParam().closes);
  EXPECT_EQ(Exists("C:\\A_Run\\Work\\Orvoork.Cds"), !GetParam().closes);
  EXPECT_EQ(Exists("C:\\A_Run\\Sestavy\\Denik.Ses"), !GetParam().closes);
  EXPECT_EQ(Exists("C:\\A_Run\\PomSoub\\TabViewDiskP.Def"), !GetParam().closes);
  if (GetParam().closes) {
    EXPECT_EQ(a.ExitCode(), gui::kExitClosed);
    EXPECT_TRUE(std::filesystem::is_empty(Host("C:\\A_Run\\Work")));
    EXPECT_TRUE(std::filesystem::is_empty(Host("C:\\A_Run\\Sestavy")));
  }
}

INSTANTIATE_TEST_SUITE_P(Answer, Closing,
                         ::testing::Values(CloseCase{"No", QMessageBox::No, false},
                                           CloseCase{"Yes", QMessageBox::Yes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the period dialog, Enter confirms the field. A refused value brings a box titled with that
// value and keeps the dialog open.
TEST_F(MainWindowFlow, PeriodDialogEnterStepsAndRefusal) {
  gui::OrvoApp& a = StartLoggedIn();
  const std::string periodFile = Host("C:\\A_Run\\PomSoub\\ObdobiOrvo.Txt");
  driver.boxes.clear();
  driver.Step([](QWidget* w) {
    auto* d = qobject_cast<gui::PeriodDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), " Zadej obdobi");
    // The field shows the current period, 16 03, without its space.
    EXPECT_EQ(d->Field()->text(), "1603");
    EXPECT_EQ(d->PreviousButton()->toolTip(), "Minule obdobi");
    EXPECT_EQ(d->NextButton()->toolTip(), "Budouci obdobi");
    // A month above 20 is refused and the dialog stays.
    d->Field()->setText("1621");
    QTest::keyClick(d->Field(), Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    // The step buttons work from the current period, not from the field.
    d->Field()->setText("1600");
    QTest::keyClick(d->Field(), Qt::Key_Return);
  });
  a.mainWindow()->ActionOf(MenuAction::NObdobi)->trigger();
  ASSERT_TRUE(driver.StepsDone());
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text, "Chybne zadane obdobie !");
  // Only the refused 1621 gives a box, and its title carries the text as entered.
  EXPECT_EQ(driver.boxes[0].title, "Obdobie: 1621");
  // The accepted 1600 is written with a space and CRLF, and the label in the main window follows
  // it.
  EXPECT_EQ(ReadHost(periodFile), "16 00\r\n");
  EXPECT_EQ(a.mainWindow()->PeriodLabel()->text(), "Ucetni obdobi: 16 00");

  driver.boxes.clear();
  // Stepping starts from the current period 16 00, not from the field. Previous gives 1515, so
  // months wrap at 15 into the year before. Two clicks on next then give 1600 and 1601.
  driver.Step([](QWidget* w) {
    auto* d = static_cast<gui::PeriodDialog*>(w);
    d->PreviousButton()->click();
    EXPECT_EQ(d->Field()->text(), "1515");
    d->NextButton()->click();
    d->NextButton()->click();
    EXPECT_EQ(d->Field()->text(), "1601");
    d->Field()->setText("1613");
    // ConfirmButton accepts the typed 1613 as Enter does, without any box.
    d->ConfirmButton()->click();
  });
  a.mainWindow()->ActionOf(MenuAction::NObdobi)->trigger();
  ASSERT_TRUE(driver.StepsDone());
  EXPECT_TRUE(driver.boxes.empty()) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(ReadHost(periodFile), "16 13\r\n");
  EXPECT_EQ(a.mainWindow()->PeriodLabel()->text(), "Ucetni obdobi: 16 13");
}

// A non-numeric entry is refused with a box titled by that entry. The dialog stays open, and a
// later valid entry is taken.
TEST_F(MainWindowFlow, PeriodConfirmAfterABadEntryStays) {
  gui::OrvoApp& a = StartLoggedIn();
  driver.boxes.clear();
  driver.Step([](QWidget* w) {
    auto* d = static_cast<gui::PeriodDialog*>(w);
    d->Field()->setText("16x1");
    d->ConfirmButton()->click();
    EXPECT_TRUE(d->isVisible());
    d->Field()->setText("1612");
    d->ConfirmButton()->click();
  });
  a.mainWindow()->ActionOf(MenuAction::NObdobi)->trigger();
  ASSERT_TRUE(driver.StepsDone());
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].title, "Obdobie: 16x1");
  EXPECT_EQ(a.session().CurrentPeriod, "16 12");
}

// Stepping past year 99: from 99 15, next gives 10000 (year 100, month 00), which confirm refuses.
// Previous goes back to 9915, which is accepted, so the label keeps 99 15.
TEST_F(MainWindowFlow, YearPastNinetyNineIsRefused) {
  Put("C:\\A_Run\\PomSoub\\ObdobiOrvo.Txt", "99 15\r\n");
  gui::OrvoApp& a = StartLoggedIn();
  driver.boxes.clear();
  driver.Step([](QWidget* w) {
    auto* d = static_cast<gui::PeriodDialog*>(w);
    d->NextButton()->click();
    EXPECT_EQ(d->Field()->text(), "10000");
    d->ConfirmButton()->click();
    EXPECT_TRUE(d->isVisible());
    d->PreviousButton()->click();
    d->ConfirmButton()->click();
  });
  a.mainWindow()->ActionOf(MenuAction::NObdobi)->trigger();
  ASSERT_TRUE(driver.StepsDone());
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text, "Chybne zadane obdobie !");
  EXPECT_EQ(driver.boxes[0].title, "Obdobie: 10000");
  EXPECT_EQ(a.mainWindow()->PeriodLabel()->text(), "Ucetni obdobi: 99 15");
}

// The range dialog starts at 0201 to 2012. 1614 in the first field is refused with a box titled by
// it. 1601 is taken and Enter moves to the second field, where Escape cancels.
TEST_F(MainWindowFlow, RangeDialogEnterMovesOnAndEscapeCancels) {
  gui::OrvoApp& a = StartLoggedIn();
  driver.boxes.clear();
  driver.Step([](QWidget* w) {
    auto* d = qobject_cast<gui::RangeDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "  Zadej obdobi od, do:");
    EXPECT_EQ(d->Field(0)->text(), "0201");
    EXPECT_EQ(d->Field(1)->text(), "2012");
    d->Field(0)->setText("1614");
    QTest::keyClick(d->Field(0), Qt::Key_Return);
    d->Field(0)->setText("1601");
    QTest::keyClick(d->Field(0), Qt::Key_Return);
    d->Field(1)->setText("1603");
    QTest::keyClick(d->Field(1), Qt::Key_Escape);
  });
  a.mainWindow()->ActionOf(MenuAction::TabObratyOdDo)->trigger();
  ASSERT_TRUE(driver.StepsDone());
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text, "Chybne zadane obdobi !");
  EXPECT_EQ(driver.boxes[0].title, "Obdobi: 1614");
  EXPECT_TRUE(a.rangeDialog()->model().RangeCancelled);
  // Although cancelled, the dialog is expected to leave Obdobi12.Txt holding the range as typed:
  // 1601-1603 with CRLF.
  EXPECT_EQ(ReadHost(Host("C:\\A_Run\\Aplikace\\LOrvo\\PomSoub\\Obdobi12.Txt")),
            "1601-1603\r\n");
}

// The pictures go to ORVO_SCREENSHOT_DIR. The period file, the installation and an access file
// with only Admin are put in place before the application starts.
TEST_F(MainWindowFlow, Screenshots) {
  Put("C:\\A_Run\\PomSoub\\ObdobiOrvo.Txt", "16 03\r\n");
  PutInstallation();
  PutUsers({});
  app = MakeApp();
  driver.Step([](QWidget* w) {
    auto* login = static_cast<gui::LoginDialog*>(w);
    login->NameField()->setText("Admin");
    QTest::keyClick(login->NameField(), Qt::Key_Return);
    QTest::keyClicks(login->PasswordField(), kAdminPassword);
    Screenshot(login, "login");
    QTest::keyClick(login->PasswordField(), Qt::Key_Return);
  });
  ASSERT_TRUE(app->Start({"D:"}));
  ASSERT_TRUE(WaitFor([&] { return app->mainWindow()->FirstActivationDone(); }));
  // After the login, the password field is expected to be empty.
  EXPECT_EQ(app->loginDialog()->PasswordField()->text(), "");
  Screenshot(app->mainWindow(), "main_window");
  driver.Step([](QWidget* w) {
    auto* d = static_cast<gui::PeriodDialog*>(w);
    Screenshot(d, "period_dialog");
    // Enter on the unchanged field accepts the current period, so the dialog closes.
    QTest::keyClick(d->Field(), Qt::Key_Return);
  });
  app->mainWindow()->ActionOf(MenuAction::NObdobi)->trigger();
  EXPECT_TRUE(std::filesystem::exists(std::string(ORVO_SCREENSHOT_DIR) + "/main_window.png"));
  EXPECT_TRUE(std::filesystem::exists(std::string(ORVO_SCREENSHOT_DIR) + "/login.png"));
  EXPECT_TRUE(std::filesystem::exists(std::string(ORVO_SCREENSHOT_DIR) + "/period_dialog.png"));
}

}  // namespace
}  // namespace orvo::test
