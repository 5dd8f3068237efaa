// Every window on a 1366 x 768 screen in a real X server: each window the
// main menu opens, and each the document window's buttons open, lies with
// its frame inside the screen's available area and is wide enough for its
// caption; a picture of each goes to screenshots/real. The document window
// is 808 pixels wide with its frame (the client 8 less) and keeps 30 pixels
// to the right and bottom edges; the calendar speaks Czech; an accumulation
// and a month-end close end with what they did, and the month-end window
// goes after its close.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/app/main_menu.h"
#include "gui/accounting/month_close_window.h"
#include "gui/accounting/uct_dokl_window.h"
#include "gui/app/main_window.h"
#include "gui/desk/text_editor_window.h"
#include "gui/gui_support.h"
#include "gui/sys/screen_fit.h"

namespace orvo::test {
namespace {

constexpr char kPassword[] = "Demo2016";

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool Framed(const QWidget* w) {
  if (w == nullptr || !w->isWindow() || !w->isVisible()) return false;
  const Qt::WindowType type = w->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip) return false;
  return !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

std::string Slug(const QWidget* w) {
  std::string name = (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName())
                         .toStdString();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// The whole X screen, to see a window where it stands.
void ScreenPicture(const std::string& name) {
  QDir().mkpath(QStringLiteral(ORVO_SCREENSHOT_DIR));
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString(std::string(ORVO_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// Looks at every framed window when it shows: on the screen, wide enough
// for its caption, pictured. Closes the modal windows other than message
// boxes (which the driver answers) once they were looked at.
class WindowWatch : public QObject {
 public:
  WindowWatch() {
    QCoreApplication::instance()->installEventFilter(this);
    connect(&closer_, &QTimer::timeout, this, [this] { CloseModal(); });
    closer_.start(100);
  }
  ~WindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

  std::string prefix = "window";
  std::set<const QWidget*> keepOpen;
  // A name of its own for the picture of this window.
  std::function<std::string(QWidget*)> screenPicture;
  std::vector<std::string> seen;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    if (!w->isWindow()) return false;
    QPointer<QWidget> later(w);
    // A message box is answered at once; the others settle first.
    QTimer::singleShot(qobject_cast<QMessageBox*>(w) != nullptr ? 0 : 80, this, [this, later] {
      if (later && Framed(later)) Check(later);
    });
    return false;
  }

 private:
  void Check(QWidget* w) {
    const std::string title = w->windowTitle().toStdString();
    const std::string name = prefix + "_" + std::to_string(seen.size() + 1) + "_" + Slug(w);
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(Area().contains(frame)) << name << " [" << title << "] at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height();
    EXPECT_GE(frame.width(), std::min(gui::CaptionWidth(w->windowTitle()), Area().width()))
        << name << " cuts its caption [" << title << "]";
    Screenshot(w, name);
    seen.push_back(name + " [" + title + "]");
    looked_.insert(w);
    if (screenPicture) {
      const std::string picture = screenPicture(w);
      if (!picture.empty()) Screenshot(w, picture);
    }
  }

  void CloseModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || qobject_cast<QMessageBox*>(modal) != nullptr || keepOpen.count(modal)) return;
    if (!looked_.count(modal)) return;
    looked_.erase(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->done(QDialog::Rejected);
    } else {
      modal->close();
    }
  }

  QTimer closer_;
  std::set<const QWidget*> looked_;
};

class EveryWindow : public GuiScratch {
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
  // Closes the windows an action left open beside the main window.
  void CloseOthers(const std::set<const QWidget*>& keep = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!Framed(w) || w == app->mainWindow() || keep.count(w)) continue;
      w->close();
    }
    QTest::qWait(50);
  }
  // The box whose caption is `caption`, or nullptr.
  const SeenBox* BoxCaptioned(const QString& caption) const {
    for (const SeenBox& b : driver.boxes) {
      if (b.title == caption) return &b;
    }
    return nullptr;
  }
};

// The windows that run programs of their own (the table viewer, the
// editors and viewers of other makers) are not this process's windows.
bool OwnWindows(MenuAction action) {
  switch (action) {
    case MenuAction::None:
    case MenuAction::ProgClose:
    case MenuAction::DataObraty:  // its own case below
    case MenuAction::TabStavy:
    case MenuAction::TabObraty:
    case MenuAction::TabObratyOdDo:
    case MenuAction::TabStavyObraty:
    case MenuAction::TabAktStavy:
    case MenuAction::EditAt:
    case MenuAction::EditRt:
    case MenuAction::EditRv:
    case MenuAction::EditIm:
    case MenuAction::ProhlObr:
    case MenuAction::PrehrMedii:
      return false;
    default:
      return true;
  }
}

TEST_F(EveryWindow, EveryMenuWindowLiesOnTheScreenWithItsWholeCaption) {
  StartOnDemo();
  WindowWatch watch;
  EXPECT_TRUE(Area().contains(app->mainWindow()->frameGeometry()));
  std::vector<MenuAction> actions;
  for (const MenuEntry& e : MainMenu()) {
    if (OwnWindows(e.action)) actions.push_back(e.action);
  }
  // The tool bar's own: calendar and clock ("Napoveda" hands the guide to
  // the desktop's browser).
  for (MenuAction action : {MenuAction::Datum, MenuAction::Cas}) actions.push_back(action);
  for (MenuAction action : actions) {
    const MenuEntry* entry = MenuEntryOf(action);
    watch.prefix = "menu_" + std::string(entry != nullptr ? entry->handler : "tool");
    if (action == MenuAction::Datum) watch.prefix = "menu_Datum";
    if (action == MenuAction::Cas) watch.prefix = "menu_Cas";
    // The month-end window opens only after Yes.
    if (action == MenuAction::UzavMes) driver.Answer(QMessageBox::Yes);
    QAction* item = app->mainWindow()->ActionOf(action);
    if (item == nullptr) {
      // The tool bar's own, by their hints.
      const QString hint = action == MenuAction::Datum ? QStringLiteral("Kalendar") : QStringLiteral("Hodiny");
      for (QAction* a : app->mainWindow()->findChild<QToolBar*>(QStringLiteral("ToolBar"))->actions()) {
        if (a->toolTip() == hint) item = a;
      }
    }
    ASSERT_NE(item, nullptr) << watch.prefix;
    item->trigger();
    QTest::qWait(200);
    if (action == MenuAction::Datum) {
      // The calendar in Czech: the month's name and the day names.
      QCalendarWidget* calendar = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && calendar == nullptr) calendar = w->findChild<QCalendarWidget*>();
      }
      ASSERT_NE(calendar, nullptr);
      const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
      auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
      ASSERT_NE(month, nullptr);
      EXPECT_EQ(month->text(), czech.standaloneMonthName(calendar->monthShown()));
      EXPECT_NE(month->text(), QLocale(QLocale::English).standaloneMonthName(calendar->monthShown()));
      EXPECT_EQ(calendar->locale().language(), QLocale::Czech);
    }
    CloseOthers();
    ASSERT_FALSE(app->Ended()) << watch.prefix << ": " << app->EndReason();
  }
  EXPECT_GT(watch.seen.size(), 30u) << ::testing::PrintToString(watch.seen);
  std::cout << "Windows looked at:\n";
  for (const std::string& s : watch.seen) std::cout << "  " << s << "\n";
}

