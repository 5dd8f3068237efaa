// The general ledger against a plain sum per key computed here from the same
// fixture rows, at every level, with and without activities, at 3 and 6
// digits; its invariants; and the edge cases of the window.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/definition_fit.h"
#include "core/reports/general_ledger_window.h"
#include "core/shell/period.h"
#include "overview_fixture.h"

namespace orvo::test {
namespace {

using Amounts = std::array<int64_t, 4>;  // opening, debit, credit, closing
using Key = std::vector<std::string>;

// "-1 234,56" -> -123456, blank -> 0; written independently of the code.
int64_t Hellers(const std::string& text) {
  // Spaces are dropped wherever they are, so a right-aligned "   1 234,56" reads as 123456. A
  // leading minus is taken off here and applied again to the whole value at the end.
  std::string t;
  for (char c : text) {
    if (c != ' ') t += c;
  }
  // A cell of spaces only is blank as well. The window writes zero amounts as blanks, so they read
  // back as 0.
  if (t.empty()) return 0;
  const bool neg = t[0] == '-';
  if (neg) t = t.substr(1);
  const size_t comma = t.find(',');
  int64_t whole = std::stoll(t.substr(0, comma));
  // The fraction is padded with two zeros and cut to two digits: "12,5" gives "500" and then "50",
  // so 1250 in all. With no comma the fraction is 0.
  int64_t frac = comma == std::string::npos ? 0 : std::stoll((t.substr(comma + 1) + "00").substr(0, 2));
  return (neg ? -1 : 1) * (whole * 100 + frac);
}

// Writes the form Hellers reads, with no padding and no thousands groups but always two decimals:
// -123456 becomes "-1234,56" and 5 becomes "0,05". Every fixture amount goes through this into the
// files.
std::string Text(int64_t h) {
  const int64_t a = h < 0 ? -h : h;
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return (h < 0 ? "-" : "") + std::to_string(a / 100) + "," + frac;
}

// One fixture record with its amounts in hellers: three unit fields, the account (ucet), the
// activity (cinn), the konto, and the debit (md) and credit (dal) sides.
struct Row {
  std::string unit[3];
  std::string ucet, cinn, konto;
  int64_t md = 0, dal = 0;
};

class Ledger : public OverviewScratch {
 protected:
  const std::string bal = Data("260401UctS.Cds");    // balances at the start of 26 05
  const std::string post = Data("260501UctO.Cds");   // postings of 26 05
  const std::string jan = Data("260001UctS.Cds");    // balances at the start of 26 01
  // The file the window writes its ledger to. Run reads it, and the refusal tests check that it
  // was never created.
  const std::string out = "C:\\A_Run\\Aplikace\\LOrvo\\Sestavy\\HlKniha.Cds";

  // Joins the unit fields with '|' into the single unit argument that Bal and Post take, e.g.
  // "01|02|03".
  static std::string Unit(const Row& r) { return r.unit[0] + "|" + r.unit[1] + "|" + r.unit[2]; }
  // The stamp defaults to "26|04", the month these balances were computed in. The January file is
  // written with "26|00" instead.
  void WriteBalances(const std::string& file, const std::vector<Row>& rows, const std::string& period = "26|04") {
    std::vector<std::string> lines;
    for (const Row& r : rows) lines.push_back(Bal(Unit(r), r.ucet, r.cinn, r.konto, Text(r.md), Text(r.dal), period));
    Make(file, "UctS.Def", lines);
  }
  // Postings always go to the file of 26 05, in the UctO layout.
  void WritePostings(const std::vector<Row>& rows) {
    std::vector<std::string> lines;
    for (const Row& r : rows) lines.push_back(Post(Unit(r), r.ucet, r.cinn, r.konto, Text(r.md), Text(r.dal)));
    Make(post, "UctO.Def", lines);
  }

  // The ledger computed by the window.
  std::vector<std::vector<std::string>> Run(LedgerLevel level, bool activities, int digits, bool january = false) {
    // A fresh window is made per call, and the options are set after FormShow and before Proved.
    // EXPECT rather than ASSERT reports a failing step but still returns the rows read from out.
    TUctHlKn w(session, session.engine, session.scrHandOver);
    w.FormShow();
    w.level = level;
    w.CB1 = activities;
    w.CB2 = january;
    w.Edit1 = std::to_string(digits);
    EXPECT_TRUE(w.Proved());
    EXPECT_TRUE(w.Computed());
    return LedgerRows(out);
  }

