/*
 * PlainFindDialog is a non-modal find box whose "Najit dalsi" button calls the findNext callback
 * its owner sets. PlainTextWindow shows PlainTextView's text read-only and unwrapped. Ctrl+F and
 * "Hledat" open the one find dialog, which is created on first use and reused, and F3 repeats the
 * search. FindNext runs the view's search through the optional guard and selects the hit in the
 * editor.
 */
#include "gui/output/plain_text_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/sys/qt_text.h"

namespace orvo::gui {

PlainFindDialog::PlainFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlainFind"));
  setWindowTitle(FromCp(kPlainFindCaption));
  setModal(false);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  text_ = new QLineEdit(this);
  left->addWidget(text_);
  matchCase_ = new QCheckBox(QStringLiteral("Rozlisovat mala a velka pismena"), this);
  left->addWidget(matchCase_);
  layout->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  auto* find = new QPushButton(QStringLiteral("Najit dalsi"), this);
  find->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Zrusit"), this);
  buttons->addWidget(find);
  buttons->addWidget(cancel);
  buttons->addStretch();
  layout->addLayout(buttons);
  // With no findNext set, the button does nothing.
  connect(find, &QPushButton::clicked, this, [this] {
    if (findNext) findNext();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

PlainTextWindow::PlainTextWindow(Env& env, QWidget* parent, SlotGuard guard)
    : QDialog(parent), view_(env), guard_(std::move(guard)) {
  setObjectName(QStringLiteral("TVEMText"));
  setWindowTitle(FromCp(kPlainTextCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 0);
  auto* search = new QPushButton(QStringLiteral("Hledat"), this);
  search->setAutoDefault(false);
  bar->addWidget(search);
  bar->addStretch();
  layout->addLayout(bar);
  edit_ = new QPlainTextEdit(this);
  edit_->setReadOnly(true);
  edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(edit_, 1);
  connect(search, &QPushButton::clicked, this, &PlainTextWindow::ShowFind);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &PlainTextWindow::ShowFind);
  connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] {
    // With no dialog yet, or with its text empty, F3 opens the dialog instead of searching.
    if (find_ && !find_->TextField()->text().isEmpty()) FindNext();
    else ShowFind();
  });
}

void PlainTextWindow::ShowLines(const std::vector<std::string>& lines, const QFont& font) {
  view_.SetLines(lines);
  edit_->setFont(font);
  // The editor shows the view's text, so the offsets FindNext gets from view_.Find are used
  // directly as editor positions.
  edit_->setPlainText(FromCp(view_.Text()));
  edit_->moveCursor(QTextCursor::Start);
}

void PlainTextWindow::ShowFind() {
  if (!find_) {
    find_ = new PlainFindDialog(this);
    find_->findNext = [this] { FindNext(); };
  }
  const QString selected = edit_->textCursor().selectedText();
  // selectedText marks paragraph breaks with U+2029, so a selection spanning lines does not become
  // the search text.
  if (!selected.isEmpty() && !selected.contains(QChar(0x2029))) {
    find_->TextField()->setText(selected);
    find_->TextField()->selectAll();
  }
  find_->move(geometry().topLeft() + QPoint(30, 30));
  find_->show();
  find_->raise();
  find_->activateWindow();
}

bool PlainTextWindow::FindNext() {
  if (!find_) return false;
  const std::string needle = ToCp(find_->TextField()->text());
  const QTextCursor caret = edit_->textCursor();
  // From the end of the selection: the next hit, not the one shown.
  const size_t from = static_cast<size_t>(caret.hasSelection() ? caret.selectionEnd() : caret.position());
  size_t at = std::string::npos;
  auto work = [&] { at = view_.Find(needle, from, find_->MatchCase()->isChecked()); };
  if (guard_) guard_(work);
  else work();
  if (at == std::string::npos) return false;
  QTextCursor hit(edit_->document());
  hit.setPosition(static_cast<int>(at));
  // The selection spans needle.size() bytes of the Windows-1250 search text.
  hit.setPosition(static_cast<int>(at + needle.size()), QTextCursor::KeepAnchor);
  edit_->setTextCursor(hit);
  edit_->ensureCursorVisible();
  return true;
}

}  // namespace orvo::gui
