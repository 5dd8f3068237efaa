// Balances and turnovers over small fixtures: the conversions between the
// two layouts, the new balances with every combination of missing inputs,
// the postings of a range of periods and the net balance. Expected figures
// are summed in the tests themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "books_fixture.h"
#include "core/shell/file_names.h"
#include "core/sys/files.h"
#include "core/sys/numbers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orvo::test {
namespace {

// Each test works on these three paths. The balance and posting inputs exist only when a test
// calls Make or writes them itself, so the tests that skip that run with the inputs absent. Tests
// call Exists on out to show that a refused call wrote nothing.
class Balances : public BooksScratch {
 protected:
  const std::string bal = Data("260401UctS.Cds");
  const std::string post = Data("260501UctO.Cds");
  const std::string out = "C:\\A_Run\\Work\\Out.Cds";
};

TEST_F(Balances, StObNumbersDocumentsOfFiveHundredLines) {
  std::vector<std::string> rows;
  // 1001 rows is one more than two full documents of 500, so the third document gets exactly one
  // line.
  for (int i = 0; i < 1001; ++i) rows.push_back(Bal("01|02|03", "311", "", "K" + std::to_string(i), "1", ""));
  Make(bal, "UctS.Def", rows);
  ASSERT_TRUE(proc.StOb(bal, out));
  auto r = Rows(out);
  ASSERT_EQ(r.size(), 1001u);
  // Word 3 is the document number and word 4 the line within it. Row index i gives document
  // i/500+1 and line i%500+1; for example, row 499 gives 00001/0500, row 500 gives 00002/0001 and
  // row 1000 gives 00003/0001.
  EXPECT_EQ(r[0][3], "00001");
  EXPECT_EQ(r[0][4], "0001");
  EXPECT_EQ(r[499][3], "00001");
  EXPECT_EQ(r[499][4], "0500");
  EXPECT_EQ(r[500][3], "00002");
  EXPECT_EQ(r[500][4], "0001");
  EXPECT_EQ(r[999][3], "00002");
  EXPECT_EQ(r[999][4], "0500");
  EXPECT_EQ(r[1000][3], "00003");
  EXPECT_EQ(r[1000][4], "0001");
  // The balance words land at their posting positions.
  EXPECT_EQ(r[7][0], "26");
  // The unit words land in posting words 5 to 7 and are checked joined. Word 10 holds Stav, which
  // marks a row that came from a balance, and word 12 holds the debit padded and written with a
  // comma and two decimals.
  EXPECT_EQ(r[7][1], "05");
  EXPECT_EQ(r[7][2], "0000000000");
  EXPECT_EQ(r[7][5] + r[7][6] + r[7][7], "010203");
  EXPECT_EQ(r[7][8], "311");
  EXPECT_EQ(r[7][10], "Stav");
  EXPECT_EQ(r[7][11], "K7");
  EXPECT_EQ(Trim(r[7][12]), "1,00");
  EXPECT_EQ(r[7][13], "");
  EXPECT_EQ(r[7][14], "15.03.2016");
  // The posting layout has 21 words, and the last one stays empty for a converted balance.
  EXPECT_EQ(r[7].size(), 21u);
  EXPECT_EQ(r[7][20], "");
}

TEST_F(Balances, ObStDropsKeysWhoseTotalsAreZero) {
  Make(post, "UctO.Def",
       {Post("01|02|03", "311", "", "A", "100", ""), Post("01|02|03", "311", "", "A", "-100", ""),
        Post("01|02|03", "311", "", "B", "0,0004", ""), Post("01|02|03", "321", "", "C", "10", "5"),
        Post("01|02|03", "321", "", "C", "2,5", ""), Post("01|02|03", "211", "", "", "", "7")});
  // Key A sums to 100-100=0 and B to 0,0004, so neither is written. C adds debits 10+2,5=12,50 and
  // keeps credit 5. Account 211 has only its credit of 7, so its debit stays blank.
  ASSERT_TRUE(proc.ObSt(post, out));
  auto r = Rows(out);
  ASSERT_EQ(r.size(), 2u);
  // Account 211 sorts before 321 within the same unit words, whatever order the postings came in.
  EXPECT_EQ(r[0][5], "211");  // in key order
  EXPECT_EQ(Trim(r[0][8]), "");
  EXPECT_EQ(Trim(r[0][9]), "7,00");
  EXPECT_EQ(r[1][5], "321");
  EXPECT_EQ(r[1][7], "C");
  EXPECT_EQ(Trim(r[1][8]), "12,50");
  EXPECT_EQ(Trim(r[1][9]), "5,00");
  // Dropping the zero keys is silent.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Balances, AmountsAreReadAndWrittenAsTheServicesDo) {
  // Amounts as they may stand in a file written by other hands: each key
  // gets one debit; the sum must be what TextToReal reads and
  // RealTextRounded writes.
  const std::vector<std::string> amounts{"1234,5", "  -0,01", "1.5 ", "99999999999,99", "0,0004", "12,345",
                                         "-7,005", "1 000,25", "abc", "", "3,", ",5", "-", "0,004", "0,005"};
  // A virtual table built from UctO.Def takes each string through SetAsString, so the odd
  // spellings reach the file as they stand.
  Dataset ds(*env);
  session.engine.params.DefName = Def("UctO.Def");
  session.engine.MakeTableVirt(ds);
  for (size_t i = 0; i < amounts.size(); ++i) {
    ds.Append();
    // The account word gets K100, K101, and so on, so every amount sums under its own key. All
    // these numbers have three digits, so the text order of the keys matches the loop order.
    ds.SetAsString(8, "K" + std::to_string(100 + i));
    ds.SetAsString(12, amounts[i]);
    ds.SetAsString(13, amounts[i]);
    ds.Post();
  }
  // The file is saved binary, so ObSt reads it through its loader like any stored posting file.
  ASSERT_TRUE(ds.SaveToFile(post, DataFormat::Binary));
  ASSERT_TRUE(proc.ObSt(post, out));
  Dataset got(*env);
  ASSERT_TRUE(got.LoadFromFile(out));
  size_t at = 0;
  // The expectations use the same rules as the code under test. A value under 0.0005 in absolute
  // size leaves no row. A value under 0.005 keeps its row but shows 15 blanks, and any other value
  // is written by RealTextRounded at width 15.
  for (size_t i = 0; i < amounts.size(); ++i) {
    const double value = TextToReal(amounts[i]);
    if (std::fabs(value) < 0.0005) continue;
    // This guards the reads below when fewer rows came out than amounts survive the filter.
    ASSERT_LT(static_cast<int>(at), got.RecordCount()) << amounts[i];
    EXPECT_EQ(TrimRight(got.StringAt(static_cast<int>(at), 5)), "K" + std::to_string(100 + i));
    const std::string expected = std::fabs(value) < 0.005 ? std::string(15, ' ') : RealTextRounded(15, 2, value);
    EXPECT_EQ(got.StringAt(static_cast<int>(at), 8), expected) << "'" << amounts[i] << "'";
    EXPECT_EQ(got.StringAt(static_cast<int>(at), 9), expected) << "'" << amounts[i] << "'";
    ++at;
  }
  // No rows appear beyond the ones the amounts account for.
  EXPECT_EQ(static_cast<int>(at), got.RecordCount());
}

TEST_F(Balances, SortsByTheFirstKeyWords) {
  Make(bal, "UctS.Def",
       {Bal("02|01|01", "311", "", "", "1", ""), Bal("01|02|03", "321", "", "", "2", ""),
        Bal("01|02|03", "211", "", "", "3", ""), Bal("01|01|01", "999", "", "", "4", "")});
  // In these rows the order comes from the unit words and then the account. That gives 01|01|01
  // first, then 01|02|03 with 211 before 321, and 02|01|01 last. The balance layout of 10 words is
  // kept.
  ASSERT_TRUE(proc.SortCds2(bal, Def("UctS.Def"), out, 8));
  std::vector<std::string> accounts;
  for (const auto& r : Rows(out)) accounts.push_back(r[5]);
  EXPECT_EQ(accounts, (std::vector<std::string>{"999", "211", "321", "311"}));
  EXPECT_EQ(FieldNames(out).size(), 10u);

  const std::string out1 = "C:\\A_Run\\Work\\Out1.Cds";
  // SortCds1 takes the session's code list instead of a definition path and must give the same
  // order.
  ASSERT_TRUE(proc.SortCds1(session.codeList, bal, out1, 8));
  accounts.clear();
  for (const auto& r : Rows(out1)) accounts.push_back(r[5]);
  EXPECT_EQ(accounts, (std::vector<std::string>{"999", "211", "321", "311"}));
  // A missing input is reported and the output stays as it was.
  const std::string sorted = Get(out1);
  EXPECT_FALSE(proc.SortCds1(session.codeList, Data("none.Cds"), out1, 8));
  EXPECT_EQ(Get(out1), sorted);
  EXPECT_FALSE(proc.SortCds2(Data("none.Cds"), Def("UctS.Def"), out, 8));
  // Each of the two failed sorts leaves one message, and the successful calls before them left
  // none.
  EXPECT_EQ(ui.messages.size(), 2u);
}

// Old code: SortCds1 erased its output first and sorted its input in place,
// so the input changed, and a sort that failed still copied the unsorted
// input over the lost output and reported success.
TEST_F(Balances, SortCds1KeepsItsInputAndReplacesItsOutputOnlyWhenSorted) {
  Make(bal, "UctS.Def", {Bal("02|01|01", "311", "", "", "1", ""), Bal("01|01|01", "999", "", "", "4", "")});
  // The input bytes are kept so the test can show that sorting no longer changes them.
  const std::string input = Get(bal);
  const std::string out1 = "C:\\A_Run\\Work\\Out1.Cds";
  ASSERT_TRUE(proc.SortCds1(session.codeList, bal, out1, 8));
  EXPECT_EQ(Get(bal), input);
  EXPECT_EQ(Rows(out1).front()[5], "999");

  const std::string sorted = Get(out1);
  // A file that is not a dataset at all must be refused. The refusal must leave both that file and
  // the earlier output untouched.
  Put(Data("bad.Cds"), "no dataset");
  EXPECT_FALSE(proc.SortCds1(session.codeList, Data("bad.Cds"), out1, 8));
  EXPECT_EQ(Get(out1), sorted);
  EXPECT_EQ(Get(Data("bad.Cds")), "no dataset");
  EXPECT_FALSE(ui.messages.empty());
}

TEST_F(Balances, ObStStampsTheCurrentPeriod) {
  // The posting carries 17|03, but the output period words come from the stored current period 17
  // 05.
  PutPeriod("17 05");
  Make(post, "UctO.Def", {Post("01|02|03", "311", "", "", "1", "", "17|03")});
  ASSERT_TRUE(proc.ObSt(post, out));
  auto r = Rows(out);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0], "17");
  EXPECT_EQ(r[0][1], "05");
}

