// orvo-batch doc as a process on the demo company: a file of 1,000 postings
// booked and the posting file read back line by line, a failing line that
// refuses the whole file, the list, the balance check, prints and deletion
// with its question, and the right the menu item needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

// Each test gets a fresh demo company: SetUp installs it on drive L and keeps the administrator's
// password, which Admin then passes with every command.
class BatchDocs : public ::testing::Test {
 protected:
  void SetUp() override {
    // ORVO_DRIVES maps drive letters to the two scratch directories, so "L:" paths given to the
    // batch resolve into d. Every RunBatch here gets this environment.
    drives = {"ORVO_DRIVES=C=" + c.path() + ";L=" + d.path()};
    auto r = RunBatch({"demo", d.path()}, drives);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string marker = "Uzivatel: Admin   Heslo: ";
    size_t at = r.out.find(marker);
    ASSERT_NE(at, std::string::npos) << r.out;
    // The password is the rest of the marker's line; if no newline follows, find gives npos and
    // substr keeps the whole rest.
    password = r.out.substr(at + marker.size());
    password = password.substr(0, password.find('\n'));
  }
  // The login options come first. When yes is set, "--yes" also comes before the command words;
  // without it the program's questions are answered No.
  BatchResult Admin(std::vector<std::string> args, bool yes = false) {
    std::vector<std::string> all{"--root", "L:", "--user", "Admin", "--password", password};
    if (yes) all.push_back("--yes");
    all.insert(all.end(), args.begin(), args.end());
    return RunBatch(all, drives);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps "\n" as written. The file is overwritten on each call, so tests can reuse
    // one name.
    std::ofstream(d.path() + "/" + name, std::ios::binary) << text;
    return d.path() + "/" + name;
  }
  static std::string ReadFile(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The records of the posting file of 26 12 with trimmed values.
  std::vector<std::vector<std::string>> Postings() {
    // The dump prints a line of field names and then one '|'-separated record per line.
    auto r = Admin({"cds", "dump", "L:\\LOrvo\\Data\\261201UctO.Cds"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);  // the field names
    while (std::getline(lines, line)) {
      std::vector<std::string> row;
      std::string value;
      std::istringstream fields(line);
      while (std::getline(fields, value, '|')) {
        const size_t a = value.find_first_not_of(' '), b = value.find_last_not_of(' ');
        // A value made only of spaces gives "" because a is npos.
        row.push_back(a == std::string::npos ? "" : value.substr(a, b - a + 1));
      }
      // Padding to 21 fields keeps row[20] and below in range, even when getline dropped trailing
      // empty fields.
      row.resize(21);
      rows.push_back(row);
    }
    return rows;
  }

  TempDir c, d;
  std::vector<std::string> drives;
  std::string password;
};

TEST_F(BatchDocs, AThousandLinesAreBookedAndReadBackLineByLine) {
  const size_t before = Postings().size();
  // 100 documents of 10 lines: number given for the even ones, left empty
  // (the next free number) for the odd ones; line numbers left empty. The
  // amounts are stored with two decimals.
  struct Expected {
    std::string ucet, cinn, md, dal, text;
  };
  std::vector<std::pair<std::string, Expected>> lines;  // document key, values
  std::string text;
  const char* accounts[] = {"211", "311", "321", "501", "602"};
  for (int doc = 0; doc < 100; ++doc) {
    // Even documents get a number, 500 + doc: doc 0 gives "500" and doc 98 gives "598". Odd
    // documents get an empty number.
    const std::string number = doc % 2 == 0 ? std::to_string(500 + doc) : "";
    for (int l = 0; l < 10; ++l) {
      const std::string ucet = accounts[(doc + l) % 5];
      // Accounts starting with 5 or 6 get the activity "10100". The "no activity" case below shows
      // that account 501 is refused without one.
      const bool result = ucet[0] == '5' || ucet[0] == '6';
      Expected e{ucet, result ? "10100" : "", l % 2 == 0 ? std::to_string(doc * 10 + l + 1) + ",5" : "",
                 l % 2 == 1 ? std::to_string(doc * 10 + l) + (l == 9 && doc % 7 == 0 ? ",25" : ",5") : "", "Doklad " + std::to_string(doc) + " řádek"};
      // The documents without a number differ in the free characters of
      // the unit, or their lines would form one document.
      const std::string unit = number.empty() ? "01011100" + std::to_string(10 + doc / 2) : "0101110000";
      // There are twenty fields, indices 0 to 19. The line number (4) and the reference (10) are
      // left empty, and the text lands at 19.
      text += "26|12|" + unit + "|" + number + "||01|01|11|" + e.ucet + "|" + e.cinn + "|||" + e.md + "|" + e.dal +
              "|15.12.2026|||||" + e.text + "\n";
      // Unnumbered documents are keyed "oddN" so their lines can be grouped after booking.
      lines.emplace_back(number.empty() ? "odd" + std::to_string(doc) : number, e);
    }
  }
  auto r = Admin({"doc", "post", Write("docs.csv", text)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Zauctovano dokladu: 100, radku: 1000"), std::string::npos) << r.out;

  auto rows = Postings();
  // The 1,000 new records are expected after the records that were already there.
  ASSERT_EQ(rows.size(), before + 1000);
  // The new records follow the old ones in the order of the file; every
  // document keeps its lines 0001 to 0010 and gets a number of its own.
  std::map<std::string, std::string> numberOf;
  std::set<std::string> numbers;
  for (size_t i = 0; i < 1000; ++i) {
    const auto& row = rows[before + i];
    const auto& [key, e] = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1));
    // "26" + "12" + "01011100" gives "261201011100". Only 8 characters of the unit are compared,
    // because the odd documents vary the rest.
    EXPECT_EQ(row[0] + row[1] + row[2].substr(0, 8), "261201011100");
    // The first line of a document records its number, and every later line must repeat it. A
    // newly seen document must not reuse another document's number.
    auto [it, fresh] = numberOf.emplace(key, row[3]);
    EXPECT_EQ(it->second, row[3]);
    if (fresh) {
      EXPECT_TRUE(numbers.insert(row[3]).second) << row[3];
    }
    if (key.rfind("odd", 0) != 0) {
      // Given numbers are stored padded to five digits: 500 becomes "00500".
      EXPECT_EQ(row[3], "00" + key);
    }
    char expectedLine[5];
    // For i = 23 the line number is "0004". Five bytes hold the four digits and the terminator.
    std::snprintf(expectedLine, sizeof expectedLine, "%04zu", i % 10 + 1);
    EXPECT_EQ(row[4], expectedLine);
    EXPECT_EQ(row[8], e.ucet);
    EXPECT_EQ(row[9], e.cinn);
    EXPECT_EQ(row[10], row[3]);  // the reference defaults to the number
    // A value ending in one decimal gets a trailing zero: "1,5" becomes "1,50". A value like
    // "1,25" stays as it is, and an empty value stays empty.
    auto stored = [](const std::string& v) { return v.size() > 1 && v[v.size() - 2] == ',' ? v + "0" : v; };
    EXPECT_EQ(row[12], stored(e.md));
    EXPECT_EQ(row[13], stored(e.dal));
    EXPECT_EQ(row[14], "15.12.2026");
    EXPECT_EQ(row[19], e.text);
  }
  // The odd documents took numbers after the given ones (00500 ... 00598).
  EXPECT_EQ(numberOf["odd1"], "00599");
  EXPECT_EQ(numberOf["odd99"], "00648");

  // The balance check against sums made here.
  std::map<std::string, double> difference;
  for (const auto& [key, e] : lines) {
    auto amount = [](std::string v) {
      for (char& ch : v) ch = ch == ',' ? '.' : ch;
      // The comma is turned into a dot so that stod reads the decimals.
      return v.empty() ? 0.0 : std::stod(v);
    };
    difference[key] += amount(e.md) - amount(e.dal);
  }
  int unbalanced = 0;
  // The 0.005 tolerance absorbs double rounding. Documents 0, 7, …, 98 are the 15 that differ by
  // 0.25.
  for (const auto& [key, diff] : difference) unbalanced += std::abs(diff) > 0.005;
  EXPECT_EQ(unbalanced, 15);
  auto check = Admin({"doc", "check"});
  ASSERT_EQ(check.exitCode, 0) << check.err;
  EXPECT_NE(check.out.find("Nevyrovnane doklady: " + std::to_string(unbalanced)), std::string::npos) << check.out;
}

TEST_F(BatchDocs, OneFailingLineRefusesTheWholeFile) {
  const size_t before = Postings().size();
  struct Case {
    const char* name;
    std::string bad;
    const char* said;
  } cases[] = {
      {"unknown account", "26|12|0101110000|00001||01|01|11|999||||5", "Udaj nebyl v ciselniku"},
      {"no activity", "26|12|0101110000|00001||01|01|11|501||||5", "Nebyla zadana cinnost"},
      {"bad amount", "26|12|0101110000|00001||01|01|11|211||||5x", "Udaj nebyl v ciselniku"},
      {"line twice", "26|12|0101110000|00001|0001|01|01|11|211||||5", "cislo radku"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The valid first line shows that a later failure refuses the lines before it too.
    const std::string text = "26|12|0101110000|00001|0001|01|01|11|211||||5\n" + c.bad + "\n";
    auto r = Admin({"doc", "post", Write("bad.csv", text)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("radek 2"), std::string::npos) << r.err;
    // The posting count must be unchanged after every case, not only the first.
    EXPECT_EQ(Postings().size(), before);
  }
}

// The demo's own documents, entered by hand, hold the low numbers of the
// unit: the cases book one far above them.
TEST_F(BatchDocs, PrintVoucherOverwriteAndDelete) {
  // Both lines carry number 09007, so they form one document. The extra '|' on the second line
  // moves 100 into the Dal column.
  const std::string doc = "26|12|0101110000|09007||01|01|11|211||||100\n26|12|0101110000|09007||01|01|11|311|||||100\n";
  ASSERT_EQ(Admin({"doc", "post", Write("doc.csv", doc)}).exitCode, 0);
  // Booking the same document again asks; without --yes the answer is No.
  EXPECT_EQ(Admin({"doc", "post", Write("doc.csv", doc)}).exitCode, 1);
  ASSERT_EQ(Admin({"doc", "post", Write("doc.csv", doc)}, true).exitCode, 0);

  auto list = Admin({"doc", "list"});
  // "radku 2" after two bookings shows that overwriting replaced the document's lines instead of
  // adding to them.
  EXPECT_NE(list.out.find("26 12 0101110000 09007  radku 2  MD 100,00  Dal 100,00"), std::string::npos)
      << list.out;
  for (const char* what : {"print", "voucher"}) {
    // The number is given here as "9007", and the delete calls below use "09007"; the test expects
    // both forms to work.
    auto r = Admin({"doc", what, "26", "12", "0101110000", "9007", "--out", d.path() + "/" + what + ".Ses"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(d.path() + "/" + what + ".Ses");
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("Celkem"), std::string::npos) << report;
    EXPECT_NE(report.find("100,00"), std::string::npos) << report;
  }

  const size_t before = Postings().size();
  // Without --yes the deletion's question is answered No, so the exit code is 1 and nothing is
  // removed.
  EXPECT_EQ(Admin({"doc", "delete", "26", "12", "0101110000", "09007"}).exitCode, 1);
  EXPECT_EQ(Postings().size(), before);
  ASSERT_EQ(Admin({"doc", "delete", "26", "12", "0101110000", "09007"}, true).exitCode, 0);
  EXPECT_EQ(Postings().size(), before - 2);
  // The document is gone, so a second deletion fails even with --yes.
  EXPECT_EQ(Admin({"doc", "delete", "26", "12", "0101110000", "09007"}, true).exitCode, 1);
}

TEST_F(BatchDocs, YesIsTakenBeforeOrAfterTheCommandsWords) {
  const std::string doc = "26|12|0101110000|09007||01|01|11|211||||100\n26|12|0101110000|09007||01|01|11|311|||||100\n";
  const std::vector<std::string> deleteDoc{"doc", "delete", "26", "12", "0101110000", "09007"};
  const std::vector<std::string> accumulate{"accumulate", "pexo"};
  struct Case {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {{"delete", deleteDoc}, {"accumulate", accumulate}};
  for (const Case& c : cases) {
    for (const char* where : {"none", "before", "after"}) {
      SCOPED_TRACE(std::string(c.name) + " " + where);
      // A hand-entered document: deleting it asks, and so does the finance
      // accumulation that would drop it.
      ASSERT_EQ(Admin({"doc", "post", Write("doc.csv", doc)}, true).exitCode, 0);
      const size_t before = Postings().size();
      std::vector<std::string> args = c.args;
      // where is a const char*, so it is compared through std::string rather than by pointer.
      if (where == std::string("before")) args.insert(args.begin(), "--yes");
      if (where == std::string("after")) args.push_back("--yes");
      auto r = Admin(args);
      if (where == std::string("none")) {
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(Postings().size(), before);
      } else {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(Postings().size(), before);
      }
    }
  }
}

TEST_F(BatchDocs, APostingFileThatDoesNotFitItsLayoutIsRefusedByEveryDocCommand) {
  const std::string def = d.path() + "/LOrvo/DefSoub/UctO.Def";
  const std::string shipped = ReadFile(def);
  const std::string posting = ReadFile(d.path() + "/LOrvo/Data/261201UctO.Cds");
  const std::string doc = Write("doc.csv",
                                "26|12|0101110000|09007||01|01|11|211||||1,00\n"
                                "26|12|0101110000|09007||01|01|11|311|||||1,00\n");
  for (const char* width : {"  0", "999"}) {
    SCOPED_TRACE(width);
    std::string changed = shipped;
    // The three characters after the newline that precedes " 15 13. MD" (the width " 15") are
    // replaced. Each pass starts from the shipped copy.
    changed.replace(changed.find("\n 15 13. MD") + 1, 3, width);
    std::ofstream(def, std::ios::binary) << changed;
    const std::vector<std::vector<std::string>> commands = {
        {"doc", "post", doc}, {"doc", "list"}, {"doc", "check"}, {"doc", "delete", "26", "12", "0101110000", "1"}};
    for (const auto& command : commands) {
      SCOPED_TRACE(command[1]);
      auto r = Admin(command, true);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.err.find("\"L:\\LOrvo\\DefSoub\\UctO.Def\"\n\n     - neodpovida souboru:\n\n"
                           "\"L:\\LOrvo\\Data\\261201UctO.Cds\""),
                std::string::npos)
          << r.err;
      // The width "  0" is reported as "0".
      EXPECT_NE(r.err.find(std::string("Slovo 13 (MD): v definici ") + (width[0] == ' ' ? "0" : "999") +
                           " znaku, v souboru 15 znaku."),
                std::string::npos)
          << r.err;
      // Every refused command must leave the posting file byte for byte as it was.
      EXPECT_EQ(ReadFile(d.path() + "/LOrvo/Data/261201UctO.Cds"), posting);
    }
  }
}

TEST_F(BatchDocs, AnAmountTooWideIsRefusedNamingTheFileAsTypedTheLineAndTheValue) {
  const std::string posting = ReadFile(d.path() + "/LOrvo/Data/261201UctO.Cds");
  // 29 digits were stored as 999999999999999 with exit code 0.
  const std::string digits(29, '9');
  const std::string file =
      Write("big.csv", "26|12|0101110000|||01|01|11|211||||" + digits + "\n26|12|0101110000|||01|01|11|311|||||1\n");
  auto r = Admin({"doc", "post", file});
  EXPECT_EQ(r.exitCode, 1);
  // The message names the file as it was typed, the line, and the value.
  EXPECT_NE(r.err.find("[Soubor:  " + file + "   radek 1]: MD: " + digits +
                       " - Cislo se do pole nevejde (pole ma 15 znaku) !"),
            std::string::npos)
      << r.err;
  // A line of megabytes is shown by its first 60 characters.
  const std::string huge(3 << 20, '9');
  const std::string hugeFile = Write("huge.csv", "26|12|0101110000|||01|01|11|211||||" + huge + "\n");
  r = Admin({"doc", "post", hugeFile});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("MD: " + huge.substr(0, 60) + "... - Cislo se do pole nevejde"), std::string::npos)
      << r.err.substr(0, 400);
  EXPECT_LT(r.err.size(), 1000u);
  EXPECT_EQ(ReadFile(d.path() + "/LOrvo/Data/261201UctO.Cds"), posting);
}

TEST_F(BatchDocs, TheRightOfTheMenuItemIsNeeded) {
  // "Prohl" is the viewer role. Exit code 3 is what a refusal for missing rights gives here.
  ASSERT_EQ(Admin({"users", "add", "Eva", "heslo", "Prohl"}).exitCode, 0);
  auto r = RunBatch({"--root", "L:", "--user", "Eva", "--password", "heslo", "doc", "list"}, drives);
  EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
}

}  // namespace
}  // namespace orvo::test
