// The print settings window and the text report window, offscreen: a
// three-page report printed to PDF through the window (pdfinfo counts the
// pages), the page range, the mask, the refusal of a wide report, the
// viewer, the word processor export; and pictures of both windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/output/print_settings.h"
#include "gui/gui_support.h"
#include "gui/output/num_row_window.h"
#include "paint/qt_pdf_backend.h"
#include "gui/output/plain_text_window.h"
#include "gui/output/vyst_window.h"
#include "support/scratch.h"
#include "support/recording_office.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

namespace stdfs = std::filesystem;

// Logical paths on drive C: for the report under test and for the PDF the window prints to.
const std::string kReport = "C:\\A_Run\\Sestavy\\HlKniha.Ses";
const std::string kPdf = "C:\\A_Run\\Sestavy\\HlKniha.pdf";

// Builds a three-page report with CRLF lines. Each page has a header line ending in "STR:" and its
// page number, a blank line, and 40 rows numbered 300 to 339. Pages after the first start with a
// form feed and CRLF, so the text holds two form feeds.
std::string ThreePages() {
  std::string r = "\r\n";
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) r += "\f\r\n";
    r += "Hlavni kniha \x9e\xe1" "dost\xed" "                 STR:    " + std::to_string(page) +
         "\r\n\r\n";
    for (int i = 0; i < 40; ++i) {
      r += "  " + std::to_string(300 + i) + "   \xc8\xe1stka  " + std::to_string(i * 7) + ",50\r\n";
    }
  }
  return r;
}

