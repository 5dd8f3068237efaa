#include "gui/screens/grid_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace orvo::gui {

// The editors' delegate: Enter and Tab commit at once (Qt's own delegate
// commits Enter later, after the key has acted on the grid, which may have
// moved on or reloaded in between and lost the value).
class CommitDelegate final : public QStyledItemDelegate {
 public:
  explicit CommitDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const int k = key->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        view_->LeaveEditorBy(key);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  GridView* view_;
};

GridView::GridView(QWidget* parent) : QTableView(parent) { setItemDelegate(new CommitDelegate(this)); }

bool GridView::CommitEdit() {
  if (state() != EditingState || !editing_.isValid()) return false;
  QWidget* editor = indexWidget(editing_);
  if (editor == nullptr) return false;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opened = QTableView::edit(index, trigger, event);
  if (opened && state() == EditingState) editing_ = index;
  return opened;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // A move to another row commits as every other way out; the view itself
  // moves on only by the keys that act on the cell.
  QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ||
                                          hint == QAbstractItemDelegate::EditNextItem ||
                                          hint == QAbstractItemDelegate::EditPreviousItem
                                      ? QAbstractItemDelegate::NoHint
                                      : hint);
  if (state() != EditingState) editing_ = QPersistentModelIndex();
}

void GridView::LeaveEditorBy(QKeyEvent* key) {
  QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
  QApplication::sendEvent(this, &again);
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (state() != EditingState && keyHook && keyHook(event)) return;
  QTableView::keyPressEvent(event);
}

}  // namespace orvo::gui
