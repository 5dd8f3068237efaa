/*
 * Checks how a report, given as lines with "\f" lines between its pages, is made ready to print.
 * PlanGraphicPrint puts a page range on sheets from the margins and repeats the page heading on
 * continuation sheets, and PageHeadingLength finds that heading. FitPrintLayout picks the
 * orientation and font size for the widest line, and TextPrintBytes gives the plain text bytes.
 * The fake measures use fixed units per character, so every coordinate can be worked out by hand.
 */
#include "core/output/report_print.h"

#include <gtest/gtest.h>

namespace orvo::test {
namespace {

using Lines = std::vector<std::string>;

// A canvas of 10 x 10 units per character.
PageMeasure Canvas(int width, int height) {
  return {width, height, [](std::string_view s) { return static_cast<int>(s.size()) * 10; },
          [](std::string_view) { return 10; }};
}

// Three pages: "", "a1", "a2" | "\f", "b1" | "\f", "c1", "c2", "c3".
const Lines kThreePages{"", "a1", "a2", "\f", "b1", "\f", "c1", "c2", "c3"};

// Keeps only the texts of each sheet, in order, for tests that do not check coordinates.
std::vector<std::vector<std::string>> SheetTexts(const GraphicPrintPlan& plan) {
  std::vector<std::vector<std::string>> out;
  for (const auto& s : plan.sheets) {
    out.emplace_back();
    for (const auto& l : s.lines) out.back().push_back(l.text);
  }
  return out;
}

TEST(GraphicPrint, PlacesLinesFromTheMargins) {
  // Margins count in characters, 4 on the left and 2 at the top; the range end 999 is cut to the
  // report's 3 pages.
  GraphicPrintPlan plan = PlanGraphicPrint(kThreePages, {1, 999}, 4, 2, Canvas(1000, 1000));
  ASSERT_FALSE(plan.tooWide);
  EXPECT_EQ(plan.range, (PageRange{1, 3}));
  ASSERT_EQ(plan.sheets.size(), 3u);
  // x = width("O") x 4 + 1, first y = height("O") x 2 + 1, step = height + 2.
  EXPECT_EQ(plan.sheets[0].lines[0], (PlacedLine{41, 21, ""}));
  EXPECT_EQ(plan.sheets[0].lines[1], (PlacedLine{41, 33, "a1"}));
  // y = 21 + 2 x 12 = 45, and the "\f" lines themselves are never printed.
  EXPECT_EQ(plan.sheets[2].lines[2], (PlacedLine{41, 45, "c3"}));
  EXPECT_EQ(SheetTexts(plan),
            (std::vector<std::vector<std::string>>{{"", "a1", "a2"}, {"b1"}, {"c1", "c2", "c3"}}));
}

struct RangeCase {
  const char* name;
  PageRange range;
  std::vector<std::vector<std::string>> sheets;
};

class GraphicRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GraphicRangeTest, PrintsThePagesOfTheRange) {
  auto plan = PlanGraphicPrint(kThreePages, GetParam().range, 0, 0, Canvas(1000, 1000));
  EXPECT_EQ(SheetTexts(plan), GetParam().sheets);
}

// An end past the report is cut to its last page, while a start beyond the last page or after the
// end prints nothing.
INSTANTIATE_TEST_SUITE_P(
    GraphicPrint, GraphicRangeTest,
    ::testing::Values(RangeCase{"middle_page", {2, 2}, {{"b1"}}},
                      RangeCase{"last_two", {2, 3}, {{"b1"}, {"c1", "c2", "c3"}}},
                      RangeCase{"end_beyond_the_report", {3, 50}, {{"c1", "c2", "c3"}}},
                      RangeCase{"start_after_the_end", {4, 9}, {}},
                      RangeCase{"reversed", {3, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicPrint, ALongPageGoesOnOverMoreSheets) {
  Lines lines{""};
  for (int i = 1; i <= 10; ++i) lines.push_back("r" + std::to_string(i));
  // Height 100, line height 10: full at y >= 100 - 20 - 1 = 79; with
  // y = 1, 13, 25, ... seven lines fit (the last at y = 73).
  auto plan = PlanGraphicPrint(lines, {1, 1}, 0, 0, Canvas(1000, 100));
  ASSERT_EQ(plan.sheets.size(), 2u);
  EXPECT_EQ(plan.sheets[0].lines.size(), 7u);
  EXPECT_EQ(plan.sheets[0].lines.back().y, 73);
  // The overflow sheet starts again at y = 1.
  EXPECT_EQ(plan.sheets[1].lines.front(), (PlacedLine{1, 1, "r7"}));
}

TEST(GraphicPrint, TrailingBoundaryStartsNoEmptySheet) {
  // The final "\f" makes the range end at page 2, but that empty page gets no sheet.
  auto plan = PlanGraphicPrint({"", "a", "\f"}, {1, 999}, 0, 0, Canvas(1000, 1000));
  EXPECT_EQ(plan.range, (PageRange{1, 2}));
  EXPECT_EQ(SheetTexts(plan), (std::vector<std::vector<std::string>>{{"", "a"}}));
}

TEST(GraphicPrint, ATopMarginBeyondThePageStillPrintsEveryLineOnce) {
  // A 50-line top margin puts the first line at y = 501, past the 100-unit page, so each line
  // takes a sheet of its own and none is lost or repeated.
  auto plan = PlanGraphicPrint({"a", "b"}, {1, 1}, 0, 50, Canvas(1000, 100));
  EXPECT_EQ(SheetTexts(plan), (std::vector<std::vector<std::string>>{{"a"}, {"b"}}));
}

TEST(GraphicPrint, RefusesAReportWiderThanThePage) {
  // 4 margin blanks + 10 characters + 2 blanks = 160 units.
  Lines lines{"", "0123456789"};
  // One unit short of the 160 needed is refused, while exactly 160 fits.
  EXPECT_TRUE(PlanGraphicPrint(lines, {1, 1}, 4, 0, Canvas(159, 1000)).tooWide);
  auto fits = PlanGraphicPrint(lines, {1, 1}, 4, 0, Canvas(160, 1000));
  EXPECT_FALSE(fits.tooWide);
  EXPECT_EQ(fits.sheets.size(), 1u);
}

TEST(GraphicPrint, ContinuationSheetsCarryThePageHeading) {
  // Page 1 as the report writers make it: an empty line, the title, the
  // captions and two empty lines, then the rows; page 2 short.
  Lines lines{"", "Denik  STR:    1", "", "Ucet  Castka", "", ""};
  for (int i = 1; i <= 9; ++i) lines.push_back("r" + std::to_string(i));
  lines.insert(lines.end(), {"\f", "Denik  STR:    2", "", "Ucet  Castka", "", "", "s1"});
  // Height 150: full at y >= 150 - 20 - 1 = 129, so eleven lines a sheet.
  auto plan = PlanGraphicPrint(lines, {1, 2}, 0, 0, Canvas(1000, 150));
  const std::vector<std::string> heading{"", "Denik  STR:    1", "", "Ucet  Castka", "", ""};
  auto sheets = SheetTexts(plan);
  // On sheet 1, six heading lines and r1 to r5 fill the eleven places; sheet 2 repeats the heading
  // of page 1, "STR:    1" included, before r6 to r9.
  ASSERT_EQ(sheets.size(), 3u);
  std::vector<std::string> first = heading;
  for (int i = 1; i <= 5; ++i) first.push_back("r" + std::to_string(i));
  std::vector<std::string> second = heading;
  for (int i = 6; i <= 9; ++i) second.push_back("r" + std::to_string(i));
  EXPECT_EQ(sheets[0], first);
  EXPECT_EQ(sheets[1], second);
  // Page 2 fits on one sheet with its own heading, without the leading empty line that page 1 had.
  EXPECT_EQ(sheets[2], (std::vector<std::string>{"Denik  STR:    2", "", "Ucet  Castka", "", "", "s1"}));
}

struct HeadingCase {
  const char* name;
  Lines lines;
  size_t first;
  size_t length;
};

class PageHeadingTest : public ::testing::TestWithParam<HeadingCase> {};

// In the passing cases the length runs from `first` to the first row, taking in the title, the
// captions and the two empty lines after them.
TEST_P(PageHeadingTest, FindsTheHeading) {
  EXPECT_EQ(PageHeadingLength(GetParam().lines, GetParam().first), GetParam().length);
}

// A title on the second line is found and one on the fourth is not; a page that ends before two
// empty lines follow the captions has no heading.
INSTANTIATE_TEST_SUITE_P(
    GraphicPrint, PageHeadingTest,
    ::testing::Values(
        HeadingCase{"second_heading", {"T  STR:    1", "", "H2", "", "C", "", "", "r"}, 0, 7},
        // A statement page: "Str:" under an empty line after the boundary.
        HeadingCase{"statement", {"x", "\f", "", "V  Str: 002", "", "Vykaz", "", "C", "", "", "r"}, 2, 8},
        HeadingCase{"no_title", {"", "a", "", "", "b"}, 0, 0},
        HeadingCase{"title_too_deep", {"", "", "", "T STR: 1", "", "C", "", "", "r"}, 0, 0},
        HeadingCase{"no_captions_end", {"T STR: 1", "", "C", "", "r", "\f", "", ""}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A page of 100 x 100 units in portrait (140 x 70 in landscape) and
// characters as wide as the font size.
PageMeasure Sheet(int orientation, int size) {
  // Orientation 1 gives the 140 x 70 landscape page, and any other value gives the 100 x 100
  // portrait one.
  return {orientation == 1 ? 140 : 100, orientation == 1 ? 70 : 100,
          [size](std::string_view s) { return static_cast<int>(s.size()) * size; },
          [size](std::string_view) { return size; }};
}

struct FitCase {
  const char* name;
  size_t width;  // characters of the widest line, margin and blanks included
  PrintLayout wanted;
  bool sizeFixed;
  std::optional<PrintLayout> layout;
};

class FitLayoutTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLayoutTest, ChoosesTheLayout) {
  const FitCase& c = GetParam();
  // The run of width - 2 x characters is the widest line; with its two blanks and margin 0 it
  // measures c.width.
  Lines lines{"", "a", std::string(c.width - 2, 'x'), "b"};
  EXPECT_EQ(FitPrintLayout(lines, 0, c.wanted, c.sizeFixed, Sheet), c.layout);
}

// At size 8, 12 characters take 96 units and fit portrait, 17 take 136 and need landscape, and 20
// take 160, so size 7 (140 units) is chosen. A user's landscape is kept, and a fixed size may turn
// the page but not shrink. 141 characters exceed 140 units even at size 1.
INSTANTIATE_TEST_SUITE_P(
    GraphicPrint, FitLayoutTest,
    ::testing::Values(
        FitCase{"fits_portrait", 12, {0, 8}, false, PrintLayout{0, 8}},
        FitCase{"landscape_when_wider", 17, {0, 8}, false, PrintLayout{1, 8}},
        FitCase{"landscape_kept", 12, {1, 8}, false, PrintLayout{1, 8}},
        FitCase{"largest_size_that_fits", 20, {0, 8}, false, PrintLayout{1, 7}},
        FitCase{"smaller_in_the_users_landscape", 20, {1, 8}, false, PrintLayout{1, 7}},
        FitCase{"fixed_size_goes_landscape", 17, {0, 8}, true, PrintLayout{1, 8}},
        FitCase{"fixed_size_refused", 20, {0, 8}, true, std::nullopt},
        FitCase{"nothing_fits", 141, {0, 8}, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextPrint, MarginsAndBoundaries) {
  // Each line gets the margin blanks and a CRLF, while a "\f" line is written without the margin.
  EXPECT_EQ(TextPrintBytes(kThreePages, {1, 3}, 2),
            "  \r\n  a1\r\n  a2\r\n\f\r\n  b1\r\n\f\r\n  c1\r\n  c2\r\n  c3\r\n");
  // The "\f" opening the first printed page is dropped, so boundaries appear only between printed
  // pages.
  EXPECT_EQ(TextPrintBytes(kThreePages, {2, 2}, 0), "b1\r\n");
  EXPECT_EQ(TextPrintBytes(kThreePages, {2, 3}, 1), " b1\r\n\f\r\n c1\r\n c2\r\n c3\r\n");
  EXPECT_EQ(TextPrintBytes(kThreePages, {4, 3}, 1), "");
}

}  // namespace
}  // namespace orvo::test
