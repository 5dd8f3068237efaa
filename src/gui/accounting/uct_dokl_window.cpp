/*
 * The accounting document dialog TUctDokl: a header grid and an item grid, both GridTableModel
 * views over the model's HeaderView and ItemView, plus a button bar and labels for position,
 * totals and the code line. The constructor connects the model's ports (code list, reports, help,
 * desk tools, the table browser) to the application. Button and key actions run through Run, which
 * does the work under app_.Guard and then calls Refresh; buttons also commit open cell edits first
 * and reload both grids afterwards. When the model refuses to let a cell be left, the cursor is
 * put back, and moving_ keeps the change handlers from acting on such moves. Closing goes through
 * model_.Escape or model_.Close, and closing_ records that one of them agreed.
 */
#include "gui/accounting/uct_dokl_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"
#include "gui/app/orvo_app.h"
#include "gui/desk/desk_host.h"
#include "gui/output/num_row_window.h"
#include "gui/screens/browser_window.h"
#include "gui/screens/grid_table_model.h"
#include "gui/sys/flow_layout.h"
#include "gui/sys/named_buttons.h"
#include "gui/sys/screen_fit.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

namespace {

// As wide as the larger of 7 x title length + 10 and 7 x field width + 10
// pixels, or more where the font's characters are wider than 7 pixels.
int CellPixels(int chars, int titleChars, int charPixels) {
  // Example: field of 8 characters, title of 12, digit 6 pixels wide: max(7, 6) x 12 + 10 = 94
  // pixels; with 9-pixel digits, 9 x 12 + 10 = 118.
  return std::max(7, charPixels) * std::max(chars, titleChars) + 10;
}

void SizeColumns(QTableView* view, Grid& grid) {
  // The width of '0' in the view's own font stands for one character.
  const int charPixels = view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int c = 0; c < grid.ColumnCount(); ++c) {
    view->setColumnWidth(c, CellPixels(grid.ColumnChars(c), static_cast<int>(grid.ColumnTitle(c).size()), charPixels));
  }
}

}  // namespace