  // Ledger lines by their key fields (all but the names and the amounts).
  static std::map<Key, Amounts> ByKey(const std::vector<std::vector<std::string>>& lines, int org, bool activities) {
    std::map<Key, Amounts> m;
    for (const auto& l : lines) {
      // The key is the org unit fields plus the account, fields 0 to org. Field org+1 is the
      // account's name; with activities, org+2 is the activity and org+3 its name. At org 3 with
      // activities, {"01","02","03","311100","Odberatele tuzemsko","12001",...} keys as
      // {"01","02","03","311100","12001"}.
      Key k(l.begin(), l.begin() + org + 1);
      if (activities) k.push_back(l[static_cast<size_t>(org + 2)]);
      const size_t n = l.size();
      // The last four fields are always the amounts, whatever the level and breakdown.
      Amounts a{Hellers(l[n - 4]), Hellers(l[n - 3]), Hellers(l[n - 2]), Hellers(l[n - 1])};
      // A key met twice fails the test, so each key must have one line.
      EXPECT_TRUE(m.emplace(k, a).second) << "a key twice";
    }
    return m;
  }
};

// A deterministic mix: three plants' units, accounts sharing prefixes,
// activities present or blank, kontos that sum away.
std::vector<Row> Mix(unsigned seed, int count) {
  static const char* accounts[] = {"211000", "311100", "311200", "321200", "501100", "501200", "602000"};
  static const char* activities[] = {"", "12001", "12999", "30000"};
  std::vector<Row> rows;
  unsigned x = seed;
  // Takes a linear congruential step on the unsigned state, which wraps modulo 2^32, and returns
  // bits 8 to 23, so values run from 0 to 65535.
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFFu; };
  for (int i = 0; i < count; ++i) {
    Row r;
    r.unit[0] = "0" + std::to_string(1 + next() % 2);
    r.unit[1] = "0" + std::to_string(1 + next() % 2);
    r.unit[2] = "0" + std::to_string(1 + next() % 2);
    r.ucet = accounts[next() % 7];
    r.cinn = activities[next() % 4];
    // About a third of rows get a konto from K0 to K4; the rest leave it blank.
    r.konto = next() % 3 == 0 ? "K" + std::to_string(next() % 5) : "";
    // Side 0 gives a debit only, 1 a credit only and 2 both. Each amount is at least 1 heller, so
    // no generated row is all zero.
    const unsigned side = next() % 3;
    if (side != 1) r.md = 1 + static_cast<int64_t>(next()) * 7;
    if (side != 0) r.dal = 1 + static_cast<int64_t>(next()) * 3;
    rows.push_back(r);
  }
  return rows;
}

TEST_F(Ledger, EqualsAPlainSumPerKeyAtEveryLevel) {
  const std::vector<Row> opening = Mix(7, 300);
  const std::vector<Row> postings = Mix(11, 500);
  WriteBalances(bal, opening);
  WritePostings(postings);
  const LedgerLevel levels[] = {LedgerLevel::Podnik, LedgerLevel::Zavod, LedgerLevel::Sprava, LedgerLevel::Stredisko};
  std::map<std::string, std::map<Key, Amounts>> got;
  for (LedgerLevel level : levels) {
    for (bool activities : {false, true}) {
      for (int digits : {3, 6}) {
        // The number of unit fields the level keeps. The roll-ups below look the results up under
        // org 0 to 3.
        const int org = LevelOrgFields(level);
        // The plain sum: the opening set is the balance file, the closing
        // set the same balances plus every posting.
        std::map<Key, std::array<int64_t, 4>> sums;  // A, B, C, E
        // Builds the key from the first org unit fields, the account cut to the digit count and,
        // with activities, the activity. The konto is left out, so all kontos of an account sum
        // together.
        auto keyOf = [&](const Row& r) {
          Key k(r.unit, r.unit + org);
          k.push_back(r.ucet.substr(0, static_cast<size_t>(digits)));
          if (activities) k.push_back(r.cinn);
          return k;
        };
        for (const Row& r : opening) {
          auto& s = sums[keyOf(r)];
          // An opening row counts both into the opening sums (indices 0 and 1) and into the
          // closing sums (indices 2 and 3).
          s[0] += r.md, s[1] += r.dal, s[2] += r.md, s[3] += r.dal;
        }
        for (const Row& r : postings) {
          auto& s = sums[keyOf(r)];
          s[2] += r.md, s[3] += r.dal;
        }
        std::map<Key, Amounts> expected;
        // Turnovers are closing minus opening on each side, and balances are debit minus credit.
        // For example, opening md 100 and dal 30 plus a posting of md 50 give {70, 50, 0, 120}.
        for (const auto& [k, s] : sums) expected[k] = {s[0] - s[1], s[2] - s[0], s[3] - s[1], s[2] - s[3]};

        const auto lines = Run(level, activities, digits);
        const auto byKey = ByKey(lines, org, activities);
        // A tag such as "2A6" (org 2, activities, 6 digits) names the case in failures and keys
        // its result in got.
        const std::string what = std::to_string(org) + (activities ? "A" : "-") + std::to_string(digits);
        EXPECT_EQ(byKey, expected) << what;
        // The lines come in key order.
        for (size_t i = 1; i < lines.size(); ++i) {
          Key a(lines[i - 1].begin(), lines[i - 1].begin() + org + 1), b(lines[i].begin(), lines[i].begin() + org + 1);
          EXPECT_LE(a, b) << what;
        }
        // Every line must keep closing = opening + debit - credit.
        for (const auto& [k, a] : byKey) EXPECT_EQ(a[3], a[0] + a[1] - a[2]) << what;
        got[what] = byKey;
      }
    }
  }
  // Cost-centre lines summed equal the enterprise ledger; 6-digit lines
  // summed by prefix equal the 3-digit ledger.
  for (bool activities : {false, true}) {
    const std::string a = activities ? "A" : "-";
    for (int digits : {3, 6}) {
      std::map<Key, Amounts> rolled;
      // Dropping the three unit fields from each cost-centre key and summing must give the org 0
      // ledger for the same breakdown and digit count.
      for (const auto& [k, v] : got["3" + a + std::to_string(digits)]) {
        Key r(k.begin() + 3, k.end());
        for (int i = 0; i < 4; ++i) rolled[r][static_cast<size_t>(i)] += v[static_cast<size_t>(i)];
      }
      EXPECT_EQ(rolled, got["0" + a + std::to_string(digits)]);
    }
    for (int org = 0; org <= 3; ++org) {
      std::map<Key, Amounts> rolled;
      // The account sits at index org in every key. Cutting it to 3 digits rolls 311100 and 311200
      // into 311, which must match the 3-digit ledger at the same level.
      for (const auto& [k, v] : got[std::to_string(org) + a + "6"]) {
        Key r = k;
        r[static_cast<size_t>(org)] = r[static_cast<size_t>(org)].substr(0, 3);
        for (int i = 0; i < 4; ++i) rolled[r][static_cast<size_t>(i)] += v[static_cast<size_t>(i)];
      }
      EXPECT_EQ(rolled, got[std::to_string(org) + a + "3"]);
    }
  }
}

TEST_F(Ledger, CutsAccountsNamesThemAndKeepsTheLevelsFields) {
  WriteBalances(bal, {{{"01", "02", "03"}, "311100", "12001", "K1", 10000, 0},
                      {{"01", "02", "04"}, "311200", "", "", 0, 2500}});
  WritePostings({{{"01", "02", "03"}, "311200", "12001", "", 500, 0}, {{"02", "01", "01"}, "999999", "77777", "", 0, 100}});
  // 311 gathers 311100 and 311200: opening 10000 - 2500 = 7500 ("75,00"), debit 500, credit 0
  // shown blank, closing 8000. 999 has only a credit of 100, so it closes at -100.
  auto lines = Run(LedgerLevel::Podnik, false, 3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"311", "Odberatele", "75,00", "5,00", "", "80,00"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"999", "", "", "", "1,00", "-1,00"}));  // no name in the chart

  // Expects three lines: 01/311100, 01/311200 and 02/999999. At 6 digits the two 311 accounts stay
  // apart, and 311200 opens at its credit balance of -2500.
  lines = Run(LedgerLevel::Zavod, false, 6);
  EXPECT_EQ(LedgerKeyList(LedgerLevel::Zavod, false), (std::vector<int>{3, 6, 1, 2}));
  EXPECT_EQ(FieldNames(out), (std::vector<std::string>{"Zavod", "Ucet", "Nazev uctu", "PocStav", "ObratMD",
                                                       "ObratDal", "KonStav"}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"01", "311100", "Odberatele tuzemsko", "100,00", "", "", "100,00"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"01", "311200", "", "-25,00", "5,00", "", "-20,00"}));

  // Expects four lines: 01/02/03 for 311100 and for 311200 (both under 12001), 01/02/04 for 311200
  // with no activity, and 02/01/01 for 999999. Activity 77777 has no name, so its name field is
  // blank.
  lines = Run(LedgerLevel::Stredisko, true, 6);
  EXPECT_EQ(LedgerKeyList(LedgerLevel::Stredisko, true), (std::vector<int>{3, 4, 5, 6, 7, 1, 2}));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"01", "02", "03", "311100", "Odberatele tuzemsko", "12001",
                                                "Lesni vyroba", "100,00", "", "", "100,00"}));
  EXPECT_EQ(lines[3], (std::vector<std::string>{"02", "01", "01", "999999", "", "77777", "", "", "", "1,00", "-1,00"}));
}

