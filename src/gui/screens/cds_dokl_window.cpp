/*
 * A modal document entry window over the session's grid entry model: a read-only code line, a
 * header grid with one row, column and row counters, a bar of named buttons and the item grid. The
 * constructor routes the model's report and browser ports to the app's windows. Each button
 * commits both grids, runs its action under the app's guard and reloads both grids. Keys reach
 * HeaderKey and ItemKey through the grids' keyHook before the grids see them. moving_ marks cursor
 * moves the window makes itself, so the cursor handler does not ask the model to leave the old
 * cell, and closing_ lets closeEvent accept once the model agreed to close. Run opens the model,
 * sizes and places the window and starts in the first header cell.
 */
#include "gui/screens/cds_dokl_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/sys/numbers.h"
#include "gui/app/orvo_app.h"
#include "gui/output/num_row_window.h"
#include "gui/screens/browser_window.h"
#include "gui/screens/grid_table_model.h"
#include "gui/screens/row_detail_window.h"
#include "gui/sys/named_buttons.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

namespace {

// Each column gets the larger of its character count and its title's length, times the width of
// '0' (at least 7 pixels), plus 10: 8 characters with a 7-pixel '0' give 66 pixels.
void SizeColumns(QTableView* view, Grid& grid) {
  const int charPixels = std::max(7, view->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  for (int c = 0; c < grid.ColumnCount(); ++c) {
    const int chars = std::max(grid.ColumnChars(c), static_cast<int>(grid.ColumnTitle(c).size()));
    view->setColumnWidth(c, charPixels * chars + 10);
  }
}

}  // namespace

CdsDoklWindow::CdsDoklWindow(OrvoApp& app, QWidget* parent)
    : QDialog(parent), app_(app), model_(app.session().gridEntry) {
  setObjectName(QStringLiteral("TCdsDokl"));
  setModal(true);
  Session& session = app_.session();
  model_.ports.showReport = [this](const std::string& file) { app_.ShowReport(file); };
  model_.ports.showBrowser = [this, &session](const std::string& file, const std::string& def) {
    // Reset first, so nothing set for an earlier browser carries over; the headings and the tool
    // directory come from the document's own hand-over.
    session.scrHandOver.Reset();
    session.scrHandOver.ScrFile = file;
    session.scrHandOver.ScrDef = def;
    session.scrHandOver.ScrHeading1 = session.doklHandOver.DoklHeading1;
    session.scrHandOver.ScrHeading2 = session.doklHandOver.DoklHeading2;
    session.scrHandOver.ScrToolDir = session.doklHandOver.DoklToolDir;
    BrowserWindow browser(session.env, session.browser, session.office, app_.BrowserHooksFor(this), this);
    // The browser lives on the stack and Show runs it modally, so the port returns only after it
    // is closed.
    browser.Show();
  };

  auto* layout = new QVBoxLayout(this);
  codeLine_ = new QLineEdit(this);
  codeLine_->setObjectName(QStringLiteral("CodeLine"));
  codeLine_->setReadOnly(true);
  codeLine_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(codeLine_);
  header_ = new GridView(this);
  header_->setObjectName(QStringLiteral("HeaderGrid"));
  headerModel_ = new GridTableModel(model_.HeaderView(), this);
  headerModel_->guard = [this](const std::function<void()>& work) { app_.Guard(work); };
  header_->setModel(headerModel_);
  header_->verticalHeader()->hide();
  // Fixed to two row heights plus a margin: the header grid only ever uses row 0.
  header_->setFixedHeight(2 * header_->verticalHeader()->defaultSectionSize() + 6);
  header_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
  layout->addWidget(header_);

  auto* info = new QHBoxLayout();
  column_ = new QLabel(this);
  row_ = new QLabel(this);
  info->addWidget(column_);
  info->addWidget(row_);
  info->addStretch();
  layout->addLayout(info);

  auto* bar = new QHBoxLayout();
  bar->addWidget(AddButton("Konec", "  Konec", "Konec", [this] { Finish(); }));
  bar->addWidget(AddButton("Uloz", "Ulozit", "Ulozenie dokladu", [this] { model_.Save(); }));
  bar->addWidget(AddButton("Zrus", "Zrusit", "Zrusenie dokladu", [this] { model_.Delete(); }));
  bar->addWidget(AddButton("Novy", "Novy", "Otvorit novy doklad", [this] {
    // A new document starts in the first header cell; the item moves below go to column 1 of the
    // item grid, which is also where MoveNext wraps.
    if (model_.NewDocument()) GoToHeader(0);
  }));
  bar->addWidget(AddButton("Seznam", "Seznam", "Vybrat sesit zo seznamu", [this] {
    if (model_.ChooseFromList()) GoToItem(0, 1);
  }));
  bar->addWidget(AddButton("Polozka", "Polozka", "Vybrat sesit podle vyhledane polozky", [this] {
    const int row = model_.ChooseByItem();
    // A negative row means nothing was chosen and the cursor stays.
    if (row >= 0) GoToItem(row, 1);
  }));
  bar->addWidget(AddButton("Predesly", "<", "Doklad predesly", [this] { model_.Neighbour('-'); }));
  bar->addWidget(AddButton("Dalsi", ">", "Doklad nasledujici", [this] { model_.Neighbour('+'); }));
  // The companion changes nothing in the grids, so they keep their cursors.
  buttons_.push_back(MakeNamedButton(this, "Detail", "Detail", "Zobrazenie zvoleneho riadku", [this] {
    model_.RowDetail().Toggle();
    SyncDetail();
  }));
  // Kept in buttons_ so Button finds it by name, though it skips AddButton's commit and reload.
  bar->addWidget(buttons_.back());
  bar->addWidget(AddButton("Tisk", "Tisk", "Zobrazenie a tlac dokladov", [this] { model_.Print(); }));
  bar->addWidget(AddButton("Tabulka", "Tab.", "Zobrazenie a tlac dokladov v rezime tabulky",
                           [this] { model_.ShowDocumentTable(); }));
  bar->addWidget(AddButton("Soubor", "Soubor", "Zobrazeni tisk celeho souboru", [this] { model_.ShowWholeFile(); }));
  bar->addWidget(AddButton("Nastroj", "Prohl.", "Operace s tabulkou pro cely soubor", [this] { model_.RunTool(); }));
  bar->addWidget(AddButton("AritVyraz", "=", "Vypocet hodnoty aritmetickeho vyrazu",
                           [this] { model_.Desk(DeskTool::Expression); }));
  bar->addWidget(AddButton("Kalkulacka", "Kalk.", "Kalkulacka", [this] { model_.Desk(DeskTool::Calculator); }));
  bar->addWidget(AddButton("Cas", "Hod.", "Hodiny", [this] { model_.Desk(DeskTool::Clock); }));
  bar->addWidget(AddButton("Datum", "Kal.", "Kalendar", [this] { model_.Desk(DeskTool::Calendar); }));
  layout->addLayout(bar);

  items_ = new GridView(this);
  items_->setObjectName(QStringLiteral("ItemGrid"));
  itemModel_ = new GridTableModel(model_.ItemView(), this);
  itemModel_->guard = [this](const std::function<void()>& work) { app_.Guard(work); };
  items_->setModel(itemModel_);
  items_->verticalHeader()->hide();
  items_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
  layout->addWidget(items_, 1);

  header_->keyHook = [this](QKeyEvent* e) { return HeaderKey(e); };
  items_->keyHook = [this](QKeyEvent* e) { return ItemKey(e); };
  connect(items_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            // Only a real move made by the user asks the model whether the old cell may be left.
            if (!moving_ && before.isValid() && now != before) {
              bool ok = true;
              app_.Guard([&] { ok = model_.LeaveItemCell(before.row(), before.column()); });
              if (!ok) {
                // A refused value: the cursor goes back, with moving_ set so the signal this
                // raises again does not check the same cell a second time.
                moving_ = true;
                items_->setCurrentIndex(before);
                moving_ = false;
              }
            }
            // Runs for every move, including that return move, so the counters and the detail
            // follow the cursor.
            Refresh();
          });
  // Edited cells also refill the detail window for the current row.
  connect(itemModel_, &QAbstractItemModel::dataChanged, this, [this] { SyncDetail(); });
  // The sixteen buttons would make the row wider than a 1366-pixel screen.
  LetButtonsNarrowToText(this);
  resize(800, 484);
}

