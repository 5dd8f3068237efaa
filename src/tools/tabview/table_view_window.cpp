/*
 * The main window of the table viewer over a ViewerTable: a heading, a table view over a
 * GridTableModel, menus and a status row. Every user action, and the model's own work, runs
 * through Guard. Guard turns a Termination into discarding the table and ending the application
 * with 1, and turns any other exception into an error box. Find, copy, CSV export and saving are
 * delegated to the table. Closing asks to save when the table is modified.
 */
#include "tools/tabview/table_view_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

#include "core/sys/messages.h"
#include "core/sys/termination.h"
#include "gui/sys/qt_text.h"

namespace orvo::gui {

TableViewWindow::TableViewWindow(Env& env, ViewerTable& table) : env_(env), table_(table) {
  setObjectName(QStringLiteral("TabView"));
  const ViewerRequest& request = table.Request();
  QString title = FromCp(request.title);
  // Without a title, the data file's name is the window title.
  if (title.isEmpty()) title = FromCp(request.dataFile);
  setWindowTitle(title);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(4, 4, 4, 4);
  heading_ = new QLabel(FromCp(request.heading), central);
  heading_->setObjectName(QStringLiteral("Heading"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  heading_->setVisible(!request.heading.empty());
  column->addWidget(heading_);

  model_ = new GridTableModel(table, this);
  // The model runs its work through this window's Guard and sorts by asking the table, so errors
  // and sorting are handled the same way as for menu actions.
  model_->guard = [this](const std::function<void()>& work) { Guard(work); };
  model_->sortRows = [this](int col, bool ascending) { table_.Sort(col, ascending); };
  view_ = new QTableView(central);
  view_->setObjectName(QStringLiteral("Table"));
  view_->setModel(model_);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view_->setSortingEnabled(true);
  // No column is marked as sorted at the start, so the rows show in the table's own order.
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  view_->horizontalHeader()->setSortIndicatorShown(true);
  // Rows are one line of the fixed font plus 4 pixels high, and cannot be resized.
  view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(view_->font()).height() + 4);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (request.viewOnly) view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const QFontMetrics fm(view_->font());
  for (int c = 0; c < table.ColumnCount(); ++c) {
    int chars = std::max(table.ColumnChars(c), static_cast<int>(table.ColumnTitle(c).size()));
    // The width is the larger of the data and title lengths, capped at 60 characters, in widths of
    // '0' plus 16. For example, 10 characters with an 8-pixel '0' give 96.
    view_->setColumnWidth(c, fm.horizontalAdvance(QLatin1Char('0')) * std::min(chars, 60) + 16);
  }
  column->addWidget(view_, 1);
  setCentralWidget(central);

  QMenu* file = menuBar()->addMenu(QStringLiteral("Soubor"));
  QAction* csv = file->addAction(QStringLiteral("Ulozit jako CSV..."), this, [this] { Guard([&] { AskSaveCsv(); }); });
  csv->setShortcut(QKeySequence::Save);
  if (!request.viewOnly) {
    // The save-changes action exists only when the table may be edited.
    file->addAction(QStringLiteral("Ulozit zmeny"), this, [this] { Guard([&] { table_.Save(); }); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  }
  file->addSeparator();
  file->addAction(QStringLiteral("Konec"), this, [this] { close(); })
      ->setShortcut(QKeySequence(Qt::Key_Escape));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("Upravy"));
  edit->addAction(QStringLiteral("Kopirovat"), this, [this] { Guard([&] { CopySelection(); }); })
      ->setShortcut(QKeySequence::Copy);
  edit->addAction(QStringLiteral("Hledat..."), this, [this] { Guard([&] { AskFind(); }); })
      ->setShortcut(QKeySequence::Find);
  edit->addAction(QStringLiteral("Hledat dalsi"), this, [this] { Guard([&] { FindNext(); }); })
      ->setShortcut(QKeySequence::FindNext);
  edit->addAction(QStringLiteral("Puvodni poradi"), this, [this] {
    // Clears the header's indicator and passes column -1 to the model to return to the original
    // order.
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->sort(-1, Qt::AscendingOrder);
  });

  // The row count is written once, when the window is built.
  statusBar()->showMessage(QStringLiteral("Radku: %1    %2")
                               .arg(table.RowCount())
                               .arg(request.viewOnly ? QStringLiteral("Zobrazeni")
                                                     : QStringLiteral("Oprava")));
  resize(900, 600);
}

void TableViewWindow::Guard(const std::function<void()>& work) {
  try {
    work();
  } catch (const Termination&) {
    // A Termination discards the table's changes, closes the window and ends the application with
    // code 1.
    table_.Discard();
    close();
    QCoreApplication::exit(1);
  } catch (const std::exception& e) {
    // Any other exception only shows an error box, and the window stays open.
    ErrorBox(env_, std::string("Neocekavana chyba: ") + e.what(), "TabView");
  }
}

void TableViewWindow::AskFind() {
  bool ok = false;
  QString text = QInputDialog::getText(this, QStringLiteral("Hledat"),
                                       QStringLiteral("Hledany text:"), QLineEdit::Normal,
                                       lastFind_, &ok);
  // A cancelled dialog keeps the previous search text.
  if (ok) FindText(text);
}

void TableViewWindow::FindText(const QString& text) {
  lastFind_ = text;
  FindNext();
}

void TableViewWindow::FindNext() {
  // Before any search text is given, Find Next does nothing.
  if (lastFind_.isEmpty()) return;
  QModelIndex at = view_->currentIndex();
  // The search starts from the current cell, or from -1, -1 when there is none.
  auto [row, col] = table_.Find(ToCp(lastFind_), at.isValid() ? at.row() : -1,
                                at.isValid() ? at.column() : -1);
  // A negative row means not found: only the status row changes, and the current cell stays.
  if (row < 0) {
    statusBar()->showMessage(QStringLiteral("Text nenalezen: ") + lastFind_);
    return;
  }
  QModelIndex found = model_->index(row, col);
  view_->setCurrentIndex(found);
  view_->scrollTo(found);
}

void TableViewWindow::CopySelection() {
  QModelIndexList selected = view_->selectionModel()->selectedIndexes();
  // With nothing selected, the current cell is copied.
  if (selected.isEmpty() && view_->currentIndex().isValid()) selected << view_->currentIndex();
  if (selected.isEmpty()) return;
  // The sets drop duplicates and sort, so the table gets ascending lists of the distinct rows and
  // columns that the selected cells touch.
  std::set<int> rows;
  std::set<int> cols;
  for (const QModelIndex& i : selected) {
    rows.insert(i.row());
    cols.insert(i.column());
  }
  std::string text = table_.CopyText(std::vector<int>(rows.begin(), rows.end()),
                                     std::vector<int>(cols.begin(), cols.end()));
  QApplication::clipboard()->setText(FromCp(text));
}

bool TableViewWindow::SaveCsvAs(const QString& hostPath) {
  // A host path outside every mapped drive gets its directory mapped to a free letter. For
  // example, /a/b.csv maps /a, and /b.csv maps /.
  auto logical = env_.fs.Drives().LogicalPathOf(hostPath.toStdString());
  if (!logical) {
    std::string dir = hostPath.toStdString();
    dir = dir.substr(0, dir.rfind('/'));
    // A '\0' letter means no drive was mapped, and nothing is saved.
    if (env_.fs.Drives().MapFreeLetter(dir.empty() ? "/" : dir) == '\0') return false;
    logical = env_.fs.Drives().LogicalPathOf(hostPath.toStdString());
  }
  // The table is asked about replacing an existing file before it writes the CSV.
  return logical && table_.MayReplace(*logical) && table_.SaveCsv(*logical);
}

void TableViewWindow::AskSaveCsv() {
  QString host;
  // The dialog starts at the table's default CSV path only when that path has a host location.
  if (auto h = env_.fs.HostPath(table_.DefaultCsvPath())) host = QString::fromStdString(*h);
  // The replacing is asked by the table, in the viewer's own words.
  QString name = QFileDialog::getSaveFileName(
      this, QStringLiteral("Ulozit jako CSV"), host, QStringLiteral("CSV (*.csv)"), nullptr,
      QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  // A cancelled dialog returns an empty name, and nothing is saved.
  if (!name.isEmpty()) SaveCsvAs(name);
}

void TableViewWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = true;
  // If MayClose throws an ordinary exception, mayClose stays true and the window closes after the
  // error box.
  Guard([&] { mayClose = MayClose(); });
  if (mayClose) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TableViewWindow::MayClose() {
  if (table_.Modified()) {
    // Yes closes only if saving succeeds; No closes without saving; Cancel keeps the window open.
    switch (env_.ui.Ask(MessageKind::YesNoCancel, "Ulozit zmeny ?", "TabView")) {
      case Answer::Yes:
        return table_.Save();
      case Answer::No:
        return true;
      case Answer::Cancel:
        return false;
    }
  }
  return true;
}

}  // namespace orvo::gui
