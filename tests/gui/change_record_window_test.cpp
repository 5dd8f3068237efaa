// "Servis" > "Protokol zmen" on the demo installation: the filters, then
// the demo's changes in the browser, newest first, with "Vratit zmenu".
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/app/main_menu.h"
#include "gui/app/main_window.h"
#include "gui/gui_support.h"
#include "gui/reports/change_record_window.h"
#include "gui/screens/browser_window.h"

namespace orvo::test {
namespace {

class ChangeRecordWindowTest : public GuiScratch {};

TEST_F(ChangeRecordWindowTest, ShowsTheDemosChangesInTheBrowser) {
  InstallDemoCompany("Demo2016");
  app = MakeApp();
  driver.Login("Admin", "Demo2016");
  ASSERT_TRUE(app->Start({"D:"}));
  ASSERT_TRUE(WaitFor([&] { return app->mainWindow()->FirstActivationDone() || app->Ended(); }));
  ASSERT_FALSE(app->Ended()) << app->EndReason();
  driver.boxes.clear();
  int rows = 0;
  QString firstFile, title;
  bool undoButton = false;
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::ChangeRecordWindow*>(w);
    ASSERT_NE(window, nullptr);
    title = window->windowTitle();
    window->findChild<QLineEdit*>(QStringLiteral("file"))->setText(QStringLiteral("UctO"));
    Screenshot(window, "change_record_filters");
    window->findChild<QPushButton*>(QStringLiteral("proved"))->click();
    window->close();
  });
  driver.Step([&](QWidget* w) {
    auto* browser = qobject_cast<gui::BrowserWindow*>(w);
    ASSERT_NE(browser, nullptr);
    rows = browser->Model().RecordCount();
    firstFile = QString::fromLatin1(browser->Model().Table().StringAt(0, 8).c_str()).trimmed();
    undoButton = browser->findChild<QPushButton*>(QStringLiteral("extraAction")) != nullptr;
    browser->resize(1300, 600);
    Screenshot(browser, "change_record_browser");
    browser->close();
  });
  app->mainWindow()->ActionOf(MenuAction::ProtZmen)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }));
  EXPECT_EQ(title, QStringLiteral("  Protokol zmen"));
  // The demo books the months of its year up to the working one: each
  // month's posting file was written.
  EXPECT_GE(rows, 3);
  EXPECT_TRUE(firstFile.endsWith(QStringLiteral("UctO.Cds"))) << firstFile.toStdString();
  EXPECT_TRUE(undoButton);
  EXPECT_TRUE(driver.boxes.empty()) << ::testing::PrintToString(driver.boxes);
}

}  // namespace
}  // namespace orvo::test
