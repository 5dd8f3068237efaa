/*
 * A modal window for a code list, over its TCdsCis model. The constructor routes the model's
 * window and report ports here and builds the hint, the arrow buttons, the record, edit, sort and
 * print buttons, the search row and the grid. Every button, key, double click and cell move goes
 * through Act: it commits the grid's pending value, runs the model call under the app's guard and
 * then repaints from the model. Refresh copies the model's state back into the widgets, and
 * refreshing_ keeps its own cursor move from being sent back to the model. The model is closed at
 * most once per Run, through done.
 */
#include "gui/screens/cds_cis_window.h"

#include <algorithm>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/sys/text.h"
#include "gui/app/orvo_app.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

CisGrid::CisGrid(CdsCisWindow& window) : GridView(&window), window_(window) {}

void CisGrid::keyPressEvent(QKeyEvent* event) {
  // Keys that the cell editor passes on are its own.
  if (state() == EditingState) {
    GridView::keyPressEvent(event);
    return;
  }
  if (window_.GridKey(event)) return;
  GridView::keyPressEvent(event);
}

void CisGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The base class commits or drops the value first; only then does the window commit and repaint,
  // so the model already holds the typed value.
  GridView::closeEditor(editor, hint);
  window_.EditorClosed();
}

CdsCisWindow::CdsCisWindow(OrvoApp& app, TCdsCis& model)
    : QDialog(nullptr), app_(app), model_(model) {
  setObjectName(QStringLiteral("TCdsCis"));
  setModal(true);
  // The model shows the window and the listing's report through these
  // ports; the rows per page stay the session's.
  CisPorts ports = model_.Ports();
  ports.showWindow = [this] { Run(); };
  ports.showReport = [this](const std::string& report) { ShowReport(report); };
  model_.SetPorts(std::move(ports));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(3);
  hint_ = new QLabel(FromCp(kCisHint), this);
  hint_->setObjectName(QStringLiteral("Hint"));
  column->addWidget(hint_);

  auto* tools = new QHBoxLayout;
  const Qt::ArrowType arrows[4] = {Qt::UpArrow, Qt::LeftArrow, Qt::RightArrow, Qt::DownArrow};
  const char* navHints[4] = {"Prvni veta", "Predchozi veta", "Dalsi veta", "Posledni veta"};
  for (int i = 0; i < 4; ++i) {
    nav_[i] = new QToolButton(this);
    nav_[i]->setArrowType(arrows[i]);
    nav_[i]->setToolTip(QString::fromLatin1(navHints[i]));
    // The arrows take no focus, so the grid keeps the keyboard after a click.
    nav_[i]->setFocusPolicy(Qt::NoFocus);
    tools->addWidget(nav_[i]);
  }
  auto makeButton = [&](const char* caption, const char* tip, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    if (tip != nullptr) b->setToolTip(QString::fromLatin1(tip));
    // Not an auto-default button, so Enter in the dialog does not press the last focused button.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    tools->addWidget(b);
    return b;
  };
  insert_ = makeButton("+", "Vlozit vetu", "InsertButton");
  delete_ = makeButton("-", "Zrusit vetu", "DeleteButton");
  save_ = makeButton("Ulozit", "Ulozit vetu", "SaveButton");
  edit_ = makeButton("  Editace", nullptr, "EditButton");
  // Checkable only for its look: Refresh sets the checked state from the model's edit mode after
  // each click, whatever the click toggled.
  edit_->setCheckable(true);
  sort_ = makeButton("  Setrideni", nullptr, "SortButton");
  print_ = makeButton("  Tisk", nullptr, "PrintButton");
  tools->addStretch();
  column->addLayout(tools);

  auto* searchRow = new QHBoxLayout;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("SearchBox"));
  searchRow->addWidget(search_);
  findKey_ = new QPushButton(QStringLiteral("Vyhledani podle klice"), this);
  findKey_->setObjectName(QStringLiteral("FindKeyButton"));
  findKey_->setAutoDefault(false);
  findText_ = new QPushButton(QStringLiteral("Vyhledani retezce"), this);
  findText_->setObjectName(QStringLiteral("FindTextButton"));
  findText_->setAutoDefault(false);
  searchRow->addWidget(findKey_);
  searchRow->addWidget(findText_);
  column->addLayout(searchRow);

  // The cells are read from the model as the grid paints them; a typed
  // value goes to the model when the cell's editor hands it over.
  cells_ = new GridTableModel(model_, this);
  cells_->guard = [this](const std::function<void()>& work) { app_.Guard(work); };
  grid_ = new CisGrid(*this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setModel(cells_);
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 6);
  column->addWidget(grid_, 1);

  connect(nav_[0], &QToolButton::clicked, this, [this] { Act([&] { model_.First(); }); });
  connect(nav_[1], &QToolButton::clicked, this, [this] { Act([&] { model_.Prior(); }); });
  connect(nav_[2], &QToolButton::clicked, this, [this] { Act([&] { model_.Next(); }); });
  connect(nav_[3], &QToolButton::clicked, this, [this] { Act([&] { model_.Last(); }); });
  connect(insert_, &QPushButton::clicked, this, [this] { Act([&] { model_.InsertRecord(); }); });
  connect(delete_, &QPushButton::clicked, this, [this] { Act([&] { model_.DeleteRecord(); }); });
  connect(save_, &QPushButton::clicked, this, [this] { Act([&] { model_.SaveRecord(); }); });
  connect(edit_, &QPushButton::clicked, this, [this] { Act([&] { model_.EditCis(); }); });
  connect(sort_, &QPushButton::clicked, this, [this] { Act([&] { model_.SortCis(); }); });
  connect(print_, &QPushButton::clicked, this, [this] { Act([&] { model_.Tisk(); }); });
  connect(findKey_, &QPushButton::clicked, this, [this] { Act([&] { model_.VyhledKlic(); }); });
  connect(findText_, &QPushButton::clicked, this, [this] { Act([&] { model_.VyhledRetezec(); }); });
  // textEdited fires only for the user's typing, not for Refresh's setText, so only typed text
  // reaches the model; it is not passed through Act, so nothing is repainted per character.
  connect(search_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetSearchText(ToCp(text)); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { Act([&] { model_.VyhledKlic(); }); });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { CurrentCellChanged(current.row(), current.column()); });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& at) {
    bool close = false;
    Act([&] {
      // The double-clicked cell becomes the model's current cell before the model decides whether
      // the double click picks a value and closes.
      model_.SelectCell(at.row(), at.column());
      close = model_.DoubleClick();
    });
    // The window is closed after Act returns, since done runs its own commit and guarded close.
    if (close) done(QDialog::Accepted);
  });

  setGeometry(kCisLeft, kCisTop, kCisWidth, kCisHeight);
}

