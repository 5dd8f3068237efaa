/*
 * Implements the core's Ui interface with Qt widgets. Message boxes and questions are parented to
 * the active modal dialog or window; the progress, notice and information windows are members made
 * once and shown or hidden. The wait cursor is counted: ShowProgress pushes one, HideProgress pops
 * it only when the window was visible, and the destructor pops any left. File dialogs take logical
 * paths from the core, turn them into host paths for Qt through DosFs, and map the chosen host
 * file back, giving it a drive letter when needed.
 */
#include "gui/sys/qt_ui.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <utility>

#include "core/sys/encoding.h"
#include "gui/sys/qt_text.h"
#include "gui/sys/screen_fit.h"
#include "gui/sys/small_windows.h"

namespace orvo::gui {

namespace {

QWidget* BoxParent() {
  // The active modal dialog comes first so the box stacks over it; with neither, the parent is
  // null and the box is a top-level window.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Info:
      return QMessageBox::Information;
    case MessageKind::Error:
      return QMessageBox::Warning;
    case MessageKind::YesNo:
      return QMessageBox::Question;
    case MessageKind::YesNoCancel:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// Qt's own texts (file dialogs, context menus, the buttons of standard
// dialogs) in Czech, once per process, from the translations of the Qt
// installation (Debian: qt6-translations-l10n). Without them the texts stay
// English; the message boxes name their buttons themselves. Every widget
// made afterwards speaks the Czech locale (the calendar's month and day
// names, dates).
void InstallCzechQtTexts() {
  // Before the application object exists nothing happens and the flag stays false, so a later call
  // can still install.
  static bool installed = false;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = true;
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  // Parented to the application, the translator lives until the application ends; on a failed load
  // it is deleted.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

// A message box at least as wide as its caption needs.
void RoomForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  // A spacer spanning every column in a new row forces the width, capped at the screen's width
  // minus 20.
  const int width = std::min(CaptionWidth(box.windowTitle()), WindowArea(&box).width() - 20);
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// The file dialog's list with the dates of the files in the Czech way (the
// file system model writes them in the system's locale).
class CzechDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    // Column 3 is the file system model's date column; an invalid date or another source model
    // falls back to the default text.
    if (role == Qt::DisplayRole && index.column() == 3) {
      if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const QDateTime when = files->lastModified(mapToSource(index));
        if (when.isValid()) return QLocale().toString(when, QStringLiteral("d.M.yyyy H:mm"));
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The buttons of the system's message boxes, as the users know them.
void CzechButtons(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> names[] = {
      {QMessageBox::Yes, "Ano"}, {QMessageBox::No, "Ne"}, {QMessageBox::Cancel, "Storno"}};
  for (const auto& [button, name] : names) {
    // button() is null for a button the box lacks, e.g. Cancel in a Yes/No question.
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromLatin1(name));
  }
}

}  // namespace

QtUi::QtUi(DosFs& fs, Clock& clock)
    : fs_(fs),
      clock_(clock),
      progress_(std::make_unique<ProgressWindow>()),
      notice_(std::make_unique<NoticeWindow>()),
      info_(std::make_unique<InformationWindow>()) {
  InstallCzechQtTexts();
  KeepWindowsOnScreen();
}

QtUi::~QtUi() {
  while (hourglass_ > 0) SetHourglass(false);
}

void QtUi::Message(MessageKind kind, std::string_view text, std::string_view caption) {
  QMessageBox box(IconOf(kind), FromCp(caption), FromCp(text), QMessageBox::Ok, BoxParent());
  box.setObjectName(QStringLiteral("OrvoMessageBox"));
  RoomForCaption(box);
  box.exec();
}

Answer QtUi::Ask(MessageKind kind, std::string_view text, std::string_view caption) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (kind == MessageKind::YesNoCancel) buttons |= QMessageBox::Cancel;
  QMessageBox box(IconOf(kind), FromCp(caption), FromCp(text), buttons, BoxParent());
  box.setObjectName(QStringLiteral("OrvoMessageBox"));
  RoomForCaption(box);
  CzechButtons(box);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape gives Cancel in a three-way question, No otherwise; any other result maps to No below.
  box.setEscapeButton(kind == MessageKind::YesNoCancel ? QMessageBox::Cancel : QMessageBox::No);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      return Answer::No;
  }
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::ProcessEvents() { QCoreApplication::processEvents(); }

void QtUi::ShowProgress(std::string_view caption) {
  progress_->SetCaption(caption.empty() ? QString::fromLatin1(ProgressWindow::kCaption)
                                        : FromCp(caption));
  // repaint draws at once, so the window shows while the caller's work goes on without returning
  // to the event loop.
  progress_->setFixedWidth(153);
  progress_->Place();
  progress_->show();
  progress_->raise();
  progress_->repaint();
  SetHourglass(true);
}

void QtUi::ProgressPercent(int percent) {
  // A percent reported while the window is hidden is ignored.
  if (!progress_->isVisible()) return;
  progress_->SetPercent(percent);
  progress_->repaint();
}

void QtUi::HideProgress() {
  // Only when visible, so a second HideProgress does not pop a cursor pushed by other work.
  if (progress_->isVisible()) {
    progress_->hide();
    SetHourglass(false);
  }
}

void QtUi::ShowNotice(std::string_view text) {
  notice_->ShowNotice(FromCp(text));
  notice_->repaint();
}

void QtUi::HideNotice() { notice_->hide(); }

void QtUi::SetHourglass(bool on) {
  if (on) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++hourglass_;
  } else if (hourglass_ > 0) {
    QApplication::restoreOverrideCursor();
    --hourglass_;
  }
}

void QtUi::ShowInformation(std::string_view title, std::string_view line1, std::string_view line2,
                           int displayMs, bool selfClosing) {
  info_->SetContent(FromCp(title), FromCp(line1), FromCp(line2));
  info_->show();
  info_->raise();
  info_->repaint();
  // HideInformation waits this long first; with selfClosing the wait and hide happen right away,
  // through clock_.Sleep.
  infoDisplayMs_ = displayMs;
  if (selfClosing) HideInformation();
}

void QtUi::HideInformation() {
  if (!info_->isVisible()) return;
  // Zero or a negative time hides without waiting.
  if (infoDisplayMs_ > 0) clock_.Sleep(infoDisplayMs_);
  info_->hide();
}

void QtUi::QuitWindow(std::string_view title) {
  const QString wanted = FromCp(title);
  // Closes every visible top-level window with exactly that title; none matching does nothing.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == wanted) w->close();
  }
}