// Runs pdfinfo on a host path and returns the number after "Pages:". It returns -1 when the
// command fails or no such line is found. The temporary .info file is removed once read.
int PdfPages(const std::string& hostPdf) {
  const std::string info = hostPdf + ".info";
  const std::string command = "pdfinfo '" + hostPdf + "' > '" + info + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return -1;
  std::smatch m;
  std::string text = ReadHostFile(info);
  stdfs::remove(info);
  return std::regex_search(text, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
}

// The standard output of a command; false when it fails.
bool RunCommand(const std::string& command, std::string* out) {
  // Standard error is discarded. Output is appended to *out, so callers pass an empty string.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, n);
  // True only when the command exits with status 0.
  return pclose(pipe) == 0;
}

// Scratch provides env, ui, Put, Get, Host and Exists. Each test starts with the three-page report
// in place and the Work and PomSoub directories created.
class ReportWindowsTest : public Scratch {
 protected:
  void SetUp() override {
    Put(kReport, ThreePages());
    stdfs::create_directories(Host("C:\\A_Run\\Work"));
    stdfs::create_directories(Host("C:\\A_Run\\PomSoub"));
    handOver.VystFile = kReport;
  }

  std::unique_ptr<gui::VystWindow> OpenVyst() {
    // The window works on the fixture's handOver, settings and office. The test waits until it is
    // exposed so that focus and clicks behave as they would on screen.
    auto w = std::make_unique<gui::VystWindow>(*env, handOver, settings, office);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }

  VystHandOver handOver;
  PrintSettings settings;
  Office office;
};

TEST_F(ReportWindowsTest, GraphicPrintOfThreePagesToPdf) {
  if (std::system("command -v pdfinfo > /dev/null") != 0) {
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  }
  auto w = OpenVyst();
  EXPECT_EQ(w->fileField()->text().toStdString(), "C:\\A_Run\\Sestavy\\HlKniha.Ses");
  EXPECT_EQ(w->maskField()->text(), QStringLiteral("x1/y1 x2/y2 ... xn/yn"));
  EXPECT_EQ(w->leftMarginField()->text(), QStringLiteral("    4"));
  EXPECT_EQ(w->topMarginField()->text(), QStringLiteral("    2"));
  Screenshot(w.get(), "text_report_window");

  // SetPdfOutput names the target file, so the graphic print writes there without asking.
  w->SetPdfOutput(kPdf);
  w->button(QStringLiteral("      Graficky tisk"))->click();
  ASSERT_TRUE(Exists(kPdf));
  EXPECT_EQ(PdfPages(Host(kPdf)), 3);
  // After printing, the page fields show the printed range, 1 to 3, as a space and three digits.
  EXPECT_EQ(w->firstPageField()->text(), QStringLiteral(" 001"));
  EXPECT_EQ(w->lastPageField()->text(), QStringLiteral(" 003"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportWindowsTest, PageRangeThroughTheFields) {
  if (std::system("command -v pdfinfo > /dev/null") != 0) GTEST_SKIP() << "pdfinfo is not installed";
  auto w = OpenVyst();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->firstPageField()->setFocus();
  ASSERT_TRUE(WaitFor([&] { return w->firstPageField()->hasFocus(); }));
  // Focusing the first page field empties it. Leaving the field formats the typed 2 as two spaces
  // and 002.
  EXPECT_EQ(w->firstPageField()->text(), QString());  // emptied on entry
  QTest::keyClicks(w->firstPageField(), QStringLiteral("2"));
  w->lastPageField()->setFocus();
  ASSERT_TRUE(WaitFor([&] { return w->lastPageField()->hasFocus(); }));
  EXPECT_EQ(w->firstPageField()->text(), QStringLiteral("  002"));  // formatted on leaving
  QTest::keyClicks(w->lastPageField(), QStringLiteral("70"));
  w->maskField()->setFocus();
  ASSERT_TRUE(WaitFor([&] { return w->maskField()->hasFocus(); }));
  EXPECT_EQ(w->lastPageField()->text(), QStringLiteral("  070"));

  w->SetPdfOutput(kPdf);
  w->button(QStringLiteral("      Graficky tisk"))->click();
  EXPECT_EQ(PdfPages(Host(kPdf)), 2);
  // The range 2 to 70 prints pages 2 and 3 (two pages), and the last page field is cut back to the
  // report's page 3.
  EXPECT_EQ(w->lastPageField()->text(), QStringLiteral(" 003"));  // clamped
}

TEST_F(ReportWindowsTest, RangeAfterTheEndPrintsNothing) {
  auto w = OpenVyst();
  // A first page of 4 lies past the three pages, so no file is written and no message is shown.
  w->firstPageField()->setText(QStringLiteral("  004"));
  w->SetPdfOutput(kPdf);
  w->button(QStringLiteral("      Graficky tisk"))->click();
  EXPECT_FALSE(Exists(kPdf));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportWindowsTest, MaskCopyUntilZpet) {
  auto w = OpenVyst();
  const std::string copy = "C:\\A_Run\\Work\\T_P_HlKniha.Txt";
  // Upravit writes a masked copy into Work, prefixed T_P_ with extension Txt, and that copy
  // becomes the used file. Zpet removes it and returns to the report. Konec also removes it as the
  // window closes.
  w->maskField()->setText(QStringLiteral("3/5 1/2"));
  w->button(QStringLiteral("&Upravit.."))->click();
  ASSERT_TRUE(Exists(copy));
  EXPECT_EQ(w->model().UsedFile(), copy);
  EXPECT_NE(Get(copy).find("\r\n300  \r\n"), std::string::npos);
  w->button(QStringLiteral(" Z&pet..."))->click();
  EXPECT_FALSE(Exists(copy));
  EXPECT_EQ(w->model().UsedFile(), kReport);

  w->button(QStringLiteral("&Upravit.."))->click();
  ASSERT_TRUE(Exists(copy));
  w->button(QStringLiteral("&Konec"))->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(Exists(copy));
}

TEST_F(ReportWindowsTest, WideReportIsRefusedBeforeAFileIsAskedFor) {
  // A single line of 3000 characters is refused with an info message before any PDF name is asked
  // for.
  Put(kReport, "\r\n" + std::string(3000, 'W') + "\r\n");
  auto w = OpenVyst();
  w->button(QStringLiteral("      Graficky tisk"))->click();
  EXPECT_EQ(ui.Single(), Info("Sestava je priliz siroka,je treba zmensit velikost fontu."));
  EXPECT_TRUE(ui.fileRequests.empty());
  EXPECT_FALSE(Exists(kPdf));
}

TEST_F(ReportWindowsTest, WideReportGoesLandscapeInASmallerFont) {
  if (std::system("command -v pdfinfo > /dev/null") != 0) GTEST_SKIP() << "pdfinfo is not installed";
  // The test needs the case without an installed printer, where the window asks for a PDF name.
  // That request is answered here from ui.fileAnswers.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  // 240 characters: wider than landscape A4 in Courier New 8.
  Put(kReport, "\r\nKniha  STR:    1\r\n\r\n" + std::string(240, 'x') + "\r\n");
  auto w = OpenVyst();
  ui.fileAnswers.push_back(kPdf);
  w->button(QStringLiteral("      Graficky tisk"))->click();
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].title, "Tisk do souboru PDF");
  ASSERT_TRUE(Exists(kPdf));
  std::string info;
  ASSERT_TRUE(RunCommand("pdfinfo '" + Host(kPdf) + "'", &info));
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+)")));
  // A page wider than it is tall is landscape. The switch to landscape and a smaller font applies
  // to this print only, as the next checks show.
  EXPECT_GT(std::stod(size[1]), std::stod(size[2]));  // landscape
  // The user's print settings and the window's font stay as they were.
  EXPECT_EQ(settings, PrintSettings{});
  EXPECT_EQ(w->model().PrinterFont().size, 8);
}