UctDoklWindow::UctDoklWindow(OrvoApp& app, QWidget* parent)
    : QDialog(parent), app_(app), model_(app.session(), app.session().engine) {
  setObjectName(QStringLiteral("TUctDokl"));
  setModal(true);
  Session& session = app_.session();
  ChooseThroughCodeList(model_.ports, session.codeList);
  model_.ports.showReport = [this](const std::string& file, int) { app_.ShowReport(file); };
  model_.ports.help = [this](std::string_view topic) { app_.desk().ShowHelp(topic); };
  model_.ports.deskTool = [this](DeskTool tool) { app_.desk().Show(tool); };
  model_.ports.calculatorValue = [&session] { return session.desk.CalculatorValue(); };
  model_.ports.showBrowser = [this, &session](const std::string& file, const std::string& def,
                                              const std::string& title, const std::string& heading,
                                              const std::string& mode) {
    // Reset first, so nothing from an earlier browser call carries into this one.
    session.scrHandOver.Reset();
    session.scrHandOver.ScrFile = file;
    session.scrHandOver.ScrDef = def;
    session.scrHandOver.ScrHeading1 = title;
    session.scrHandOver.ScrHeading2 = heading;
    // Only the exact mode "A" allows editing; any other string, the empty one included, gives 'N'.
    session.scrHandOver.ScrEditAllowed = mode == "A" ? 'A' : 'N';
    BrowserWindow browser(session.env, session.browser, session.office, app_.BrowserHooksFor(this), this);
    browser.Show();
  };

  auto* layout = new QVBoxLayout(this);
  codeLine_ = new QLineEdit(QStringLiteral("   Udaj z ciselniku"), this);
  codeLine_->setObjectName(QStringLiteral("CodeLine"));
  codeLine_->setReadOnly(true);
  codeLine_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(codeLine_);

  header_ = new GridView(this);
  header_->setObjectName(QStringLiteral("HeaderGrid"));
  header_->setToolTip(QStringLiteral("Hlavicka dokladu"));
  headerModel_ = new GridTableModel(model_.HeaderView(), this);
  headerModel_->guard = [this](const std::function<void()>& work) { app_.Guard(work); };
  header_->setModel(headerModel_);
  header_->verticalHeader()->hide();
  // Room for two rows of the default height plus 6 pixels: the column titles and the single header
  // row.
  header_->setFixedHeight(2 * header_->verticalHeader()->defaultSectionSize() + 6);
  header_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
  layout->addWidget(header_);

  auto* info = new QHBoxLayout();
  column_ = new QLabel(this);
  column_->setObjectName(QStringLiteral("ColumnLabel"));
  row_ = new QLabel(this);
  row_->setObjectName(QStringLiteral("RowLabel"));
  info->addWidget(column_);
  info->addWidget(row_);
  auto* totalsBox = new QVBoxLayout();
  auto* totalsTitle = new QLabel(FromCp(kDoklTotalsTitle), this);
  totals_ = new QLabel(this);
  totals_->setObjectName(QStringLiteral("Totals"));
  // A fixed-pitch font, so the totals line up under their title character by character.
  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  totalsTitle->setFont(fixed);
  totals_->setFont(fixed);
  totalsBox->addWidget(totalsTitle);
  totalsBox->addWidget(totals_);
  info->addLayout(totalsBox);
  info->addWidget(new QLabel(QStringLiteral(" F9-prenos udaje "), this));
  info->addStretch();
  layout->addLayout(info);

  // The buttons wrap onto a second line rather than widen the window.
  auto* bar = new FlowLayout();
  bar->addWidget(AddButton("Help", "?", "Napoveda", [this] { model_.Help(); }));
  bar->addWidget(AddButton("CloseData", "  Konec", "Ukonceni zpracovani dokladu a jeho ulozeni do souboru ",
                           [this] { Finish(true); }));
  bar->addWidget(AddButton("UlozX", "Ulozit", "Ulozeni sesitu", [this] { model_.SaveAndWarn(); }));
  bar->addWidget(AddButton("DelDokl", "Zrusit", "Zruseni sesitu", [this] { model_.Delete(); }));
  bar->addWidget(AddButton("NovyDokl", "Novy", "Otevrit novy sesit", [this] {
    if (model_.NewDocument()) GoToHeader(0);
  }));
  bar->addWidget(AddButton("OpenDokl", "Seznam", "Vybrat sesit zo seznamu", [this] {
    if (model_.ChooseFromList()) GoToRow(0, 1);
  }));
  bar->addWidget(AddButton("Tisk", "Tisk", "Zobrazeni a tisk sesitu", [this] { model_.Print(); }));
  bar->addWidget(AddButton("LikvDokl", "Likv.", "Likvidacni doklad", [this] { model_.Voucher(); }));
  bar->addWidget(AddButton("Zobraz", "Tab.", "Zobrazeni a tisk sesitu v rezime tabulky",
                           [this] { model_.ShowDocumentTable(); }));
  bar->addWidget(AddButton("TabDokl", "Prohl.", "Sesit v rezimu tabulky", [this] { model_.ShowDocumentInViewer(); }));
  bar->addWidget(AddButton("ZobrazCelSoub", "Soubor", "Zobrazeni/Tisk celeho souboru",
                           [this] { model_.ShowWholeFile(); }));
  bar->addWidget(AddButton("TabCelSoub", "Prohl. s.", "Cely soubor v rezimu tabulky",
                           [this] { model_.ShowWholeFileInViewer(); }));
  bar->addWidget(AddButton("AritVyraz", "=", "Vypocet hodnoty aritmetickeho vyrazu",
                           [this] { model_.Desk(DeskTool::Expression); }));
  bar->addWidget(AddButton("Kalkulacka", "Kalk.", "Kalkulacka", [this] { model_.Desk(DeskTool::Calculator); }));
  bar->addWidget(AddButton("Cas", "Hod.", "Hodiny", [this] { model_.Desk(DeskTool::Clock); }));
  bar->addWidget(AddButton("Datum", "Kal.", "Kalendar", [this] { model_.Desk(DeskTool::Calendar); }));
  layout->addLayout(bar);

  rows_ = new GridView(this);
  rows_->setObjectName(QStringLiteral("RowsGrid"));
  rows_->setToolTip(QStringLiteral("Polozky dokladu"));
  rowsModel_ = new GridTableModel(model_.ItemView(), this);
  rowsModel_->guard = [this](const std::function<void()>& work) { app_.Guard(work); };
  rows_->setModel(rowsModel_);
  rows_->verticalHeader()->hide();
  rows_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  // The stretch factor of 1 gives the item grid all the height left over.
  layout->addWidget(rows_, 1);

  // HeaderKey and RowsKey return true for the keys they handle and false for all others.
  header_->keyHook = [this](QKeyEvent* e) { return HeaderKey(e); };
  rows_->keyHook = [this](QKeyEvent* e) { return RowsKey(e); };
  // A change of current cell is where the model checks the cell that was left.
  connect(header_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) { HeaderCellChanged(now, before); });
  connect(rows_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) { RowCellChanged(now, before); });

  // 808 pixels wide with the frame, the client 8 less; as high as the
  // screen leaves above the 30 pixels kept below it.
  const QRect area = WindowArea(this);
  // Height is capped at 600 and at the working area less 30 pixels below and 40 more; for example,
  // an area 700 high gives min(600, 630) = 600, one 600 high gives 530.
  resize(kWidth - 8, std::min(600, area.height() - 30 - 40));
  PlaceFromBottomRight(this, 30, 30);
}

void UctDoklWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Again once the window manager has framed it.
  QTimer::singleShot(0, this, [this] { PlaceFromBottomRight(this, 30, 30); });
}

UctDoklWindow::~UctDoklWindow() = default;

QPushButton* UctDoklWindow::AddButton(const char* name, const char* text, const char* hint,
                                      std::function<void()> action) {
  // Pending edits are committed first so the action sees the typed cell text; a full reload
  // follows because the action may have replaced the document.
  QPushButton* button = MakeNamedButton(this, name, text, hint, [this, action = std::move(action)] {
    CommitEdits();
    Run(action);
    RefreshAll();
  });
  buttons_.push_back(button);
  return button;
}

QPushButton* UctDoklWindow::Button(const char* name) { return FindNamedButton(buttons_, name); }

void UctDoklWindow::Run(const std::function<void()>& work) {
  // Refresh follows the guarded work so the labels show its effect.
  app_.Guard(work);
  Refresh();
}

void UctDoklWindow::Run() {
  bool opened = false;
  // If Open fails, or the application ends while it runs, the window is never shown.
  app_.Guard([&] { opened = model_.Open(); });
  if (!opened || app_.Ended()) return;
  setWindowTitle(FromCp(model_.Caption()));
  RefreshAll();
  // The cursor starts on the last header column.
  GoToHeader(static_cast<int>(model_.Grid().HeaderCount()) - 1);
  app_.ExecModal(*this);
}

void UctDoklWindow::RefreshAll() {
  headerModel_->Reload();
  rowsModel_->Reload();
  SizeColumns(header_, model_.HeaderView());
  SizeColumns(rows_, model_.ItemView());
  Refresh();
}

void UctDoklWindow::Refresh() {
  headerModel_->Refresh();
  rowsModel_->Refresh();
  // An empty code line keeps the previous text rather than clearing it.
  if (!model_.CodeLine().empty()) codeLine_->setText(FromCp(model_.CodeLine()));
  codeLine_->setStyleSheet(model_.CodeLineError() ? QStringLiteral("QLineEdit { color: red; font-weight: bold; }")
                                                  : QStringLiteral("QLineEdit { color: green; }"));
  totals_->setText(FromCp(model_.TotalsLine()));
  // The grid the cursor was last put in: after a code-list choice the
  // window gets the keyboard back only later.
  QWidget* last = focusWidget();
  // isAncestorOf also counts a cell editor that is open inside the item grid.
  const bool inRows = last != nullptr && (last == rows_ || rows_->isAncestorOf(last));
  const QModelIndex at = inRows ? rows_->currentIndex() : header_->currentIndex();
  // Column falls back to 0 without a valid cell; the row number counts from 1 and is 0 while the
  // cursor is in the header.
  column_->setText(QStringLiteral("Sloupec: ") + FromCp(IntTextPadded(at.isValid() ? at.column() : 0, 4)));
  row_->setText(QStringLiteral("Radek: ") + FromCp(IntTextPadded(inRows && at.isValid() ? at.row() + 1 : 0, 4)));
}

