// What a user types is kept, in a real X server: a value typed into the
// dataset browser and left with Enter is stored normalised by its word; a
// code-list value still being typed when "Ulozit" is clicked is stored;
// the calculator opens with the keys its own and keeps 5 decimals.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "core/data/cds_file.h"
#include "core/data/cds_proc.h"
#include "core/data/dataset.h"
#include "core/output/print_settings.h"
#include "core/screens/browser_model.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"
#include "gui/app/main_window.h"
#include "gui/desk/desk_host.h"
#include "gui/desk/desk_windows.h"
#include "gui/gui_support.h"
#include "gui/screens/browser_window.h"
#include "gui/screens/cds_cis_window.h"
#include "gui/sys/qt_clipboard.h"
#include "gui/sys/qt_ui.h"

namespace orvo::test {
namespace {

// Builds one line of a .Def file: the field width padded on the left to three characters, a space,
// the name padded to 36, the heading padded to 30, then the type code and a CR LF ending.
std::string WordLine(int td, const std::string& name, const std::string& heading, const std::string& tms) {
  return PadLeft(std::to_string(td), 3) + " " + PadRight(name, 36) + PadRight(heading, 30) + tms + "\r\n";
}

// The focus widget is looked up again for every character, so once the first key opens a cell
// editor, the rest of the text goes into that editor rather than into the grid.
void TypeText(const QString& text) {
  for (QChar ch : text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

class TypedValues : public GuiScratch {};

// The fixture gives nothing of its own; the tests below use GuiScratch's scratch drives, clock,
// app driver and screenshots.
TEST_F(TypedValues, BrowserCellLeftWithEnterIsStoredNormalised) {
  DriveMap drives;
  drives.Map('C', cDir);
  drives.Map('D', dDir);
  DosFs fs(drives);
  gui::QtUi ui(fs, clock);
  Env env{ui, fs, clock};
  for (const char* dir : {"/A_Run/Work", "/A_Run/Sestavy", "/Case"}) std::filesystem::create_directories(cDir + dir);
  PutPrintSettings(env, PrintSettings{});
  // Two fields are described: Ucet, 6 wide, and MD, 15 wide, with type N2, whose two decimals show
  // up in the expected "555,00".
  Put("C:\\Case\\Bal.Def", WordLine(6, "1. Ucet", "Ucet", "LN") + WordLine(15, "2. MD", "Ma dati", "N2"));
  {
    Dataset ds(env);
    ds.AddField("Ucet", FieldType::Text, 6);
    ds.AddField("MD", FieldType::Text, 15);
    ASSERT_TRUE(ds.CreateDataSet());
    // Three records with accounts 311000 to 311002, each with MD 1234 as a 15-wide text rounded to
    // 2 decimals; the record at row 1 is the one edited below.
    for (int i = 0; i < 3; ++i) {
      ds.Append();
      ds.SetAsString(0, std::to_string(311000 + i));
      ds.SetAsString(1, RealTextRounded(15, 2, 1234));
      ds.Post();
    }
    ASSERT_TRUE(SaveCdsFile(env, "C:\\Case\\Bal.Cds", ds));
  }
  LoadedDef def;
  TCdsProc engine(env, def);
  ScrHandOver handOver;
  PrintSettings settings;
  gui::QtClipboard clipboard;
  Office office;
  CdsScrModel model(env, engine, handOver, settings, clipboard);
  handOver.ScrFile = "C:\\Case\\Bal.Cds";
  handOver.ScrDef = "C:\\Case\\Bal.Def";
  handOver.ScrEditAllowed = 'A';
  gui::BrowserWindow window(env, model, office);
  ASSERT_TRUE(window.OpenModel());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The button is found by its exact text, leading spaces included; only after the click is the
  // model expected to be editable.
  QTest::mouseClick(window.Button(QStringLiteral("  Oprava")), Qt::LeftButton);
  ASSERT_TRUE(model.Editable());
  gui::GridView* grid = window.Grid();
  grid->setFocus();
  // Row 1, column 1 is the MD cell of account 311001.
  grid->setCurrentIndex(grid->model()->index(1, 1));
  TypeText(QStringLiteral("555"));
  QWidget* editor = QApplication::focusWidget();
  // If the focus were still on the grid, the typed keys would not have opened an editor, and the
  // Enter below would not test how an editor's value is committed.
  ASSERT_NE(editor, grid);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::qWait(50);
  Screenshot(&window, "browser_enter_normalised");
  // The value stays, normalised, and the cursor went on as Enter does.
  EXPECT_EQ(Trim(model.CellText(1, 1)), "555,00");
  EXPECT_EQ(model.CellText(1, 1), RealTextRounded(15, 2, 555));
  window.close();
  model.Close();

  // The file is read back after the window and model are closed, so these checks see what reached
  // the disk, not only the model.
  Dataset saved(env);
  ASSERT_TRUE(LoadCdsFile(env, "C:\\Case\\Bal.Cds", saved));
  ASSERT_EQ(saved.RecordCount(), 3);
  EXPECT_EQ(saved.StringAt(1, 1), RealTextRounded(15, 2, 555));
  EXPECT_EQ(Trim(saved.StringAt(1, 1)), "555,00");
}

TEST_F(TypedValues, CodeListValueBeingTypedIsStoredByUlozit) {
  InstallDemoCompany("Demo2016");
  app = MakeApp();
  driver.Login("Admin", "Demo2016");
  ASSERT_TRUE(app->Start({"D:"}));
  ASSERT_TRUE(WaitFor([&] { return app->mainWindow()->FirstActivationDone() || app->Ended(); }));
  // The boxes are cleared after login, so the emptiness check after the step counts only boxes
  // raised while editing the code list.
  driver.boxes.clear();
  // The step is registered before the menu action is triggered; it runs on the code-list window
  // that the AUcty action opens.
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::CdsCisWindow*>(w);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->button(QStringLiteral("  Editace")), Qt::LeftButton);
    ASSERT_TRUE(window->model().EditMode());
    QTest::keyClicks(window->searchBox(), QStringLiteral("311"));
    QTest::keyClick(window->searchBox(), Qt::Key_Return);
    gui::CisGrid* grid = window->grid();
    grid->setFocus();
    // The search leaves the current row on account 311; this moves to column 1 of that row, so the
    // typing opens an editor on that account's name.
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 1));
    TypeText(QStringLiteral("Odberatele tuzemsko"));
    // This is the case under test: the value is still uncommitted in the editor when "Ulozit" is
    // clicked.
    ASSERT_NE(QApplication::focusWidget(), grid);  // the editor is still open
    Screenshot(window, "code_list_typing_before_ulozit");
    QTest::mouseClick(window->button(QStringLiteral("Ulozit")), Qt::LeftButton);
    Screenshot(window, "code_list_after_ulozit");
    QTest::keyClick(grid, Qt::Key_Escape);
  });
  app->mainWindow()->ActionOf(MenuAction::AUcty)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }));
  EXPECT_TRUE(driver.boxes.empty()) << ::testing::PrintToString(driver.boxes);

  // A separate DosFs with only drive D mapped reads the code list straight from the file,
  // independent of the application's state.
  DosFs fs(DriveMap{});
  fs.Drives().Map('D', dDir);
  gui::QtUi ui(fs, clock);
  Env env{ui, fs, clock};
  Dataset list(env);
  ASSERT_TRUE(LoadCdsFile(env, "D:\\LOrvo\\Cisel\\16Ucty.Cds", list));
  bool found = false;
  for (int r = 0; r < list.RecordCount(); ++r) {
    if (Trim(list.StringAt(r, 0)) != "311") continue;
    found = true;
    EXPECT_EQ(Trim(list.StringAt(r, 1)), "Odberatele tuzemsko");
  }
  EXPECT_TRUE(found);
}

TEST_F(TypedValues, CalculatorKeepsFiveDecimals) {
  StartLoggedIn();
  ASSERT_FALSE(app->Ended());
  app->desk().Show(DeskTool::Calculator);
  gui::CalculatorWindow* calc = app->desk().Calculator();
  ASSERT_TRUE(WaitFor([&] { return calc->isVisible(); }));
  calc->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(calc));
  // Typed as a user types: the keys go wherever the focus is.
  TypeText(QStringLiteral("1250*21/100="));
  Screenshot(calc, "calculator_1250_21_100");
  // 1250 * 21 / 100 = 262.5, which the calculator shows with a comma and five decimals as
  // "262,50000".
  EXPECT_EQ(calc->ResultShown().trimmed(), QStringLiteral("262,50000"));
}

}  // namespace
}  // namespace orvo::test