TEST_F(ReportWindowsTest, TextPrintToPdf) {
  if (std::system("command -v pdfinfo > /dev/null") != 0) GTEST_SKIP() << "pdfinfo is not installed";
  auto w = OpenVyst();
  w->SetPdfOutput(kPdf);
  // Text print of pages 1 to 2 gives two PDF pages. The last page field keeps 2, since it lies
  // within the report.
  w->lastPageField()->setText(QStringLiteral("  002"));
  w->button(QStringLiteral("      Textovy tisk"))->click();
  EXPECT_EQ(PdfPages(Host(kPdf)), 2);
  EXPECT_EQ(w->lastPageField()->text(), QStringLiteral(" 002"));
}

TEST_F(ReportWindowsTest, ViewerShowsTheUsedFile) {
  auto w = OpenVyst();
  w->button(QStringLiteral("&Zobraz.."))->click();
  ASSERT_NE(w->viewer(), nullptr);
  EXPECT_TRUE(w->viewer()->isVisible());
  auto* text = w->viewer()->findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Hlavni kniha žádostí")));
  // Two form feeds show that the viewer keeps the file's page breaks.
  EXPECT_EQ(text->toPlainText().count(QChar('\f')), 2);
  EXPECT_EQ(w->viewer()->windowTitle(), QStringLiteral("   Zobrazeni/Editace ASCII textoveho souboru "));

  // Its find dialog searches downward from the caret, letter case aside
  // unless asked, and says when nothing more is there.
  w->viewer()->ShowFind();
  gui::PlainFindDialog* find = w->viewer()->FindDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->windowTitle(), QStringLiteral("Zadej hledany retezec"));
  find->TextField()->setText(QStringLiteral("ŽÁDOSTÍ"));
  // The first FindNext matches the upper-case search text in the lower-case header, so case is
  // ignored. The second finds a later match. With MatchCase set, nothing is found and an info box
  // names the search text.
  ASSERT_TRUE(w->viewer()->FindNext());
  const int first = text->textCursor().selectionStart();
  EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("žádostí"));
  ASSERT_TRUE(w->viewer()->FindNext());
  EXPECT_GT(text->textCursor().selectionStart(), first);
  find->MatchCase()->setChecked(true);
  EXPECT_FALSE(w->viewer()->FindNext());
  EXPECT_EQ(ui.Single(), Info("Retezec nebyl nalezen !", "Retezec:  \x8e\xc1" "DOST\xcd"));
}

TEST_F(ReportWindowsTest, WordGetsTheReport) {
  auto backend = std::make_unique<RecordingOffice>();
  RecordingOffice* recording = backend.get();
  office.Add(std::move(backend));
  auto w = OpenVyst();
  w->button(QStringLiteral("&Word..."))->click();
  ASSERT_EQ(recording->shown.size(), 1u);
  EXPECT_EQ(recording->shown[0].text, ThreePages());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportWindowsTest, WordUnavailableWithoutBackends) {
  auto w = OpenVyst();
  w->button(QStringLiteral("&Word..."))->click();
  EXPECT_EQ(ui.Single(), Info("Aplikace Microsoft Word neni dostupna !"));
}

