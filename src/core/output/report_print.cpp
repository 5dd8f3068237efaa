#include "core/output/report_print.h"

#include <algorithm>

#include "core/output/print_settings.h"
#include "core/output/report_file.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Index of the first line of the first page of the range: after
// (first - 1) boundary lines.
size_t SkipToPage(const std::vector<std::string>& lines, int first) {
  int passed = 0;
  size_t i = 0;
  while (i < lines.size() && passed < first - 1) {
    if (IsPageBoundary(lines[i])) ++passed;
    ++i;
  }
  return i;
}

bool HoldsTitleMark(const std::string& line) {
  return UpperCz(line).find("STR:") != std::string::npos;
}

// The line of the report that is widest on the canvas, with the margin and
// the two blanks it is measured with.
std::string WidestLine(const std::vector<std::string>& lines, int leftMargin, const PageMeasure& measure) {
  const std::string margin(static_cast<size_t>(std::max(leftMargin, 0)), ' ');
  std::string widest = margin + "  ";
  int widestWidth = measure.textWidth(widest);
  for (const auto& l : lines) {
    std::string candidate = margin + l + "  ";
    const int width = measure.textWidth(candidate);
    if (width > widestWidth) {
      widestWidth = width;
      widest = std::move(candidate);
    }
  }
  return widest;
}

}  // namespace

size_t PageHeadingLength(const std::vector<std::string>& lines, size_t first) {
  constexpr size_t kTitleWithin = 3;
  constexpr size_t kCaptionsWithin = 12;
  size_t title = first;
  while (title < lines.size() && title < first + kTitleWithin && !IsPageBoundary(lines[title]) &&
         !HoldsTitleMark(lines[title])) {
    ++title;
  }
  if (title >= lines.size() || title >= first + kTitleWithin || IsPageBoundary(lines[title])) return 0;
  for (size_t i = title + 1; i + 1 < lines.size() && i <= title + kCaptionsWithin; ++i) {
    if (IsPageBoundary(lines[i]) || IsPageBoundary(lines[i + 1])) return 0;
    if (lines[i].empty() && lines[i + 1].empty()) {
      size_t end = i + 2;
      while (end < lines.size() && lines[end].empty()) ++end;
      return end - first;
    }
  }
  return 0;
}

std::optional<PrintLayout> FitPrintLayout(const std::vector<std::string>& lines, int leftMargin,
                                          PrintLayout wanted, bool sizeFixed, const LayoutMeasure& measure) {
  // In a report font every size keeps the proportions of the lines, so the
  // widest line at the wanted size decides at every size.
  const std::string widest = WidestLine(lines, leftMargin, measure(wanted.orientation, wanted.fontSize));
  auto fits = [&](const PrintLayout& layout) {
    const PageMeasure m = measure(layout.orientation, layout.fontSize);
    return m.textWidth(widest) <= m.pageWidth;
  };
  if (fits(wanted)) return wanted;
  PrintLayout layout{kLandscape, wanted.fontSize};
  if (wanted.orientation != kLandscape && fits(layout)) return layout;
  if (sizeFixed) return std::nullopt;
  for (layout.fontSize = wanted.fontSize - 1; layout.fontSize >= 1; --layout.fontSize) {
    if (fits(layout)) return layout;
  }
  return std::nullopt;
}

GraphicPrintPlan PlanGraphicPrint(const std::vector<std::string>& lines, PageRange range,
                                  int leftMargin, int topMargin, const PageMeasure& measure) {
  GraphicPrintPlan plan;
  const std::string margin(static_cast<size_t>(std::max(leftMargin, 0)), ' ');
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, measure.textWidth(margin + l + "  "));
  if (widest > measure.pageWidth) {
    plan.tooWide = true;
    return plan;
  }
  plan.range = ClampPageRange(range, CountPages(lines));
  if (plan.range.Empty()) return plan;

  const int x = measure.textWidth("O") * std::max(leftMargin, 0) + 1;
  const int lineHeight = measure.textHeight("O");
  const int top = lineHeight * std::max(topMargin, 0) + 1;
  const int full = measure.pageHeight - 2 * lineHeight - 1;

  const int step = lineHeight + 2;

  int page = plan.range.first;
  int y = top;
  plan.sheets.emplace_back();
  size_t pageStart = SkipToPage(lines, plan.range.first);
  size_t heading = PageHeadingLength(lines, pageStart);
  for (size_t i = pageStart; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (IsPageBoundary(line)) {
      if (page >= plan.range.last || i + 1 >= lines.size()) break;
      ++page;
      plan.sheets.emplace_back();
      y = top;
      pageStart = i + 1;
      heading = PageHeadingLength(lines, pageStart);
      continue;
    }
    // A sheet always takes at least one line, so a page too short for the
    // top margin still moves on.
    if (y >= full && !plan.sheets.back().lines.empty()) {
      plan.sheets.emplace_back();
      y = top;
      // The page goes on under its heading, when the heading leaves room
      // for a line of its own.
      const bool pastHeading = i >= pageStart + heading;
      if (pastHeading && top + static_cast<int>(heading) * step < full) {
        for (size_t h = pageStart; h < pageStart + heading; ++h) {
          plan.sheets.back().lines.push_back({x, y, lines[h]});
          y += step;
        }
      }
    }
    plan.sheets.back().lines.push_back({x, y, line});
    y += step;
  }
  return plan;
}

std::string TextPrintBytes(const std::vector<std::string>& lines, PageRange range, int leftMargin) {
  std::string out;
  if (range.Empty()) return out;
  const std::string margin(static_cast<size_t>(std::max(leftMargin, 0)), ' ');
  int page = range.first;
  for (size_t i = SkipToPage(lines, range.first); i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (IsPageBoundary(line)) {
      if (page >= range.last) break;
      ++page;
      out += line;
    } else {
      out += margin;
      out += line;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace orvo
