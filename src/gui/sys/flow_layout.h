// A row of buttons (and small fields) that wraps onto further lines when
// the window is narrower than the row, instead of cutting it at the right
// or widening the window beyond the screen.
#pragma once

#include <QLayout>
#include <QList>

namespace orvo::gui {

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in `rect` (or only measures); the height used.
  int Arrange(const QRect& rect, bool measureOnly) const;

  QList<QLayoutItem*> items_;
  int spacing_;
};

}  // namespace orvo::gui
