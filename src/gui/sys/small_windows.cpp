/*
 * Three small hand-painted windows. CaptionWindow keeps a background colour and a caption and
 * paints the caption as bold white text on that colour. ProgressWindow and NoticeWindow build on
 * it and set their own fixed size and their place near the bottom left of the primary screen.
 * InformationWindow is a separate dialog that is sized by its one or two lines and centred on the
 * screen.
 */
#include "gui/sys/small_windows.h"

#include "gui/sys/screen_fit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace orvo::gui {

namespace {

// Uses the whole geometry of the primary screen, not its available area. When there is no screen,
// it falls back to a fixed 1024 x 768 rectangle at the origin.
QRect ScreenArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The fixed height shared by the progress window and the notice window.
constexpr int kCaptionHeight = 34;

}  // namespace

CaptionWindow::CaptionWindow(QColor background, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      background_(background) {
  // Together with the tool, frameless and on-top flags, this lets the strip appear without taking
  // the focus from the active window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void CaptionWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  // The caption is kept as the window title as well as painted; update() schedules the repaint
  // with the new text.
  setWindowTitle(caption);
  update();
}

void CaptionWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  p.setPen(QColor(Qt::white));
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  // The text is inset 2 pixels on each side and vertically centred in the strip.
  p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

ProgressWindow::ProgressWindow(QWidget* parent) : CaptionWindow(QColor(200, 0, 0), parent) {
  SetCaption(QString::fromLatin1(kCaption));
  setFixedSize(153, kCaptionHeight);
}

void ProgressWindow::SetPercent(int percent) {
  QString caption = QString::fromLatin1(kCaption);
  // Cuts the caption at its first dot, so the run of dots is replaced while the leading text and
  // the blanks before it stay.
  caption.truncate(caption.indexOf(QLatin1Char('.')));
  SetCaption(caption + QString::number(percent) + QStringLiteral(" %"));
  QFont f = font();
  f.setBold(true);
  // The width is never below 153 and grows to the bold caption's width plus 8. For example, text
  // 170 pixels wide gives a width of 178.
  setFixedWidth(std::max(153, QFontMetrics(f).horizontalAdvance(Caption()) + 8));
}

void ProgressWindow::Place() {
  QRect s = ScreenArea();
  // bottom() + 1 is the screen's lower edge. On a 1024 x 768 screen at the origin, the window goes
  // to (11, 688).
  move(s.left() + 11, s.bottom() + 1 - 80);
}

NoticeWindow::NoticeWindow(QWidget* parent) : CaptionWindow(QColor(0, 0, 128), parent) {}

void NoticeWindow::ShowNotice(const QString& text) {
  SetCaption(QStringLiteral("  ") + text);
  QFont f = font();
  f.setBold(true);
  // Measured in the bold font that paintEvent draws with, so the 120 extra pixels are all margin
  // beyond the text.
  setFixedSize(QFontMetrics(f).horizontalAdvance(Caption()) + 120, kCaptionHeight);
  QRect s = ScreenArea();
  // The same spot as ProgressWindow::Place, so the notice shows where the progress window stands.
  move(s.left() + 11, s.bottom() + 1 - 80);
  show();
  raise();
}

InformationWindow::InformationWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // As wide as its lines, whatever its caption.
  KeepOwnWidth(this);
}

void InformationWindow::SetContent(const QString& title, const QString& line1,
                                   const QString& line2) {
  setWindowTitle(QStringLiteral("  ") + (title.isEmpty() ? QStringLiteral("Informace:") : title));
  line1_ = line1;
  line2_ = line2;
  QFontMetrics fm(font());
  int wider = std::max(fm.horizontalAdvance(line1_), fm.horizontalAdvance(line2_));
  setFixedSize(wider + 50, line2_.isEmpty() ? 62 : 108);
  QRect s = ScreenArea();
  // Runs after setFixedSize, so rect() already has the new size and the window's centre lands on
  // the screen's centre.
  move(s.center() - rect().center());
  update();
}

void InformationWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().windowText().color());
  if (line2_.isEmpty()) {
    p.drawText(rect(), Qt::AlignCenter, line1_);
  } else {
    QRect top = rect();
    top.setHeight(rect().height() / 2);
    QRect bottom = rect();
    bottom.setTop(top.bottom());
    p.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, line1_);
    p.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, line2_);
  }
}

}  // namespace orvo::gui