TEST_F(Ledger, KeysInOneSetOnlyAndTheFirstOfJanuary) {
  // 26 05 with the opening as at 1 January: keys only in January lose their
  // balance, keys only now gain theirs; the turnovers cover January to May.
  WriteBalances(jan, {{{"01", "01", "01"}, "211000", "", "", 30000, 0}, {{"01", "01", "01"}, "311100", "", "", 5000, 1000}},
                "26|00");
  WriteBalances(bal, {{{"01", "01", "01"}, "311100", "", "", 8000, 1000}});
  WritePostings({{{"01", "01", "01"}, "321200", "", "", 0, 700}});
  // With january set, the opening comes from the January file, and each turnover is the current
  // balance minus January plus the postings. 211000 opens at 300,00 and turns -300,00 to close at
  // 0. 311100 opens at 5000 - 1000 = 40,00, debits 8000 - 5000 = 30,00, credits 1000 - 1000 = 0
  // and closes at 70,00.
  auto lines = Run(LedgerLevel::Podnik, false, 6, true);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"211000", "", "300,00", "-300,00", "", ""}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"311100", "Odberatele tuzemsko", "40,00", "30,00", "", "70,00"}));
  EXPECT_EQ(lines[2], (std::vector<std::string>{"321200", "Dodavatele", "", "", "7,00", "-7,00"}));
}

