// The dataset browser's window over its core model: a generated table of
// 200,000 records in the grid, moves and searches through the window's
// keys and buttons, "  Sestava I" shown in a text report window, the
// correction keys, and pictures of the windows.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "core/data/cds_file.h"
#include "core/data/cds_proc.h"
#include "core/data/dataset.h"
#include "core/screens/browser_model.h"
#include "core/output/print_settings.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"
#include "gui/gui_support.h"
#include "gui/sys/qt_text.h"
#include "gui/sys/qt_ui.h"
#include "gui/screens/browser_window.h"
#include "gui/screens/grid_table_model.h"
#include "gui/sys/qt_clipboard.h"
#include "gui/sys/screen_fit.h"
#include "gui/screens/subtotal_dialog_window.h"
#include "gui/output/vyst_window.h"

namespace orvo::test {
namespace {

// Builds one line of the .Def file: the width right-aligned in 3 characters, a space, the name
// padded to 36, the heading padded to 30, then tms and CRLF. For example, WordLine(6, "1. Ucet",
// "Ucet", "LN") gives "  6 1. Ucet" padded out to column 40, then "Ucet" padded to 30, then
// "LN\r\n".
std::string WordLine(int td, const std::string& name, const std::string& heading,
                     const std::string& tms) {
  return PadLeft(std::to_string(td), 3) + " " + PadRight(name, 36) + PadRight(heading, 30) + tms +
         "\r\n";
}

class BrowserWindowTest : public GuiScratch {
 protected:
  // The steps run in dependency order: fs is built over drives, ui over fs, env over ui and fs,
  // the engine over env, and the model over the engine and the fixture's hand-over, settings and
  // clipboard.
  BrowserWindowTest() {
    drives.Map('C', cDir);
    drives.Map('D', dDir);
    fs = std::make_unique<DosFs>(drives);
    ui = std::make_unique<gui::QtUi>(*fs, clock);
    env = std::make_unique<Env>(Env{*ui, *fs, clock});
    for (const char* dir : {"/A_Run/Work", "/A_Run/Sestavy", "/A_Run/PomSoub", "/Case"}) {
      std::filesystem::create_directories(cDir + dir);
    }
    PutPrintSettings(*env, PrintSettings{});
    // The five definition lines match PutRows field by field, with the same widths 6, 6, 24, 15
    // and 15, in the same order.
    Put("C:\\Case\\Big.Def",
        WordLine(6, "1. Ucet", "Ucet", "LN") + WordLine(6, "2. Cinnost", "Cinnost", "LN") +
            WordLine(24, "3. Nazev", "N\xE1zev", "PM") + WordLine(15, "4. MD", "Ma dati", "N2") +
            WordLine(15, "5. Dal", "Dal", "N2"));
    engine = std::make_unique<TCdsProc>(*env, def);
    model = std::make_unique<CdsScrModel>(*env, *engine, handOver, settings, clipboard);
  }

  // Accounts of 1000 records, activities of 100; amounts on both sides.
  void PutRows(int rows) {
    Dataset ds(*env);
    ds.AddField("Ucet", FieldType::Text, 6);
    ds.AddField("Cinnost", FieldType::Text, 6);
    ds.AddField("Nazev", FieldType::Text, 24);
    ds.AddField("MD", FieldType::Text, 15);
    ds.AddField("Dal", FieldType::Text, 15);
    ASSERT_TRUE(ds.CreateDataSet());
    // Each account covers 1000 records (100000 + i / 1000), and the activity changes every 100
    // records, cycling 1 to 10. For example, i = 150000 gives account 100150 and activity 1 + 1500
    // % 10 = 1. Even rows carry the accented name and 10,50 on the MD side; odd rows carry 2,25 on
    // the Dal side.
    for (int i = 0; i < rows; ++i) {
      ds.Append();
      ds.SetAsString(0, std::to_string(100000 + i / 1000));
      ds.SetAsString(1, IntTextPadded(1 + (i / 100) % 10, 6));
      ds.SetAsString(2, i % 2 == 0 ? "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2" : "P\xF8\xEDjem");
      ds.SetAsString(3, RealTextRounded(15, 2, i % 2 == 0 ? 10.5 : 0));
      ds.SetAsString(4, RealTextRounded(15, 2, i % 2 == 0 ? 0 : 2.25));
      ds.Post();
    }
    // This is the file that Open points handOver.ScrFile at.
    ASSERT_TRUE(SaveCdsFile(*env, "C:\\Case\\Big.Cds", ds));
  }

