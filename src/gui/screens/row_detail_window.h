// "  Zobrazeni detailu", the companion of the grid data entry window: the
// item row under the cursor as a list of column title : value, over the
// model's DoklRowDetail. Not modal; the entry window shows, fills and
// hides it.
#pragma once

#include <QDialog>

#include "core/screens/dokl_row_detail.h"

class QLabel;
class QListWidget;

namespace orvo::gui {

class RowDetailWindow : public QDialog {
  Q_OBJECT
 public:
  RowDetailWindow(const DoklRowDetail& detail, QWidget* owner);

  // The lines of the row the detail follows now.
  void Fill();
  // Level with the top of the item grid `grid`: left of `owner` when the
  // screen has room there, else over the grid's right part; always within
  // the screen.
  void PlaceBeside(const QWidget& owner, const QWidget& grid);

  QListWidget* List() const { return list_; }
  QLabel* RowLabel() const { return row_; }

 private:
  const DoklRowDetail& detail_;
  QLabel* row_;
  QListWidget* list_;
};

}  // namespace orvo::gui