TEST_F(Ledger, AKeyWhosePostingsCancelHasNoLine) {
  // 501100 is booked and cancelled within 26 05; 602000 was booked in 26 04
  // (so it is in the balances at the start of 26 05) and cancelled in 26 05;
  // 311100 has a real zero closing balance after turnovers; 321200's kontos
  // cancel each other only at the account, each keeping its own sum.
  WriteBalances(jan, {{{"01", "01", "01"}, "211000", "", "", 30000, 0}}, "26|00");
  WriteBalances(bal, {{{"01", "01", "01"}, "211000", "", "", 30000, 0}, {{"01", "01", "01"}, "602000", "", "", 0, 4000}});
  WritePostings({{{"01", "01", "01"}, "501100", "12001", "", 2500, 0},
                 {{"01", "01", "01"}, "501100", "12001", "", -2500, 0},
                 {{"01", "01", "01"}, "602000", "", "", 0, -4000},
                 {{"02", "01", "01"}, "311100", "", "", 900, 0},
                 {{"02", "01", "01"}, "311100", "", "", 0, 900},
                 {{"01", "01", "01"}, "321200", "", "K1", 0, 700},
                 {{"01", "01", "01"}, "321200", "", "K2", 0, -700}});
  for (bool january : {false, true}) {
    for (LedgerLevel level : {LedgerLevel::Podnik, LedgerLevel::Zavod, LedgerLevel::Sprava, LedgerLevel::Stredisko}) {
      for (bool activities : {false, true}) {
        const int org = LevelOrgFields(level);
        SCOPED_TRACE(std::to_string(org) + (activities ? "A" : "-") + (january ? " from January" : ""));
        std::set<std::string> accounts;
        // line[org] is the account, because the org unit fields come first.
        for (const auto& line : Run(level, activities, 6, january)) accounts.insert(line[static_cast<size_t>(org)]);
        // 602000 cancels from January; from the month it opens and closes at zero.
        std::set<std::string> expected{"211000", "311100", "321200"};
        if (!january) expected.insert("602000");
        EXPECT_EQ(accounts, expected);
      }
    }
  }
  const auto lines = Run(LedgerLevel::Podnik, false, 6);
  ASSERT_EQ(lines.size(), 4u);
  // 311100 has a debit and a credit of 900 each, with opening and closing at 0.
  EXPECT_EQ(lines[1], (std::vector<std::string>{"311100", "Odberatele tuzemsko", "", "9,00", "9,00", ""}));
  // The account line stays even though all four amounts are blank, because K1 and K2 below it keep
  // their own sums of 700 and -700.
  EXPECT_EQ(lines[2], (std::vector<std::string>{"321200", "Dodavatele", "", "", "", ""}));
  // Counted from the month: opening 0 - 4000 = -40,00, credit turnover -4000, closing 0.
  EXPECT_EQ(lines[3], (std::vector<std::string>{"602000", "", "-40,00", "", "-40,00", ""}));
}

