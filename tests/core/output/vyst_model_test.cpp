/*
 * Tests the model behind the report output window against a three-page report written into a
 * scratch file system. Open runs first in each test: it fills the text fields from the hand-over
 * and the print settings and removes any leftover masked copy. A column mask turns the report into
 * a copy in the work folder. Reads, text prints and tools then use that copy until it is dropped
 * or the model is closed, while graphic conversion still takes the report itself. Messages go to
 * the recording ui, and most tests also check that nothing was said.
 */
#include "core/output/vyst_model.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/scratch.h"
#include "support/recording_office.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

// The masked copy goes in the work folder, named "T_P_" plus the report's name up to its first
// dot, plus ".Txt".
const std::string kReport = "C:\\A_Run\\Sestavy\\HlKniha.Ses";
const std::string kCopy = "C:\\A_Run\\Work\\T_P_HlKniha.Txt";
// Three pages split by form feeds, each with an empty line, a heading of 16 characters and a line
// of 10, so a column mask is easy to trace.
const std::string kThreePages =
    "\r\nKniha  STR:    1\r\n0123456789\r\n\f\r\nKniha  STR:    2\r\nabcdefghij\r\n"
    "\f\r\nKniha  STR:    3\r\nKLMNOPQRST\r\n";

class VystModelTest : public Scratch {
 protected:
  // The hand-over path is lower case except for its file name, which lets the first test see Open
  // raise just the drive letter.
  void SetUp() override {
    Put(kReport, kThreePages);
    std::filesystem::create_directories(Host("C:\\A_Run\\Work"));
    handOver.VystFile = "c:\\a_run\\sestavy\\HlKniha.Ses";
  }

  PageMeasure Canvas(int width = 10000, int height = 10000) {
    return {width, height, [](std::string_view s) { return static_cast<int>(s.size()) * 10; },
            [](std::string_view) { return 10; }};
  }

  VystHandOver handOver;
  PrintSettings settings;
  // Declared after handOver and settings, which C++ initialises first, so both exist when the
  // model is built from them.
  VystModel model{*env, handOver, settings};
};

// Open deletes the stale copy and resets the mask to its placeholder. It right-aligns both margins
// in five places, shows the first page as "  001", and takes both fonts and the orientation from
// the settings.
TEST_F(VystModelTest, OpeningPreparesTheFields) {
  Put(kCopy, "stale copy");
  handOver.VystLeftMargin = 6;
  handOver.VystTopMargin = 0;
  settings.ReportFont.name = "Lucida Console";
  settings.PageOrientation = kLandscape;
  model.MaskText() = "1/2";
  model.Open();
  EXPECT_FALSE(Exists(kCopy));
  EXPECT_EQ(handOver.VystFile, "C:\\a_run\\sestavy\\HlKniha.Ses");
  EXPECT_EQ(model.MaskText(), "x1/y1 x2/y2 ... xn/yn");
  EXPECT_EQ(model.LeftMarginText(), "    6");
  EXPECT_EQ(model.TopMarginText(), "    0");
  EXPECT_EQ(model.FirstPageText(), "  001");
  EXPECT_EQ(model.PrinterFont().name, "Lucida Console");
  EXPECT_EQ(model.EditorFont().name, "Lucida Console");
  EXPECT_EQ(model.Orientation(), kLandscape);
  EXPECT_TRUE(ui.messages.empty());
}

// Entering a page field empties it for typing. Leaving keeps only digits, so "x45" becomes 45,
// shown zero-padded to three digits after two blanks.
TEST_F(VystModelTest, PageFieldsEmptyOnEntryAndFormatOnLeaving) {
  model.Open();
  model.EnterFirstPage();
  EXPECT_EQ(model.FirstPageText(), "");
  model.FirstPageText() = "2";
  model.LeaveFirstPage();
  EXPECT_EQ(model.FirstPageText(), "  002");
  model.EnterLastPage();
  model.LastPageText() = "x45";
  model.LeaveLastPage();
  EXPECT_EQ(model.LastPageText(), "  045");
}

