// The tool bar's "Napoveda" and F1 in the main window: the user guide goes
// to the desktop's opener (here a script that records what it is given).
#include <QAction>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "gui/app/main_window.h"
#include "gui/gui_support.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

// Sets an environment variable for the lifetime of the object. On destruction it restores the
// earlier state: the old value if there was one, otherwise the variable is removed. The name
// pointer is kept, not copied, so it must outlive the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Points ORVO_OPENER at a shell script under the scratch root. Each run of the script appends its
// arguments, one per line, to the file `recorded`, so a test can read what the application handed
// to the desktop.
class UserGuide : public GuiScratch {
 protected:
  // `recorded` is declared before `opener_`, so it already holds its path when the body writes it
  // into the script.
  UserGuide() : opener_("ORVO_OPENER", root.path() + "/opener") {
    std::ofstream(root.path() + "/opener")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << recorded << "'\n";
    // The script must be executable (0755) for the opener variable to name it directly.
    chmod((root.path() + "/opener").c_str(), 0755);
  }

  // Finds the help action by its tool tip and returns null when no action has it. The tool bar
  // itself is expected to exist.
  QAction* ToolBarHelp(gui::OrvoApp& a) {
    auto* bar = a.mainWindow()->findChild<QToolBar*>("ToolBar");
    for (QAction* action : bar->actions()) {
      if (action->toolTip() == QStringLiteral("Napoveda")) return action;
    }
    return nullptr;
  }

  std::string Opened() const {
    // Empty until the script has run at least once.
    return std::filesystem::exists(recorded) ? ReadHostFile(recorded) : std::string();
  }

  const std::string recorded = root.path() + "/opened";

 private:
  ScopedEnv opener_;
};

TEST_F(UserGuide, NapovedaAndF1HandTheGuideToTheDesktop) {
  std::filesystem::create_directories(root.path() + "/doc/prirucka");
  guidePage = root.path() + "/doc/prirucka/index.html";
  std::ofstream(guidePage) << "<html><body>Prirucka</body></html>\n";
  gui::OrvoApp& a = StartLoggedIn();
  ASSERT_FALSE(a.Ended());
  driver.boxes.clear();

  QAction* help = ToolBarHelp(a);
  ASSERT_NE(help, nullptr);
  help->trigger();
  // One run leaves exactly one line: the guide page's path.
  EXPECT_TRUE(WaitFor([&] { return Opened() == guidePage + "\n"; })) << Opened();

  a.mainWindow()->activateWindow();
  QTest::keyClick(a.mainWindow(), Qt::Key_F1);
  // F1 must hand over the same page again, so the file then holds two identical lines. The window
  // is activated first so the key reaches it.
  EXPECT_TRUE(WaitFor([&] { return Opened() == guidePage + "\n" + guidePage + "\n"; })) << Opened();
  EXPECT_TRUE(driver.boxes.empty()) << ::testing::PrintToString(driver.boxes);
}

TEST_F(UserGuide, AMissingGuideIsNamedAndNothingIsOpened) {
  guidePage = root.path() + "/gone/prirucka/index.html";
  gui::OrvoApp& a = StartLoggedIn();
  driver.boxes.clear();
  ToolBarHelp(a)->trigger();
  ASSERT_EQ(driver.boxes.size(), 1u) << ::testing::PrintToString(driver.boxes);
  EXPECT_EQ(driver.boxes[0].title, QStringLiteral("Napoveda"));
  EXPECT_TRUE(driver.boxes[0].text.contains(QStringLiteral("Prirucka programu nebyla nalezena")));
  EXPECT_TRUE(driver.boxes[0].text.contains(QString::fromStdString(guidePage)));
  // The short wait gives a late opener run time to show up in the file before the check that
  // nothing was opened.
  QTest::qWait(200);
  EXPECT_EQ(Opened(), "");
}

}  // namespace
}  // namespace orvo::test