void UctDoklWindow::GoToRow(int row, int col) {
  // Programmatic moves are made under moving_, so the cell-change handlers do not check the cell
  // being left again.
  moving_ = true;
  rows_->setFocus();
  rows_->setCurrentIndex(rowsModel_->index(row, col));
  moving_ = false;
  Refresh();
}

void UctDoklWindow::GoToHeader(int col) {
  moving_ = true;
  header_->setFocus();
  header_->setCurrentIndex(headerModel_->index(0, col));
  moving_ = false;
  Refresh();
}

void UctDoklWindow::HeaderCellChanged(const QModelIndex& now, const QModelIndex& before) {
  // No check for programmatic moves, for the first placement (no previous cell) or when the cell
  // did not change.
  if (moving_ || !before.isValid() || now == before) return;
  bool ok = true;
  // Only the column is passed, as the header has a single row.
  app_.Guard([&] { ok = model_.LeaveHeaderCell(before.column()); });
  if (!ok) {
    moving_ = true;
    // The cursor goes back to the refused cell under moving_, so this move is not checked in turn.
    header_->setCurrentIndex(before);
    moving_ = false;
  }
  Refresh();
}

void UctDoklWindow::RowCellChanged(const QModelIndex& now, const QModelIndex& before) {
  // Unlike the header, skipped changes still refresh, so the position labels follow every move in
  // the item grid.
  if (moving_ || !before.isValid() || now == before) {
    Refresh();
    return;
  }
  bool ok = true;
  app_.Guard([&] { ok = model_.LeaveItemCell(before.row(), before.column()); });
  if (!ok) {
    moving_ = true;
    rows_->setCurrentIndex(before);
    moving_ = false;
  }
  Refresh();
}

void UctDoklWindow::MoveNextRowCell() {
  QModelIndex at = rows_->currentIndex();
  int row = at.row(), col = at.column() + 1;
  // Past the last item column the cursor wraps to column 1 of the next row, and the last row stays
  // the last: with ItemCount 5 and RowCount 4, (2,4) goes to (3,1) and (3,4) goes to (3,1).
  if (col >= model_.Grid().ItemCount()) {
    col = 1;
    row = std::min(row + 1, model_.Grid().RowCount() - 1);
  }
  GoToRow(row, col);
}

void UctDoklWindow::EnterInRows() {
  const QModelIndex at = rows_->currentIndex();
  if (!at.isValid()) return;
  // Called directly, since Enter accepts the cell before the cursor moves rather than through the
  // cell-change handler.
  if (model_.LeaveItemCell(at.row(), at.column())) MoveNextRowCell();
  Refresh();
}

void UctDoklWindow::EnterInHeader() {
  const QModelIndex at = header_->currentIndex();
  if (!at.isValid()) return;
  bool loaded = false;
  // A true `loaded` means leaving this header cell brought in a document, so both grids are
  // reloaded and the cursor goes to the first item.
  if (!model_.LeaveHeaderCell(at.column(), &loaded)) return;
  if (loaded) {
    RefreshAll();
    GoToRow(0, 1);
    return;
  }
  // Enter on the last header column moves into the items only when model_.EnterRows agrees.
  if (at.column() + 1 < model_.Grid().HeaderCount()) {
    GoToHeader(at.column() + 1);
  } else if (model_.EnterRows()) {
    GoToRow(0, 1);
  }
}