TEST_F(Balances, MissingInputsOfTheConversionsAreReported) {
  // Neither input exists, so both conversions fail, each naming its own file, and no output is
  // created.
  EXPECT_FALSE(proc.StOb(bal, out));
  EXPECT_FALSE(proc.ObSt(post, out));
  EXPECT_FALSE(Exists(out));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].text.find("260401UctS.Cds"), std::string::npos);
  EXPECT_NE(ui.messages[1].text.find("260501UctO.Cds"), std::string::npos);
}

TEST_F(Balances, StNoveWithEachMissingInput) {
  // Neither: an empty balance file, no message.
  ASSERT_TRUE(proc.StNove(bal, post, out));
  EXPECT_TRUE(Rows(out).empty());
  EXPECT_EQ(FieldNames(out).size(), 10u);
  EXPECT_TRUE(ui.messages.empty());

  // Balances only: the file unchanged, stamps included (stored unsorted).
  Make(bal, "UctS.Def", {Bal("01|02|03", "311", "", "", "5", "", "26|01"), Bal("01|02|03", "211", "", "", "", "3", "25|12")});
  ASSERT_TRUE(proc.StNove(bal, post, out));
  // With only balances, the output is a byte copy, so the rows keep their stamps and their order.
  EXPECT_EQ(Get(out), Get(bal));

  // Postings only: their sums.
  const std::string out2 = "C:\\A_Run\\Work\\Out2.Cds";
  // Erasing the balances leaves only postings. Writing to out2 keeps this result apart from the
  // copy above. The two debits give 1+2=3.
  EraseFile(*env, bal);
  Make(post, "UctO.Def", {Post("01|02|03", "311", "", "", "1", ""), Post("01|02|03", "311", "", "", "2", "")});
  ASSERT_TRUE(proc.StNove(bal, post, out2));
  auto r = Rows(out2);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(Trim(r[0][8]), "3,00");
}

