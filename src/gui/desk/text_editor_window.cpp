/*
 * Edits the text of a TVEText model, plain or rich, in a dialog whose widgets mirror the model's
 * state. Load copies the model's text into the QTextEdit while loading_ is set, and every later
 * edit goes back to the model through textChanged; Refresh then sets read-only mode, which actions
 * are enabled and the row and column status from the model. Every menu action runs through Run,
 * which closes the dialog and rethrows when the work ends the application with a Termination. The
 * event filter adds two-key commands after a Ctrl+Q or Ctrl+K prefix and gives the menu's
 * shortcuts priority over QTextEdit's own key bindings.
 */
#include "gui/desk/text_editor_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTextEdit>
#include <QToolBar>
#include <QScreen>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QFontDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/desk/document_conversion.h"
#include "core/office/user_documents.h"
#include "gui/desk/character_map_window.h"
#include "gui/desk/editor_find_dialog.h"
#include "gui/output/font_convert.h"
#include "core/sys/dosfs.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/termination.h"
#include "core/sys/ui.h"
#include "gui/desk/rich_document.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

namespace {

// The model's plain text is read as UTF-8, while captions and short texts go through FromCp.
QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

TextEditorWindow::TextEditorWindow(Env& env, TVEText& model, QWidget* parent)
    : QDialog(parent), env_(env), model_(model) {
  setObjectName("TextEditorWindow");
  setWindowTitle(FromCp(kEditorCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  edit_ = new QTextEdit(this);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  edit_->setFont(font);
  // Line printing starts with the editor's font until the user picks another.
  printFont_ = font;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Starts as plain text; Load switches to rich input when the model's text is rich.
  edit_->setAcceptRichText(false);
  edit_->setLineWrapMode(QTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The filter gives the editor's keys the prefix commands and the menu's shortcuts.
  edit_->installEventFilter(this);
  layout->addWidget(edit_);
  auto* status = new QHBoxLayout;
  status->addWidget(new QLabel("Insert - Vkladat/Prepisovat", this));
  position_ = new QLabel(this);
  position_->setObjectName("position");
  mode_ = new QLabel("     Vkladani", this);
  mode_->setObjectName("mode");
  status->addWidget(position_);
  status->addWidget(mode_);
  status->addStretch();
  layout->addLayout(status);
  BuildMenus();
  connect(edit_, &QTextEdit::textChanged, this, [this] {
    // Changes that Load makes are not echoed back to the model as user edits.
    if (loading_) return;
    if (model_.VETextRich) {
      model_.EditRich(RichFromDocument(edit_->document()));
    } else {
      // toStdString gives UTF-8, the same encoding Utf8 reads on load.
      model_.Edit(edit_->toPlainText().toStdString());
    }
    Refresh();
  });
  connect(edit_, &QTextEdit::cursorPositionChanged, this, [this] { Refresh(); });
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, a 1200x900 area is assumed. Example: with a 1920x1040 area the window goes
  // to x=640, y=40 with size 1240x693, the right two thirds of the screen.
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1200, 900);
  setGeometry(area.width() / 3, 40, area.width() * 2 / 3 - 40, area.height() * 2 / 3);
}

void TextEditorWindow::Run(const std::function<void()>& work) {
  try {
    // Only a Termination is caught here; any other exception leaves Run without the Refresh.
    work();
  } catch (const Termination&) {
    // QDialog::reject is called directly because this class's reject would first ask the model to
    // close.
    QDialog::reject();
    throw;
  }
  // After the work completes, the widgets are brought back in line with the model.
  Refresh();
}

void TextEditorWindow::BuildMenus() {
  // The menu bar is the one the constructor set on the layout, so this must run after setMenuBar.
  QMenuBar* bar = static_cast<QMenuBar*>(layout()->menuBar());
  // Every menu action runs its work through Run.
  auto add = [this](QMenu* menu, const char* text, const QKeySequence& keys, const std::function<void()>& act) {
    QAction* action = menu->addAction(text);
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, [this, act] { Run(act); });
    return action;
  };
  QMenu* file = bar->addMenu("Soubor");
  newFile_ = add(file, "Novy", {}, [this] {
    // The editor reloads only when the model reports that it made a new text.
    if (model_.New()) Load();
  });
  open_ = add(file, "Otevrit", QKeySequence("Ctrl+O"), [this] {
    if (model_.OpenFile()) Load();
  });
  save_ = add(file, "Ulozit", QKeySequence("Ctrl+S"), [this] { model_.Save(); });
  add(file, "Ulozit jako", {}, [this] { model_.SaveAs(); });
  QMenu* formats = file->addMenu("Ulozit do jinych formatu");
  for (const EditorFormatInfo& info : EditorFormats()) {
    const EditorFormat format = info.format;
    // Each format entry captures its own format by value.
    add(formats, std::string(info.menuText).c_str(), {}, [this, format] { model_.Convert(format); });
  }
  closeFile_ = add(file, "Zavrit", {}, [this] {
    // When the model keeps the text open, nothing changes; otherwise the editor shows what the
    // model now holds, and opening is allowed again.
    if (!model_.CloseText()) return;
    Load();
    open_->setEnabled(true);
  });
  QMenu* edit = bar->addMenu("Editace");
  add(edit, "Povolit", QKeySequence("Ctrl+E"), [this] {
    model_.Enable();
    // Closing is enabled only after editing has been enabled.
    closeFile_->setEnabled(true);
  });
  add(edit, "Zakazat", {}, [this] {
    // When the model refuses, opening and closing stay as they were.
    if (!model_.Disable()) return;
    open_->setEnabled(false);
    closeFile_->setEnabled(false);
  });
  // These act on the QTextEdit directly; the model learns of the change through textChanged.
  add(edit, "Navrat k predeslemu stavu", QKeySequence("Ctrl+U"), [this] { edit_->undo(); });
  add(edit, "Presun do schranky", QKeySequence("Ctrl+X"), [this] { edit_->cut(); });
  add(edit, "Kopirovani do schranky", QKeySequence("Ctrl+C"), [this] { edit_->copy(); });
  add(edit, "Vlozeni ze schranky", QKeySequence("Ctrl+V"), [this] { edit_->paste(); });
  add(edit, "Vymazani", QKeySequence("Ctrl+D"), [this] { edit_->textCursor().removeSelectedText(); });
  add(edit, "Vybrat vse", QKeySequence("Ctrl+A"), [this] { edit_->selectAll(); });
  QAction* wrap = add(edit, "Zalomeny text", {}, [this] {
    // on is true when the text is currently unwrapped; wrapping to the widget width also hides the
    // horizontal scroll bar.
    const bool on = edit_->lineWrapMode() == QTextEdit::NoWrap;
    edit_->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  });
  // The check mark is toggled by the action itself, and both it and the wrap mode start off, so
  // they stay in step.
  wrap->setCheckable(true);
  wrap_ = wrap;
  QAction* tabs = add(edit, "Zakazany tabelator", {}, [this] { edit_->setTabChangesFocus(!edit_->tabChangesFocus()); });
  tabs->setCheckable(true);
  // Kept so that Present can enable the font menu for rich text only.
  font_ = bar->addMenu("Font");
  add(font_, "Font", {}, [this] {
    // The dialog shows the selection's font; the chosen one applies to the
    // selection (or to what is typed next at the caret).
    if (!model_.VETextRich || model_.ReadOnly()) return;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, edit_->currentCharFormat().font(), this);
    if (!ok) return;
    QTextCharFormat format;
    format.setFont(chosen);
    edit_->mergeCurrentCharFormat(format);
  });
  QMenu* print = bar->addMenu("Tisk");
  add(print, "Nastaveni", {}, [this] {
    // The printer keeps the chosen settings for later prints; nothing is printed here.
    QPrintDialog dialog(printer_.get(), this);
    dialog.exec();
  });
  add(print, "Font pro radkovy tisk", {}, [this] {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, printFont_, this);
    if (ok) printFont_ = chosen;
  });
  add(print, "Radkovy tisk", {}, [this] { LinePrint(); });
  add(print, "Graficky tisk", {}, [this] {
    // Printing goes ahead only once PrinterReady has a printer or a PDF file.
    if (PrinterReady()) edit_->print(printer_.get());
  });
  // Passed, with the exit action, to BuildToolBar.
  QAction* printChosen = add(print, "Graficky tisk s volbou tiskarny", QKeySequence("Ctrl+P"), [this] {
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted) edit_->print(printer_.get());
  });
  // Entries of the menu bar itself that act at once.
  auto direct = [this, bar](const char* text, const QKeySequence& keys, const std::function<void()>& act) {
    QAction* action = bar->addAction(text);
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, [this, act] { Run(act); });
    return action;
  };
  direct("Hledat", QKeySequence("Ctrl+F"), [this] { ShowFind(); });
  direct("Kalkulacka", QKeySequence("Ctrl+K"), [this] {
    if (showCalculator) showCalculator();
  });
  // The editor's font is turned into a FontChoice, starting from the default one.
  direct("Word", {}, [this] { model_.ShowInWord(ToFontChoice(edit_->font(), FontChoice{})); });
  // The caret moves as those keys move it in editable text (read-only text
  // would only scroll).
  struct Move {
    const char* text;
    QTextCursor::MoveOperation operation;
    // 0 moves one step; 1 moves a screenful of lines.
    int pages;
  };
  for (const Move& move : {Move{"Ctrl+Home", QTextCursor::Start, 0}, Move{"Ctrl+End", QTextCursor::End, 0},
                           Move{"Home", QTextCursor::StartOfLine, 0}, Move{"End", QTextCursor::EndOfLine, 0},
                           Move{"PgUp", QTextCursor::Up, 1}, Move{"PgDn", QTextCursor::Down, 1}}) {
    direct(move.text, {}, [this, move] {
      QTextCursor cursor = edit_->textCursor();
      // Example: a 600-pixel viewport with 15-pixel line spacing moves 40 lines; both divisor and
      // result are at least 1.
      const int lines = move.pages == 0 ? 1
                                        : std::max(1, edit_->viewport()->height() /
                                                          std::max(1, edit_->fontMetrics().lineSpacing()));
      cursor.movePosition(move.operation, QTextCursor::MoveAnchor, lines);
      edit_->setTextCursor(cursor);
      edit_->ensureCursorVisible();
      edit_->setFocus();
    });
  }
  QAction* exit = direct("Exit", QKeySequence("Alt+X"), [this] {
    // The desk tools opened from the editor are closed first; close() then goes through
    // closeEvent, which asks the model.
    CloseTools();
    close();
  });
  BuildToolBar(printChosen, exit);
}