QPushButton* CdsDoklWindow::AddButton(const char* name, const char* text, const char* hint,
                                      std::function<void()> action) {
  // Typed values reach the model before the action; afterwards both grids are reloaded and
  // resized, since an action may load, add or remove a document.
  QPushButton* button = MakeNamedButton(this, name, text, hint, [this, action = std::move(action)] {
    CommitEdits();
    Act(action);
    RefreshAll();
  });
  buttons_.push_back(button);
  return button;
}

// Looks up by the name given to MakeNamedButton, not by caption.
QPushButton* CdsDoklWindow::Button(const char* name) { return FindNamedButton(buttons_, name); }

void CdsDoklWindow::Act(const std::function<void()>& work) {
  app_.Guard(work);
  Refresh();
}

void CdsDoklWindow::Run() {
  bool opened = false;
  // opened stays false when the guard stops the open; a run that ended during the open also leaves
  // the window unshown.
  app_.Guard([&] { opened = model_.Open(); });
  if (!opened || app_.Ended()) return;
  setWindowTitle(FromCp(model_.Caption()));
  RefreshAll();
  // As wide as the grids, within the screen, 40 pixels from its right edge.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The item grid gets 20 pixels and the header grid 212 more than their columns.
    int gridWidth = 20;
    for (int c = 0; c < itemModel_->columnCount(); ++c) gridWidth += items_->columnWidth(c);
    int headerWidth = 212;
    for (int c = 0; c < headerModel_->columnCount(); ++c) headerWidth += header_->columnWidth(c);
    // The row of buttons may ask for more than the grids.
    const int wanted = std::max({headerWidth, gridWidth, minimumSizeHint().width()});
    // At least 800 pixels and at most the screen width less 40, but never below 800: a wanted 1500
    // on a 1366-pixel screen gives 1326.
    resize(std::clamp(wanted, 800, std::max(800, area.width() - 40)), height());
    // The right edge sits 40 pixels in from the screen's right and the bottom 40 above its bottom,
    // but the top never above the screen's top.
    move(area.right() - 40 - width(), std::max(area.top(), area.bottom() - 40 - height()));
  }
  GoToHeader(0);
  app_.ExecModal(*this);
}