TEST_F(Balances, StNoveAddsPostingsToBalancesPerKey) {
  // A small month: balances of three units, postings on old and new keys.
  std::vector<std::string> balRows, postRows;
  // Expected sums are keyed by unit|account|word 6|key and filled in alongside the fixture rows.
  std::map<std::string, std::pair<double, double>> expected;
  auto key = [](const std::string& u, const std::string& a, const std::string& c, const std::string& k) {
    return u + "|" + a + "|" + c + "|" + k;
  };
  const char* units[] = {"01|02|03", "02|02|03", "03|01|01"};
  const char* accounts[] = {"311100", "321", "501", "211"};
  int n = 0;
  for (const char* u : units) {
    for (const char* a : accounts) {
      // Balance n gets debit 100+7n and credit 3,25n, so the twelve balances are all distinct.
      double md = 100 + 7 * n, dal = 3.25 * n;
      balRows.push_back(Bal(u, a, "10000", "", Trim(RealTextPlain(15, 2, md)), Trim(RealTextPlain(15, 2, dal)), "26|04"));
      expected[key(u, a, "10000", "")] = {md, dal};
      ++n;
    }
  }
  // Postings cycle units by i%3 and accounts by i%4. Every fifth one goes to 20000 and every
  // seventh to key ODB1. Odd i post a debit of 12,5i and even i a credit of 1,01i. For i=0 both
  // amounts are 0, giving a new key with a zero total.
  for (int i = 0; i < 40; ++i) {
    const char* u = units[i % 3];
    const char* a = accounts[i % 4];
    const std::string c = i % 5 == 0 ? "20000" : "10000";
    const std::string k = i % 7 == 0 ? "ODB1" : "";
    double md = i % 2 ? 12.5 * i : 0, dal = i % 2 ? 0 : 1.01 * i;
    postRows.push_back(Post(u, a, c, k, Trim(RealTextPlain(15, 2, md)), Trim(RealTextPlain(15, 2, dal))));
    auto& e = expected[key(u, a, c, k)];
    e.first += md;
    e.second += dal;
  }
  Make(bal, "UctS.Def", balRows);
  Make(post, "UctO.Def", postRows);
  ASSERT_TRUE(proc.StNove(bal, post, out));
  auto r = Rows(out);
  std::map<std::string, std::pair<double, double>> got;
  std::string last;
  for (const auto& row : r) {
    // Every row is stamped with the current period, not the period of its input rows.
    EXPECT_EQ(row[0] + row[1], "2605");
    // Joining the unit words with | again rebuilds the same unit string used in the expected keys.
    std::string k = row[2] + "|" + row[3] + "|" + row[4] + "|" + row[5] + "|" + row[6] + "|" + row[7];
    std::string sortKey;
    got[k] = {TextToReal(row[8]), TextToReal(row[9])};
  }
  size_t nonZero = 0;
  for (const auto& [k, v] : expected) {
    // Keys whose two totals are both zero must be absent, like i=0's. The equal row count below
    // then rules out extra rows.
    if (std::fabs(v.first) < 0.0005 && std::fabs(v.second) < 0.0005) continue;
    ++nonZero;
    ASSERT_TRUE(got.count(k)) << k;
    EXPECT_NEAR(got[k].first, v.first, 0.001) << k;
    EXPECT_NEAR(got[k].second, v.second, 0.001) << k;
  }
  EXPECT_EQ(r.size(), nonZero);
  // Ascending key order, as the summation gives it.
  Dataset ds(*env);
  ASSERT_TRUE(ds.LoadFromFile(out));
  // The first 8 words must rise strictly from row to row, which also shows that no key appears
  // twice.
  for (int i = 1; i < ds.RecordCount(); ++i) {
    std::string a, b;
    for (int f = 0; f < 8; ++f) {
      a += ds.StringAt(i - 1, f);
      b += ds.StringAt(i, f);
    }
    EXPECT_LT(a, b);
  }
}