bool TextEditorWindow::Open() {
  // Run may rethrow a Termination; when the model shows nothing, the dialog is not presented.
  bool shown = false;
  Run([&] { shown = model_.Show(); });
  if (!shown) return false;
  Present();
  return true;
}

void TextEditorWindow::Present() {
  Load();
  setWindowTitle(FromCp(model_.Caption()));
  // New and Open are enabled only when the model can open files; Close stays off until editing is
  // enabled.
  const bool named = model_.CanOpen();
  open_->setEnabled(named);
  newFile_->setEnabled(named);
  closeFile_->setEnabled(false);
  font_->setEnabled(model_.VETextRich);
  // Each presentation starts in insert mode.
  mode_->setText("     Vkladani");
  edit_->setOverwriteMode(false);
  edit_->setFocus();
}

void TextEditorWindow::ShowFromTop() {
  // Wrapping is turned on through its action, so the check mark follows; an action already checked
  // is left as it is.
  if (wrap_ != nullptr && !wrap_->isChecked()) wrap_->trigger();
  edit_->moveCursor(QTextCursor::Start);
  edit_->ensureCursorVisible();
  edit_->horizontalScrollBar()->setValue(0);
  edit_->verticalScrollBar()->setValue(0);
  Refresh();
}

bool TextEditorWindow::PrinterReady() {
  // Once a PDF file has been chosen, later prints go to it without asking again.
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) return true;
  // A printer counts when any is installed or one is named in the printer settings.
  if (!QPrinterInfo::availablePrinters().isEmpty() || !printer_->printerName().isEmpty()) return true;
  // Without a printer the print goes into a PDF file.
  FileDialogRequest request;
  request.title = "Tisk do souboru PDF";
  request.startDir = ExportDirFor(env_.fs, model_.VETextFile);
  request.filter = "PDF|*.pdf";
  // The suggested name is the text's file name with a .pdf extension.
  request.fileName = ChangeExtension(FileNameOf(model_.VETextFile), ".pdf");
  const std::optional<std::string> chosen = env_.ui.SaveFileDialog(request);
  if (!chosen) return false;
  // A DOS path that the file system cannot map to a host path cancels the print.
  const std::optional<std::string> host = env_.fs.HostPath(env_.fs.FullPath(*chosen));
  if (!host) return false;
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(*host));
  return true;
}

