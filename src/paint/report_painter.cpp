/*
 * Paints report prints with Qt. GuiApplicationScope provides a QGuiApplication where none runs.
 * QFontOf and MeasureOn turn the core's font choice and a device's font metrics into the
 * PageMeasure that the core's planners lay out with. PaintGraphicPrint draws a planned layout
 * sheet by sheet, and PaintTextPrint paginates raw lines itself. WriteGraphicPrintPdf paints into
 * a temporary file and renames it onto the target only after it is synced. All report text is
 * CP1250 bytes and is converted for both measuring and drawing.
 */
#include "paint/report_painter.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/output/report_file.h"
#include "core/sys/encoding.h"

namespace orvo {

namespace {

// Report bytes are CP1250; they reach Qt through a UTF-8 conversion.
QString FromCp1250(std::string_view s) { return QString::fromStdString(Cp1250ToUtf8(s)); }

}  // namespace

// orvo-batch runs without a Qt application and often without a display.
GuiApplicationScope::GuiApplicationScope() {
  // With an application already running, app_ stays empty and the destructor has nothing to end.
  if (QGuiApplication::instance() != nullptr) return;
  // The offscreen platform is chosen only when no platform is set and neither an X nor a Wayland
  // display is available.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // argc_ and argv_ are members, so they stay valid for as long as the application that was given
  // them.
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

GuiApplicationScope::~GuiApplicationScope() = default;

QFont QFontOf(const FontChoice& choice) {
  QFont font(FromCp1250(choice.name));
  // Asks for a fixed-pitch fallback when the named font is not installed.
  font.setStyleHint(QFont::TypeWriter);
  // A size of 0 or less becomes 8 points.
  font.setPointSize(choice.size > 0 ? choice.size : 8);
  font.setBold(choice.bold);
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strikeOut);
  return font;
}

PageMeasure MeasureOn(const QPaintDevice& device, const QFont& font) {
  QFontMetricsF metrics(font, &device);
  PageMeasure m;
  m.pageWidth = device.width();
  m.pageHeight = device.height();
  // The metrics are captured by value, so the measures keep working after this function returns.
  // Widths are rounded up to whole device units.
  m.textWidth = [metrics](std::string_view s) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(FromCp1250(s))));
  };
  // The text is ignored: every line is one font line high.
  m.textHeight = [metrics](std::string_view) { return static_cast<int>(std::ceil(metrics.height())); };
  return m;
}

int PaintGraphicPrint(QPagedPaintDevice& device, const FontChoice& choice, const GraphicPlanner& planner) {
  const QFont font = QFontOf(choice);
  // The planner is called once with this device's measures. When there is no plan or no sheets, 0
  // is returned before the painter begins, so the device is untouched.
  auto plan = planner(MeasureOn(device, font));
  if (!plan || plan->sheets.empty()) return 0;
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setFont(font);
  const Rgb rgb = RgbOf(choice.color);
  painter.setPen(QColor(rgb.red, rgb.green, rgb.blue));
  // The plan places lines by their top; drawText takes a baseline, hence the ascent added to each
  // y.
  const double ascent = QFontMetricsF(font, &device).ascent();
  bool first = true;
  for (const PrintSheet& sheet : plan->sheets) {
    // newPage is called only between sheets, since the first page exists once painting begins.
    if (!first) device.newPage();
    first = false;
    for (const PlacedLine& line : sheet.lines) {
      painter.drawText(QPointF(line.x, line.y + ascent), FromCp1250(line.text));
    }
  }
  painter.end();
  return static_cast<int>(plan->sheets.size());
}

int PaintTextPrint(QPagedPaintDevice& device, const std::string& bytes) {
  const std::vector<std::string> lines = SplitReportLines(bytes);
  // No lines means 0, and nothing is begun on the device.
  if (lines.empty()) return 0;
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(10);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setFont(font);
  const QFontMetricsF metrics(font, &device);
  const double step = metrics.height();
  int sheets = 1;
  double y = 0;
  for (const std::string& line : lines) {
    // The form-feed line itself is not drawn. A form feed as the first line leaves the first sheet
    // empty.
    if (IsPageBoundary(line)) {
      device.newPage();
      ++sheets;
      y = 0;
      continue;
    }
    // A line that would cross the bottom goes to a new sheet. For example, with a height of 100
    // and a step of 12, lines start at y = 0 through 84, and the ninth (96 + 12 > 100) opens sheet
    // 2.
    if (y + step > device.height()) {
      device.newPage();
      ++sheets;
      y = 0;
    }
    painter.drawText(QPointF(0, y + metrics.ascent()), FromCp1250(line));
    y += step;
  }
  painter.end();
  return sheets;
}

void SetUpPdfPage(QPagedPaintDevice& device, int orientation) {
  // Orientation 1 means landscape; any other value means portrait.
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
}

LayoutMeasure PdfLayoutMeasure(const FontChoice& font) {
  // Each call makes a throwaway PDF writer over an in-memory buffer with the real resolution and
  // page set-up. The sizes therefore match the file to be written, and no file is touched.
  return [font](int orientation, int fontSize) {
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    writer.setResolution(kPdfResolution);
    SetUpPdfPage(writer, orientation);
    FontChoice sized = font;
    sized.size = fontSize;
    return MeasureOn(writer, QFontOf(sized));
  };
}

std::optional<int> WriteGraphicPrintPdf(const std::string& hostPath, const FontChoice& font,
                                        int orientation, const GraphicPlanner& planner) {
  GuiApplicationScope app;
  namespace stdfs = std::filesystem;
  const stdfs::path target(hostPath);
  std::error_code ec;
  // A bare file name is written in the current directory.
  const stdfs::path dir = target.has_parent_path() ? target.parent_path() : stdfs::path(".");
  if (!stdfs::is_directory(dir, ec)) return std::nullopt;
  // A hidden name in the target's own directory keeps the final rename on one filesystem. For
  // example, /x/r.pdf with pid 42 is written as /x/.r.pdf.42.tmp.
  const stdfs::path temp = dir / ("." + target.filename().string() + "." + std::to_string(getpid()) + ".tmp");
  int sheets = 0;
  {
    // The writer lives only in this block, so the PDF is finished and closed before it is synced
    // or renamed.
    QPdfWriter writer(QString::fromStdString(temp.string()));
    writer.setCreator("Orvo");
    writer.setResolution(kPdfResolution);
    SetUpPdfPage(writer, orientation);
    sheets = PaintGraphicPrint(writer, font, planner);
  }
  // Nothing painted: the temporary file is removed and the target is left as it was.
  if (sheets == 0) {
    stdfs::remove(temp, ec);
    return 0;
  }
  // On disk before it takes the target's name.
  const int fd = open(temp.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  const bool synced = fsync(fd) == 0;
  close(fd);
  if (!synced) {
    stdfs::remove(temp, ec);
    return std::nullopt;
  }
  // The target is replaced in one step by the complete file; on failure the temporary file is
  // removed.
  stdfs::rename(temp, target, ec);
  if (ec) {
    stdfs::remove(temp, ec);
    return std::nullopt;
  }
  return sheets;
}

}  // namespace orvo