TEST_F(Ledger, APeriodWithoutPostingsShowsItsBalancesUnmoved) {
  // The balances carry the stamp of the month they were computed in; they
  // are the closing state as well as the opening one.
  WriteBalances(bal, {{{"01", "01", "01"}, "311100", "", "", 8000, 1000}}, "26|04");
  // No postings file is written, so the closing state is the balances as they stand.
  auto lines = Run(LedgerLevel::Podnik, false, 6);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"311100", "Odberatele tuzemsko", "70,00", "", "", "70,00"}));
}

TEST_F(Ledger, RefusesBadDigitsAndAMissingOpeningFile) {
  struct Case {
    std::string digits;
    bool haveBalances;
    std::string message;
  };
  // The four refused digit counts share one message. The last case has valid digits but no balance
  // file.
  const Case cases[] = {{"0", true, "Pocet mist uctu musi byt 1 az 6 !"},
                        {"7", true, "Pocet mist uctu musi byt 1 az 6 !"},
                        {"x", true, "Pocet mist uctu musi byt 1 az 6 !"},
                        {"", true, "Pocet mist uctu musi byt 1 az 6 !"},
                        {"6", false, "nebyl nalezen"}};
  for (const Case& c : cases) {
    // Removing the file first means the case without balances finds none, whatever an earlier case
    // wrote.
    fs->Remove(bal);
    if (c.haveBalances) WriteBalances(bal, {{{"01", "01", "01"}, "311100", "", "", 100, 0}});
    ui.messages.clear();
    int shown = 0;
    TUctHlKn w(session, session.engine, session.scrHandOver);
    w.showBrowser = [&] { ++shown; };
    w.FormShow();
    w.Edit1 = c.digits;
    EXPECT_FALSE(w.Proved()) << c.digits;
    EXPECT_FALSE(w.Computed());
    EXPECT_FALSE(w.Zobr());
    EXPECT_FALSE(w.Tab());
    EXPECT_EQ(shown, 0);
    // Four calls fail above, yet exactly one message is allowed across all of them.
    ASSERT_EQ(ui.messages.size(), 1u) << c.digits;
    EXPECT_NE(ui.messages[0].text.find(c.message), std::string::npos) << ui.messages[0].text;
    // A refused run must leave no ledger file behind.
    EXPECT_FALSE(FileExistsQuiet(*env, out));
  }
}

