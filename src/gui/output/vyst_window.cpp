/*
 * VystWindow is a modal dialog over a VystModel, which is either built and owned from a hand-over
 * and settings or shared by reference. Form and model are kept in step by hand: TakeFields copies
 * the edits into the model's texts and ShowModel writes them back. Each model button wraps its
 * action with these two calls inside Run, and the page fields also call the model on focus in and
 * out. Printing goes to a printer or, when there is none, into a PDF file the user names. Graphic
 * printing fits a layout first and paints afterwards. showEvent opens the model; done closes it
 * once per showing.
 */
#include "gui/output/vyst_window.h"

#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/office/user_documents.h"
#include "core/output/report_file.h"
#include "core/sys/files.h"
#include "gui/sys/qt_text.h"
#include "gui/output/font_convert.h"
#include "gui/output/plain_text_window.h"
#include "paint/report_painter.h"

namespace orvo::gui {

namespace {

// maxLength > 0 limits the field and fixes its width to maxLength + 2 zeros plus 8 pixels, so 5
// gives the width of "0000000" + 8. 0 leaves the field unlimited and stretchable.
QLineEdit* Field(QWidget* parent, int maxLength) {
  auto* f = new QLineEdit(parent);
  if (maxLength > 0) {
    f->setMaxLength(maxLength);
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(maxLength + 2, QLatin1Char('0'))) + 8);
  }
  return f;
}

}  // namespace

VystWindow::VystWindow(Env& env, VystHandOver& handOver, PrintSettings& settings, Office& office,
                       QWidget* parent, SlotGuard guard)
    : VystWindow(env, std::make_unique<VystModel>(env, handOver, settings), nullptr, office, parent,
                 std::move(guard)) {}

VystWindow::VystWindow(Env& env, VystModel& model, Office& office, QWidget* parent, SlotGuard guard)
    : VystWindow(env, nullptr, &model, office, parent, std::move(guard)) {}

// model_ refers to shared when it is given and to the owned model otherwise; the owned model lives
// as long as the window.
VystWindow::VystWindow(Env& env, std::unique_ptr<VystModel> own, VystModel* shared, Office& office,
                       QWidget* parent, SlotGuard guard)
    : QDialog(parent),
      env_(env),
      ownModel_(std::move(own)),
      model_(shared != nullptr ? *shared : *ownModel_),
      office_(office),
      guard_(std::move(guard)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setWindowTitle(FromCp(kVystCaption));
  setModal(true);

  file_ = Field(this, 0);
  file_->setReadOnly(true);
  firstPage_ = Field(this, 5);
  lastPage_ = Field(this, 5);
  mask_ = Field(this, 0);
  leftMargin_ = Field(this, 5);
  topMargin_ = Field(this, 5);
  // The event filter is installed only on the two page fields.
  for (QLineEdit* f : {firstPage_, lastPage_}) f->installEventFilter(this);

  // Buttons made here call a window method inside Run; those methods take the fields themselves
  // where they need them.
  auto makeButton = [this](const char* caption, void (VystWindow::*action)()) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setAutoDefault(false);
    buttons_.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, action] { Run([this, action] { (this->*action)(); }); });
    return b;
  };
  // Buttons made here take the fields, run the model action and show the model again, all inside
  // one Run.
  auto makeModelButton = [this](const char* caption, std::function<void()> action) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setAutoDefault(false);
    buttons_.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, action] {
      Run([this, action] {
        TakeFields();
        action();
        ShowModel();
      });
    });
    return b;
  };

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("Jmeno souboru:"), this), row, 0);
  grid->addWidget(file_, row, 1);
  ++row;
  grid->addWidget(new QLabel(QStringLiteral("Tisk od strany:"), this), row, 0);
  auto* pages = new QHBoxLayout;
  pages->addWidget(firstPage_);
  pages->addSpacing(16);
  pages->addWidget(new QLabel(QStringLiteral("Tisk do strany:"), this));
  pages->addWidget(lastPage_);
  pages->addStretch();
  grid->addLayout(pages, row, 1);
  ++row;
  grid->addWidget(new QLabel(QStringLiteral("Maska:"), this), row, 0);
  grid->addWidget(mask_, row, 1);
  ++row;
  auto* maskButtons = new QHBoxLayout;
  maskButtons->addWidget(makeModelButton("&Upravit..", [this] { model_.MakeMaskedCopy(); }));
  maskButtons->addWidget(makeModelButton(" Z&pet...", [this] { model_.DropMaskedCopy(); }));
  maskButtons->addStretch();
  grid->addLayout(maskButtons, row, 1);
  grid->setColumnStretch(1, 1);
  auto* margins = new QFormLayout;
  margins->addRow(QStringLiteral("Levy okraj (vynechany pocet znaku):"), leftMargin_);
  margins->addRow(QStringLiteral("Horni okraj (vynechany pocet radku):"), topMargin_);

  auto* actions = new QGridLayout;
  actions->addWidget(makeButton("&Zobraz..", &VystWindow::View), 0, 0);
  actions->addWidget(makeButton("      Graficky tisk", &VystWindow::GraphicPrint), 0, 1);
  actions->addWidget(makeButton("      Textovy tisk", &VystWindow::TextPrint), 0, 2);
  actions->addWidget(makeModelButton("  Consolovy tisk", [this] { model_.RunTool(VystTool::PrnOut); }), 0, 3);
  actions->addWidget(makeModelButton("&Editor..", [this] { model_.RunTool(VystTool::RtfPad); }), 1, 0);
  actions->addWidget(makeModelButton("&T-Zobraz", [this] { model_.RunTool(VystTool::TxtView); }), 1, 1);
  actions->addWidget(makeModelButton("&Grafika", [this] {
                       // The handler receives the model's GraphicConversion input. The button
                       // stays disabled until SetGraphicConversion supplies a handler.
                       if (graphicConversion_) graphicConversion_(model_.GraphicConversion());
                     }),
                     1, 2);
  actions->addWidget(makeModelButton("&Word...", [this] { model_.ExportToWord(office_); }), 1, 3);
  actions->addWidget(makeButton("Font pro tisk", &VystWindow::ChooseFont), 2, 0);
  actions->addWidget(makeButton("      Tiskarny", &VystWindow::ChoosePrinter), 2, 1);
  auto* close = new QPushButton(QStringLiteral("&Konec"), this);
  close->setAutoDefault(false);
  buttons_.push_back(close);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(close, 2, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(margins);
  layout->addStretch();
  layout->addLayout(actions);
  resize(651, 400);
  button(QStringLiteral("&Grafika"))->setEnabled(false);
}

