// Printing a report: the graphic print laid out as sheets of placed lines
// (the painter only draws them), the orientation and font size it is laid
// out in, and the text print as the bytes a text printer receives. Both
// print a page range of the report.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/output/page_range.h"

namespace orvo {

// The printer canvas as the layout needs it, in device units.
struct PageMeasure {
  int pageWidth = 0;
  int pageHeight = 0;
  std::function<int(std::string_view)> textWidth;
  std::function<int(std::string_view)> textHeight;
};

struct PlacedLine {
  int x = 0;
  int y = 0;  // top of the line
  std::string text;
  bool operator==(const PlacedLine&) const = default;
};

struct PrintSheet {
  std::vector<PlacedLine> lines;
};

struct GraphicPrintPlan {
  bool tooWide = false;  // the widest line does not fit the page: nothing printed
  PageRange range;       // clamped to the report's pages
  std::vector<PrintSheet> sheets;  // empty when the range is empty
};

// Lays out the pages of `range` (clamped here) for the graphic print. Lines
// start at x = width("O") x leftMargin + 1; the first line of a sheet at
// y = height("O") x topMargin + 1; each line moves y down by the line
// height + 2; a sheet is full when y reaches the page height minus two line
// heights minus 1, and a report page longer than a sheet goes on over more
// sheets, each of them under the page's heading (PageHeadingLength) when
// the page has one. A report whose widest line (with the left margin and
// two blanks) is wider than the page is refused as a whole.
GraphicPrintPlan PlanGraphicPrint(const std::vector<std::string>& lines, PageRange range,
                                  int leftMargin, int topMargin, const PageMeasure& measure);

// The number of heading lines of the page whose first line (after its
// boundary) is lines[first]: from the page's start through its title line
// (the first line holding "STR:" in any case, among the page's first three
// lines) and on through its column captions and the run of empty lines
// under them (the first two empty lines in a row, within twelve lines of
// the title). 0 when the page has no such heading.
size_t PageHeadingLength(const std::vector<std::string>& lines, size_t first);

// What a graphic print is laid out in.
struct PrintLayout {
  int orientation = 0;  // kPortrait or kLandscape
  int fontSize = 8;     // points of the report font
  bool operator==(const PrintLayout&) const = default;
};

// The page measures of the printer (or PDF page) in an orientation with the
// report font at a size.
using LayoutMeasure = std::function<PageMeasure(int orientation, int fontSize)>;

// The layout a report is printed in: `wanted` when its widest line (with the
// left margin and two blanks) fits the page; otherwise landscape in the
// wanted size; otherwise, unless the user fixed the size, landscape in the
// largest smaller size that fits. Nothing when none fits: the report is too
// wide for the page.
std::optional<PrintLayout> FitPrintLayout(const std::vector<std::string>& lines, int leftMargin,
                                          PrintLayout wanted, bool sizeFixed, const LayoutMeasure& measure);

// The text print of `range` (clamped by the caller): each line of the range
// after `leftMargin` blanks, ended by CR LF; a boundary line is sent as it
// is, so the printer ejects the sheet, and the boundary after the last page
// is not sent.
std::string TextPrintBytes(const std::vector<std::string>& lines, PageRange range, int leftMargin);

}  // namespace orvo