// Each mask token is a first/last column pair, taken in the order given. "7/8 1/2" turns
// "0123456789" into "67" + "01" and the heading into " S" + "Kn"; empty lines and form feeds stay.
TEST_F(VystModelTest, MaskedCopyIsUsedUntilDropped) {
  model.Open();
  model.MaskText() = "7/8 1/2";
  ASSERT_TRUE(model.MakeMaskedCopy());
  EXPECT_EQ(Get(kCopy), "\r\n SKn\r\n6701\r\n\f\r\n SKn\r\nghab\r\n\f\r\n SKn\r\nQRKL\r\n");
  EXPECT_EQ(model.UsedFile(), kCopy);
  auto lines = model.ReadUsedFile();
  ASSERT_TRUE(lines);
  // Index 2 is the page's data line, since the file starts with an empty line and then the
  // heading.
  EXPECT_EQ((*lines)[2], "6701");

  // Dropping deletes the copy and points the used file back at the report.
  model.DropMaskedCopy();
  EXPECT_FALSE(Exists(kCopy));
  EXPECT_EQ(model.UsedFile(), handOver.VystFile);
  EXPECT_EQ((*model.ReadUsedFile())[2], "0123456789");

  // Close removes a copy that is still in use as well.
  model.MakeMaskedCopy();
  model.Close();
  EXPECT_FALSE(Exists(kCopy));
  EXPECT_TRUE(ui.messages.empty());
}

struct NoCopyCase {
  const char* name;
  const char* mask;
};

class VystNoCopyTest : public VystModelTest, public ::testing::WithParamInterface<NoCopyCase> {};

// A mask that selects nothing leaves the report in use, writes no copy and says nothing.
TEST_P(VystNoCopyTest, MakesNoCopy) {
  model.Open();
  model.MaskText() = GetParam().mask;
  EXPECT_FALSE(model.MakeMaskedCopy());
  EXPECT_FALSE(Exists(kCopy));
  EXPECT_EQ(model.UsedFile(), handOver.VystFile);
  EXPECT_TRUE(ui.messages.empty());
}

// The case name becomes the test's suffix, so a failure names the kind of mask.
INSTANTIATE_TEST_SUITE_P(Vyst, VystNoCopyTest,
                         ::testing::Values(NoCopyCase{"default_text", "x1/y1 x2/y2 ... xn/yn"},
                                           NoCopyCase{"empty", ""}, NoCopyCase{"blanks", "   "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The error names the report as the hand-over gives it, and no copy is left under the name derived
// from it.
TEST_F(VystModelTest, MaskOfAMissingReportSaysSo) {
  handOver.VystFile = "C:\\A_Run\\Sestavy\\Chybi.Ses";
  model.Open();
  model.MaskText() = "1/5";
  EXPECT_FALSE(model.MakeMaskedCopy());
  EXPECT_EQ(ui.Single(), Error("Soubor:\r\r\"C:\\A_Run\\Sestavy\\Chybi.Ses\"\r\r     - nebyl nalezen !"));
  EXPECT_FALSE(Exists("C:\\A_Run\\Work\\T_P_Chybi.Txt"));
}

// Pages 2 to 100 shrink to 2 and 3, the file's last page. The heading of page 2 lands at x 41 and
// y 21, matching default margins of 4 characters and 2 lines of 10 units, plus 1. Planning writes
// the range back in four places, not the five Open uses.
TEST_F(VystModelTest, GraphicPrintClampsTheRangeAndShowsIt) {
  model.Open();
  model.FirstPageText() = "  002";
  model.LastPageText() = "  100";
  auto plan = model.PlanGraphicPrint(Canvas());
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->sheets.size(), 2u);
  EXPECT_EQ(plan->sheets[0].lines[0].text, "Kniha  STR:    2");
  EXPECT_EQ(plan->sheets[0].lines[0].x, 41);
  EXPECT_EQ(plan->sheets[0].lines[0].y, 21);
  EXPECT_EQ(model.FirstPageText(), " 002");
  EXPECT_EQ(model.LastPageText(), " 003");
}

// A first page past the end gives an empty plan rather than a refusal. The last page is still
// clamped to 3, and the first stays as typed.
TEST_F(VystModelTest, GraphicPrintFromBeyondTheEndPrintsNothing) {
  model.Open();
  model.FirstPageText() = "  004";
  auto plan = model.PlanGraphicPrint(Canvas());
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->sheets.empty());
  EXPECT_EQ(model.FirstPageText(), " 004");
  EXPECT_EQ(model.LastPageText(), " 003");
}

// Consistent with x = 10 × left margin + 1 and y = 10 × top margin + 1: margins 0 and 5 give 1 and
// 51.
TEST_F(VystModelTest, GraphicPrintUsesTheMarginFields) {
  model.Open();
  model.LeftMarginText() = "    0";
  model.TopMarginText() = "    5";
  auto plan = model.PlanGraphicPrint(Canvas());
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->sheets[0].lines[0].x, 1);
  EXPECT_EQ(plan->sheets[0].lines[0].y, 51);
}

