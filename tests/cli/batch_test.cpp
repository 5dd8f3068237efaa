/*
 * Runs the orvo-batch tool through RunBatch and checks its exit codes and output. The tests cover
 * help and argument errors, logical drive paths, an installation followed by user and period
 * commands behind the login, a dataset built from text and dumped, and sort, sum, reduce and
 * import by word lists. Each test maps fresh temporary directories as drives. Several tests chain
 * runs, so a later command reads files an earlier one wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

TEST(Batch, HelpListsTheCommandsAndTheDriveOption) {
  auto r = RunBatch({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--drive L=/host/dir"), std::string::npos);
  EXPECT_NE(r.out.find("paths [LOGICAL-PATH ...]"), std::string::npos);
}

TEST(Batch, UnknownCommandAndBadDriveAreRefused) {
  // Exit code 2 marks usage errors: an unknown command, or a drive letter longer than one
  // character, which the message quotes back.
  EXPECT_EQ(RunBatch({"no-such"}).exitCode, 2);
  auto r = RunBatch({"--drive", "CC=/x", "paths"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--drive CC=/x"), std::string::npos);
}

TEST(Batch, PathsResolvesOverTheDriveMap) {
  // C: comes from the environment and D: from the option; both appear in one run.
  TempDir c, d;
  std::filesystem::create_directories(d.path() + "/LOrvo/DefSoub");
  auto r = RunBatch({"--drive", "D=" + d.path(), "paths", "d:\\lorvo\\defsoub\\UctO.Def", "Q:\\x"},
                    {"ORVO_DRIVES=C=" + c.path()});
  // One unresolved path makes the run exit 1, yet the mapped paths are still printed.
  EXPECT_EQ(r.exitCode, 1) << r.err;  // Q: is not mapped
  EXPECT_NE(r.out.find("C: = " + c.path()), std::string::npos) << r.out;
  // The drive letter is printed in upper case, and lower-case directory names resolve to the
  // spelling on disk; the file name keeps the spelling given.
  EXPECT_NE(r.out.find("D:\\lorvo\\defsoub\\UctO.Def -> " + d.path() + "/LOrvo/DefSoub/UctO.Def"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Q:\\x -> (drive Q: is not mapped)"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(Batch, InstallThenUsersAndPeriodGoThroughTheLogin) {
  TempDir c, d;
  const std::vector<std::string> drives{"ORVO_DRIVES=C=" + c.path()};
  // Installation takes the data directory and logs in with the given user and password.
  auto r = RunBatch({"--user", "Jana", "--password", "j1", "install", d.path()}, drives);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // rfind at 0 checks that the output starts with the two roots, not merely contains them.
  EXPECT_EQ(r.out.rfind("C:\\A_Run\nD:\\LOrvo\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("Ucty.Cds\n"), std::string::npos) << r.out;
  // The period and the print settings a first command would miss.
  EXPECT_NE(r.out.find("C:\\A_Run\\PomSoub\\ObdobiOrvo.Txt\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("C:\\A_Run\\PomSoub\\NumRowFont.Dat\n"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::is_directory(d.path() + "/LOrvo/Programy"));
  EXPECT_TRUE(std::filesystem::is_directory(c.path() + "/A_Run/Work"));

  // Adds a second user with the role Sprav.
  r = RunBatch({"--user", "Jana", "--password", "j1", "users", "add", "Účetní", "heslo", "Sprav"},
               drives);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = RunBatch({"--user", "Účetní", "--password", "heslo", "users", "list"}, drives);
  // Exit code 3 covers both a missing permission and a failed login.
  EXPECT_EQ(r.exitCode, 3);  // role Sprav may not administer users
  EXPECT_NE(r.err.find("Pro tuto oblast nemate opravneni !"), std::string::npos) << r.err;

  r = RunBatch({"--user", "Účetní", "--password", "spatne", "period"}, drives);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("Chybne zadane jmeno nebo heslo !"), std::string::npos) << r.err;

  // The installation wrote the period, so the first look finds it.
  r = RunBatch({"--user", "Účetní", "--password", "heslo", "period"}, drives);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The period is given as four digits and printed as two pairs, year then month.
  r = RunBatch({"--user", "Účetní", "--password", "heslo", "period", "set", "1603"}, drives);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "16 03\n");
  r = RunBatch({"--user", "Účetní", "--password", "heslo", "period", "next"}, drives);
  // next moves the period one month on, 03 to 04.
  EXPECT_EQ(r.out, "16 04\n") << r.err;
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

// A counted definition line: length, name, heading, type, then an optional key.
std::string DefLine(int td, const std::string& name, const std::string& heading,
                    const std::string& tms, int key = 0) {
  // Fixed columns: the length right-aligned in columns 0 to 2 (6 gives "  6"), the name from 4,
  // the heading from 40, the type code at 70 and 71. A key adds five blanks, "I0" and its number.
  std::string l(72, ' ');
  std::string n = std::to_string(td);
  l.replace(3 - n.size(), n.size(), n);
  l.replace(4, name.size(), name);
  l.replace(40, heading.size(), heading);
  l.replace(70, 2, tms);
  if (key > 0) l += "     I0" + std::to_string(key);
  return l + "\r\n";
}

TEST(Batch, DatasetFromTextDumpsBackNormalised) {
  TempDir c, d;
  const std::vector<std::string> drives{"ORVO_DRIVES=C=" + c.path() + ";D=" + d.path(),
                                        "ORVO_USER=Admin", "ORVO_PASSWORD=Qzpfr"};
  {
    std::ofstream def(d.path() + "/Ucty.Def", std::ios::binary);
    // Only the first word is keyed.
    def << DefLine(6, "1. Ucet", "Ucet", "PM", 1) << DefLine(30, "2. Nazev", "Nazev", "PM")
        << DefLine(15, "3. Castka", "Castka", "N2");
    std::ofstream text(d.path() + "/in.txt", std::ios::binary);
    // Values are separated by "|" with a decimal comma. The dump pads text to the word's length
    // and shows N2 values right-aligned with two decimals: 1234,5 becomes 1234,50 in 15
    // characters.
    text << "311|Odběratelé|1234,5\n211|Pokladna|-12\n";
  }
  auto r = RunBatch({"cds", "from-text", "D:\\Ucty.Def", d.path() + "/in.txt", "D:\\Ucty.Cds"},
                    drives);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The file is found by a path in other letter case.
  r = RunBatch({"cds", "dump", "d:\\UCTY.CDS"}, drives);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Ucet:text(6)|Nazev:text(30)|Castka:text(15)\n"
            "311   |Odběratelé                    |        1234,50\n"
            "211   |Pokladna                      |         -12,00\n");
  // A file that is not a dataset gives exit 1, with its name in the message.
  r = RunBatch({"cds", "dump", "D:\\Ucty.Def"}, drives);  // not a dataset
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Ucty.Def"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

class BatchOps : public ::testing::Test {
 protected:
  // Every test starts from a three-word definition and a four-record text.
  BatchOps()
      : drives{"ORVO_DRIVES=C=" + c.path() + ";D=" + d.path(), "ORVO_USER=Admin",
               "ORVO_PASSWORD=Qzpfr"} {
    std::ofstream def(d.path() + "/P.Def", std::ios::binary);
    def << DefLine(3, "1. Ucet", "Ucet", "PM") << DefLine(5, "2. Stredisko", "Str", "PM")
        << DefLine(12, "3. MD", "MD", "N2");
    std::ofstream text(d.path() + "/p.txt", std::ios::binary);
    text << "311|S2|10\n211|S1|5\n311|S1|2,5\n211|S1|-5\n";
  }
  BatchResult Run(std::vector<std::string> args) { return RunBatch(args, drives); }
  std::string Dump(const std::string& file) { return Run({"cds", "dump", file}).out; }

  TempDir c, d;
  std::vector<std::string> drives;
};

TEST_F(BatchOps, SortSumAndReduceByWordLists) {
  ASSERT_EQ(Run({"cds", "from-text", "D:\\P.Def", d.path() + "/p.txt", "D:\\P.Cds"}).exitCode, 0);

  // The key words come first in the output, in the order given, and the rows are sorted by them.
  // The two S1/211 rows keep their input order, 5 before -5.
  auto r = Run({"sort", "D:\\P.Cds", "D:\\P.Def", "D:\\S.Cds", "D:\\S.Def", "--keys", "2,1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Dump("D:\\S.Cds"),
            "Stredisko:text(5)|Ucet:text(3)|MD:text(12)\n"
            "S1   |211|        5,00\n"
            "S1   |211|       -5,00\n"
            "S1   |311|        2,50\n"
            "S2   |311|       10,00\n");

  // By word 1, 311 sums to 10 + 2,5 = 12,50, and 211 sums to 5 - 5 = 0.
  r = Run({"sum", "D:\\P.Cds", "D:\\P.Def", "D:\\U.Cds", "D:\\U.Def", "--keys", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 211 sums to zero and is dropped.
  std::string sum = Dump("D:\\U.Cds");
  EXPECT_EQ(sum.find("211"), std::string::npos) << sum;
  EXPECT_NE(sum.find("311|"), std::string::npos) << sum;
  EXPECT_NE(sum.find("12,50"), std::string::npos) << sum;

  // Only word 3 is kept, one line per record.
  r = Run({"reduce", "D:\\P.Cds", "D:\\P.Def", "D:\\R.Cds", "D:\\R.Def", "--keys", "3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Dump("D:\\R.Cds"),
            "MD:text(12)\n       10,00\n        5,00\n        2,50\n       -5,00\n");
}

TEST_F(BatchOps, BadArgumentsAreRefusedWithUsage) {
  // Exit code 2 for a missing --keys, a key list with 0 or a non-number, and an unknown import
  // format.
  EXPECT_EQ(Run({"sort", "D:\\P.Cds", "D:\\P.Def", "D:\\S.Cds", "D:\\S.Def"}).exitCode, 2);
  EXPECT_EQ(Run({"sort", "a", "b", "c", "d", "--keys", "0,x"}).exitCode, 2);
  EXPECT_EQ(Run({"import", "xls", "a", "b", "c"}).exitCode, 2);
}

TEST_F(BatchOps, ImportOfSeparatedText) {
  {
    std::ofstream csv(d.path() + "/in.csv", std::ios::binary);
    // The csv import takes "|"-separated values with CR LF, and the short value S1 is padded to
    // the word's length of 5.
    csv << "311|S1|1,5\r\n";
  }
  auto r = Run({"import", "csv", "D:\\in.csv", "D:\\P.Def", "D:\\I.Cds"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dump = Dump("D:\\I.Cds");
  EXPECT_NE(dump.find("311|S1   |"), std::string::npos) << dump;
}

}  // namespace
}  // namespace orvo::test
