/*
 * GraphicWindow is a dialog that turns a report into numbered JPEG page pictures. The report is
 * either an Ima hand-over or a text report with a chosen font. The window shows the pictures one
 * at a time, prints the current page or a range, lets a page be edited in an image editor and
 * exports a range to PDF through Office. The two public constructors delegate to a private one
 * that builds the model and a high-resolution printer, then set their own fields and call SetUp,
 * which lays out the bar, opens the model and syncs the page fields. Every user action runs its
 * work through Run, so a supplied SlotGuard wraps it. Build must produce the pictures before
 * ShowPage, printing, editing or export can load any of them.
 */
#include "gui/output/graphic_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/office/host_process.h"
#include "core/office/user_documents.h"
#include "core/output/print_settings.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/program.h"
#include "gui/output/font_convert.h"
#include "gui/output/page_bar.h"
#include "gui/sys/named_buttons.h"
#include "gui/sys/qt_text.h"
#include "paint/graphic_pictures.h"

namespace orvo::gui {

// Delegated-to constructor: it stores the references and the guard, builds the model from the
// kind, report and definition, and creates the printer. It does not call SetUp, so each public
// constructor first sets ima_, pageRows_ or textFont_, which SetUp and its button lambdas read,
// and only then calls SetUp.
GraphicWindow::GraphicWindow(Env& env, GraphicKind kind, std::string report, std::string def, Office& office,
                             QWidget* parent, SlotGuard guard)
    : QDialog(parent), env_(env), office_(office), guard_(std::move(guard)),
      model_(env, kind, std::move(report), std::move(def)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

GraphicWindow::GraphicWindow(Env& env, ImaHandOver& handOver, Office& office, QWidget* parent, SlotGuard guard)
    : GraphicWindow(env, GraphicKind::Ima, handOver.ImaFile, handOver.ImaDef, office, parent, std::move(guard)) {
  // ima_ must be set before SetUp, because the "H" and "P" buttons and the frames checkbox
  // dereference it. The hand-over is kept by pointer, so it has to outlive the window; done writes
  // ImaFrames back into it.
  ima_ = &handOver;
  pageRows_ = handOver.ImaPageRows;
  SetUp();
}

GraphicWindow::GraphicWindow(Env& env, const std::string& reportFile, int pageRows, const FontChoice& font,
                             Office& office, QWidget* parent, SlotGuard guard)
    : GraphicWindow(env, GraphicKind::TxIma, reportFile, {}, office, parent, std::move(guard)) {
  // A text report passes an empty definition. This font is the one the "P" button edits and
  // BuildTextPictures paints with.
  textFont_ = font;
  pageRows_ = pageRows;
  SetUp();
}

GraphicWindow::~GraphicWindow() = default;

void GraphicWindow::SetUp() {
  // ima decides the caption, whether the "H" button and the frames checkbox exist, the minimum
  // width (930 or 900) and the edge margin (40 or 30).
  const bool ima = model_.Kind() == GraphicKind::Ima;
  setWindowTitle(FromCp(ima ? kImaCaption : kTxImaCaption));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* build = new QPushButton(FromCp("Vytvoreni sestavy"), this);
  // The object name equals the caption so that button() finds this button either way.
  build->setObjectName("Vytvoreni sestavy");
  connect(build, &QPushButton::clicked, this, &GraphicWindow::Build);
  bar->addWidget(build);
  PageBarHooks hooks;
  // The page bar reads and writes the model's PageFields and runs its work through the same guard.
  // It may always leave a field. It calls Show with a page to display, or with nullopt just to
  // refresh Str1 and Str2.
  hooks.fields = [this]() -> PageFields& { return model_.Fields(); };
  hooks.run = [this](const std::function<void()>& work) { Run(work); };
  hooks.mayLeave = [] { return true; };
  hooks.show = [this](std::optional<int> page) { Show(page); };
  hooks.sync = [this] { SyncFields(); };
  const PageBar pages = AddPageBar(this, bar, hooks);
  str1_ = pages.str1;
  str2_ = pages.str2;
  auto* printOne = Hinted(this, "Tisk", "Tisk aktualni stranky");
  connect(printOne, &QPushButton::clicked, this, &GraphicWindow::PrintCurrent);
  bar->addWidget(printOne);
  auto* printRange = Hinted(this, "Tisk Str1-Str2", "Tisk stranek Str1 az Str2");
  connect(printRange, &QPushButton::clicked, this, &GraphicWindow::PrintRange);
  bar->addWidget(printRange);
  percent_ = new QLineEdit(this);
  percent_->setToolTip(FromCp("Procento rozmeru plochy urcene k tisku"));
  percent_->setFixedWidth(44);
  // On leaving the field, the typed text goes into the model and LeavePercent acts on it. The
  // field is then rewritten from the model, so the user's entry may be replaced by the model's
  // value.
  connect(percent_, &QLineEdit::editingFinished, this, [this] {
    model_.Percent() = ToCp(percent_->text());
    model_.LeavePercent();
    percent_->setText(FromCp(model_.Percent()));
  });
  bar->addWidget(percent_);
  bar->addWidget(new QLabel(QStringLiteral("%"), this));
  if (ima) {
    auto* head = Hinted(this, "H", "Volba fontu pro hlavicku");
    // This button exists only for Ima, so ima_ is non-null whenever this lambda runs.
    connect(head, &QPushButton::clicked, this, [this] { ChooseFont(ima_->ImaHeadFont, false); });
    bar->addWidget(head);
  }
  auto* items = Hinted(this, "P", "Volba fontu pro polozky");
  // ima is captured by value because the local ends with SetUp. Text reports may pick only
  // fixed-pitch fonts.
  connect(items, &QPushButton::clicked, this, [this, ima] {
    if (ima) {
      ChooseFont(ima_->ImaItemFont, false);
    } else {
      ChooseFont(textFont_, true);
    }
  });
  bar->addWidget(items);
  auto* edit = Hinted(this, "E", "Editace aktualni stranky");
  connect(edit, &QPushButton::clicked, this, &GraphicWindow::EditPage);
  bar->addWidget(edit);
  auto* pdf = new QPushButton(FromCp("  PDF"), this);
  pdf->setObjectName("  PDF");
  // A lambda rather than a direct connect, so that ExportPdf runs without a target and asks the
  // user for a file name.
  connect(pdf, &QPushButton::clicked, this, [this] { ExportPdf(); });
  bar->addWidget(pdf);
  if (ima) {
    // frames_ exists only for Ima; Build reads it only in the Ima branch.
    frames_ = new QCheckBox(FromCp("Ramecky"), this);
    frames_->setChecked(ima_->ImaFrames);
    bar->addWidget(frames_);
  }
  auto* close = new QPushButton(FromCp("Konec"), this);
  close->setObjectName("Konec");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  bar->addWidget(close);
  bar->addStretch();
  layout->addLayout(bar);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  layout->addWidget(progress_);
  area_ = new QScrollArea(this);
  picture_ = new QLabel(area_);
  picture_->setBackgroundRole(QPalette::Base);
  area_->setWidget(picture_);
  area_->setBackgroundRole(QPalette::Base);
  layout->addWidget(area_, 1);

  // The bar's eighteen controls would make the window wider than the screen:
  // its buttons narrow to their captions, and the window, as wide as the bar
  // needs, stays within the screen, 40 pixels from its edges.
  LetButtonsNarrowToText(this);
  // Example for Ima with a minimum size hint of 1000 on an available area with left 0, right 1279
  // and width 1280: width = max(930, 1000) = 1000, min(1000, 1240) = 1000, x = max(0, 1279 - 1000
  // - 40) = 239.
  int width = std::max(ima ? 930 : 900, minimumSizeHint().width());
  const int edge = ima ? 40 : 30;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    width = std::min(width, area.width() - 40);
    resize(width, 540);
    move(std::max(area.left(), area.right() - width - edge), area.bottom() - 540 - edge);
  } else {
    resize(width, 540);
  }

  // Open's result gates Build and the reading of print settings. When Open fails for a text
  // report, FileExistsOrSay is called on the report file.
  opened_ = model_.Open();
  SyncFields();
  percent_->setText(FromCp(model_.Percent()));
  if (opened_) {
    // This orientation is only a starting value; PrintPages resets it from the shape of page 1's
    // picture.
    if (const auto settings = ReadPrintSettingsQuiet(env_)) {
      printer_->setPageOrientation(settings->PageOrientation == kLandscape ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
    }
  } else if (!ima) {
    FileExistsOrSay(env_, model_.ReportFile());
  }
}

// With no guard the work runs directly; otherwise the guard receives the work and decides how it
// runs.
void GraphicWindow::Run(const std::function<void()>& work) {
  if (guard_) {
    guard_(work);
  } else {
    work();
  }
}

// The first push button in findChildren order whose object name or text matches wins; the result
// is nullptr when none matches.
QPushButton* GraphicWindow::button(const QString& captionOrHint) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->objectName() == captionOrHint || b->text() == captionOrHint) return b;
  }
  return nullptr;
}