QPushButton* CdsCisWindow::button(const QString& caption) const {
  // Looks buttons up by caption text; the four arrow buttons are not in the list, and an unknown
  // caption gives nullptr.
  for (QPushButton* b : {insert_, delete_, save_, edit_, sort_, print_, findKey_, findText_}) {
    if (b->text() == caption) return b;
  }
  return nullptr;
}

void CdsCisWindow::Run() {
  // When the model cannot open its file the window is never shown.
  if (!model_.Open()) return;
  // Cleared because the same window is reused for each call, so a later done closes the model
  // again.
  closing_ = false;
  Refresh();
  grid_->setFocus();
  app_.ExecModal(*this);
}

void CdsCisWindow::Act(const std::function<void()>& work) {
  // A button or key acts on the value still being typed, not without it.
  grid_->CommitEdit();
  app_.Guard([&] {
    work();
    // The work may have closed the model; then there is nothing to repaint from.
    if (model_.IsOpen()) Refresh();
  });
}

void CdsCisWindow::Refresh() {
  // Set for the whole refresh so setCurrentIndex below does not come back through
  // CurrentCellChanged as a user move.
  refreshing_ = true;
  setWindowTitle(FromCp(model_.Caption()));
  cells_->Refresh();
  const int rows = model_.RowCount();
  const int cols = model_.ColCount();
  QFontMetrics metrics(grid_->horizontalHeader()->font());
  QFontMetrics cells(grid_->font());
  for (int c = 0; c < cols; ++c) {
    QString title = FromCp(TrimRight(model_.ColumnTitle(c)));
    // The widths assume characters 8 pixels wide; a wider font still shows
    // a whole value.
    int size = model_.ColumnChars(c);
    // Each column is as wide as the larger of the model's width for its title and the width of its
    // character count in 'M's, capped at 60, plus 12; a column of 10 characters gets at least the
    // advance of ten 'M's plus 12 pixels.
    int whole = cells.horizontalAdvance(QString(std::min(size, 60), QLatin1Char('M'))) + 12;
    grid_->setColumnWidth(c, std::max(model_.ColumnWidth(c, metrics.horizontalAdvance(title)), whole));
  }
  // With no rows there is no valid index to make current.
  if (rows > 0) grid_->setCurrentIndex(cells_->index(model_.CurrentRow(), model_.CurrentCol()));
  const bool editing = model_.EditMode();
  grid_->setEditTriggers(editing ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                       QAbstractItemView::EditKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
  for (QPushButton* b : {insert_, delete_, save_}) b->setEnabled(model_.RecordButtonsEnabled());
  edit_->setEnabled(model_.EditButtonEnabled());
  edit_->setChecked(editing);
  edit_->setStyleSheet(editing ? QStringLiteral("color: red; font-weight: bold;") : QString());
  sort_->setEnabled(model_.SortEnabled());
  QString search = FromCp(model_.SearchText());
  // Compared first, since setText moves the caret to the end even when the text is the same.
  if (search_->text() != search) search_->setText(search);
  refreshing_ = false;
}

bool CdsCisWindow::GridKey(QKeyEvent* event) {
  // Every key, the model's or not, is sent to the model; ours only tells the grid whether it
  // should handle the key too.
  CisKeyEvent e;
  e.shift = event->modifiers() & Qt::ShiftModifier;
  e.ctrl = event->modifiers() & Qt::ControlModifier;
  e.alt = event->modifiers() & Qt::AltModifier;
  bool ours = true;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: e.key = CisKey::Enter; break;
    case Qt::Key_F9: e.key = CisKey::F9; break;
    case Qt::Key_Escape: e.key = CisKey::Escape; break;
    case Qt::Key_Delete:
      e.key = CisKey::Delete;
      // Delete is the model's only with Alt; a plain Delete is also left to the grid.
      ours = e.alt;
      break;
    case Qt::Key_C:
      e.key = CisKey::C;
      ours = e.ctrl;
      break;
    case Qt::Key_V:
      e.key = CisKey::V;
      ours = e.ctrl;
      break;
    default:
      if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        e.key = CisKey::Digit;
        // The digit character is counted from Key_0, so Key_7 gives '7'.
        e.digit = static_cast<char>('0' + (event->key() - Qt::Key_0));
        // Typed digits search the pick list; in edit mode they are typed
        // into the cell.
        ours = model_.PickMode() || model_.ViewOnly();
      } else {
        e.key = CisKey::Other;
        ours = false;
      }
      break;
  }
  bool close = false;
  // The model's answer decides whether the key closes the window, for example a pick made with
  // Enter.
  Act([&] { close = model_.Key(e); });
  if (close) {
    done(QDialog::Accepted);
    return true;
  }
  return ours;
}