void CdsDoklWindow::RefreshAll() {
  // Used where rows or columns may have changed: both models are reloaded and the columns resized
  // before the ordinary Refresh.
  headerModel_->Reload();
  itemModel_->Reload();
  SizeColumns(header_, model_.HeaderView());
  SizeColumns(items_, model_.ItemView());
  Refresh();
}

void CdsDoklWindow::Refresh() {
  headerModel_->Refresh();
  itemModel_->Refresh();
  codeLine_->setText(FromCp(model_.CodeLine()));
  // Red and bold when the model reports an error in the code line, green otherwise.
  codeLine_->setStyleSheet(model_.CodeLineError() ? QStringLiteral("QLineEdit { color: red; font-weight: bold; }")
                                                  : QStringLiteral("QLineEdit { color: green; }"));
  const QModelIndex at = items_->currentIndex();
  // The column counter shows the item cursor's column from 0 and the row counter its row from 1;
  // with no current cell both show 0. A cursor at row 2, column 3 shows column 3 and row 3.
  column_->setText(QStringLiteral("Sloupec: ") + FromCp(IntTextPadded(at.isValid() ? at.column() : 0, 4)));
  row_->setText(QStringLiteral("Radek: ") + FromCp(IntTextPadded(at.isValid() ? at.row() + 1 : 0, 4)));
  SyncDetail();
}

void CdsDoklWindow::SyncDetail() {
  DoklRowDetail& detail = model_.RowDetail();
  // A hidden detail leaves its window in place for later, only hidden.
  if (!detail.Shown()) {
    if (detail_ != nullptr) detail_->hide();
    return;
  }
  const QModelIndex at = items_->currentIndex();
  // The detail follows the item cursor's row, or row 0 without a cursor.
  detail.Follow(at.isValid() ? at.row() : 0);
  // Created on first use as a child of this window and refilled on every call.
  if (detail_ == nullptr) detail_ = new RowDetailWindow(detail, this);
  detail_->Fill();
  if (!detail_->isVisible()) {
    // Placed beside the item grid only when it becomes visible, so a detail the user moved keeps
    // its place while shown.
    detail_->PlaceBeside(*this, *items_);
    detail_->show();
  }
}