void TextEditorWindow::LinePrint() {
  if (!PrinterReady()) return;
  // Every line after two blanks in the print font, a new sheet when full.
  QPainter painter;
  // When the painter cannot start on the printer, nothing is printed.
  if (!painter.begin(printer_.get())) return;
  // Building the font for the printer device scales it to the printer's resolution.
  painter.setFont(QFont(printFont_, printer_.get()));
  const QFontMetrics metrics = painter.fontMetrics();
  const int bottom = printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
  int y = 0;
  const QStringList lines = edit_->toPlainText().split('\n');
  for (const QString& line : lines) {
    // A line that would pass the printable height starts a new page; for example, a 6600-pixel
    // page with 100-pixel lines holds 66 lines.
    if (y + metrics.height() > bottom) {
      printer_->newPage();
      y = 0;
    }
    painter.drawText(0, y + metrics.ascent(), QStringLiteral("  ") + line);
    y += metrics.height();
  }
  painter.end();
}

TextEditorWindow::~TextEditorWindow() {
  // A window that goes with its owner leaves the model closed.
  if (model_.IsOpen()) model_.Close(false);
}

void TextEditorWindow::reject() {
  bool closed = true;
  // The dialog stays open when the model refuses to close.
  Run([&] { closed = model_.Close(); });
  if (closed) QDialog::reject();
}

