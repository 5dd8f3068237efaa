// orvo-batch ses-to-pdf: a report rendered as the graphic print does it,
// into a PDF file, for scripts: in the orientation of the print settings,
// or landscape when the report is wider, and in the report font's size, or
// the largest smaller one that fits unless --font-size fixes it. Built only
// with Qt.
#ifdef ORVO_BATCH_WITH_QT

#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/output/column_mask.h"
#include "core/output/print_settings.h"
#include "core/output/report_file.h"
#include "core/output/report_print.h"
#include "core/output/vyst_model.h"
#include "core/sys/encoding.h"
#include "core/sys/messages.h"
#include "core/sys/text.h"
#include "paint/report_painter.h"

namespace orvo::cli {

namespace {

// "X:\..." names a logical path; anything else is a path of this machine.
std::optional<std::string> HostPathOf(Env& env, const std::string& arg) {
  // A letter followed by a colon is resolved through the environment's logical file system, which
  // may give no host path when that drive is not mapped. Any other argument, such as "/tmp/x.pdf",
  // is returned unchanged.
  if (arg.size() >= 2 && arg[1] == ':' &&
      ((arg[0] >= 'A' && arg[0] <= 'Z') || (arg[0] >= 'a' && arg[0] <= 'z'))) {
    return env.fs.HostPath(env.fs.FullPath(arg));  // arguments arrive in Windows-1250
  }
  return arg;
}

// Prints the reason and the usage line, and returns exit code 2.
int Usage(BatchContext& ctx, std::string_view why) {
  ctx.err << "orvo-batch ses-to-pdf: " << why
          << "\nUsage: orvo-batch ses-to-pdf REPORT.Ses OUT.pdf [--from N --to M] "
             "[--mask \"x1/y1 ...\"] [--left N] [--top N] [--font-size N]\n";
  return 2;
}

}  // namespace

int RunSesToPdf(BatchContext& ctx) {
  Env& env = ctx.env;
  Args args(ctx.args, {{"--from", true},
                       {"--to", true},
                       {"--left", true},
                       {"--top", true},
                       {"--mask", true},
                       {"--font-size", true}});
  if (!args.Ok()) return Usage(ctx, args.Error());
  // Options that are absent pass the check through their default "0". Options that are given must
  // be digits only.
  for (const char* option : {"--from", "--to", "--left", "--top", "--font-size"}) {
    const std::string value = args.Value(option, "0");
    if (value.empty() || !IsDigits(value)) return Usage(ctx, std::string("bad option ") + option + " " + value);
  }
  const std::vector<std::string>& positional = args.Positional();
  VystHandOver margins;
  // Unless given, the pages run from 1 to 99999, and the margins come from a default VystHandOver.
  const std::string first = args.Value("--from", "1");
  const std::string last = args.Value("--to", "99999");
  const std::string left = args.Value("--left", std::to_string(margins.VystLeftMargin));
  const std::string top = args.Value("--top", std::to_string(margins.VystTopMargin));
  const std::string mask = args.Value("--mask");
  if (positional.size() != 2) return Usage(ctx, "needs REPORT.Ses and OUT.pdf");
  std::string outLogical;
  // The output name is approved in its logical form before the report is read.
  if (int rc = OutputFile(ctx, positional[1], &outLogical); rc != 0) return rc;
  auto report = HostPathOf(env, InputFile(ctx, positional[0]));
  auto out = HostPathOf(env, outLogical);
  if (!report || !out) return Usage(ctx, "the drive of a path is not mapped");

  // The whole file is read as raw bytes, so its encoding is kept for SplitReportLines.
  std::ifstream in(*report, std::ios::binary);
  if (!in) {
    ErrorBox(env, "Soubor:\r\r\"" + positional[0] + "\"\r\r     - nebyl nalezen !");
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> lines = SplitReportLines(bytes.str());
  // The column mask is applied only when MaskWanted accepts the --mask text.
  if (MaskWanted(mask)) lines = ApplyMaskToReport(lines, ParseMask(mask));

  const PrintSettings settings = StoredPrintSettings(env);
  FontChoice font = settings.ReportFont;
  const bool sizeFixed = args.Has("--font-size");
  // --font-size replaces the stored size and is passed to FitPrintLayout as fixed.
  if (sizeFixed) {
    font.size = PageNumberFromText(args.Value("--font-size"));
    // Sizes outside 1 to 255 are a usage error.
    if (font.size < 1 || font.size > 255) {
      return Usage(ctx, "bad option --font-size " + args.Value("--font-size"));
    }
  }
  const int leftMargin = PageNumberFromText(left);
  const PageRange range = PageRangeFromFields(first, last);
  // The layout is decided before anything is written.
  GuiApplicationScope app;
  // Chooses the orientation and font size from the lines, the left margin, the stored orientation
  // and the font size, measured with the PDF font. No result means no layout fits, and nothing is
  // written.
  auto layout = FitPrintLayout(lines, leftMargin, {settings.PageOrientation, font.size}, sizeFixed,
                               PdfLayoutMeasure(font));
  if (!layout) {
    InfoBox(env, kReportTooWide);
    return 1;
  }
  // The chosen size is the one that gets printed and reported.
  font.size = layout->fontSize;
  bool tooWide = false;
  PageRange printed;
  // The writer passes the real page measure to the callback. The plan is made against that
  // measure. Its too-wide flag and its actual page range leave the callback through the captured
  // variables.
  auto pages = WriteGraphicPrintPdf(
      *out, font, layout->orientation,
      [&](const PageMeasure& measure) -> std::optional<GraphicPrintPlan> {
        GraphicPrintPlan plan = PlanGraphicPrint(lines, range, leftMargin, PageNumberFromText(top), measure);
        tooWide = plan.tooWide;
        printed = plan.range;
        if (tooWide) return std::nullopt;
        return plan;
      });
  // Checked before `pages`, because a too-wide plan also makes the writer return no page count.
  if (tooWide) {
    InfoBox(env, kReportTooWide);
    return 1;
  }
  if (!pages) {
    ctx.err << "orvo-batch ses-to-pdf: cannot write " << positional[1] << "\n";
    return 1;
  }
  // Zero sheets means the requested range lies outside the report; the message gives its real page
  // count.
  if (*pages == 0) {
    ctx.out << "Nothing to print: the report has " << CountPages(lines) << " page(s).\n";
    return 1;
  }
  // The summary gives the range the plan actually printed, not the one requested.
  ctx.out << "Pages " << printed.first << " to " << printed.last << " of the report: " << *pages
          << " sheet(s) written to " << positional[1] << " ("
          << (layout->orientation == kLandscape ? "landscape" : "portrait") << ", "
          << Cp1250ToUtf8(font.name) << " " << font.size << ")\n";
  return 0;
}

}  // namespace orvo::cli

#endif  // ORVO_BATCH_WITH_QT