TEST_F(Balances, StSNoveAddsTheNetBalance) {
  Make(bal, "UctS.Def", {Bal("01|02|03", "311", "", "", "100", "250,5"), Bal("01|02|03", "321", "", "", "40", "40")});
  // The posting file does not exist here, so only the balances are carried forward, plus the net
  // word 10.
  ASSERT_TRUE(proc.StSNove(bal, post, out));
  Dataset ds(*env);
  ASSERT_TRUE(ds.LoadFromFile(out));
  ASSERT_EQ(ds.FieldCount(), 11);
  ASSERT_EQ(ds.RecordCount(), 2);
  // 100-250,5 gives -150,50 right-aligned in 15 characters. The second row nets 40-40=0 and shows
  // blanks.
  EXPECT_EQ(ds.StringAt(0, 10), "        -150,50");
  EXPECT_EQ(ds.StringAt(1, 10), std::string(15, ' '));
}

TEST_F(Balances, ASumTooWideForItsFieldIsRefusedNotCut) {
  // Each amount fits its 15 characters; their sum would have been stored as
  // its first 15.
  const std::string most = "999999999999999";
  // The credit has 14 nines and is negative. Each amount alone fits 15 characters.
  Make(bal, "UctS.Def", {Bal("01|02|03", "311", "", "", most, "-99999999999999")});
  Make(post, "UctO.Def", {Post("01|02|03", "311", "", "", most, "")});
  EXPECT_FALSE(proc.StNove(bal, post, out));
  ASSERT_EQ(ui.messages.size(), 1u);
  // The debit sum is 999999999999999 twice, which is 1999999999999998 with 16 digits. The message
  // names the output file and that figure, followed by the key of unit words and account.
  EXPECT_EQ(ui.messages[0].text.substr(0, ui.messages[0].text.find("Klic:")),
            "Soubor:\r\r\"C:\\A_Run\\Work\\Out.Cds\"\r\r     - castka 1999999999999998 se nevejde do pole o "
            "delce 15 znaku !\r\r");
  EXPECT_EQ(ui.messages[0].text.find("Klic: 010203311"), ui.messages[0].text.find("Klic:"));
  EXPECT_FALSE(Exists(out));

  ui.Clear();
  EraseFile(*env, post);
  // Without postings the net is the debit minus the credit,
  // 999999999999999+99999999999999=1099999999999998, which again overflows the field.
  EXPECT_FALSE(proc.StSNove(bal, post, out));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("castka 1099999999999998 se nevejde"), std::string::npos) << ui.messages[0].text;
  EXPECT_FALSE(Exists(out));
}