  // The default 'N' opens the table for viewing. The correction test passes 'A', and the "
  // Oprava" button is then enabled.
  void Open(char editAllowed = 'N') {
    handOver.ScrFile = "C:\\Case\\Big.Cds";
    handOver.ScrDef = "C:\\Case\\Big.Def";
    handOver.ScrEditAllowed = editAllowed;
    gui::BrowserHooks hooks;
    hooks.showTextReport = [this](VystHandOver& vyst) {
      report = std::make_unique<gui::VystWindow>(*env, vyst, settings, office);
      report->show();
    };
    window = std::make_unique<gui::BrowserWindow>(*env, *model, office, hooks);
    ASSERT_TRUE(window->OpenModel());
    window->show();
    // Key clicks and screenshots only act once the window is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // The counters beside "Sloupec:" (0) and "Radek:" (1).
  QString Counter(int which) const {
    // The row counter has eight digits and is one-based: the first record shows 00000001. The
    // column counter has four digits.
    return window->findChild<QLabel*>(which == 0 ? "colCounter" : "rowCounter")->text();
  }

  // Members are destroyed in reverse order. The report and the browser window therefore go before
  // the model, and the model before the engine and env, which are passed to them by reference.
  DriveMap drives;
  std::unique_ptr<DosFs> fs;
  std::unique_ptr<gui::QtUi> ui;
  std::unique_ptr<Env> env;
  LoadedDef def;
  std::unique_ptr<TCdsProc> engine;
  ScrHandOver handOver;
  PrintSettings settings;
  gui::QtClipboard clipboard;
  Office office;
  std::unique_ptr<CdsScrModel> model;
  std::unique_ptr<gui::BrowserWindow> window;
  std::unique_ptr<gui::VystWindow> report;
};

TEST_F(BrowserWindowTest, TwoHundredThousandRowsAndSestavaI) {
  PutRows(200000);
  handOver.ScrHeading1 = "Prehled uctu";
  handOver.ScrSumCols[0] = 'A';
  handOver.ScrSumCols[1] = 'A';
  Open();
  QTableView* grid = window->Grid();
  EXPECT_EQ(grid->model(), window->TableModel());
  EXPECT_EQ(grid->model()->rowCount(), 200000);
  EXPECT_EQ(grid->model()->columnCount(), 5);
  // The title is two spaces, the heading, padding, and then the file path.
  EXPECT_EQ(window->windowTitle(), "  Prehled uctu          C:\\Case\\Big.Cds");
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Nazev");
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2), Qt::DisplayRole).toString(),
            QString::fromUtf8("Žluťoučký kůň"));
  EXPECT_EQ(Counter(1), "00000001");

  // Moves through the grid's keys reach the end of the table at once.
  grid->setFocus();
  // Ctrl+End lands on model row 199999, which is zero-based. The counters show it as 00200000, and
  // column 0005 is the last of five.
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(model->Row(), 199999);
  EXPECT_EQ(Counter(1), "00200000");
  EXPECT_EQ(Counter(0), "0005");
  EXPECT_EQ(grid->currentIndex().row(), 199999);
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->currentIndex().row(), 0);

  // A key search from the search box.
  window->findChild<QLineEdit*>("search")->setText("100150");
  window->Button("  Najit klic")->click();
  EXPECT_EQ(model->Row(), 150000);
  EXPECT_EQ(grid->currentIndex().row(), 150000);
  Screenshot(window.get(), "dataset_browser");

  // The report is built during the click. The file name is "S" plus the table's base name plus
  // ".Ses", in C:\A_Run\Sestavy.
  window->Button("  Sestava I")->click();
  ASSERT_TRUE(report);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(report.get()));
  const std::string file = gui::ToCp(report->fileField()->text());
  EXPECT_EQ(file, "C:\\A_Run\\Sestavy\\SBig.Ses");
  int io = 0;
  // value_or("") turns a failed read into empty text, so the checks below fail rather than crash.
  const QString text = gui::FromCp(env->fs.ReadWhole(file, &io).value_or(""));
  EXPECT_TRUE(text.startsWith("\nPrehled uctu")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("S ***** Cinnost")) << text.left(2000).toStdString();
  EXPECT_TRUE(text.contains("Celkem")) << text.right(200).toStdString();
  // The grand totals are 100000 even rows * 10,50 = 1050000,00 and 100000 odd rows * 2,25 =
  // 225000,00.
  EXPECT_TRUE(text.contains("1050000,00        225000,00")) << text.right(200).toStdString();
  Screenshot(report.get(), "dataset_browser_sestava_i");
}