VystWindow::~VystWindow() = default;

// Searches only buttons_, by exact text including "&" and leading spaces, so "  Consolovy tisk"
// must be written just as it was created.
QPushButton* VystWindow::button(const QString& caption) const {
  for (QPushButton* b : buttons_) {
    if (b->text() == caption) return b;
  }
  return nullptr;
}

void VystWindow::SetPdfOutput(const std::string& logicalPath) {
  // The logical path becomes a full path and then a host path; when no host path exists, the
  // printer is left as it was.
  auto host = env_.fs.HostPath(env_.fs.FullPath(logicalPath));
  if (!host) return;
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(*host));
  // The page the layout was measured on (PdfLayoutMeasure).
  printer_->setResolution(kPdfResolution);
  SetUpPdfPage(*printer_, model_.Orientation());
}

void VystWindow::SetGraphicConversion(std::function<void(const GraphicConversionInput&)> handler) {
  graphicConversion_ = std::move(handler);
  button(QStringLiteral("&Grafika"))->setEnabled(static_cast<bool>(graphicConversion_));
}

void VystWindow::Run(const std::function<void()>& work) {
  if (guard_) {
    guard_(work);
  } else {
    work();
  }
}

void VystWindow::showEvent(QShowEvent* event) {
  // Opens the model on every showing, and resets closed_ so that done closes it again.
  closed_ = false;
  model_.Open();
  ShowModel();
  // Without a tool directory the three tools are left out silently.
  const bool tools = !model_.HandOver().VystToolDir.empty();
  for (const char* caption : {"  Consolovy tisk", "&Editor..", "&T-Zobraz"}) {
    button(QString::fromLatin1(caption))->setEnabled(tools);
  }
  // A native printer only gets the model's orientation, while a PDF printer gets its whole page
  // set up for that orientation.
  if (printer_->outputFormat() == QPrinter::NativeFormat) {
    printer_->setPageOrientation(model_.Orientation() == kLandscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
  } else {
    SetUpPdfPage(*printer_, model_.Orientation());
  }
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred on the full screen geometry, not on the available area.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}

void VystWindow::done(int result) {
  // closed_ keeps a repeated done from closing the model twice. The viewer is closed every time.
  if (!closed_) {
    closed_ = true;
    Run([this] { model_.Close(); });
  }
  if (viewer_) viewer_->close();
  QDialog::done(result);
}

bool VystWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool first = watched == firstPage_;
  if ((first || watched == lastPage_) &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // On focus in or out of a page field, the edits go to the model, the matching Enter or Leave
    // call runs, and the fields are rewritten. The event itself is passed on.
    TakeFields();
    if (event->type() == QEvent::FocusIn) {
      first ? model_.EnterFirstPage() : model_.EnterLastPage();
    } else {
      first ? model_.LeaveFirstPage() : model_.LeaveLastPage();
    }
    ShowModel();
  }
  return QDialog::eventFilter(watched, event);
}

void VystWindow::ShowModel() {
  file_->setText(FromCp(model_.FileText()));
  firstPage_->setText(FromCp(model_.FirstPageText()));
  lastPage_->setText(FromCp(model_.LastPageText()));
  mask_->setText(FromCp(model_.MaskText()));
  leftMargin_->setText(FromCp(model_.LeftMarginText()));
  topMargin_->setText(FromCp(model_.TopMarginText()));
}