void CdsCisWindow::EditorClosed() {
  // An empty action still commits what is left in the grid and repaints from the model.
  Act([] {});
}

void CdsCisWindow::CurrentCellChanged(int row, int col) {
  // Ignored while Refresh moves the cursor and for the invalid index (-1) left when the current
  // cell is cleared.
  if (refreshing_ || row < 0 || col < 0) return;
  // Already the model's cell, so nothing is sent; this also ends the loop from Refresh's own
  // setCurrentIndex.
  if (row == model_.CurrentRow() && col == model_.CurrentCol()) return;
  Act([&] { model_.SelectCell(row, col); });
}

void CdsCisWindow::ShowReport(const std::string& report) {
  // Without a viewer the report is not shown at all.
  if (viewer_) viewer_(report);
}

void CdsCisWindow::done(int result) {
  // Reached from reject, a double click and a closing key; closing_ makes sure the model is closed
  // once, with the typed value committed before it.
  if (!closing_) {
    closing_ = true;
    grid_->CommitEdit();
    app_.Guard([&] { model_.Close(); });
  }
  QDialog::done(result);
}

// Escape and the title bar's close both come here, so the model is closed on those paths too.
void CdsCisWindow::reject() { done(QDialog::Rejected); }

}  // namespace orvo::gui
