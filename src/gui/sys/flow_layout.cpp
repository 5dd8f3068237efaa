/*
 * Lays items out left to right and starts a new line when the next one would pass the right edge.
 * Arrange does both the measuring (heightForWidth, and so sizeHint) and the placing (setGeometry),
 * so a measured height matches the placed one. The layout owns its items and deletes any still
 * held when it is destroyed. Hidden items are skipped everywhere except minimumSize.
 */
#include "gui/sys/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace orvo::gui {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// takeAt returns nullptr once the list is empty, which ends the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), true); }

// The minimum is the largest single item's minimum, because any item can be put onto a line of its
// own.
QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// One line when there is room; a window is not made wider than a small
// screen's half by its button row.
QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    // Spacing only between items: three buttons 80 wide with spacing 4 give 248.
    width += item->sizeHint().width() + (width > 0 ? spacing_ : 0);
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  // A one-line row of 900 pixels is hinted at 640, with the height of the lines it wraps into at
  // that width.
  width = std::min(width, 640);
  return QSize(width + m.left() + m.right(), heightForWidth(width + m.left() + m.right()));
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, false);
}

int FlowLayout::Arrange(const QRect& rect, bool measureOnly) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = area.x();
  int y = area.y();
  int lineHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    // Narrower than its hint only when alone on a line that cannot hold it.
    const int width = std::min(hint.width(), std::max(item->minimumSize().width(), area.width()));
    // A wrap needs an item already on the line, so an item too wide for any line starts a line
    // alone and no empty line is made.
    if (x > area.x() && x + width > area.right() + 1) {
      x = area.x();
      y += lineHeight + spacing_;
      lineHeight = 0;
    }
    if (!measureOnly) item->setGeometry(QRect(QPoint(x, y), QSize(width, hint.height())));
    x += width + spacing_;
    lineHeight = std::max(lineHeight, hint.height());
  }
  // The height used below rect's top: the last line's bottom plus the bottom margin.
  return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace orvo::gui
