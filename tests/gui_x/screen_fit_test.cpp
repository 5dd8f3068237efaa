// The widest windows in a real X server on a 1366 x 768 screen: the graphic
// report window of "  Sestava III" and the grid data entry of "Kalkulace" >
// "Vkladani dat" stay within the screen, at most its width - 40 wide; in the
// grid data entry a unit of measure "m3" is taken as the list stores it and
// saved, and its row detail opens beside it on the screen and stays there
// through F6.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>


#include "core/app/main_menu.h"
#include "core/app/session.h"
#include "core/data/dataset.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"
#include "gui/app/main_window.h"
#include "gui/app/orvo_app.h"
#include "gui/gui_support.h"
#include "gui/output/graphic_window.h"
#include "gui/screens/browser_window.h"
#include "gui/screens/cds_dokl_window.h"
#include "gui/screens/row_detail_window.h"

namespace orvo::test {
namespace {

constexpr char kPassword[] = "Demo2016";

void TypeText(const QString& text) {
  for (QChar ch : text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

class ScreenFit : public GuiScratch {
 protected:
  void StartOnDemo() {
    InstallDemoCompany(kPassword);
    app = MakeApp();
    driver.Login("Admin", kPassword);
    ASSERT_TRUE(app->Start({"D:"}));
    ASSERT_TRUE(WaitFor([&] { return app->mainWindow()->FirstActivationDone() || app->Ended(); }));
    ASSERT_FALSE(app->Ended()) << app->EndReason();
    driver.boxes.clear();
  }
  // The window's frame lies on the screen and leaves 40 pixels of it.
  static void ExpectFits(QWidget* window) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(screen.width(), 1366);
    EXPECT_LE(frame.width(), screen.width() - 40) << window->windowTitle().toStdString();
    EXPECT_GE(frame.left(), screen.left());
    EXPECT_LE(frame.right(), screen.right());
  }
};

TEST_F(ScreenFit, SestavaIIIFitsTheScreen) {
  StartOnDemo();
  driver.Step([&](QWidget* w) {
    auto* browser = qobject_cast<gui::BrowserWindow*>(w);
    ASSERT_NE(browser, nullptr);
    browser->SestIII();
    browser->close();
  });
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::GraphicWindow*>(w);
    ASSERT_NE(window, nullptr);
    window->Build();
    QTest::qWait(100);
    ExpectFits(window);
    // Every button of the bar is there to be clicked.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      if (!button->isVisible()) continue;
      EXPECT_GT(button->width(), 0);
    }
    Screenshot(window, "sestava_iii_on_1366");
    window->close();
  });
  app->mainWindow()->ActionOf(MenuAction::DataStavy)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }, 60000)) << ::testing::PrintToString(driver.boxes);
}

TEST_F(ScreenFit, VkladaniDatFitsTheScreenAndTakesTheUnitAsListed) {
  StartOnDemo();
  int firstFree = -1;
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::CdsDoklWindow*>(w);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ExpectFits(window);
    // The unit's document: Enter on the last cell of the header.
    gui::GridView* header = window->HeaderGrid();
    header->setFocus();
    header->setCurrentIndex(header->model()->index(0, 2));
    QTest::keyClick(header, Qt::Key_Return);
    gui::GridView* items = window->ItemGrid();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == items; }, 3000));
    QAbstractItemModel* m = items->model();
    for (int r = 0; r < m->rowCount() && firstFree < 0; ++r) {
      if (m->index(r, 1).data().toString().trimmed().isEmpty()) firstFree = r;
    }
    ASSERT_GT(firstFree, 0);
    for (const auto& [col, text] : {std::pair{1, "10100"}, {2, "m3"}, {3, "5"}}) {
      items->setFocus();
      items->setCurrentIndex(m->index(firstFree, col));
      TypeText(QString::fromLatin1(text));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      WaitFor([&] { return QApplication::focusWidget() == items; }, 2000);
    }
    EXPECT_EQ(m->index(firstFree, 2).data().toString().trimmed(), QStringLiteral("m3"));
    Screenshot(window, "vkladani_dat_on_1366");

    QTest::mouseClick(window->Button("Detail"), Qt::LeftButton);
    gui::RowDetailWindow* detail = window->Detail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail));
    QTest::keyClick(items, Qt::Key_F6);
    QTest::qWait(200);
    EXPECT_TRUE(detail->isVisible());
    // Enter in the last column went on to the next row; the detail is there.
    EXPECT_EQ(detail->RowLabel()->text(),
              QStringLiteral("Radek: ") + QString::number(items->currentIndex().row() + 1).rightJustified(4, '0'));
    ExpectFits(detail);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(detail->frameGeometry().top(), screen.top());
    EXPECT_LE(detail->frameGeometry().bottom(), screen.bottom());
    QDir().mkpath(QStringLiteral(ORVO_SCREENSHOT_DIR));
    // The whole screen: the window and its companion beside it.
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral(ORVO_SCREENSHOT_DIR "/vkladani_dat_row_detail_on_1366.png"));
    QTest::mouseClick(window->Button("Uloz"), Qt::LeftButton);
    QTest::mouseClick(window->Button("Konec"), Qt::LeftButton);
  });
  app->mainWindow()->ActionOf(MenuAction::DataKalk)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }, 60000)) << ::testing::PrintToString(driver.boxes);
  EXPECT_TRUE(driver.boxes.empty()) << ::testing::PrintToString(driver.boxes);

  Dataset quantities(app->env());
  ASSERT_TRUE(quantities.LoadFromFile("D:\\LOrvo\\Data\\KalkMn.Cds"));
  bool saved = false;
  for (int r = 0; r < quantities.RecordCount(); ++r) {
    if (Trim(quantities.StringAt(r, 0)) != "01" || TextToInt(quantities.StringAt(r, 3)) != firstFree + 1) continue;
    saved = true;
    EXPECT_EQ(Trim(quantities.StringAt(r, 4)), "10100");
    EXPECT_EQ(Trim(quantities.StringAt(r, 5)), "m3");
    EXPECT_EQ(Trim(quantities.StringAt(r, 6)), "5,000");
  }
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace orvo::test
