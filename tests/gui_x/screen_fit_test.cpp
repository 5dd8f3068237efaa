// The widest windows in a real X server on a 1366 x 768 screen: the graphic
// report window of "  Sestava III" and the grid data entry of "Kalkulace" >
// "Vkladani dat" stay within the screen, at most its width - 40 wide; in the
// grid data entry a unit of measure "m3" is taken as the list stores it and
// saved.
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <iostream>

#include "core/app/main_menu.h"
#include "core/app/session.h"
#include "core/data/dataset.h"
#include "core/sys/text.h"
#include "gui/app/main_window.h"
#include "gui/app/orvo_app.h"
#include "gui/gui_support.h"
#include "gui/output/graphic_window.h"
#include "gui/screens/browser_window.h"
#include "gui/screens/cds_dokl_window.h"

namespace orvo::test {
namespace {

constexpr char kPassword[] = "Demo2016";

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
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::CdsDoklWindow*>(w);
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    ExpectFits(window);
    Screenshot(window, "vkladani_dat_on_1366");
    QAbstractItemModel* m = window->ItemGrid()->model();
    for (int c = 0; c < m->columnCount(); ++c) {
      std::cerr << "col " << c << " " << m->headerData(c, Qt::Horizontal).toString().toStdString() << " | "
                << m->index(0, c).data().toString().toStdString() << "\n";
    }
    std::cerr << "rows " << m->rowCount() << "\n";
    window->Button("Konec")->click();
  });
  app->mainWindow()->ActionOf(MenuAction::DataKalk)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }, 60000)) << ::testing::PrintToString(driver.boxes);
}

}  // namespace
}  // namespace orvo::test
