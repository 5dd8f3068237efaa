/*
 * Builds the non-modal detail window for an item row, refills it from the DoklRowDetail it
 * references, and sizes and places it beside the entry window. The constructor makes a heading
 * label over a fixed-pitch list, and neither takes the focus. Fill copies the detail's heading and
 * lines into them. PlaceBeside derives the size from the same lines and clamps the position to the
 * screen. The detail is held by reference, so the DoklRowDetail must outlive this window.
 */
#include "gui/screens/row_detail_window.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/sys/qt_text.h"

namespace orvo::gui {

RowDetailWindow::RowDetailWindow(const DoklRowDetail& detail, QWidget* owner)
    : QDialog(owner, Qt::Tool), detail_(detail) {
  setObjectName(QStringLiteral("RowDetail"));
  setModal(false);
  setWindowTitle(FromCp(kRowDetailCaption));
  setFocusPolicy(Qt::NoFocus);
  // A tool window with no focus, shown without activating, leaves the keyboard with the window
  // that was active, so typing in the grid goes on while the detail follows.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  row_ = new QLabel(this);
  layout->addWidget(row_);
  list_ = new QListWidget(this);
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  layout->addWidget(list_, 1);
}

void RowDetailWindow::Fill() {
  row_->setText(FromCp(detail_.Heading()));
  const std::vector<std::string> lines = detail_.Lines();
  // Items are rebuilt only when the line count changes; a refill with the same count keeps the
  // items and replaces only their texts.
  if (list_->count() != static_cast<int>(lines.size())) {
    list_->clear();
    for (size_t i = 0; i < lines.size(); ++i) list_->addItem(QString());
  }
  for (size_t i = 0; i < lines.size(); ++i) list_->item(static_cast<int>(i))->setText(FromCp(lines[i]));
}

void RowDetailWindow::PlaceBeside(const QWidget& owner, const QWidget& grid) {
  const QFontMetrics metrics(list_->font());
  // Width in characters is the longest line's byte length, at least 20 and capped at 70 below;
  // e.g. a 90-char line gives 70 widths of '0' plus 50, then at most 600 pixels.
  int chars = 20;
  for (const std::string& line : detail_.Lines()) chars = std::max(chars, static_cast<int>(line.size()));
  // At least one line, so an empty detail still gets room for one line besides the heading.
  const int lines = std::max(1, static_cast<int>(detail_.Lines().size()));
  int width = std::min(metrics.horizontalAdvance(QLatin1Char('0')) * std::min(chars, 70) + 50, 600);
  int height = std::min(metrics.lineSpacing() * (lines + 1) + row_->sizeHint().height() + 40, 520);
  const QRect frame = owner.frameGeometry();
  const QRect items(grid.mapToGlobal(QPoint(0, 0)), grid.size());
  QRect area(0, 0, 1366, 768);
  if (QScreen* screen = owner.screen()) area = screen->availableGeometry();
  width = std::min(width, area.width());
  height = std::min(height, area.height());
  // The frame the window manager adds is not known before showing.
  constexpr int kFrame = 10;
  // First choice is entirely left of the owner's frame with a gap of two frames; if that leaves
  // the screen, the right edge goes 30 pixels inside the grid's right edge.
  int left = frame.left() - width - 2 * kFrame;
  if (left < area.left()) left = items.right() - width - 30;
  // The std::max keeps clamp's lower bound at or below its upper bound when the window is nearly
  // as wide as the screen area.
  left = std::clamp(left, area.left(), std::max(area.left(), area.right() - width - kFrame));
  const int highest = area.top() + 3 * kFrame;
  // Level with the grid's top, but not within 30 pixels of the area's top and not so low that the
  // bottom passes the area's bottom minus 10.
  const int top = std::clamp(items.top(), highest, std::max(highest, area.bottom() - height - kFrame));
  setGeometry(left, top, width, height);
}

}  // namespace orvo::gui