TEST_F(EveryWindow, TheDocumentWindowAndItsButtonsWindows) {
  StartOnDemo();
  WindowWatch watch;
  watch.prefix = "document";
  driver.Step([&](QWidget* w) {
    auto* window = qobject_cast<gui::UctDoklWindow*>(w);
    ASSERT_NE(window, nullptr);
    watch.keepOpen.insert(window);
    QTest::qWait(200);
    // 808 with the frame, the client 8 less (without a window manager the
    // frame is the client), 30 pixels from the right and bottom edges.
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(window->width(), gui::UctDoklWindow::kWidth - 8);
    EXPECT_LE(frame.width(), gui::UctDoklWindow::kWidth);
    EXPECT_EQ(Area().right() - frame.right(), 30);
    EXPECT_EQ(Area().bottom() - frame.bottom(), 30);
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
      if (!b->isVisible()) continue;
      EXPECT_TRUE(window->rect().contains(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
          << b->objectName().toStdString() << " is cut";
    }
    ScreenPicture("document_window_on_1366");
    // The proposed free number is no "not found".
    EXPECT_EQ(driver.boxes.size(), 0u) << ::testing::PrintToString(driver.boxes);
    for (const char* name : {"Help", "Tisk", "LikvDokl", "Zobraz", "ZobrazCelSoub", "OpenDokl", "AritVyraz",
                             "Kalkulacka", "Cas", "Datum"}) {
      watch.prefix = std::string("document_") + name;
      QPushButton* button = window->Button(name);
      ASSERT_NE(button, nullptr) << name;
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::qWait(200);
      if (std::string(name) == "Help") {
        // The help from its beginning, word-wrapped.
        QTextEdit* text = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (qobject_cast<gui::TextEditorWindow*>(top) != nullptr && top->isVisible()) {
            text = top->findChild<QTextEdit*>();
          }
        }
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->toPlainText().isEmpty());
        EXPECT_EQ(text->lineWrapMode(), QTextEdit::WidgetWidth);
        EXPECT_EQ(text->textCursor().position(), 0);
        EXPECT_EQ(text->verticalScrollBar()->value(), 0);
        EXPECT_EQ(text->horizontalScrollBar()->value(), 0);
      }
      CloseOthers({window});
    }
    QTest::mouseClick(window->Button("CloseData"), Qt::LeftButton);
  });
  app->mainWindow()->ActionOf(MenuAction::DataObraty)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }, 60000)) << ::testing::PrintToString(driver.boxes);
  for (const SeenBox& b : driver.boxes) {
    EXPECT_NE(b.text.toStdString(), "Doklad s touto identifikaci nebyl nalezen !");
  }
  EXPECT_GT(watch.seen.size(), 8u) << ::testing::PrintToString(watch.seen);
}