TEST_F(ReportWindowsTest, GrafikaWaitsForItsWindow) {
  auto w = OpenVyst();
  QPushButton* grafika = w->button(QStringLiteral("&Grafika"));
  EXPECT_FALSE(grafika->isEnabled());
  GraphicConversionInput got;
  // Grafika stays disabled until a conversion callback is set. Clicking it then passes the report
  // file and the rows per page: 80, from the default settings.
  w->SetGraphicConversion([&](const GraphicConversionInput& in) { got = in; });
  ASSERT_TRUE(grafika->isEnabled());
  grafika->click();
  EXPECT_EQ(got.file, kReport);
  EXPECT_EQ(got.pageRows, 80);
}

TEST_F(ReportWindowsTest, QtPdfBackendConvertsAText) {
  gui::QtPdfBackend backend;
  // The backend converts the text only to PDF; asking for RTF returns CannotDo.
  TextDocument doc{ThreePages(), FontChoice{}, ""};
  ASSERT_EQ(backend.ConvertText(*env, doc, DocumentFormat::Pdf, "C:\\A_Run\\Work\\Kniha.Pdf"),
            OfficeResult::Done);
  if (std::system("command -v pdfinfo > /dev/null") == 0) {
    EXPECT_EQ(PdfPages(Host("C:\\A_Run\\Work\\Kniha.Pdf")), 3);
  }
  EXPECT_EQ(backend.ConvertText(*env, doc, DocumentFormat::Rtf, "C:\\A_Run\\Work\\a.Rtf"),
            OfficeResult::CannotDo);
}

// The print settings window.

TEST_F(ReportWindowsTest, PrintSettingsWindowSavesOnConfirm) {
  // The window edits the fixture's settings and stores them through env.
  gui::NumRowWindow w(*env, settings);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("  Zadej pocet radku tistene stranky !"));
  // A missing file is written from the defaults at once.
  EXPECT_EQ(ReadPrintSettingsQuiet(*env), PrintSettings{});
  EXPECT_EQ(w.rowsField()->text(), QStringLiteral("080"));
  EXPECT_EQ(w.orientationField()->currentText(), QStringLiteral("H - Na vysku"));
  Screenshot(&w, "print_settings_window");

  // The 200 typed rows are saved as 150, because the stored value is capped at 150. V selects
  // landscape. Confirm saves, updates `settings` and closes the window.
  w.rowsField()->setText(QStringLiteral("200"));
  w.orientationField()->setEditText(QStringLiteral("V - Na sirku"));
  w.confirmButton()->click();
  EXPECT_FALSE(w.isVisible());
  auto saved = ReadPrintSettingsQuiet(*env);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->PageRows, 150);
  EXPECT_EQ(saved->PageOrientation, kLandscape);
  EXPECT_EQ(settings.PageRows, 150);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportWindowsTest, EnterInTheRowsFieldClosesAndSaves) {
  gui::NumRowWindow w(*env, settings);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.rowsField()->setText(QStringLiteral("66"));
  // Enter in the rows field saves 66 and closes the window, as confirm does.
  QTest::keyClick(w.rowsField(), Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadPrintSettingsQuiet(*env)->PageRows, 66);
}

TEST_F(ReportWindowsTest, DamagedSettingsAreReplacedOnOpening) {
  // A file that cannot be read as settings gives one error box naming it, and the file is
  // rewritten with the defaults.
  Put("C:\\A_Run\\PomSoub\\NumRowFont.Dat", "damaged");
  gui::NumRowWindow w(*env, settings);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(ui.Single(),
            Error("Soubor \r\rC:\\A_Run\\PomSoub\\NumRowFont.Dat\r\rje poskozen !\r\r"
                  "Bude automaticky ulozena predvolba."));
  EXPECT_EQ(ReadPrintSettingsQuiet(*env), PrintSettings{});
}

}  // namespace
}  // namespace orvo::test