TEST_F(Balances, StSNoveWithoutItsDefinitionIsReported) {
  // Without UctSS.Def the net balance cannot be laid out. The call must fail before touching the
  // existing output.
  EraseFile(*env, Def("UctSS.Def"));
  Put(out, "old");
  EXPECT_FALSE(proc.StSNove(bal, post, out));
  EXPECT_EQ(Get(out), "old");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("UctSS.Def"), std::string::npos);
}

TEST_F(Balances, ObOdDoCollectsAcrossAYearEndInPeriodOrder) {
  // One posting file per period is created, and word 11 of each posting carries that period. The
  // collected rows then show which files were read.
  for (const char* p : {"2611", "2612", "2613", "2620", "2700", "2701", "2703", "2704", "9912", "0001"}) {
    const std::string key = p;
    Make(PostingFile(session, key), "UctO.Def",
         {Post("01|02|03", "311", "", key, "1", "", key.substr(0, 2) + "|" + key.substr(2, 2))});
  }
  // The years 26 and 27 are joined in period order. 2611 and 2704 lie outside the range, and 2700
  // is not collected.
  ASSERT_TRUE(proc.ObOdDo("2612", "2703", out));
  std::vector<std::string> konta;
  for (const auto& row : Rows(out)) konta.push_back(row[11]);
  EXPECT_EQ(konta, (std::vector<std::string>{"2612", "2613", "2620", "2701", "2703"}));

  // Years past 20 and year 00 are periods like any other.
  ASSERT_TRUE(proc.ObOdDo("9901", "9912", out));
  ASSERT_EQ(Rows(out).size(), 1u);
  ASSERT_TRUE(proc.ObOdDo("0001", "0001", out));
  ASSERT_EQ(Rows(out).size(), 1u);
  // A range whose first period is after its last is empty.
  ASSERT_TRUE(proc.ObOdDo("2703", "2612", out));
  EXPECT_TRUE(Rows(out).empty());
  // An empty result still has the 21-word posting layout.
  EXPECT_EQ(FieldNames(out).size(), 21u);
}

