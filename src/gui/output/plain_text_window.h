// The plain-text window TVEMText over PlainTextView: the report's text,
// read-only, with the button "Hledat" (Ctrl+F) opening the non-modal find
// dialog "Zadej hledany retezec"; "Najit dalsi" (and F3) searches downward
// from the caret and selects what it finds.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "core/output/plain_text_view.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace orvo::gui {

class PlainFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PlainFindDialog(QWidget* parent);
  QLineEdit* TextField() const { return text_; }
  QCheckBox* MatchCase() const { return matchCase_; }
  std::function<void()> findNext;

 private:
  QLineEdit* text_;
  QCheckBox* matchCase_;
};

class PlainTextWindow : public QDialog {
  Q_OBJECT
 public:
  using SlotGuard = std::function<void(const std::function<void()>&)>;
  PlainTextWindow(Env& env, QWidget* parent, SlotGuard guard = {});

  // Shows the lines (Windows-1250) in `font`, the caret at the start.
  void ShowLines(const std::vector<std::string>& lines, const QFont& font);
  QPlainTextEdit* Editor() const { return edit_; }
  // The find dialog, placed 30 pixels into the window; opened by Ctrl+F.
  void ShowFind();
  PlainFindDialog* FindDialog() const { return find_; }
  // The next hit of the dialog's text after the caret, selected.
  bool FindNext();

 private:
  PlainTextView view_;
  SlotGuard guard_;
  QPlainTextEdit* edit_;
  QPointer<PlainFindDialog> find_;
};

}  // namespace orvo::gui