int QtUi::ScreenDpi() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  // 96 when there is no primary screen.
  return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
}

// E.g. "Texty|*.txt;*.doc|Vse|*.*" gives "Texty (*.txt *.doc)" and "Vse (*.*)". An unpaired last
// part is dropped, unless it is the only part, which is then used as the filter itself.
QStringList NameFilters(std::string_view filter) {
  QStringList parts = FromCp(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString masks = parts[i + 1];
    masks.replace(QLatin1Char(';'), QLatin1Char(' '));
    // QFileDialog takes the patterns from the parentheses of the text.
    if (!description.contains(QLatin1Char('('))) description += QStringLiteral(" (") + masks + ")";
    filters << description;
  }
  if (parts.size() == 1 && !parts[0].isEmpty()) filters << parts[0];
  return filters;
}

std::optional<std::string> QtUi::FileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(BoxParent(), FromCp(request.title));
  dialog.setObjectName(QStringLiteral("OrvoFileDialog"));
  // Only Qt's own dialog takes the proxy model and has the tree view found below.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // Replacing a file is asked below, in the system's own words.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A start directory with no host path leaves the dialog's default directory.
  if (auto dir = fs_.HostPath(request.startDir)) dialog.setDirectory(QString::fromStdString(*dir));
  QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.fileName.empty()) dialog.selectFile(FromCp(request.fileName));
  // The details with every column readable: the name takes what the size,
  // type and date leave.
  dialog.setProxyModel(new CzechDates(&dialog));
  dialog.setViewMode(QFileDialog::Detail);
  // "treeView" is the detail list inside Qt's dialog; if not found, the columns keep Qt's sizing.
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  const QRect area = WindowArea(&dialog);
  // At most 900 by 540, and 40 pixels less than the screen area on each axis.
  dialog.resize(std::min(900, area.width() - 40), std::min(540, area.height() - 40));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::string host = dialog.selectedFiles().front().toStdString();
  // Asked only when saving over an existing regular file; any answer but Yes cancels the choice.
  if (save && QFileInfo(QString::fromStdString(host)).isFile() &&
      Ask(MessageKind::YesNo, "Soubor:\r\r" + ToCp(QString::fromStdString(host)) + "\r\rjiz existuje. Ma byt prepsan ?",
          request.title) != Answer::Yes) {
    return std::nullopt;
  }
  // A host file under a mapped drive goes back as its logical path.
  if (auto logical = fs_.Drives().LogicalPathOf(host)) return logical;
  // A file outside every mapped drive gets a drive of its own, as a data
  // root named by a host directory does.
  std::string dir = host.substr(0, host.rfind('/'));
  if (dir.empty()) dir = "/";
  // '\0' means no drive letter was free, so no path is returned; otherwise the lookup is repeated
  // now that the directory is mapped.
  if (fs_.Drives().MapFreeLetter(dir) == '\0') return std::nullopt;
  return fs_.Drives().LogicalPathOf(host);
}

std::optional<std::string> QtUi::OpenFileDialog(const FileDialogRequest& request) {
  return FileDialog(request, false);
}

std::optional<std::string> QtUi::SaveFileDialog(const FileDialogRequest& request) {
  return FileDialog(request, true);
}

}  // namespace orvo::gui