TEST_F(VystModelTest, TooWideReportIsRefused) {
  model.Open();
  // 4 + 16 + 2 characters of 10 units.
  EXPECT_EQ(model.PlanGraphicPrint(Canvas(219)), std::nullopt);
  EXPECT_EQ(ui.Single(), Info("Sestava je priliz siroka,je treba zmensit velikost fontu."));
  ui.Clear();
  // The mask makes it narrow enough.
  model.MaskText() = "1/5";
  // With only columns 1 to 5 kept, the widest line needs 4 + 5 + 2 = 11 characters, 110 units,
  // which fits in 219.
  ASSERT_TRUE(model.MakeMaskedCopy());
  EXPECT_TRUE(model.PlanGraphicPrint(Canvas(219)));
  EXPECT_TRUE(ui.messages.empty());
}

// The widest line is 4 + 16 + 2 = 22 characters, as wide as the font size
// each; the page is 150 units wide in portrait, 170 in landscape.
PageMeasure FontSheet(int orientation, int size) {
  return {orientation == kLandscape ? 170 : 150, 100,
          [size](std::string_view s) { return static_cast<int>(s.size()) * size; },
          [size](std::string_view) { return size; }};
}

// At the default size 8 the line needs 176 units, too wide for either page. At 7 it needs 154,
// which fits landscape's 170 but not portrait's 150, so landscape at 7 is the answer.
TEST_F(VystModelTest, AWideReportIsLaidOutInLandscapeAtASizeThatFits) {
  model.Open();
  EXPECT_EQ(model.FitGraphicPrint(FontSheet), (PrintLayout{kLandscape, 7}));
  EXPECT_TRUE(ui.messages.empty());
  // The user's own defaults stay.
  EXPECT_EQ(model.Orientation(), kPortrait);
  EXPECT_EQ(model.PrinterFont().size, 8);
  EXPECT_EQ(settings, PrintSettings{});
}

// An explicitly set font keeps its size: 22 × 8 = 176 exceeds even landscape's 170, so the print
// is refused.
TEST_F(VystModelTest, AFontChosenForThePrintKeepsItsSize) {
  model.Open();
  FontChoice chosen = model.PrinterFont();
  chosen.size = 8;
  model.SetPrinterFont(chosen);
  EXPECT_EQ(model.FitGraphicPrint(FontSheet), std::nullopt);
  EXPECT_EQ(ui.Single(), Info("Sestava je priliz siroka,je treba zmensit velikost fontu."));
}

// Only page 3 is printed, each line indented by four blanks. The 999 is written back as the last
// page, 3.
TEST_F(VystModelTest, TextPrintOfTheRange) {
  model.Open();
  model.FirstPageText() = "  003";
  model.LastPageText() = "  999";
  auto bytes = model.TextPrint();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "    Kniha  STR:    3\r\n    KLMNOPQRST\r\n");
  EXPECT_EQ(model.LastPageText(), " 003");
}

// Each refused print adds one message of its own.
TEST_F(VystModelTest, PrintingAMissingFileSaysSo) {
  handOver.VystFile = "C:\\A_Run\\Sestavy\\Chybi.Ses";
  model.Open();
  EXPECT_EQ(model.TextPrint(), std::nullopt);
  EXPECT_EQ(model.PlanGraphicPrint(Canvas()), std::nullopt);
  EXPECT_EQ(ui.messages.size(), 2u);
}

// Without a tool folder in the hand-over, RunTool fails without a message.
TEST_F(VystModelTest, ToolsNeedATheToolDirectory) {
  model.Open();
  EXPECT_FALSE(model.RunTool(VystTool::PrnOut));
  EXPECT_TRUE(ui.messages.empty());
}