TEST_F(Balances, StObSpojPutsBalancesBeforePostings) {
  // Neither file: an empty posting-layout file.
  ASSERT_TRUE(proc.StObSpoj(bal, post, out));
  EXPECT_TRUE(Rows(out).empty());
  EXPECT_EQ(FieldNames(out).size(), 21u);

  Make(bal, "UctS.Def", {Bal("01|02|03", "311", "", "", "5", "")});
  Make(post, "UctO.Def", {Post("01|02|03", "321", "", "", "", "2"), Post("01|02|03", "311", "", "", "1", "")});
  // The balance row, marked Stav, comes first. The postings follow in their file order, 321 before
  // 311, without sorting.
  ASSERT_TRUE(proc.StObSpoj(bal, post, out));
  auto r = Rows(out);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0][10], "Stav");
  EXPECT_EQ(r[1][8], "321");
  EXPECT_EQ(r[2][8], "311");
  EXPECT_EQ(r[1][14], "15.05.2026");
}

TEST_F(Balances, BalanceFilesOfAFixtureMatchTheGoldenFiles) {
  // Three plants, two months: the balance file after each close.
  Make(Data("260001UctS.Cds"), "UctS.Def",
       {Bal("01|01|01", "211", "", "", "15000", "", "26|00"), Bal("01|01|01", "411", "", "", "", "15000", "26|00"),
        Bal("02|01|01", "311100", "", "ODB1", "1210", "", "26|00")});
  Make(Data("260101UctO.Cds"), "UctO.Def",
       {Post("01|01|01", "501", "10000", "", "1200", "", "26|01"), Post("01|01|01", "211", "", "", "", "1200", "26|01"),
        Post("02|01|01", "311100", "", "ODB1", "", "1210", "26|01"),
        Post("02|01|01", "221", "", "", "1210", "", "26|01")});
  Make(Data("260201UctO.Cds"), "UctO.Def",
       {Post("03|01|01", "602", "20000", "", "", "800,40", "26|02"),
        Post("03|01|01", "311100", "", "ODB2", "800,40", "", "26|02")});
  PutPeriod("26 01");
  // Each close reads the previous close's balance file, January from the year opening file and
  // February from January's result. The period is set before each close because the output rows
  // are stamped with it.
  ASSERT_TRUE(proc.StNove(Data("260001UctS.Cds"), Data("260101UctO.Cds"), Data("260101UctS.Cds")));
  PutPeriod("26 02");
  ASSERT_TRUE(proc.StNove(Data("260101UctS.Cds"), Data("260201UctO.Cds"), Data("260201UctS.Cds")));
  // The golden dumps live in the source tree, not in the scratch data directory.
  const std::string dir = std::string(ORVO_SOURCE_DIR) + "/tests/golden/accounting/";
  for (const char* name : {"260101UctS.Cds", "260201UctS.Cds"}) {
    const std::string dump = Dump(Data(name));
    const std::string golden = dir + name + ".txt";
    // With ORVO_UPDATE_GOLDEN set, the dumps are rewritten first. The comparison then passes
    // against the fresh files.
    if (std::getenv("ORVO_UPDATE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(dir);
      std::ofstream(golden, std::ios::binary) << dump;
    }
    EXPECT_EQ(dump, ReadHost(golden)) << name;
  }
}

}  // namespace
}  // namespace orvo::test