TEST_F(BrowserWindowTest, CorrectionKeysOnTheGrid) {
  PutRows(3);
  Open('A');
  QTableView* grid = window->Grid();
  QPushButton* correct = window->Button("  Oprava");
  ASSERT_TRUE(correct->isEnabled());
  correct->click();
  EXPECT_TRUE(model->Editable());
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  // Return on the last record of the editable grid appends a record. The count goes from 3 to 4,
  // and the cursor moves to row 3, column 0.
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(grid->model()->rowCount(), 4);
  EXPECT_EQ(grid->currentIndex().row(), 3);
  EXPECT_EQ(grid->currentIndex().column(), 0);
  QTest::keyClick(grid, Qt::Key_F9);  // the previous record's account
  // The record before is row 2, whose account is 100000 + 2 / 1000 = 100000. The cursor then moves
  // on to the next column.
  EXPECT_EQ(grid->model()->data(grid->model()->index(3, 0)).toString(), "100000");
  EXPECT_EQ(grid->currentIndex().column(), 1);
  EXPECT_TRUE(handOver.ScrChanged);

  grid->setCurrentIndex(grid->model()->index(0, 2));
  // The clipboard gets the name's stored code-page bytes, not its UTF-8 form.
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard.Text(), "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2");

  // Ctrl+F2: the copy and its information box.
  QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
  // The copy goes next to the source file as Big_CdsScr.Cds, and exactly one information box names
  // it.
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].text, "Tabulka byla ulozena do souboru:\n\nC:\\Case\\Big_CdsScr.Cds");
  EXPECT_TRUE(Exists("C:\\Case\\Big_CdsScr.Cds"));
}

// The window has the size it is given whatever the panel above the grid
// holds; a display smaller than that holds it within its bounds.
TEST_F(BrowserWindowTest, OpensAtNineHundredEightyByFiveHundredEighty) {
  PutRows(3);
  handOver.ScrHeading1 = "Prehled uctu";
  Open();
  const QRect area = gui::WindowArea(window.get());
  const QRect frame = window->frameGeometry();
  // The target is 980 by 580, less whatever the frame adds if the work area is smaller. For
  // example, on a 900-wide area with a frame 8 wider than the window, the width is min(980, 892) =
  // 892.
  EXPECT_EQ(window->width(), std::min(980, area.width() - (frame.width() - window->width())));
  EXPECT_EQ(window->height(), std::min(580, area.height() - (frame.height() - window->height())));
  EXPECT_TRUE(area.contains(frame));
  Screenshot(window.get(), "dataset_browser_980x580");
}

// The title bar's close button checks the positions as "  Konec" does: a
// gap keeps the dialog open after its message.
TEST_F(BrowserWindowTest, SubtotalDialogTitleBarCloseChecksTheGap) {
  PutRows(3);
  Open();
  bool stayedOpen = false;
  // The step runs inside Param(), which is why StepsDone is already true when Param returns.
  driver.Step([&stayedOpen](QWidget* dialog) {
    auto* d = qobject_cast<gui::SubtotalDialogWindow*>(dialog);
    ASSERT_NE(d, nullptr);
    d->NewSelection();
    d->Grid()->setCurrentCell(1, CdsScrTModel::kPor);
    QTest::keyClick(d->Grid(), Qt::Key_3);  // position 3 with 1 and 2 missing
    // With the gap, close() only shows the message and leaves the dialog visible. OriginalState
    // and Finish then end it, so that Param can return.
    d->close();
    stayedOpen = d->isVisible();
    d->OriginalState();
    d->Finish();
  });
  window->Param();
  EXPECT_TRUE(driver.StepsDone());
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
}

TEST_F(BrowserWindowTest, ParamDialogChoosesColumns) {
  PutRows(3);
  Open();
  driver.Step([](QWidget* dialog) {
    auto* d = qobject_cast<gui::SubtotalDialogWindow*>(dialog);
    ASSERT_NE(d, nullptr);
    d->NewSelection();
    // The kPor cells are clicked on row 3 and then on row 1, and the model's order keeps them in
    // that click order.
    d->Grid()->cellClicked(3, CdsScrTModel::kPor);
    d->Grid()->cellClicked(1, CdsScrTModel::kPor);
    d->Finish();
  });
  window->Param();
  EXPECT_TRUE(driver.StepsDone());
  EXPECT_EQ(model->Order().count, 2);
  EXPECT_EQ(model->Order().rows[0], 3);
  EXPECT_EQ(model->Order().rows[1], 1);
}

}  // namespace
}  // namespace orvo::test
