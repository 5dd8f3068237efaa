/*
 * Backs the text report window. It keeps the field texts and a masked copy of the report in the
 * work directory, and it decides which file each action reads. Open and Close both erase the
 * masked copy, so a copy from an earlier showing is never picked up. MakeMaskedCopy writes the
 * copy, DropMaskedCopy removes it, and UsedFile prefers the copy whenever it exists on disk. The
 * print actions read the used file and pass its lines to FitPrintLayout, PlanGraphicPrint or
 * TextPrintBytes, then write the clamped range back into the page fields. The tools and the export
 * also take the used file.
 */
#include "core/output/vyst_model.h"

#include "core/shell/file_names.h"
#include "core/output/report_file.h"
#include "core/sys/files.h"
#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/program.h"

namespace orvo {

namespace {

// Each name starts with a backslash because RunTool appends it straight to the tool directory. The
// final return only covers a value outside the three enumerators.
std::string_view ToolFile(VystTool tool) {
  switch (tool) {
    case VystTool::PrnOut: return "\\PrnOut.Exe";
    case VystTool::RtfPad: return "\\RtfPad.Exe";
    case VystTool::TxtView: return "\\TxtView.Exe";
  }
  return "";
}

// A file name with blanks must reach the tool as one parameter.
std::string AsParameter(std::string_view file) {
  // A name without a blank, tab or quote passes unchanged. Otherwise it is wrapped whole in
  // quotes.
  if (file.find_first_of(" \t\"") == std::string_view::npos) return std::string(file);
  return "\"" + std::string(file) + "\"";
}

}  // namespace

// Leaves 100 units free on each side, then scales top and height by the screen's aspect ratio. For
// example, 1600x900 gives width 1400, top 900*100/1600 = 56 and height 900*1400/1600 = 787 in
// integer division. When the width is not positive, top and height stay 0.
ViewerGeometry ViewerGeometryFor(int screenWidth, int screenHeight) {
  ViewerGeometry g;
  g.left = 100;
  g.width = screenWidth - 200;
  if (screenWidth > 0) {
    g.top = screenHeight * 100 / screenWidth;
    g.height = screenHeight * g.width / screenWidth;
  }
  return g;
}

// The name depends only on BaseName of the report, so reports whose BaseName matches share one
// copy name.
std::string MaskedCopyName(std::string_view reportFile) {
  return std::string(kWorkDir) + "\\T_P_" + BaseName(reportFile) + ".Txt";
}

// The copy is erased before anything else, so UsedFile falls back to the report until a new mask
// is applied. printerFontChosen_ is reset so that FitGraphicPrint may shrink the font size again.
void VystModel::Open() {
  EraseFile(env_, MaskedCopyName(handOver_.VystFile));
  handOver_.VystFile = env_.fs.FullPath(handOver_.VystFile);
  maskText_ = std::string(kDefaultMaskText);
  leftMarginText_ = IntTextZero(handOver_.VystLeftMargin, 5);
  topMarginText_ = IntTextZero(handOver_.VystTopMargin, 5);
  printerFont_ = settings_.ReportFont;
  printerFontChosen_ = false;
  editorFont_ = settings_.ReportFont;
  orientation_ = settings_.PageOrientation;
}

void VystModel::Close() { EraseFile(env_, MaskedCopyName(handOver_.VystFile)); }

int VystModel::LeftMargin() const { return PageNumberFromText(leftMarginText_); }
int VystModel::TopMargin() const { return PageNumberFromText(topMarginText_); }

// When the mask is not wanted, nothing is written and an existing copy stays. The mask is always
// applied to the original report, never to an earlier copy, so masks do not stack.
bool VystModel::MakeMaskedCopy() {
  if (!MaskWanted(maskText_)) return false;
  auto lines = ReadReport(env_, handOver_.VystFile);
  if (!lines) return false;
  const std::string copy = MaskedCopyName(handOver_.VystFile);
  const int result = WriteReport(env_, copy, ApplyMaskToReport(*lines, ParseMask(maskText_)));
  if (result != kIoOk) {
    InfoBox(env_, "Chyba" + IoResultCode(result) + " -Soubor nelze vytvorit !", "Soubor:  " + copy);
    return false;
  }
  return true;
}

void VystModel::DropMaskedCopy() { EraseFile(env_, MaskedCopyName(handOver_.VystFile)); }

// Existence is checked on every call, so a copy that has been deleted makes every action fall back
// to the report.
std::string VystModel::UsedFile() const {
  std::string copy = MaskedCopyName(handOver_.VystFile);
  return env_.fs.FileExists(copy) ? copy : handOver_.VystFile;
}

std::optional<std::vector<std::string>> VystModel::ReadUsedFile() { return ReadReport(env_, UsedFile()); }

// printerFontChosen_ is passed as the size-fixed flag. The resulting layout is only returned;
// orientation_ and printerFont_ keep their values.
std::optional<PrintLayout> VystModel::FitGraphicPrint(const LayoutMeasure& measure) {
  auto lines = ReadUsedFile();
  if (!lines) return std::nullopt;
  auto layout =
      FitPrintLayout(*lines, LeftMargin(), {orientation_, printerFont_.size}, printerFontChosen_, measure);
  if (!layout) InfoBox(env_, kReportTooWide);
  return layout;
}

// The call is qualified with orvo:: so that it reaches the free layout function, not this member.
// When the report is too wide, the page fields stay as typed.
std::optional<GraphicPrintPlan> VystModel::PlanGraphicPrint(const PageMeasure& measure) {
  auto lines = ReadUsedFile();
  if (!lines) return std::nullopt;
  GraphicPrintPlan plan =
      orvo::PlanGraphicPrint(*lines, PageRangeFromFields(firstPageText_, lastPageText_),
                             LeftMargin(), TopMargin(), measure);
  if (plan.tooWide) {
    InfoBox(env_, kReportTooWide);
    return std::nullopt;
  }
  firstPageText_ = ClampedPageFieldText(plan.range.first);
  lastPageText_ = ClampedPageFieldText(plan.range.last);
  return plan;
}

// Clamps here because TextPrintBytes takes its range as given; the fields then show the clamped
// numbers.
std::optional<std::string> VystModel::TextPrint() {
  auto lines = ReadUsedFile();
  if (!lines) return std::nullopt;
  PageRange range =
      ClampPageRange(PageRangeFromFields(firstPageText_, lastPageText_), CountPages(*lines));
  firstPageText_ = ClampedPageFieldText(range.first);
  lastPageText_ = ClampedPageFieldText(range.last);
  return TextPrintBytes(*lines, range, LeftMargin());
}

// Returns true only when RunProgram reports the process as still active. A tool that has already
// ended by then counts as not started.
bool VystModel::RunTool(VystTool tool) {
  if (handOver_.VystToolDir.empty()) return false;
  const std::string file = UsedFile();
  if (!FileExistsOrSay(env_, file)) return false;
  return RunProgram(env_, handOver_.VystToolDir + std::string(ToolFile(tool)), AsParameter(file),
                    false) == kStillActive;
}

// The whole file goes out as one text, together with the editor font and a W_ .Rtf name in the
// work directory built from its BaseName.
bool VystModel::ExportToWord(Office& office) {
  const std::string file = UsedFile();
  if (!FileExistsOrSay(env_, file)) return false;
  int result = kIoOk;
  auto text = env_.fs.ReadWhole(file, &result);
  if (!text) {
    InfoBox(env_, "Chyba" + IoResultCode(result) + " -Soubor nelze cist !", "Soubor:  " + file);
    return false;
  }
  TextDocument document{*text, editorFont_,
                        std::string(kWorkDir) + "\\W_" + BaseName(file) + ".Rtf"};
  if (office.ShowText(env_, document) != OfficeResult::Done) {
    InfoBox(env_, kWordUnavailable);
    return false;
  }
  return true;
}

// Takes VystFile directly, so a masked copy never reaches the conversion.
GraphicConversionInput VystModel::GraphicConversion() const {
  return {handOver_.VystFile, settings_.PageRows, editorFont_};
}

}  // namespace orvo