void CdsDoklWindow::ReloadDefinition() {
  // Both cursors are remembered before the reload, which rebuilds the grids.
  const QModelIndex item = items_->currentIndex();
  const QModelIndex head = header_->currentIndex();
  bool reloaded = false;
  app_.Guard([&] { reloaded = model_.ReloadDefinition(); });
  // A refused reload changes nothing in the window.
  if (!reloaded) return;
  RefreshAll();
  // The focus stays where it was; both cursors go back to their cells.
  moving_ = true;
  if (item.isValid()) items_->setCurrentIndex(itemModel_->index(item.row(), item.column()));
  // The header grid's row is always 0; only its column is kept.
  if (head.isValid()) header_->setCurrentIndex(headerModel_->index(0, head.column()));
  moving_ = false;
  Refresh();
}

void CdsDoklWindow::done(int result) {
  // The model's detail is hidden too, so it is not shown again on the next Run.
  model_.RowDetail().Hide();
  if (detail_ != nullptr) detail_->hide();
  QDialog::done(result);
}

void CdsDoklWindow::GoToItem(int row, int col) {
  // moving_ keeps this move from asking the model to leave the old cell; focus goes first so the
  // cursor lands in the focused grid.
  moving_ = true;
  items_->setFocus();
  items_->setCurrentIndex(itemModel_->index(row, col));
  moving_ = false;
  Refresh();
}

void CdsDoklWindow::GoToHeader(int col) {
  moving_ = true;
  header_->setFocus();
  header_->setCurrentIndex(headerModel_->index(0, col));
  moving_ = false;
  Refresh();
}

void CdsDoklWindow::EnterInHeader(bool byTab) {
  const QModelIndex at = header_->currentIndex();
  if (!at.isValid()) return;
  bool loaded = false;
  // The model may refuse the value; then the cursor stays. loaded is set when the header value
  // loaded an existing document.
  if (!model_.LeaveHeaderCell(at.column(), byTab, &loaded)) return;
  if (loaded) {
    RefreshAll();
    GoToItem(0, 1);
  } else if (at.column() + 1 < model_.Grid().HeaderCount()) {
    GoToHeader(at.column() + 1);
  } else if (model_.EnterItems()) {
    GoToItem(0, 1);
  }
}

void CdsDoklWindow::MoveNext() {
  const QModelIndex at = items_->currentIndex();
  int row = at.row(), col = at.column() + 1;
  // Past the last item column the cursor wraps to column 1 of the next row, which is clamped to
  // the last row: with 5 item columns, (4, 4) goes to (5, 1), or to (4, 1) when row 4 is the last.
  if (col >= model_.Grid().ItemCount()) {
    col = 1;
    row = std::min(row + 1, model_.Grid().RowCount() - 1);
  }
  GoToItem(row, col);
}

void CdsDoklWindow::EnterInItems() {
  const QModelIndex at = items_->currentIndex();
  // The cursor moves on only when the model accepts the cell's value.
  if (at.isValid() && model_.LeaveItemCell(at.row(), at.column())) MoveNext();
}

// True means the key was the window's and the grid does not see it; false leaves it to the grid.
bool CdsDoklWindow::HeaderKey(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  const int col = header_->currentIndex().column();
  // Checked before plain Tab, so Ctrl+Tab skips the rest of the header and goes straight to the
  // items.
  if (key == Qt::Key_Tab && ctrl) {
    Act([this] {
      if (model_.EnterItems()) GoToItem(0, 1);
    });
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
    Act([this, key] { EnterInHeader(key == Qt::Key_Tab); });
    return true;
  }
  if (ctrl && key == Qt::Key_F1) {
    Act([this, col] {
      // In column 0 Ctrl+F1 picks a whole document from the list; in any other column it picks a
      // code for that header cell.
      if (col == 0 ? model_.ChooseFromList() : model_.ChooseHeaderCode(col)) RefreshAll();
    });
    return true;
  }
  if (key == Qt::Key_F6 || key == Qt::Key_F7) {
    // Not wrapped in Act: ReloadDefinition guards and refreshes on its own.
    ReloadDefinition();
    return true;
  }
  if (ctrl && key == Qt::Key_P) {
    Act([this] { model_.LastDocument(); });
    return true;
  }
  if (ctrl && key == Qt::Key_R) {
    Act([this] { model_.TakeItemsOf(); });
    return true;
  }
  return false;
}