void TextEditorWindow::Load() {
  // loading_ keeps textChanged from writing the loaded text back to the model.
  loading_ = true;
  // Rich input is allowed only while the model's text is rich.
  edit_->setAcceptRichText(model_.VETextRich);
  if (model_.VETextRich) {
    SetRichDocument(edit_->document(), model_.Rich());
  } else {
    edit_->setPlainText(Utf8(model_.Text()));
  }
  loading_ = false;
  setWindowTitle(FromCp(model_.Caption()));
  Refresh();
}

void TextEditorWindow::Refresh() {
  // Read-only mode, rich-text insertion, the character map's insert button and saving all follow
  // the model.
  edit_->setReadOnly(model_.ReadOnly());
  if (insertRtf_ != nullptr) insertRtf_->setEnabled(!model_.ReadOnly());
  if (characterMap_) characterMap_->SetInsertEnabled(!model_.ReadOnly());
  save_->setEnabled(model_.CanSave());
  const QTextCursor cursor = edit_->textCursor();
  // Row and column are both one-based: the caret at the start of the text shows row 1, column 1.
  position_->setText(FromCp("  Rad:" + IntText(cursor.blockNumber() + 1, 9) + "  Sloup:" +
                            IntTextZero(cursor.positionInBlock() + 1, 5)));
}

QString TextEditorWindow::StatusLine() const { return position_->text() + mode_->text(); }

void TextEditorWindow::Find(const QString& text, bool wholeWord, bool matchCase) {
  if (text.isEmpty()) return;
  QTextDocument::FindFlags flags;
  if (wholeWord) flags |= QTextDocument::FindWholeWords;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  // With a selection, such as the previous hit, the search continues after it; without one it
  // starts at the beginning of the text.
  QTextCursor from = edit_->textCursor();
  if (!from.hasSelection()) from.movePosition(QTextCursor::Start);
  const QTextCursor hit = edit_->document()->find(text, from, flags);
  if (hit.isNull()) {
    // The message shows the searched text converted with ToCp.
    InfoBox(env_, "Retezec nebyl nalezen !", "Retezec:  " + ToCp(text));
    return;
  }
  edit_->setTextCursor(hit);
  edit_->ensureCursorVisible();
}

