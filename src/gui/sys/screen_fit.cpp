#include "gui/sys/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace orvo::gui {

namespace {

// The icon and the three buttons of a title bar, and its side margins.
constexpr int kTitleBarExtra = 150;

bool Watched(const QWidget* w) {
  if (w == nullptr || !w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) return false;
  // The caption-only windows (progress, notice) place themselves.
  return !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

class ScreenWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    if (!Watched(w)) return false;
    FitOnScreen(w);
    // Once more after the window's own show handling and the frame the
    // window manager gives it.
    QPointer<QWidget> later(w);
    QTimer::singleShot(0, w, [later] {
      if (later && later->isVisible()) FitOnScreen(later);
    });
    return false;
  }
};

}  // namespace

void KeepWindowsOnScreen() {
  static bool installed = false;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = true;
  QCoreApplication::instance()->installEventFilter(new ScreenWatch(QCoreApplication::instance()));
}

int CaptionWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarExtra;
}

QRect WindowArea(const QWidget* window) {
  QScreen* screen = window != nullptr && window->screen() != nullptr ? window->screen()
                                                                      : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

constexpr char kOwnWidth[] = "orvoOwnWidth";

void KeepOwnWidth(QWidget* window) { window->setProperty(kOwnWidth, true); }

void PlaceFromBottomRight(QWidget* window, int right, int bottom) {
  const QRect area = WindowArea(window);
  const QRect frame = window->frameGeometry();
  const int x = std::max(area.left(), area.right() + 1 - right - frame.width());
  const int y = std::max(area.top(), area.bottom() + 1 - bottom - frame.height());
  window->move(x, y);
}

void FitOnScreen(QWidget* window) {
  if (window->isMaximized() || window->isFullScreen()) return;
  const QRect area = WindowArea(window);
  // The frame around the client area, once the window manager has put one.
  const QRect frame = window->frameGeometry();
  const int extraW = std::max(0, frame.width() - window->width());
  const int extraH = std::max(0, frame.height() - window->height());
  int width = window->width();
  int height = window->height();
  // A message box sizes itself when shown; it is given room for its caption
  // by the code that makes it.
  if (qobject_cast<QMessageBox*>(window) == nullptr && !window->property(kOwnWidth).toBool()) {
    const int caption = std::min(CaptionWidth(window->windowTitle()), area.width()) - extraW;
    if (width < caption) {
      // A window of a fixed width keeps it fixed, at the caption's width.
      if (window->minimumWidth() == window->maximumWidth()) window->setFixedWidth(caption);
      if (window->maximumWidth() >= caption) width = caption;
    }
  }
  width = std::max(window->minimumWidth(), std::min(width, area.width() - extraW));
  height = std::max(window->minimumHeight(), std::min(height, area.height() - extraH));
  if (width != window->width() || height != window->height()) window->resize(width, height);
  const QRect now = window->frameGeometry();
  const int x = std::max(area.left(), std::min(now.left(), area.right() + 1 - now.width()));
  const int y = std::max(area.top(), std::min(now.top(), area.bottom() + 1 - now.height()));
  if (x != now.left() || y != now.top()) window->move(x, y);
}

}  // namespace orvo::gui
