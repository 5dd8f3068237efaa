// The grid data entry window as the calculation opens it: hand-over values
// set, two rows typed and checked, "  Konec" saving the document; then the
// document opened again by its identification. The row-detail companion
// following the cursor, and F6 taking a changed definition in place.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/app/session.h"
#include "core/data/dataset.h"
#include "core/sys/text.h"
#include "gui/app/main_window.h"
#include "gui/gui_support.h"
#include "gui/screens/cds_dokl_window.h"
#include "gui/screens/row_detail_window.h"

namespace orvo::test {
namespace {

// Builds one definition line. The width is right-aligned in three characters, then a space, the
// name padded to 36, the heading padded to 30, the rest, and CR LF. For width 5 the line starts
// with "  5 ".
std::string DefLine(int width, const std::string& name, const std::string& heading, const std::string& rest) {
  std::string w = std::to_string(width);
  return std::string(3 - w.size(), ' ') + w + " " + PadRight(name, 36) + PadRight(heading, 30) + rest + "\r\n";
}

// Each character is sent as text with Qt::Key_unknown to whichever widget has focus at that
// moment. An editor that opens on the first key therefore gets the rest.
void TypeText(const QString& text) {
  for (QChar ch : text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

class GridEntryWindowFlow : public GuiScratch {
 protected:
  void HandOver(gui::OrvoApp& a) {
    DoklHandOver& h = a.session().doklHandOver;
    h.DoklFile = "D:\\LOrvo\\Data\\KalkMn.Cds";
    h.DoklDef = "D:\\LOrvo\\DefSoub\\KalkMn.Def";
    h.DoklRows = 200;
    h.DoklPreset[0] = "16";
    h.DoklHeading1 = "Orvo";
    h.DoklHeading2 = "Mnozstvi MJ pro kalkulace";
  }
  // Only the fifth column's name varies between calls. This lets the second test change that
  // item's title and reload it with F6.
  void PutDef(const std::string& quantityName) {
    Put("D:\\LOrvo\\DefSoub\\KalkMn.Def",
        "Quantities\r\n" + DefLine(2, "1. Rok", "Rok", "LNC") + DefLine(5, "2. Kalkulace", "K", "LNC KH") +
            DefLine(4, "3. Radek", "Radek", "LNC") + DefLine(5, "4. Cinnost", "Cinnost", "PM") +
            DefLine(12, quantityName, "Mnozstvi", "N2"));
  }
  static QStringList Shown(gui::RowDetailWindow* detail) {
    QStringList lines;
    for (int i = 0; i < detail->List()->count(); ++i) lines << detail->List()->item(i)->text();
    return lines;
  }
  // The window is activated first, because a window opened by the previous cell may have taken
  // activation. The final wait gives up after 2000 ms without failing the test.
  static void TypeCell(gui::CdsDoklWindow* w, gui::GridView* grid, int row, int col, const QString& text) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, col));
    TypeText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WaitFor([&] { return QApplication::focusWidget() == grid; }, 2000);
  }
};

TEST_F(GridEntryWindowFlow, RowsTypedAndSavedByKonec) {
  gui::OrvoApp& a = StartLoggedIn();
  ASSERT_FALSE(a.Ended());
  // Unlike PutDef, this definition names the second column "2. Kalk", with the heading
  // "Kalkulace".
  Put("D:\\LOrvo\\DefSoub\\KalkMn.Def",
      "Quantities\r\n" + DefLine(2, "1. Rok", "Rok", "LNC") + DefLine(5, "2. Kalk", "Kalkulace", "LNC KH") +
          DefLine(4, "3. Radek", "Radek", "LNC") + DefLine(5, "4. Cinnost", "Cinnost", "PM") +
          DefLine(12, "5. Mnozstvi", "Mnozstvi", "N2"));
  HandOver(a);
  driver.boxes.clear();
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::CdsDoklWindow*>(w);
    ASSERT_NE(window, nullptr) << w->metaObject()->className();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Nahravani dat  ")));
    // The identification through the header's model (a new one: not found).
    window->model().Type(-1, 1, "7");
    EXPECT_TRUE(window->model().LeaveHeaderCell(1, false));
    EXPECT_TRUE(window->model().EnterItems());
    TypeCell(window, window->ItemGrid(), 0, 1, QStringLiteral("10100"));
    TypeCell(window, window->ItemGrid(), 0, 2, QStringLiteral("12,5"));
    // Row 1 is skipped. The saved records carry row numbers 0001 and 0003 and there are only two
    // of them, so the row number follows the grid row and the empty row is not stored.
    TypeCell(window, window->ItemGrid(), 2, 1, QStringLiteral("20100"));
    TypeCell(window, window->ItemGrid(), 2, 2, QStringLiteral("3"));
    Screenshot(window, "grid_entry_window");
    QTest::mouseClick(window->Button("Konec"), Qt::LeftButton);
  });
  gui::CdsDoklWindow window(a, a.mainWindow());
  window.Run();
  ASSERT_TRUE(driver.StepsDone());
  // Exactly one box means the Konec click saved without asking anything.
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].text, QStringLiteral("Doklad s touto identifikaci nebyl nalezen !"));
  // Closing reset the hand-over values.
  EXPECT_TRUE(a.session().doklHandOver.DoklFile.empty());

  Dataset ds(a.env());
  ASSERT_TRUE(ds.LoadFromFile("D:\\LOrvo\\Data\\KalkMn.Cds"));
  ASSERT_EQ(ds.RecordCount(), 2);
  std::vector<std::string> got;
  for (int r = 0; r < 2; ++r) {
    std::string line;
    // Each record is joined into trimmed fields separated by "|". The first one reads
    // 16|00007|0001|10100|12,50|: the 7 is padded to the column width 5, the row to width 4, and
    // 12,5 is shown with the two decimals of N2.
    for (int f = 0; f < ds.FieldCount(); ++f) line += Trim(ds.StringAt(r, f)) + "|";
    got.push_back(line);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"16|00007|0001|10100|12,50|", "16|00007|0003|20100|3,00|"}));

  // Opened again: the identification reads the document.
  HandOver(a);
  driver.Step([&](QWidget* w) {
    auto* again = qobject_cast<gui::CdsDoklWindow*>(w);
    ASSERT_NE(again, nullptr);
    again->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(again));
    again->model().Type(-1, 1, "7");
    bool loaded = false;
    // The third argument reports whether leaving the header read an existing document.
    EXPECT_TRUE(again->model().LeaveHeaderCell(1, false, &loaded));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(again->model().Loaded());
    // Grid row 2 holds 20100, so the reopened rows return to their stored row numbers rather than
    // being packed together.
    EXPECT_EQ(Trim(again->model().Grid().Cell(2, 1)), "20100");
    Screenshot(again, "grid_entry_window_read");
    QTest::keyClick(again, Qt::Key_Escape);
  });
  // Escape asks for confirmation before leaving. Yes is queued before Run so the driver answers
  // it.
  driver.Answer(QMessageBox::Yes);
  gui::CdsDoklWindow second(a, a.mainWindow());
  second.Run();
  ASSERT_TRUE(driver.StepsDone());
}