void GraphicWindow::SyncFields() {
  str1_->setText(FromCp(model_.Fields().Str1()));
  str2_->setText(FromCp(model_.Fields().Str2()));
}

// Escape sets abort_ before QDialog's own handling, which rejects the dialog. During Build,
// processEvents in the progress callback delivers this key, and the sink stops at the next page.
void GraphicWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) abort_ = true;
  QDialog::keyPressEvent(event);
}

void GraphicWindow::Build() {
  Run([&] {
    // The whole build is skipped when the model failed to open.
    if (!opened_) return;
    if (!JpegSupported()) {
      ErrorBox(env_, std::string(kNoGraphicFormat) + "\r\rChybi podpora formatu JPEG (modul qjpeg knihovny Qt).");
      return;
    }
    abort_ = false;
    MakeDirPath(env_, "C:\\A_Run\\Sestavy");
    MakeDirPath(env_, "C:\\A_Run\\Work");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QtTextMetrics metrics;
    // The sink is called once per page with its number n, and returning false stops the building.
    // Both an abort and a failed host path or JPEG save stop it, the failed save after an error
    // box naming that page's file.
    auto sink = [&](const PagePicture& p, int n) {
      if (abort_) return false;
      const std::string file = model_.PictureFile(n);
      auto host = env_.fs.HostPath(file);
      if (!host || !SaveJpeg(PaintPicture(p), *host)) {
        ErrorBox(env_, std::string(kNoGraphicFormat) + "\r\r" + file);
        return false;
      }
      return true;
    };
    // processEvents keeps the window repainting during the build and lets Escape reach
    // keyPressEvent.
    auto progress = [&](int v) {
      progress_->setValue(std::clamp(v, 0, 100));
      QApplication::processEvents();
    };
    const int count = model_.Kind() == GraphicKind::Ima
                          ? BuildImaPictures(env_, metrics, *ima_, model_.ColumnTypes(), frames_->isChecked(),
                                             sink, progress)
                          : BuildTextPictures(env_, metrics, model_.ReportFile(), textFont_, sink, progress);
    QApplication::restoreOverrideCursor();
    progress_->setValue(0);
    // An abort closes the whole window instead of keeping the pages already written.
    if (abort_) {
      reject();
      return;
    }
    // With no pages the model's page state and the shown picture stay as they were.
    if (count == 0) return;
    // Built records the page count; ShowPage(1) then makes page 1 current and writes its number
    // into Str1.
    model_.Built(count);
    SyncFields();
    ShowPage(1);
  });
}