void VystWindow::TakeFields() {
  model_.FirstPageText() = ToCp(firstPage_->text());
  model_.LastPageText() = ToCp(lastPage_->text());
  model_.MaskText() = ToCp(mask_->text());
  model_.LeftMarginText() = ToCp(leftMargin_->text());
  model_.TopMarginText() = ToCp(topMargin_->text());
}

bool VystWindow::PrinterReady() {
  // Ready when output is already a named PDF, when any printer is installed or when a printer name
  // is set. Otherwise the user is asked for a PDF file, and cancelling returns false.
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    return true;
  }
  if (!QPrinterInfo::availablePrinters().isEmpty() || !printer_->printerName().isEmpty()) return true;
  // Without a printer the print goes into a PDF file.
  FileDialogRequest request;
  request.title = "Tisk do souboru PDF";
  // The reports' directory is emptied by the closing; the PDF is the user's.
  request.startDir = ExportDirFor(env_.fs, std::string(kReportDir) + "\\" + FileNameOf(model_.FileText()));
  if (request.startDir.empty()) request.startDir = std::string(kReportDir);
  request.filter = "PDF|*.pdf";
  request.fileName = BaseName(model_.FileText()) + ".pdf";
  auto chosen = env_.ui.SaveFileDialog(request);
  if (!chosen) return false;
  SetPdfOutput(*chosen);
  return printer_->outputFormat() == QPrinter::PdfFormat;
}

void VystWindow::UsePageOrientation(int orientation) {
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    SetUpPdfPage(*printer_, orientation);
  } else {
    printer_->setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
}

void VystWindow::GraphicPrint() {
  TakeFields();
  // The layout is decided before a file name is asked for: a print into a
  // PDF is measured on the PDF's page, a printer on itself.
  const FontChoice font = model_.PrinterFont();
  // A PDF is assumed for an existing PDF output or when there is no printer and no printer name.
  // In that case PdfLayoutMeasure is used; otherwise each orientation and size the model asks
  // about is measured on the printer itself.
  const bool intoPdf = printer_->outputFormat() == QPrinter::PdfFormat ||
                       (QPrinterInfo::availablePrinters().isEmpty() && printer_->printerName().isEmpty());
  LayoutMeasure measure = PdfLayoutMeasure(font);
  if (!intoPdf) {
    measure = [this, font](int orientation, int size) {
      UsePageOrientation(orientation);
      FontChoice sized = font;
      sized.size = size;
      return MeasureOn(*printer_, QFontOf(sized));
    };
  }
  auto layout = model_.FitGraphicPrint(measure);
  // The layout is fitted before PrinterReady asks for a file, so a failed fit asks nothing. The
  // printer then gets the fitted orientation and font size.
  if (!layout || !PrinterReady()) return;
  UsePageOrientation(layout->orientation);
  FontChoice sized = font;
  sized.size = layout->fontSize;
  // The model plans the pages from the page measure that the painter supplies.
  PaintGraphicPrint(*printer_, sized,
                    [this](const PageMeasure& m) { return model_.PlanGraphicPrint(m); });
  ShowModel();
}

void VystWindow::TextPrint() {
  TakeFields();
  auto bytes = model_.TextPrint();
  // The fields are rewritten from the model even when nothing gets printed.
  ShowModel();
  if (!bytes || !PrinterReady()) return;
  PaintTextPrint(*printer_, *bytes);
}

void VystWindow::View() {
  auto lines = model_.ReadUsedFile();
  if (!lines) return;
  // The viewer is created once, shares the guard and is re-placed from ViewerGeometryFor on each
  // view.
  if (!viewer_) viewer_ = std::make_unique<PlainTextWindow>(env_, this, guard_);
  viewer_->ShowLines(*lines, ToQFont(model_.EditorFont()));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const ViewerGeometry g = ViewerGeometryFor(area.width(), area.height());
    viewer_->setGeometry(area.left() + g.left, area.top() + g.top, g.width, g.height);
  }
  viewer_->show();
  viewer_->raise();
}

void VystWindow::ChooseFont() {
  bool ok = false;
  const FontChoice current = model_.PrinterFont();
  QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), this, QStringLiteral("Font pro tisk"),
                                      QFontDialog::MonospacedFonts);
  // The font changes only on OK, and the dialog offers monospaced fonts only.
  if (ok) model_.SetPrinterFont(ToFontChoice(chosen, current));
}

void VystWindow::ChoosePrinter() {
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The orientation picked in the printer dialog is stored into the model.
  model_.SetOrientation(printer_->pageLayout().orientation() == QPageLayout::Landscape ? kLandscape
                                                                                       : kPortrait);
}

}  // namespace orvo::gui