bool CdsDoklWindow::ItemKey(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const int key = event->key();
  const QModelIndex at = items_->currentIndex();
  // With no current cell every key is left to the grid.
  if (!at.isValid()) return false;
  const int row = at.row(), col = at.column();
  // Shorthand for the keys that are always the window's once handled.
  auto act = [&](const std::function<void()>& work) {
    Act(work);
    return true;
  };
  if (key == Qt::Key_Escape) {
    // A refused value: Escape puts the old one back, so the cell can be
    // left; otherwise Escape is the window's.
    bool restored = false;
    Act([&] { restored = model_.RestoreCell(row, col); });
    return restored;
  }
  if (key == Qt::Key_Tab && ctrl) return act([this] { GoToHeader(0); });
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return act([this] { EnterInItems(); });
  if (ctrl && key == Qt::Key_C) return act([&] { model_.Copy(row, col); });
  if (ctrl && key == Qt::Key_V) return act([&] { model_.Paste(row, col); });
  if (key == Qt::Key_F3) {
    return act([&] {
      bool ok = false;
      const QString text = QInputDialog::getText(this, QString(), QStringLiteral("Zadaj hladany udaj"),
                                                 QLineEdit::Normal, QString(), &ok);
      // A cancelled prompt searches nothing; a negative result leaves the cursor where it was.
      if (!ok) return;
      const int found = model_.Search(row, col, ToCp(text));
      if (found >= 0) GoToItem(found, col);
    });
  }
  if (key == Qt::Key_F5) return act([&] {
      // F5, F9 and Ctrl+F1 move to the next cell only when the model took a value into this one.
      if (model_.TakeCalculator(row, col)) MoveNext();
    });
  if (key == Qt::Key_F6 || key == Qt::Key_F7) {
    ReloadDefinition();
    return true;
  }
  if (key == Qt::Key_F8) return act([&] { model_.CopyRowAbove(row); });
  if (key == Qt::Key_F9) return act([&] {
      if (model_.CopyCellAbove(row, col)) MoveNext();
    });
  if (ctrl && key == Qt::Key_PageDown) return act([&] {
      const int empty = model_.FirstEmptyRow();
      if (empty >= 0) GoToItem(empty, 1);
    });
  if (ctrl && key == Qt::Key_F1) return act([&] {
      if (model_.ChooseCode(row, col)) MoveNext();
    });
  // Either Ctrl or Shift: Shift passes true to the model, Ctrl alone passes false.
  if (key == Qt::Key_F2 && (ctrl || shift)) return act([&] { model_.CopyToOwnFile(shift); });
  if (key == Qt::Key_Insert) return act([&] { model_.InsertRow(row); });
  if (ctrl && key == Qt::Key_Delete) return act([&] { model_.DeleteRow(row); });
  return false;
}

void CdsDoklWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the window itself: Escape is asked of the model through reject, and F6 or F7
  // reload the definition from outside the grids too.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (event->key() == Qt::Key_F6 || event->key() == Qt::Key_F7) {
    ReloadDefinition();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CdsDoklWindow::reject() {
  bool close = false;
  // The model decides whether Escape closes the document entry; if not, the window stays.
  app_.Guard([&] { close = model_.Escape(); });
  if (close) {
    // Set so the closeEvent that may follow accepts at once.
    closing_ = true;
    done(QDialog::Rejected);
  }
}

void CdsDoklWindow::CommitEdits() {
  header_->CommitEdit();
  items_->CommitEdit();
}

void CdsDoklWindow::Finish() {
  CommitEdits();
  const QModelIndex at = items_->currentIndex();
  // When the item grid has the focus its current cell must be accepted first; a refused value
  // keeps the window open.
  if (items_->hasFocus() && at.isValid() && !model_.LeaveItemCell(at.row(), at.column())) return;
  // The model may refuse to close as well, and then the window stays.
  if (model_.Close()) {
    closing_ = true;
    done(QDialog::Accepted);
  }
}

void CdsDoklWindow::closeEvent(QCloseEvent* event) {
  // The close box after a close already under way, or once the app has ended, closes at once.
  if (closing_ || app_.Ended()) {
    event->accept();
    return;
  }
  // Otherwise it acts as the Konec button, and the close is accepted only when that finished the
  // model.
  app_.Guard([&] { Finish(); });
  if (closing_) event->accept();
  else event->ignore();
}

}  // namespace orvo::gui
