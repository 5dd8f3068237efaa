/*
 * An office backend that uses Qt to make PDFs: a text document is laid out and painted as a
 * graphic print, and a list of pictures is joined into one PDF file. Every logical path is
 * resolved to a host path first, and any path that does not resolve fails the call. WindowOffice
 * assembles the backends in a fixed order: the built-in one, then this one, then LibreOffice when
 * it is found.
 */
#include "paint/qt_pdf_backend.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>

#include "core/office/builtin_backend.h"
#include "core/office/libreoffice_backend.h"
#include "core/output/report_file.h"
#include "core/output/report_print.h"
#include "core/output/vyst_model.h"
#include "paint/graphic_pictures.h"
#include "paint/report_painter.h"

namespace orvo::gui {

// Showing text is never handled here.
OfficeResult QtPdfBackend::ShowText(Env&, const TextDocument&) { return OfficeResult::CannotDo; }

OfficeResult QtPdfBackend::ConvertText(Env& env, const TextDocument& document,
                                       DocumentFormat format, std::string_view target) {
  // Only a PDF target is handled; any other format answers CannotDo rather than Failed.
  if (format != DocumentFormat::Pdf) return OfficeResult::CannotDo;
  auto host = env.fs.HostPath(env.fs.FullPath(target));
  if (!host) return OfficeResult::Failed;
  const std::vector<std::string> lines = SplitReportLines(document.text);
  const VystHandOver margins;
  // A text wider than a portrait page goes landscape, and smaller when it
  // must, as the graphic print of a report does.
  GuiApplicationScope app;
  auto layout = FitPrintLayout(lines, margins.VystLeftMargin, {kPortrait, document.font.size}, false,
                               PdfLayoutMeasure(document.font));
  if (!layout) return OfficeResult::Failed;
  FontChoice font = document.font;
  font.size = layout->fontSize;
  auto pages = WriteGraphicPrintPdf(*host, font, layout->orientation, [&](const PageMeasure& m) {
    GraphicPrintPlan plan =
        PlanGraphicPrint(lines, {1, CountPages(lines)}, margins.VystLeftMargin, margins.VystTopMargin, m);
    // A plan that is too wide becomes nothing, so nothing is painted and WriteGraphicPrintPdf
    // reports 0 pages without making a file.
    return plan.tooWide ? std::nullopt : std::optional<GraphicPrintPlan>(plan);
  });
  // Both no result and zero pages count as Failed.
  return pages && *pages > 0 ? OfficeResult::Done : OfficeResult::Failed;
}

OfficeResult QtPdfBackend::PicturesToPdf(Env& env, const std::vector<std::string>& pictures,
                                         std::string_view target) {
  auto host = env.fs.HostPath(env.fs.FullPath(target));
  // An empty picture list fails before any picture path is resolved.
  if (!host || pictures.empty()) return OfficeResult::Failed;
  std::vector<std::string> hostPictures;
  for (const std::string& picture : pictures) {
    auto pictureHost = env.fs.HostPath(env.fs.FullPath(picture));
    // The first picture with no host path fails the whole call, and no PDF is made.
    if (!pictureHost) return OfficeResult::Failed;
    hostPictures.push_back(*pictureHost);
  }
  return PicturesToPdfFile(hostPictures, *host) ? OfficeResult::Done : OfficeResult::Failed;
}

Office WindowOffice() {
  Office office;
  office.Add(std::make_unique<BuiltinOfficeBackend>());
  office.Add(std::make_unique<QtPdfBackend>());
  if (auto soffice = FindLibreOffice()) office.Add(std::make_unique<LibreOfficeBackend>(*soffice));
  return office;
}

}  // namespace orvo::gui