TEST_F(GridEntryWindowFlow, RowDetailFollowsTheCursorAndF6ReloadsTheDefinition) {
  gui::OrvoApp& a = StartLoggedIn();
  ASSERT_FALSE(a.Ended());
  PutDef("5. Mnozstvi MJ na kalkulaci");
  HandOver(a);
  driver.boxes.clear();
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::CdsDoklWindow*>(w);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The titles are the names' descriptions, not the headings.
    QAbstractItemModel* items = window->ItemGrid()->model();
    EXPECT_EQ(items->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Mnozstvi MJ na kalkulaci"));
    EXPECT_EQ(window->HeaderGrid()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Kalkulace"));
    window->model().Type(-1, 1, "8");
    EXPECT_TRUE(window->model().LeaveHeaderCell(1, false));
    EXPECT_TRUE(window->model().EnterItems());
    TypeCell(window, window->ItemGrid(), 0, 1, QStringLiteral("10100"));
    TypeCell(window, window->ItemGrid(), 0, 2, QStringLiteral("12,5"));
    TypeCell(window, window->ItemGrid(), 1, 1, QStringLiteral("20100"));

    QTest::mouseClick(window->Button("Detail"), Qt::LeftButton);
    gui::RowDetailWindow* detail = window->Detail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("  Zobrazeni detailu"));
    // In the detail, each description is padded to the longest one, "Mnozstvi MJ na kalkulaci" at
    // 24 characters, followed by " : ". Only the item columns are listed.
    window->GoToItem(0, 2);
    EXPECT_EQ(detail->RowLabel()->text(), QStringLiteral("Radek: 0001"));
    EXPECT_EQ(Shown(detail), (QStringList{"Radek                    : 0001", "Cinnost                  : 10100",
                                          "Mnozstvi MJ na kalkulaci : 12,50"}));
    window->GoToItem(1, 1);
    EXPECT_EQ(Shown(detail)[1], QStringLiteral("Cinnost                  : 20100"));
    Screenshot(window, "grid_entry_row_detail_window");
    Screenshot(detail, "grid_entry_row_detail");

    // F6: the changed description is the title at once; the rows and the
    // cursor stay.
    PutDef("5. Mnozstvi");
    QTest::keyClick(window->ItemGrid(), Qt::Key_F6);
    EXPECT_EQ(items->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Mnozstvi"));
    EXPECT_EQ(window->ItemGrid()->currentIndex().row(), 1);
    EXPECT_EQ(Shown(detail), (QStringList{"Radek    : 0002", "Cinnost  : 20100", "Mnozstvi : "}));
    Screenshot(detail, "grid_entry_row_detail_after_f6");

    // Each Detail click toggles the companion: this one hides it and the next shows it again.
    QTest::mouseClick(window->Button("Detail"), Qt::LeftButton);
    EXPECT_FALSE(detail->isVisible());
    QTest::mouseClick(window->Button("Detail"), Qt::LeftButton);
    EXPECT_TRUE(detail->isVisible());
    // Closing the window closes its companion.
    QTest::mouseClick(window->Button("Konec"), Qt::LeftButton);
    EXPECT_FALSE(detail->isVisible());
  });
  gui::CdsDoklWindow window(a, a.mainWindow());
  window.Run();
  ASSERT_TRUE(driver.StepsDone());
  // After Run returns, the model's row detail state also records the companion as not shown.
  EXPECT_FALSE(window.model().RowDetail().Shown());
}

}  // namespace
}  // namespace orvo::test