TEST_F(Ledger, AStoredFileThatDoesNotFitItsLayoutIsRefusedNamingBoth) {
  WriteBalances(bal, {{{"01", "01", "01"}, "311100", "", "", 100, 0}});
  Make(post, "UctO.Def", {Post("01|01|01", "311100", "", "", "5", "")});
  struct Case {
    const char* def;
    const char* line;  // the word's line, its length replaced by 16
    std::string file;
    const char* misfit;
  } cases[] = {{"UctO.Def", " 15 13. MD", post, "Slovo 13 (MD): v definici 16 znaku, v souboru 15 znaku."},
               {"UctS.Def", " 15 9. MD", bal, "Slovo 9 (MD): v definici 16 znaku, v souboru 15 znaku."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.def);
    const std::string shipped = Get(Def(c.def));
    std::string changed = shipped;
    // The three characters after the newline, " 15", become " 16". The definition then declares
    // the word 16 wide while the stored file still has 15, so " 15 13. MD" becomes " 16 13. MD".
    changed.replace(changed.find(std::string("\n") + c.line) + 1, 3, " 16");
    Put(Def(c.def), changed);
    ui.messages.clear();
    TUctHlKn w(session, session.engine, session.scrHandOver);
    w.FormShow();
    EXPECT_FALSE(w.Proved());
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message must name both the definition and the data file it failed to fit.
    EXPECT_EQ(ui.messages[0].text, DefinitionMisfitText(Def(c.def), c.file, c.misfit));
    EXPECT_FALSE(FileExistsQuiet(*env, out));
    // The shipped definition is put back so the next case sees only its own change.
    Put(Def(c.def), shipped);
  }
}

TEST_F(Ledger, ShowsTheResultWithItsHeadings) {
  WriteBalances(bal, {{{"01", "01", "01"}, "311100", "", "", 100, 0}});
  TUctHlKn w(session, session.engine, session.scrHandOver);
  int shown = 0;
  w.showBrowser = [&] {
    ++shown;
    EXPECT_EQ(session.scrHandOver.ScrFile, out);
    EXPECT_EQ(session.scrHandOver.ScrDef, "C:\\A_Run\\Work\\Orvoork.Def");
    EXPECT_EQ(session.scrHandOver.ScrEditAllowed, 'N');
    EXPECT_EQ(session.scrHandOver.ScrHeading1.substr(0, 16), "Orvo            ");
    // Heading 1 is the 16-character padded name followed by 20 more characters, 36 in all.
    EXPECT_EQ(session.scrHandOver.ScrHeading1.size(), 16u + 10 + 2 + 8);
    EXPECT_EQ(session.scrHandOver.ScrHeading2, "Hlavni kniha         Obdobi: 26 05");
  };
  w.FormShow();
  ASSERT_TRUE(w.Proved());
  EXPECT_TRUE(w.Zobr());
  EXPECT_EQ(shown, 1);
}

TEST(LedgerDefinition, CutsTheTemplateByLevelAndBreakdown) {
  // The template holds a title, three unit words, the account and its name, the activity and its
  // name, and then the rest.
  const std::vector<std::string> t{"title", "Z", "S", "St", "U", "UN", "C", "CN", "X", "A1", "A2", "A3", "A4"};
  // Level 0 without activities keeps no unit word and drops the activity pair. Level 2 with
  // activities keeps the first two unit words.
  EXPECT_EQ(CutLedgerDefinition(t, 0, false),
            (std::vector<std::string>{"title", "U", "UN", "X", "A1", "A2", "A3", "A4"}));
  EXPECT_EQ(CutLedgerDefinition(t, 2, true),
            (std::vector<std::string>{"title", "Z", "S", "U", "UN", "C", "CN", "X", "A1", "A2", "A3", "A4"}));
  // A template too short for the cut gives an empty result.
  EXPECT_TRUE(CutLedgerDefinition({"title", "Z", "S"}, 3, true).empty());
}

TEST(LedgerAmounts, ReadAndWrittenInWholeHellers) {
  struct Case {
    std::string text;
    int64_t hellers;
  };
  // A dot is taken as the decimal separator too, and text that is not a number gives 0.
  const Case cases[] = {{"", 0},          {"  12,5", 1250},    {"-0,01", -1},  {"1.5", 150},
                        {"99999999999,99", 9999999999999}, {"abc", 0}};
  for (const Case& c : cases) EXPECT_EQ(HellersOf(c.text), c.hellers) << c.text;
  // HellerText right-aligns within 15 characters and writes zero as blanks.
  EXPECT_EQ(HellerText(0), std::string(15, ' '));
  EXPECT_EQ(HellerText(-123456), std::string(7, ' ') + "-1234,56");
  EXPECT_EQ(HellerText(5), "           0,05");
}

}  // namespace
}  // namespace orvo::test