// Hook for the page bar: it always refreshes the fields and displays a page only when one is
// given.
void GraphicWindow::Show(std::optional<int> page) {
  SyncFields();
  if (page) ShowPage(*page);
}

// If the picture has no host path or cannot be loaded, nothing changes, not even the current page.
// Otherwise the page becomes current and Str1 gets its digits, for example page 7 gives
// PageFields::Digits(7).
void GraphicWindow::ShowPage(int page) {
  auto host = env_.fs.HostPath(model_.PictureFile(page));
  QImage image;
  if (!host || !image.load(QString::fromStdString(*host))) return;
  model_.Fields().SetPage(page);
  model_.Fields().Str1() = PageFields::Digits(page);
  picture_->setPixmap(QPixmap::fromImage(image));
  picture_->resize(image.size());
  SyncFields();
}

// Page 1's picture sets the orientation (portrait only when taller than wide) and the one target
// rectangle used for every page, so all pictures are drawn at page 1's size.
void GraphicWindow::PrintPages(const std::vector<int>& pages) {
  if (pages.empty()) return;
  QImage first;
  auto firstHost = env_.fs.HostPath(model_.PictureFile(1));
  if (!firstHost || !first.load(QString::fromStdString(*firstHost))) return;
  printer_->setPageOrientation(first.width() < first.height() ? QPageLayout::Portrait : QPageLayout::Landscape);
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The picture at the screen's resolution, scaled, fitted to the sheet.
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  // Example: a 1200 dpi printer gives f = 12.5. An 800-pixel-wide picture at Scale 1 gives w = 800
  // * 0.99 * 12.5 = 9900 device pixels, and w and h then shrink by 1% per pass until both fit the
  // paint rectangle.
  const double f = printer_->resolution() / 96.0;
  double w = first.width() * 0.99 * f * model_.Scale();
  double h = first.height() * 0.99 * f * model_.Scale();
  while (w > page.width() || h > page.height()) {
    w *= 0.99;
    h *= 0.99;
  }
  // Centred across the page. The top offset is the smaller of the centring gap and 1/30 (portrait)
  // or 1/20 (landscape) of the page height; a 13000-pixel portrait page caps it at 433.
  const int left = (page.width() - static_cast<int>(std::lround(w))) / 2;
  const bool portrait = printer_->pageLayout().orientation() == QPageLayout::Portrait;
  const int top = std::min((page.height() - static_cast<int>(std::lround(h))) / 2,
                           page.height() / (portrait ? 30 : 20));
  const QRect target(left, top, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  QPainter painter;
  // The painter begins only after the first picture loads, so a missing first picture starts no
  // print. A missing later picture ends the loop and keeps the pages already painted. Each printed
  // page is also shown.
  for (size_t i = 0; i < pages.size(); ++i) {
    auto host = env_.fs.HostPath(model_.PictureFile(pages[i]));
    QImage image;
    if (!host || !image.load(QString::fromStdString(*host))) break;
    if (i == 0) {
      if (!painter.begin(printer_.get())) return;
    } else {
      printer_->newPage();
    }
    painter.drawImage(target, image);
    ShowPage(pages[i]);
  }
  if (painter.isActive()) painter.end();
}

void GraphicWindow::PrintCurrent() {
  Run([&] {
    const int page = model_.Fields().Page();
    // Page 1's picture is required as well, since PrintPages measures page 1 before printing
    // anything.
    if (page < 1 || !env_.fs.FileExists(model_.PictureFile(page)) || !env_.fs.FileExists(model_.PictureFile(1))) {
      return;
    }
    PrintPages({page});
  });
}

void GraphicWindow::PrintRange() {
  Run([&] {
    // The typed Str1 and Str2 go into the model, the Leave calls act on them, and PrintRange
    // yields the page list; an empty list prints nothing.
    PageFields& f = model_.Fields();
    f.Str1() = ToCp(str1_->text());
    f.Str2() = ToCp(str2_->text());
    f.LeaveStr1();
    f.LeaveStr2();
    SyncFields();
    PrintPages(f.PrintRange());
  });
}

void GraphicWindow::EditPage() {
  Run([&] {
    const int page = model_.Fields().Page();
    auto jpeg = env_.fs.HostPath(model_.PictureFile(page));
    auto bmp = env_.fs.HostPath(model_.WorkPicture());
    QImage image;
    // The JPEG is converted to the work BMP for editing, and the edited BMP is saved back over
    // that same JPEG.
    if (page < 1 || !jpeg || !bmp || !image.load(QString::fromStdString(*jpeg))) return;
    // Only the page being edited becomes a bitmap.
    if (!image.save(QString::fromStdString(*bmp), "BMP")) {
      ErrorBox(env_, "Soubor:\r\r\"" + model_.WorkPicture() + "\"\r\r     - nelze zapsat !");
      return;
    }
    // With a configured editor it is run on the BMP path, and a negative result counts as failing
    // to start.
    if (auto editor = GraphicPagesModel::ImageEditor()) {
      if (RunHostProgram({*editor, *bmp}, true) < 0) {
        ErrorBox(env_, "Editor obrazku nelze spustit:\r\r" + *editor);
        return;
      }
    } else {
      // Without a configured editor the BMP opens with the desktop's handler, and the user must
      // confirm; answering No leaves the JPEG unchanged.
      int code = 0;
      if (!OpenHostDocument(env_, *bmp, &code)) return;
      // The desktop's editor does not tell when it ends.
      if (!AskYesNo(env_, "Editace obrazku byla ukoncena a obrazek ulozen ?\r\r(Ne: zmeny se nepouziji)")) return;
    }
    QImage edited;
    if (!edited.load(QString::fromStdString(*bmp)) || !SaveJpeg(edited, *jpeg)) {
      ErrorBox(env_, std::string(kNoGraphicFormat) + "\r\r" + model_.PictureFile(page));
      return;
    }
    ShowPage(page);
  });
}

void GraphicWindow::ExportPdf(std::optional<std::string> target) {
  Run([&] {
    PageFields& f = model_.Fields();
    // The range comes from the model's Str1 and Str2, not from the widgets' current text. from < 1
    // or to < from returns without a message.
    const int from = PageFields::Number(f.Str1());
    const int to = PageFields::Number(f.Str2());
    if (from < 1 || to < from) return;
    // Checked from the last page down; the first missing picture is reported and nothing is
    // exported.
    for (int p = to; p >= from; --p) {
      if (!FileExistsOrSay(env_, model_.PictureFile(p))) return;
    }
    if (!target) {
      FileDialogRequest request;
      request.title = "PDF";
      // The report's pictures go with the closing; the PDF is the user's.
      request.startDir = ExportDirFor(env_.fs, model_.ReportFile());
      if (request.startDir.empty()) request.startDir = DirectoryOf(model_.ReportFile());
      request.filter = "Pdf soubory|*.Pdf";
      request.fileName = BaseName(model_.ReportFile());
      auto chosen = env_.ui.SaveFileDialog(request);
      if (!chosen) return;
      const std::string name = FileNameOf(*chosen);
      // The name is cut at its first dot and ".Pdf" is appended: "C:\Out\report.v2.pdf" becomes
      // "C:\Out\report.Pdf".
      target = DirectoryOf(*chosen) + "\\" + name.substr(0, name.find('.')) + ".Pdf";
    }
    std::vector<std::string> pictures;
    for (int p = from; p <= to; ++p) pictures.push_back(model_.PictureFile(p));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar sits at 50 only while the single blocking PicturesToPdf call runs.
    progress_->setValue(50);
    const OfficeResult result = office_.PicturesToPdf(env_, pictures, *target);
    progress_->setValue(0);
    QApplication::restoreOverrideCursor();
    if (result != OfficeResult::Done) {
      ErrorBox(env_, "Soubor:\r\r\"" + *target + "\"\r\r     - nelze zapsat !");
      return;
    }
    if (AskYesNo(env_, "Byl vytvoren soubor: \r\r     " + *target + "\r\rMa byt zobrazen ?")) {
      int code = 0;
      if (!OpenDocument(env_, *target, &code)) {
        // On failure the code from OpenDocument is shown padded to five digits.
        ErrorBox(env_, "Pri pokusu o zobrazeni doslo k chybe.", "Chyba:  " + IntTextZero(code, 5));
      }
    }
  });
}

void GraphicWindow::ChooseFont(FontChoice& font, bool fixedPitchOnly) {
  Run([&] {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), this, FromCp("Font"),
                                        fixedPitchOnly ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions());
    // The font changes only on OK. With fixedPitchOnly, a confirmed font that is not fixed-pitch
    // is ignored. ToFontChoice also receives the previous choice.
    if (!ok) return;
    if (fixedPitchOnly && !QFontInfo(chosen).fixedPitch()) return;
    font = ToFontChoice(chosen, font);
  });
}

void GraphicWindow::done(int result) {
  Run([&] {
    // The model is closed inside the guard before the dialog finishes. ImaFrames is set back to
    // true in the hand-over whatever the checkbox showed.
    model_.Close();
    if (ima_ != nullptr) ima_->ImaFrames = true;
  });
  QDialog::done(result);
}

}  // namespace orvo::gui