// The script writes its arguments one per line into a temporary file and then renames it, so the
// test never reads a half-written list. The loop waits at most 500 × 20 ms. The one argument
// expected is the copy's path as the model names it.
TEST_F(VystModelTest, ToolGetsTheUsedFileAsItsOnlyParameter) {
  const std::string argsFile = root.path() + "/args.txt";
  Put("D:\\LOrvo\\Programy\\TxtView.Exe",
      "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + argsFile + ".tmp\nmv " + argsFile +
          ".tmp " + argsFile + "\n");
  // The host file needs execute permission for the model to start it.
  chmod(Host("D:\\LOrvo\\Programy\\TxtView.Exe").c_str(), 0755);
  handOver.VystToolDir = "D:\\LOrvo\\Programy";
  model.Open();
  model.MaskText() = "1/3";
  ASSERT_TRUE(model.MakeMaskedCopy());
  ASSERT_TRUE(model.RunTool(VystTool::TxtView));
  for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string content = ReadHostFile(argsFile);
  EXPECT_EQ(content, kCopy + "\n");
  EXPECT_TRUE(ui.messages.empty());
}

// The tool's path is the tool folder plus the tool's name and ".Exe"; a missing tool is an error
// naming that path.
TEST_F(VystModelTest, MissingToolIsReported) {
  handOver.VystToolDir = "D:\\LOrvo\\Programy";
  model.Open();
  EXPECT_FALSE(model.RunTool(VystTool::PrnOut));
  EXPECT_EQ(ui.Single(),
            Error("Soubor:\r\r\"D:\\LOrvo\\Programy\\PrnOut.Exe\"\r\r     - nebyl nalezen !"));
}

// Backends are tried in order. The first cannot, so the second shows the whole report in the
// settings' report font and saves it as "W_" + report name + ".Rtf" in the work folder.
TEST_F(VystModelTest, WordGetsTheUsedTextInTheEditorFont) {
  settings.ReportFont = {"Courier New", 10, true, false, false, false, 255};
  model.Open();
  Office office;
  auto cannot = std::make_unique<RecordingOffice>(OfficeResult::CannotDo);
  auto done = std::make_unique<RecordingOffice>(OfficeResult::Done);
  RecordingOffice* doneRaw = done.get();
  office.Add(std::move(cannot));
  office.Add(std::move(done));
  ASSERT_TRUE(model.ExportToWord(office));
  ASSERT_EQ(doneRaw->shown.size(), 1u);
  EXPECT_EQ(doneRaw->shown[0].text, kThreePages);
  EXPECT_EQ(doneRaw->shown[0].font, settings.ReportFont);
  EXPECT_EQ(doneRaw->shown[0].file, "C:\\A_Run\\Work\\W_HlKniha.Rtf");
  EXPECT_TRUE(ui.messages.empty());
}

// A backend that failed counts the same as one that cannot. Either way, and also with no backends
// at all, the result is false with one information message.
TEST_F(VystModelTest, WordUnavailableOnlyWhenNoBackendCan) {
  model.Open();
  Office office;
  office.Add(std::make_unique<RecordingOffice>(OfficeResult::Failed));
  office.Add(std::make_unique<RecordingOffice>(OfficeResult::CannotDo));
  EXPECT_FALSE(model.ExportToWord(office));
  EXPECT_EQ(ui.Single(), Info("Aplikace Microsoft Word neni dostupna !"));
  ui.Clear();
  Office none;
  EXPECT_FALSE(model.ExportToWord(none));
  EXPECT_EQ(ui.Single(), Info("Aplikace Microsoft Word neni dostupna !"));
}

// Even with a masked copy in use, the conversion gets the report file, with page rows and font
// taken straight from the settings.
TEST_F(VystModelTest, GraphicConversionTakesTheReportNeverTheCopy) {
  settings.PageRows = 60;
  model.Open();
  model.MaskText() = "1/3";
  ASSERT_TRUE(model.MakeMaskedCopy());
  GraphicConversionInput in = model.GraphicConversion();
  EXPECT_EQ(in.file, handOver.VystFile);
  EXPECT_EQ(in.pageRows, 60);
  EXPECT_EQ(in.font, settings.ReportFont);
}

TEST(VystGeometry, ViewerFollowsTheScreen) {
  // Consistent with a 1/16 margin and 7/8 of the screen, rounded down: 1600 gives 100 and 1400,
  // and 900 gives 56 and 787.
  EXPECT_EQ(ViewerGeometryFor(1600, 900), (ViewerGeometry{100, 56, 1400, 787}));
  // The copy's name stops at the first dot of the report's name, so "Obraty.2016.Ses" gives
  // "T_P_Obraty.Txt".
  EXPECT_EQ(MaskedCopyName("C:\\A_Run\\Sestavy\\Obraty.2016.Ses"), "C:\\A_Run\\Work\\T_P_Obraty.Txt");
}

}  // namespace
}  // namespace orvo::test
