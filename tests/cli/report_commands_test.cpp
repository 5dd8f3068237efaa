/*
 * Runs orvo-batch's print-settings and ses-to-pdf commands as separate processes over temporary
 * directories mapped to drive C. The print-settings tests check the defaults shown for a missing
 * file, what "set" writes (read back through DecodeNumRowFont), that bad "set" usage exits 2
 * without creating the file, and how a damaged file is reported. The ses-to-pdf tests build a
 * three-page report in SetUp, count the PDF's pages with pdfinfo, and check page ranges, logical
 * paths and the refusal of reports too wide to print. The ses-to-pdf tests are skipped when
 * "--help" does not list that command.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/output/print_settings.h"
#include "support/run_batch.h"
#include "support/scratch.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

namespace stdfs = std::filesystem;

// Reads the whole file through the shared helper.
std::string ReadFile(const std::string& path) { return ReadHostFile(path); }

void WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the written bytes, including CR LF, unchanged.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class PrintSettingsCommand : public ::testing::Test {
 protected:
  BatchResult Run(std::vector<std::string> args) {
    // Drive C is given with --drive while ORVO_DRIVES is set empty. The credentials come from the
    // environment.
    args.insert(args.begin(), {"--drive", "C=" + c.path(), "print-settings"});
    return RunBatch(args, {"ORVO_DRIVES=", "ORVO_USER=Admin", "ORVO_PASSWORD=Qzpfr"});
  }
  // The host path behind C:\A_Run\PomSoub\NumRowFont.Dat.
  std::string File() const { return c.path() + "/A_Run/PomSoub/NumRowFont.Dat"; }
  TempDir c;
};

TEST_F(PrintSettingsCommand, ShowsTheDefaultsOfAMissingFileWithoutWritingIt) {
  auto r = Run({});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "File: C:\\A_Run\\PomSoub\\NumRowFont.Dat   (missing: the defaults apply)\n"
            "Rows per page: 80\nOrientation: H - Na vysku\nFont: Courier New, 8\n"
            "Style: plain (code 0)\nColour: 0\n");
  // Showing the defaults must not create the file.
  EXPECT_FALSE(stdfs::exists(File()));
}

TEST_F(PrintSettingsCommand, SetWritesTheRecord) {
  auto r = Run({"set", "--rows", "200", "--orientation", "v", "--font", "Lucida Console,10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = DecodeNumRowFont(ReadFile(File()));
  ASSERT_TRUE(s);
  // A request of 200 rows is expected to be stored as 150.
  EXPECT_EQ(s->PageRows, 150);
  EXPECT_EQ(s->PageOrientation, kLandscape);
  EXPECT_EQ(s->ReportFont.name, "Lucida Console");
  EXPECT_EQ(s->ReportFont.size, 10);

  // Options not given keep what the file holds.
  r = Run({"set", "--rows", "66"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The merged record shows the new row count with the orientation and font kept from before.
  r = Run({"show"});
  EXPECT_NE(r.out.find("Rows per page: 66\nOrientation: V - Na sirku\nFont: Lucida Console, 10\n"),
            std::string::npos)
      << r.out;
}

struct BadSetCase {
  const char* name;
  std::vector<std::string> args;
};

// Reuses the fixture's Run and File; each case's name becomes the test name.
class PrintSettingsBadSet : public PrintSettingsCommand,
                            public ::testing::WithParamInterface<BadSetCase> {};

TEST_P(PrintSettingsBadSet, IsRefusedWithoutWriting) {
  auto r = Run(GetParam().args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Usage: orvo-batch print-settings"), std::string::npos);
  EXPECT_FALSE(stdfs::exists(File()));
}

INSTANTIATE_TEST_SUITE_P(
    Batch, PrintSettingsBadSet,
    ::testing::Values(BadSetCase{"rows_not_a_number", {"set", "--rows", "x"}},
                      BadSetCase{"orientation_other", {"set", "--orientation", "Q"}},
                      BadSetCase{"font_without_size", {"set", "--font", "Courier New"}},
                      BadSetCase{"font_size_zero", {"set", "--font", "Courier New,0"}},
                      BadSetCase{"missing_value", {"set", "--rows"}},
                      BadSetCase{"nothing_to_set", {"set"}},
                      BadSetCase{"unknown_action", {"reset"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintSettingsCommand, DamagedFileIsShownAsSuch) {
  stdfs::create_directories(c.path() + "/A_Run/PomSoub");
  // A 5-byte file that cannot hold a valid record.
  WriteFile(File(), "short");
  auto r = Run({"show"});
  EXPECT_EQ(r.exitCode, 1);
  // Even a damaged file is reported with exit 1 alongside the defaults it falls back to.
  EXPECT_NE(r.out.find("(damaged: the defaults apply)"), std::string::npos);
}

// ses-to-pdf exists where orvo-batch is built with Qt.
class SesToPdfCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RunBatch({"--help"}).out.find("ses-to-pdf") == std::string::npos) {
      GTEST_SKIP() << "orvo-batch is built without Qt (ORVO_CORE_ONLY): no ses-to-pdf";
    }
    // Three pages with leading CR LF, each after the first starting with "\f\r\n", each titled
    // "Obraty  STR:    N" and holding 20 lines that contain a non-ASCII byte.
    std::string report = "\r\n";
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) report += "\f\r\n";
      report += "Obraty  STR:    " + std::to_string(page) + "\r\n\r\n";
      for (int i = 0; i < 20; ++i) report += "  radek " + std::to_string(i) + "  \x8a" "koda\r\n";
    }
    WriteFile(dir.path() + "/r.Ses", report);
  }
  BatchResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--drive", "C=" + dir.path(), "ses-to-pdf"});
    // The offscreen platform lets Qt render without a display.
    return RunBatch(args, {"ORVO_DRIVES=", "QT_QPA_PLATFORM=offscreen", "ORVO_USER=Admin",
                           "ORVO_PASSWORD=Qzpfr"});
  }
  int PdfPages(const std::string& pdf) {
    const std::string info = dir.path() + "/info.txt";
    // Returns -1 when pdfinfo fails or prints no "Pages:"; atoi after those 6 characters skips the
    // spaces before the number.
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>/dev/null").c_str()) != 0) return -1;
    std::string text = ReadFile(info);
    size_t at = text.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
  }
  TempDir dir;
};

TEST_F(SesToPdfCommand, WritesOnePageASheet) {
  auto r = Run({dir.path() + "/r.Ses", dir.path() + "/all.pdf"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(dir.path() + "/all.pdf").rfind("%PDF", 0), 0u);
  // One PDF page for each of the three report pages.
  EXPECT_EQ(PdfPages(dir.path() + "/all.pdf"), 3);
}

TEST_F(SesToPdfCommand, RangeAndMaskAndLogicalPaths) {
  auto r = Run({"C:\\r.Ses", "C:\\two.pdf", "--from", "2", "--to", "50", "--mask", "3/7"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("Pages 2 to 3 of the report"), 0u) << r.out;
  EXPECT_EQ(PdfPages(dir.path() + "/two.pdf"), 2);
}

TEST_F(SesToPdfCommand, RangeAfterTheEndWritesNothing) {
  // The report has only 3 pages, so starting at page 4 selects nothing and no PDF is created.
  auto r = Run({dir.path() + "/r.Ses", dir.path() + "/none.pdf", "--from", "4"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(stdfs::exists(dir.path() + "/none.pdf"));
}

// 200 characters: too wide for portrait A4 in Courier New 8, and for
// landscape too.
TEST_F(SesToPdfCommand, AWideReportFitsUnlessTheUserFixedTheSize) {
  WriteFile(dir.path() + "/wide.Ses", "\r\n" + std::string(200, 'x') + "\r\n");
  // A fixed font size of 8 is refused and no file is created.
  auto r = Run({dir.path() + "/wide.Ses", dir.path() + "/fixed.pdf", "--font-size", "8"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Sestava je priliz siroka,je treba zmensit velikost fontu."), std::string::npos)
      << r.err;
  EXPECT_FALSE(stdfs::exists(dir.path() + "/fixed.pdf"));
  // Without --font-size the command turns to landscape and picks a font small enough for one page.
  r = Run({dir.path() + "/wide.Ses", dir.path() + "/fitted.pdf"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("(landscape, Courier New "), std::string::npos) << r.out;
  EXPECT_EQ(PdfPages(dir.path() + "/fitted.pdf"), 1);
}

TEST_F(SesToPdfCommand, TooWideReportIsRefused) {
  // 2000 characters are too wide even after the command tries to make the report fit.
  WriteFile(dir.path() + "/wide.Ses", "\r\n" + std::string(2000, 'W') + "\r\n");
  auto r = Run({dir.path() + "/wide.Ses", dir.path() + "/wide.pdf"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Sestava je priliz siroka,je treba zmensit velikost fontu."), std::string::npos)
      << r.err;
  EXPECT_FALSE(stdfs::exists(dir.path() + "/wide.pdf"));
}

}  // namespace
}  // namespace orvo::test
