// The overviews as a process on the demo year: the ledger's totals at two
// levels (the books balance, the levels agree), the reports in their three
// forms, the workbooks of the result datasets, and the usage and
// missing-file refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <filesystem>
#include <iostream>
#include <regex>
#include <fstream>
#include <sstream>

#include "support/run_batch.h"
#include "support/scratch.h"
#include "support/zip_entries.h"

namespace orvo::test {
namespace {

// The standard output of a shell command; nothing when it fails.
std::optional<std::string> CommandOutput(const std::string& command) {
  // The shell runs the command with stderr sent to /dev/null, so only standard output is captured.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // A non-zero status from pclose, for example from a tool that is not installed, turns the whole
  // result into nullopt even when some output was read.
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// What pdfinfo and pdftotext see in a PDF: the number of sheets, whether
// they lie landscape and the text of each.
struct PdfSheets {
  // Taken from pdfinfo's "Pages:" line.
  int pages = 0;
  // True when the page width is greater than its height.
  bool landscape = false;
  // One entry per form-feed-separated chunk of pdftotext's output.
  std::vector<std::string> texts;
};

// The path is wrapped in single quotes for the shell. The result is nullopt unless both tools
// succeed and pdfinfo prints both a page count and a page size.
std::optional<PdfSheets> ReadPdf(const std::string& hostPdf) {
  auto info = CommandOutput("pdfinfo '" + hostPdf + "'");
  auto text = CommandOutput("pdftotext -layout '" + hostPdf + "' -");
  std::smatch pages, size;
  if (!info || !text || !std::regex_search(*info, pages, std::regex("Pages: +([0-9]+)")) ||
      !std::regex_search(*info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+)"))) {
    return std::nullopt;
  }
  PdfSheets sheets;
  sheets.pages = std::stoi(pages[1]);
  // "Page size" gives width x height, so "842 x 595" sets landscape and "595 x 842" leaves it
  // portrait.
  sheets.landscape = std::stod(size[1]) > std::stod(size[2]);
  std::stringstream in(*text);
  std::string sheet;
  while (std::getline(in, sheet, '\f')) sheets.texts.push_back(sheet);
  return sheets;
}

std::string UpperAscii(std::string s) {
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values. The
  // tests use the result to search for "STR:" without regard to case.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The first line of a sheet's text that holds more than blanks.
std::string FirstLine(const std::string& text) {
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Only spaces count as blanks here, so a line of tabs is returned as text. A text with no such
    // line gives an empty string.
    if (line.find_first_not_of(' ') != std::string::npos) return line;
  }
  return {};
}

// Every test gets a freshly generated demo company in its own temporary directories and signs in
// as its admin.
class BatchOverviews : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drive C maps to c, where --out files land and HostFile reads; drive L maps to d, which holds
    // the demo data.
    drives = {"ORVO_DRIVES=C=" + c.path() + ";L=" + d.path()};
    // The demo command prints the admin's generated password, which each later command needs.
    auto r = RunBatch({"demo", d.path()}, drives);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string marker = "Uzivatel: Admin   Heslo: ";
    size_t at = r.out.find(marker);
    ASSERT_NE(at, std::string::npos) << r.out;
    // The password is the rest of the marker's line: "Uzivatel: Admin   Heslo: abc\n" gives "abc".
    password = r.out.substr(at + marker.size());
    password = password.substr(0, password.find('\n'));
  }
  BatchResult Admin(std::vector<std::string> args) {
    // Every command runs against root L: as Admin with the demo's password, followed by the test's
    // own arguments.
    std::vector<std::string> all{"--root", "L:", "--user", "Admin", "--password", password};
    all.insert(all.end(), args.begin(), args.end());
    return RunBatch(all, drives);
  }
  std::string HostFile(const std::string& name) {
    // Reads the host file behind C:\name; a missing file gives an empty string.
    std::ifstream in(c.path() + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sums in hellers of the last four columns of a ledger CSV.
  std::array<long long, 4> Totals(const std::string& csv, size_t* lines) {
    // Zero-initialised. The count in *lines covers data rows only; the header row is not counted.
    std::array<long long, 4> t{};
    std::istringstream in(csv);
    std::string line;
    *lines = 0;
    std::getline(in, line);  // the names
    while (std::getline(in, line)) {
      // Strips the CR of a CRLF line ending so the last field holds only the amount.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> f;
      std::stringstream ls(line);
      std::string v;
      while (std::getline(ls, v, ';')) f.push_back(v);
      // getline yields no field after a final ';', so "A;B;;;" splits into "A","B","","" and this
      // adds the fifth, empty field that keeps the last four columns aligned.
      if (line.back() == ';') f.push_back("");
      ++*lines;
      for (size_t i = 0; i < 4; ++i) {
        // Columns are counted from the end, so an account name containing no ';' works at any
        // column count.
        std::string a = f[f.size() - 4 + i];
        // An empty amount adds nothing to the sum.
        if (a.empty()) continue;
        const size_t comma = a.find(',');
        const bool neg = a[0] == '-';
        long long whole = std::stoll(a.substr(neg ? 1 : 0, comma - (neg ? 1 : 0)));
        // Expects a decimal comma with two decimals: "-12,34" gives neg, whole 12, h 1234, and
        // subtracts 1234 hellers.
        long long h = whole * 100 + std::stoll(a.substr(comma + 1));
        t[i] += neg ? -h : h;
      }
    }
    return t;
  }

  // c backs drive C (outputs) and d backs drive L (demo data).
  TempDir c, d;
  std::vector<std::string> drives;
  std::string password;
};

TEST_F(BatchOverviews, LedgerTotalsBalanceAndAgreeAcrossLevels) {
  // Enterprise level, written as CSV because of the extension.
  auto r = Admin({"ledger", "--level", "podnik", "--out", "C:\\podnik.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The demo's period is shown as "26 12".
  EXPECT_NE(r.out.find("Hlavni kniha         Obdobi: 26 12: "), std::string::npos) << r.out;
  size_t podnikLines = 0, centreLines = 0;
  const auto podnik = Totals(HostFile("podnik.csv"), &podnikLines);
  // Centre level with activities, turnovers from January and accounts of 3 digits, giving a second
  // view of the same books.
  r = Admin({"ledger", "--level", "stredisko", "--activities", "--from-january", "--digits", "3", "--out",
             "C:\\centre.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto centre = Totals(HostFile("centre.csv"), &centreLines);
  EXPECT_GT(podnikLines, 10u);
  // Centre level splits accounts by centre and activity, so it is expected to have at least half
  // as many rows as the enterprise level.
  EXPECT_GT(centreLines, podnikLines / 2);
  // Double entry: every set of balances nets to zero, both turnovers agree.
  EXPECT_EQ(podnik[0], 0);
  EXPECT_EQ(podnik[3], 0);
  EXPECT_EQ(podnik[1], podnik[2]);
  EXPECT_GT(podnik[1], 0);
  // The closing totals must be the same at both levels.
  EXPECT_EQ(centre[3], podnik[3]);
  // From January the turnovers cover more months than December's.
  EXPECT_GT(centre[1], podnik[1]);
  // 23 is the length of "Ucet;Nazev uctu;PocStav", the start of the header.
  EXPECT_EQ(HostFile("podnik.csv").substr(0, 23), "Ucet;Nazev uctu;PocStav");
}

TEST_F(BatchOverviews, ReportsInEachForm) {
  // The .Ses extension selects the text report form.
  auto r = Admin({"journal", "--out", "C:\\journal.Ses"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string ses = HostFile("journal.Ses");
  EXPECT_NE(ses.find("Ucetni denik         Obdobi: 26 12"), std::string::npos);
  EXPECT_NE(ses.find("Orvo            "), std::string::npos);

  // Saldo over the whole year, grouped by account.
  r = Admin({"saldo", "--from", "2601", "--to", "2612", "--konto-ucet", "--out", "C:\\saldo.Ses"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(HostFile("saldo.Ses").find("Saldo:  Konto - Ucet           Obdobi od-do: 2601-2612"), std::string::npos);

  // A PDF is written where orvo-batch is built with Qt (not in the core-only build).
  const bool withPdf = RunBatch({"--help"}).out.find("ses-to-pdf") != std::string::npos;
  // The same command is run in both builds; withPdf decides whether success or the refusal with
  // exit 1 is expected.
  r = Admin({"development", "accounts", "--from", "2601", "--to", "2606", "--level", "zavod", "--out",
             "C:\\vyvoj.pdf"});
  if (withPdf) {
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Every PDF starts with the bytes "%PDF-".
    EXPECT_EQ(HostFile("vyvoj.pdf").substr(0, 5), "%PDF-");
  } else {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("this build writes no PDF"), std::string::npos) << r.err;
  }

  r = Admin({"development", "activities", "--from", "2601", "--to", "2612", "--accounts", "--level", "zavod",
             "--out", "C:\\vystcn.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 31 characters of the CSV header, enough to show the plant, activity and account columns.
  EXPECT_EQ(HostFile("vystcn.csv").substr(0, 31), "Zavod;Cinnost;Nazev cinnosti;Uc");
}

// The rows of a workbook's first sheet from row 3 on (the records): per
// row, the numbers by column letter. Texts are left out.
std::vector<std::map<std::string, double>> SheetRecords(const std::string& hostPath) {
  std::vector<std::map<std::string, double>> rows;
  // A workbook that cannot be read as a zip gives no rows.
  auto entries = ZipEntries(hostPath);
  if (!entries) return rows;
  const std::string& xml = (*entries)["xl/worksheets/sheet1.xml"];
  size_t at = 0;
  // Scans each "<row r=" element; 8 is the length of that prefix, so stoi reads the row number and
  // stops at the closing quote.
  while ((at = xml.find("<row r=\"", at)) != std::string::npos) {
    const int number = std::stoi(xml.substr(at + 8));
    const size_t end = xml.find("</row>", at);
    const std::string row = xml.substr(at, end - at);
    // The next search starts at this row's end.
    at = end;
    // Rows 1 and 2 hold headings and are not collected.
    if (number < 3) continue;
    std::map<std::string, double>& cells = rows.emplace_back();
    size_t c = 0;
    // Each cell opens as <c r="B3" ...>; from index 6 (past the prefix) the capital letters are
    // collected, so "AB12" gives "AB".
    while ((c = row.find("<c r=\"", c)) != std::string::npos) {
      const size_t close = row.find('>', c);
      const std::string open = row.substr(c, close - c);
      std::string letters;
      for (size_t i = 6; i < open.size() && std::isupper(static_cast<unsigned char>(open[i])); ++i) letters += open[i];
      const size_t v = row.find("<v>", close);
      // Only numeric cells count: a t= attribute marks a typed value such as a string, a tag
      // ending in '/' has no value, and the <v> must come before this cell's </c> so a later
      // cell's value is not taken.
      if (open.find(" t=") == std::string::npos && open.back() != '/' && v != std::string::npos &&
          v < row.find("</c>", close)) {
        // stod stops at the '<' of </v>.
        cells[letters] = std::stod(row.substr(v + 3));
      }
      // The next cell is searched for after this cell's opening tag.
      c = close;
    }
  }
  return rows;
}

TEST_F(BatchOverviews, WorkbooksHoldEveryRecord) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  // The .xlsx extension makes every command write a workbook.
  const Case cases[] = {
      {{"journal"}, "journal.xlsx"},
      {{"ledger", "--level", "podnik"}, "podnik.xlsx"},
      {{"development", "accounts", "--from", "2601", "--to", "2606", "--level", "zavod"}, "vyvoj.xlsx"},
      {{"saldo", "--from", "2601", "--to", "2612"}, "saldo.xlsx"},
  };
  for (const Case& k : cases) {
    std::vector<std::string> args = k.args;
    args.insert(args.end(), {"--out", "C:\\" + k.file});
    auto r = Admin(args);
    ASSERT_EQ(r.exitCode, 0) << k.file << " " << r.err;
    // "<heading>: N radku <file>" names the records of the result.
    const size_t radku = r.out.find(" radku ");
    ASSERT_NE(radku, std::string::npos) << r.out;
    const size_t colon = r.out.rfind(": ", radku);
    // In "Denik: 42 radku C:\journal.xlsx" the last ": " before " radku" gives the count 42.
    const size_t records = std::stoul(r.out.substr(colon + 2, radku - colon - 2));
    EXPECT_GT(records, 0u) << k.file;
    // The workbook holds one sheet row per record the command reported.
    EXPECT_EQ(SheetRecords(c.path() + "/" + k.file).size(), records) << k.file;
    // Written through a temporary file that is renamed into place.
    EXPECT_FALSE(std::filesystem::exists(c.path() + "/." + k.file + ".part")) << k.file;
  }
}

TEST_F(BatchOverviews, LedgerWorkbookBalancesAndAgreesWithItsCsv) {
  // The same ledger is written twice, as CSV and as a workbook, so both forms can be compared.
  ASSERT_EQ(Admin({"ledger", "--level", "podnik", "--out", "C:\\kniha.csv"}).exitCode, 0);
  auto r = Admin({"ledger", "--level", "podnik", "--out", "C:\\kniha.xlsx"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  size_t lines = 0;
  const auto csv = Totals(HostFile("kniha.csv"), &lines);
  // The last four columns: opening balance, debit and credit turnover,
  // closing balance; summed in hellers from the sheet's numbers.
  const std::string names = HostFile("kniha.csv").substr(0, HostFile("kniha.csv").find('\r'));
  const int columns = static_cast<int>(std::count(names.begin(), names.end(), ';')) + 1;
  ASSERT_GE(columns, 4);
  // At least four amount columns, and at most 26 so every column letter is a single letter from A
  // to Z.
  ASSERT_LE(columns, 26);
  std::array<long long, 4> sheet{};
  const auto rows = SheetRecords(c.path() + "/kniha.xlsx");
  // The sheet has exactly as many records as the CSV has data rows.
  ASSERT_EQ(rows.size(), lines);
  for (const auto& row : rows) {
    for (int i = 0; i < 4; ++i) {
      // With 7 columns, i = 0 gives column D and i = 3 gives column G.
      auto cell = row.find(std::string(1, static_cast<char>('A' + columns - 4 + i)));
      // llround of the value times 100 turns it into hellers; a missing cell adds nothing, as an
      // empty CSV amount does.
      if (cell != row.end()) sheet[static_cast<size_t>(i)] += std::llround(cell->second * 100);
    }
  }
  // Per column the sheet must match the CSV and keep the books balanced.
  EXPECT_EQ(sheet, csv);
  EXPECT_EQ(sheet[0], 0);
  EXPECT_EQ(sheet[1], sheet[2]);
  EXPECT_GT(sheet[1], 0);
  EXPECT_EQ(sheet[3], 0);
}

TEST_F(BatchOverviews, RefusesBadArgumentsAndSaysWhatIsMissing) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string err;
  };
  // Exit 2 is expected for usage errors and exit 1 for a run that fails. The message must contain
  // the given text, compared without regard to case.
  const Case cases[] = {
      {{"ledger"}, 2, "--level"},
      {{"ledger", "--level", "kraj"}, 2, "--level"},
      {{"ledger", "--level", "podnik", "--digits", "7"}, 1, "Pocet mist uctu musi byt 1 az 6 !"},
      {{"development", "accounts", "--from", "2601"}, 2, "--to"},
      {{"development", "accounts", "--from", "2601", "--to", "2612", "--accounts"}, 2, "--activities"},
      {{"development", "accounts", "--from", "2501", "--to", "2612"}, 1, "250001UCTS.CDS"},
      {{"development", "accounts", "--from", "2601", "--to", "2513"}, 1, "251301UCTS.CDS"},
      {{"saldo", "--from", "2601"}, 2, "--to"},
      {{"ledger", "--level", "podnik", "--out", "C:\\x.txt"}, 2, "--out"},
  };
  // The loop's c is the case, which hides the fixture's directory member c here.
  for (const Case& c : cases) {
    auto r = Admin(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.args[0] << " " << r.err;
    std::string upper = r.err;
    // Both sides are upper-cased so the expected text matches whatever case the message uses.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string want = c.err;
    for (char& ch : want) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_NE(upper.find(want), std::string::npos) << r.err;
  }
}

struct PdfCase {
  // Used in SCOPED_TRACE and as the base name of the .Ses and .pdf outputs.
  const char* name;
  std::vector<std::string> args;  // the command, without --out
  // The orientation expected of the PDF for this report.
  bool landscape;
};

// The demo as it is installed: the print settings are the defaults
// (portrait, Courier New 8, 80 rows). Every report is printed, each sheet
// under its page's heading, and the text editor converts the ledger.
TEST_F(BatchOverviews, PrintsToPdfOnTheInstallationsDefaults) {
  // Without ses-to-pdf in --help the build writes no PDF at all.
  if (RunBatch({"--help"}).out.find("ses-to-pdf") == std::string::npos) {
    GTEST_SKIP() << "no PDF in this build";
  }
  // "command -v" fails if either tool is missing, which makes CommandOutput return nullopt.
  if (!CommandOutput("command -v pdfinfo pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  // The three wide reports are expected in landscape and the statement in portrait.
  const std::vector<PdfCase> cases{
      {"ledger", {"ledger", "--level", "stredisko", "--activities"}, true},
      {"journal", {"journal"}, true},
      {"saldo", {"saldo", "--from", "2601", "--to", "2612"}, true},
      {"statement", {"statement", "VykZVysl.Def", "--level", "zavod"}, false},
  };
  for (const PdfCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    std::vector<std::string> args = pc.args;
    // First the text report, whose title lines give the expected page count.
    args.insert(args.end(), {"--out", std::string("C:\\") + pc.name + ".Ses"});
    auto r = Admin(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Replaces the path after --out, so the same command is run again as a PDF.
    args.back() = std::string("C:\\") + pc.name + ".pdf";
    r = Admin(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Even with exit code 0, stderr must not mention an error.
    EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
    const std::string ses = HostFile(std::string(pc.name) + ".Ses");
    // One title line ("STR:") a page.
    int reportPages = 0;
    std::stringstream sesLines(ses);
    for (std::string line; std::getline(sesLines, line);) {
      // Counts the title lines without regard to case; each one starts a report page.
      if (UpperAscii(line).find("STR:") != std::string::npos) ++reportPages;
    }
    auto pdf = ReadPdf(c.path() + "/" + pc.name + ".pdf");
    ASSERT_TRUE(pdf);
    std::cout << "[ " << pc.name << " ] " << reportPages << " report page(s), " << pdf->pages << " "
              << (pdf->landscape ? "landscape" : "portrait") << " sheet(s)\n";
    EXPECT_EQ(pdf->landscape, pc.landscape);
    // There is at least one sheet per report page; a page that is split across sheets can add
    // more.
    EXPECT_GE(pdf->pages, reportPages);
    ASSERT_GE(pdf->texts.size(), static_cast<size_t>(pdf->pages));
    // Every sheet must start with a title line, so no page continues onto a sheet without its
    // heading.
    for (int i = 0; i < pdf->pages; ++i) {
      const std::string title = FirstLine(pdf->texts[static_cast<size_t>(i)]);
      EXPECT_NE(UpperAscii(title).find("STR:"), std::string::npos) << "sheet " << i + 1 << ": " << title;
    }
  }

  // The text editor's "Prevod do jineho formatu" of the ledger's report.
  auto r = Admin({"convert", "C:\\ledger.Ses", "C:\\ledger-editor.pdf", "--format", "pdf"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto pdf = ReadPdf(c.path() + "/ledger-editor.pdf");
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->landscape);
  EXPECT_GE(pdf->pages, 1);
}

}  // namespace
}  // namespace orvo::test