bool UctDoklWindow::HeaderKey(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  const int col = header_->currentIndex().column();
  // Ctrl+Tab or Shift+Tab (Backtab) jump from the header to the items once the current header cell
  // is accepted.
  if ((key == Qt::Key_Tab && ctrl) || key == Qt::Key_Backtab) {
    Run([&] {
      if (model_.LeaveHeaderCell(col) && model_.EnterRows()) GoToRow(0, 1);
    });
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
    Run([this] { EnterInHeader(); });
    return true;
  }
  // Ctrl+F1 and Ctrl+R both open the list of documents.
  if ((key == Qt::Key_F1 && ctrl) || (key == Qt::Key_R && ctrl)) {
    Run([&] {
      if (model_.ChooseFromList()) {
        RefreshAll();
        GoToRow(0, 1);
      }
    });
    return true;
  }
  return false;
}

bool UctDoklWindow::RowsKey(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  const QModelIndex at = rows_->currentIndex();
  if (!at.isValid()) return false;
  const int row = at.row(), col = at.column();
  // Going back to the header, the current item cell must be accepted first; ClassCheck then gives
  // a row index, and a non-negative one puts the cursor on that row's ColCinnost column instead.
  if ((key == Qt::Key_Tab && ctrl) || key == Qt::Key_Backtab) {
    Run([&] {
      if (!model_.LeaveItemCell(row, col)) return;
      const int bad = model_.ClassCheck();
      if (bad >= 0) {
        GoToRow(bad, model_.ColCinnost());
        column_->setText(QStringLiteral("Sloupec: 0004"));
      } else {
        GoToHeader(0);
      }
    });
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    Run([this] { EnterInRows(); });
    return true;
  }
  if (ctrl && key == Qt::Key_C) {
    // Copy runs outside Run and the guard, and no refresh follows it.
    model_.Copy(row, col);
    return true;
  }
  if (ctrl && key == Qt::Key_V) {
    Run([&] { model_.Paste(row, col); });
    return true;
  }
  if (key == Qt::Key_F3) {
    Run([&] { model_.RecomputeTotals(); });
    return true;
  }
  if (key == Qt::Key_F5) {
    Run([&] {
      if (model_.TakeCalculator(row, col)) MoveNextRowCell();
    });
    return true;
  }
  if (key == Qt::Key_F9) {
    Run([&] {
      if (model_.CopyFromAbove(row, col)) MoveNextRowCell();
    });
    return true;
  }
  if (ctrl && key == Qt::Key_F1) {
    Run([&] {
      if (model_.ChooseCode(row, col)) MoveNextRowCell();
    });
    return true;
  }
  if (key == Qt::Key_Insert) {
    Run([&] { model_.InsertRow(row); });
    return true;
  }
  if (ctrl && key == Qt::Key_Delete) {
    Run([&] { model_.DeleteRow(row); });
    return true;
  }
  return false;
}

void UctDoklWindow::keyPressEvent(QKeyEvent* event) {
  // Escape goes through reject, the same path as every other rejection of the dialog.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void UctDoklWindow::reject() {
  bool close = false;
  // The model decides; when Escape returns false the window stays open.
  app_.Guard([&] { close = model_.Escape(); });
  if (close) {
    // closing_ tells closeEvent that the model has already agreed to close.
    closing_ = true;
    done(QDialog::Rejected);
  }
}

void UctDoklWindow::CommitEdits() {
  header_->CommitEdit();
  rows_->CommitEdit();
}

void UctDoklWindow::Finish(bool save) {
  CommitEdits();
  // Finish(false) closes without asking the model; only the saving path consults Close.
  bool close = !save;
  if (save) {
    // The cell the cursor stands on counts as left.
    const QModelIndex at = rows_->currentIndex();
    // Only when the item grid has the focus; a header cell is not counted as left here.
    if (rows_->hasFocus() && at.isValid()) model_.LeaveItemCell(at.row(), at.column());
    close = model_.Close();
  }
  if (close) {
    closing_ = true;
    done(QDialog::Accepted);
  }
}

void UctDoklWindow::closeEvent(QCloseEvent* event) {
  // Once a close was agreed, or the application has ended, the close goes through without asking
  // the model.
  if (closing_ || app_.Ended()) {
    event->accept();
    return;
  }
  // The window's close button works like "  Konec": it saves through Finish(true), and the window
  // stays open when the model refuses.
  app_.Guard([&] { Finish(true); });
  if (closing_) event->accept();
  else event->ignore();
}

}  // namespace orvo::gui