TEST_F(EveryWindow, AccumulationAndMonthCloseSayWhatTheyDid) {
  StartOnDemo();
  WindowWatch watch;
  watch.screenPicture = [](QWidget* w) -> std::string {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box == nullptr) return {};
    if (box->windowTitle() == "Kumulace" && box->text().startsWith("Kumulace ")) return "accumulation_summary";
    if (box->windowTitle() == "Mesicni uzaverka" && box->text().startsWith("Uzavreno ")) return "month_close_summary";
    return {};
  };
  // Finance: the demo's documents entered by hand go only after a Yes.
  watch.prefix = "accumulation";
  driver.Answer(QMessageBox::Yes);
  app->mainWindow()->ActionOf(MenuAction::KumPexo)->trigger();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
  const SeenBox* summary = BoxCaptioned("Kumulace");
  for (const SeenBox& b : driver.boxes) {
    if (b.title == "Kumulace" && b.text.startsWith("Kumulace ")) summary = &b;
  }
  ASSERT_NE(summary, nullptr) << ::testing::PrintToString(driver.boxes);
  EXPECT_TRUE(summary->text.contains("pridano")) << summary->text.toStdString();

  // The month-end close: the box says the period closed, the window goes.
  watch.prefix = "month_close";
  driver.boxes.clear();
  driver.Answer(QMessageBox::Yes);
  QPointer<gui::MonthCloseWindow> closeWindow;
  driver.Step([&](QWidget* w) {
    closeWindow = qobject_cast<gui::MonthCloseWindow*>(w);
    ASSERT_NE(closeWindow, nullptr);
    watch.keepOpen.insert(closeWindow);
    QTest::qWait(100);
    QTest::mouseClick(closeWindow->ProceedButton(), Qt::LeftButton);
  });
  app->mainWindow()->ActionOf(MenuAction::UzavMes)->trigger();
  ASSERT_TRUE(WaitFor([&] { return driver.StepsDone(); }, 60000)) << ::testing::PrintToString(driver.boxes);
  const SeenBox* closed = BoxCaptioned("Mesicni uzaverka");
  ASSERT_NE(closed, nullptr) << ::testing::PrintToString(driver.boxes);
  EXPECT_TRUE(closed->text.startsWith("Uzavreno ")) << closed->text.toStdString();
  EXPECT_TRUE(closed->text.contains("Soubor stavu:")) << closed->text.toStdString();
  EXPECT_TRUE(closeWindow.isNull() || !closeWindow->isVisible());
}

}  // namespace
}  // namespace orvo::test