bool TextEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // Accepting the override makes the key arrive at the editor as a key press instead of firing a
  // menu action's shortcut.
  if (watched == edit_ && event->type() == QEvent::ShortcutOverride) {
    // Ctrl+K (the calculator or a block command) and the key after a
    // prefix come here as key presses, not as the menu's shortcuts.
    auto* key = static_cast<QKeyEvent*>(event);
    if (blockPrefix_ || linePrefix_ || ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_K)) {
      event->accept();
      return true;
    }
  }
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
    // Insert with no modifiers switches between inserting and overwriting and updates the mode
    // label.
    edit_->setOverwriteMode(!edit_->overwriteMode());
    mode_->setText(edit_->overwriteMode() ? "   Prepisovani" : "     Vkladani");
    return true;
  }
  // Ctrl pressed again between the two keys of a command neither begins
  // nor ends it.
  switch (key->key()) {
    case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
      return QDialog::eventFilter(watched, event);
    default:
      break;
  }
  if (linePrefix_) {
    // Ctrl+Q Ctrl+Y; any other key ends the prefix and does its own work.
    linePrefix_ = false;
    // Deleting a line needs editable text; any other key falls through and is handled below.
    if (ctrl && key->key() == Qt::Key_Y && !model_.ReadOnly()) {
      DeleteLine(true);
      return true;
    }
  } else if (ctrl && key->key() == Qt::Key_Q && !model_.ReadOnly() && !blockPrefix_) {
    linePrefix_ = true;
    return true;
  }
  if (ctrl && key->key() == Qt::Key_K && !blockPrefix_) {
    // Read-only, Ctrl+K is the calculator; editable, it begins a block
    // command.
    if (model_.ReadOnly()) {
      if (showCalculator) showCalculator();
    } else {
      blockPrefix_ = true;
    }
    return true;
  }
  if (blockPrefix_) {
    // The prefix is used up by this key, whatever it is.
    blockPrefix_ = false;
    QTextCursor cursor = edit_->textCursor();
    const int caret = cursor.position();
    if (ctrl && key->key() == Qt::Key_B) {
      // The block's start is the caret position; its end is set by Ctrl+K Ctrl+K.
      blockStart_ = caret;
    } else if (ctrl && key->key() == Qt::Key_K) {
      // The block from its start to the caret goes to the clipboard.
      blockEnd_ = caret;
      // Text is copied only when a start has been set and it lies before the end.
      if (blockStart_ >= 0 && blockStart_ < blockEnd_) {
        cursor.setPosition(blockStart_);
        cursor.setPosition(blockEnd_, QTextCursor::KeepAnchor);
        // selectedText separates paragraphs with U+2029, which becomes '\n' on the clipboard.
        QApplication::clipboard()->setText(cursor.selectedText().replace(QChar(0x2029), '\n'));
      }
    } else if (ctrl && key->key() == Qt::Key_N) {
      // The clipboard text is inserted at the caret.
      edit_->insertPlainText(QApplication::clipboard()->text());
    } else if (ctrl && key->key() == Qt::Key_M && blockStart_ >= 0 && blockStart_ < blockEnd_ &&
               (caret <= blockStart_ || caret >= blockEnd_)) {
      // The block is cut and put at the caret; a caret after the block
      // first moves back by the block's length.
      cursor.setPosition(blockStart_);
      cursor.setPosition(blockEnd_, QTextCursor::KeepAnchor);
      const QString block = cursor.selectedText().replace(QChar(0x2029), '\n');
      cursor.removeSelectedText();
      const int length = blockEnd_ - blockStart_;
      // Example: block 10..15 (length 5) with the caret at 30; after the removal the caret
      // position becomes 25 and the block is inserted there.
      cursor.setPosition(caret >= blockEnd_ ? caret - length : caret);
      cursor.insertText(block);
      // After a move the marks are cleared, so the block must be marked again.
      blockStart_ = blockEnd_ = -1;
      edit_->setTextCursor(cursor);
    } else {
      // Any other key after the prefix is handled as usual.
      return QDialog::eventFilter(watched, event);
    }
    return true;
  }
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    // The menu's keys before the edit control's own bindings (Ctrl+E, Ctrl+D
    // and others move or delete in it).
    const QKeySequence pressed(key->keyCombination());
    // The first action whose shortcut matches is taken; the key is consumed even when that action
    // is disabled.
    for (QAction* action : findChildren<QAction*>()) {
      if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
        if (action->isEnabled()) action->trigger();
        return true;
      }
    }
  }
  if (!model_.ReadOnly() && ctrl && key->key() == Qt::Key_Y) {
    // Ctrl+Y deletes a line in editable text; Ctrl+Q Ctrl+Y does the same with DeleteLine(true).
    DeleteLine(false);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TextEditorWindow::closeEvent(QCloseEvent* event) {
  bool closed = true;
  // The model decides whether the window may close; on refusal the close event is ignored.
  Run([&] { closed = model_.Close(); });
  if (!closed) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
  // Also sets the Rejected result, so an exec() running this dialog returns.
  QDialog::reject();
}

}  // namespace orvo::gui
