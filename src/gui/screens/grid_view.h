// The table view every grid window stands on (the dataset browser, the
// code-list window and both document-entry windows), with the one way a
// typed value is committed. A key that leaves the cell (Enter, Tab) first
// hands the editor's text to the model and closes the editor, then acts
// on the cell as it would without an editor; a click elsewhere commits as
// the editor loses the focus; a button or closing the window commits
// through CommitEdit before its own work. Escape closes the editor and
// keeps the old value.
#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include <functional>

namespace orvo::gui {

class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(QWidget* parent = nullptr);

  // Sees a key of the grid (no editor open) before the view acts on it;
  // true when it took the key.
  std::function<bool(QKeyEvent*)> keyHook;

  // Hands an open editor's text to the model and closes the editor; false
  // when no editor was open.
  bool CommitEdit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class CommitDelegate;
  // The key that left an editor, now acting on the cell.
  void LeaveEditorBy(QKeyEvent* key);

  QPersistentModelIndex editing_;
};

}  // namespace orvo::gui
