// The accumulations of the siblings' transfer files into the posting file:
// repeatable per source, only the own source (plant, unit) replaced, the
// numbering, the checks of the chosen name and of the records, the question
// before hand-entered documents go, the wage postings and the konto names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/accounting/accumulation.h"
#include "core/accounting/konto_names.h"
#include "documents_fixture.h"

namespace orvo::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every case runs against a posting file of nine fixture postings whose debits 1 to 9 name them.
// Run hands a chosen file to Accumulate with a question callback, and Debits or ByDebit read the
// result back.
class Accumulation : public DoklScratch {
 protected:
  Accumulation() {
    InstallDef("MzdUct.Def");
    // Cds and Csv write below D:\LOrvo\Prevody, while the finance file lives below
    // D:\LPexo\Prevody.
    for (const char* dir : {"D:\\LOrvo\\Prevody", "D:\\LPexo\\Prevody"}) MakeDirPath(*env, dir);
    // One posting of every source, of two plants where the plant counts.
    Make(kPosting, "UctO.Def",
         {P("0102030000", "1"), P("0102030100", "2"), P("0102035100", "3"), P("0102035200", "4"),
          P("0202035300", "5"), P("0302035300", "6"), P("0201037100", "7"), P("0202037100", "8"),
          P("0102036101", "9")});
  }

  // A stored posting: identification and debit.
  static std::string P(const std::string& doklId, const std::string& md, const std::string& konto = "") {
    return "26|05|" + doklId + "|00001|0001|01|02|03|501||X|" + konto + "|" + md + "|0|15.05.2026||||||";
  }
  // A record of the 17-word transfer layout.
  static std::string T(const std::string& doklId, const std::string& md, const std::string& konto = "",
                       const std::string& period = "26|05") {
    // Words 3 and 4 hold 9 and 9, so the numbers seen after accumulation come from the
    // accumulation itself; text and note sit at words 15 and 16.
    return period + "|" + doklId + "|9|9|01|02|03|501||T|" + konto + "|" + md + "|0|20.05.2026|text|note";
  }
  // A line of the fixed-assets CSV (the whole posting layout).
  static std::string R(const std::string& doklId, const std::string& md) {
    return "26|05|" + doklId + "|9|9|01|02|03|501||R||" + md + "|0|20.05.2026|||||ramu|note";
  }
  void Cds(const std::string& name, const std::vector<std::string>& rows) {
    Make("D:\\LOrvo\\Prevody\\" + name, "UctOSub.Def", rows);
  }
  void Csv(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    Put("D:\\LOrvo\\Prevody\\" + name, text);
  }
  KumOutcome Run(KumItem item, const std::string& name, int* asked = nullptr, bool yes = true) {
    // Bare names are looked up in the sibling directory, while a path or an empty name passes
    // unchanged. An empty name for Pexo still reaches its file, as the summary in the finance test
    // shows.
    const std::string file =
        name.empty() || name.find('\\') != std::string::npos ? name : "D:\\LOrvo\\Prevody\\" + name;
    // The callback records the count it was asked about and answers yes unless told otherwise.
    return Accumulate(session, session.engine, item, file, [&](int count) {
      if (asked != nullptr) *asked = count;
      return yes;
    });
  }
  // A whole amount as typed: "          50,00" -> "50".
  static std::string Amount(const std::string& stored) {
    std::string t = Trim(stored);
    if (t.size() > 3 && t.compare(t.size() - 3, 3, ",00") == 0) t.resize(t.size() - 3);
    return t;
  }
  // The debits of the posting file, which name the fixture's postings.
  std::multiset<std::string> Debits() {
    // A multiset, so a posting added twice would show up twice.
    std::multiset<std::string> out;
    for (const auto& r : Rows(kPosting)) out.insert(Amount(r[12]));
    return out;
  }
  // The postings by their debit.
  std::map<std::string, std::vector<std::string>> ByDebit() {
    std::map<std::string, std::vector<std::string>> out;
    // A later row with the same debit replaces an earlier one, so the tests keep their debits
    // distinct.
    for (const auto& r : Rows(kPosting)) out[Amount(r[12])] = r;
    return out;
  }
};

TEST_F(Accumulation, EachSourceReplacesOnlyItsOwnPostingsAndRepeatsToTheSameFile) {
  Cds("260502KoloUctPr.Cds", {T("0202035300", "50"), T("0202035300", "51")});
  Cds("260502VintUctPr.Cds", {T("0201037100", "70"), T("0202037100", "71")});
  Cds("2605020103VintUctPr.Cds", {T("0201037100", "72")});
  Csv("260501RamuUctPr.Csv", {R("0102035100", "30")});
  Csv("260501SramuUctPr.Csv", {R("0102035200", "40")});
  Csv("2605abcMzdUctPr.Csv", {"26|05|01|02|03|521|10||90|0"});
  Make("D:\\LPexo\\Prevody\\2605PexoUctPr.Cds", "UctOSub.Def", {T("0102030100", "20"), T("0102034100", "21")});
  struct Case {
    KumItem item;
    std::string file;
    std::set<std::string> gone;  // debits of the fixture's postings that go
    std::multiset<std::string> added;
  };
  const std::vector<Case> cases = {
      {KumItem::Kolo, "260502KoloUctPr.Cds", {"5"}, {"50", "51"}},
      {KumItem::VintZavod, "260502VintUctPr.Cds", {"7", "8"}, {"70", "71"}},
      {KumItem::VintStredisko, "2605020103VintUctPr.Cds", {"7"}, {"72"}},
      {KumItem::Ramu, "260501RamuUctPr.Csv", {"3"}, {"30"}},
      {KumItem::Sramu, "260501SramuUctPr.Csv", {"4"}, {"40"}},
      {KumItem::Mzdy, "2605abcMzdUctPr.Csv", {"9"}, {"90"}},
      {KumItem::Pexo, "D:\\LPexo\\Prevody\\2605PexoUctPr.Cds", {"1", "2"}, {"20", "21"}},
  };
  // Restored before each case, so every case starts from the nine fixture postings.
  const std::string original = Get(kPosting);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Put(kPosting, original);
    ui.Clear();
    const KumOutcome first = Run(c.item, c.file);
    ASSERT_TRUE(first.done) << (ui.messages.empty() ? "" : ui.messages.back().text);
    EXPECT_EQ(first.dropped, static_cast<int>(c.gone.size()));
    EXPECT_EQ(first.added, static_cast<int>(c.added.size()));
    std::multiset<std::string> expected = c.added;
    // Expected is the fixture minus what goes plus what comes. For Kolo that is 1 to 9 without 5,
    // plus 50 and 51, which makes ten debits.
    for (int d = 1; d <= 9; ++d) {
      if (c.gone.count(std::to_string(d)) == 0) expected.insert(std::to_string(d));
    }
    EXPECT_EQ(Debits(), expected);
    const std::string once = Get(kPosting);
    const KumOutcome second = Run(c.item, c.file);
    ASSERT_TRUE(second.done);
    // The second run drops exactly what the first added, since the fixture postings of that source
    // are already gone.
    EXPECT_EQ(second.dropped, static_cast<int>(c.added.size()));
    EXPECT_EQ(Get(kPosting), once);
    // A successful run leaves no message.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  }
}

TEST_F(Accumulation, TransferredRecordsAreMappedByLayout) {
  Cds("260502KoloUctPr.Cds", {T("0202035300", "50")});
  Make("D:\\LPexo\\Prevody\\2605PexoUctPr.Cds", "UctOSub.Def", {T("0102030100", "20")});
  Csv("260501RamuUctPr.Csv", {R("0102035100", "30")});
  ASSERT_TRUE(Run(KumItem::Kolo, "260502KoloUctPr.Cds").done);
  ASSERT_TRUE(Run(KumItem::Pexo, "D:\\LPexo\\Prevody\\2605PexoUctPr.Cds").done);
  ASSERT_TRUE(Run(KumItem::Ramu, "260501RamuUctPr.Csv").done);
  auto byDebit = ByDebit();
  // Text and note land at 19 and 20; the finance note is dropped.
  EXPECT_EQ(byDebit["50"][19], "text");
  EXPECT_EQ(byDebit["50"][20], "note");
  EXPECT_EQ(byDebit["20"][19], "text");
  EXPECT_EQ(byDebit["20"][20], "");
  EXPECT_EQ(byDebit["30"][19], "ramu");
  EXPECT_EQ(byDebit["30"][20], "note");
  // The 9|9 words are replaced. The document number is the source from identification characters
  // 6-7 plus 001, so 0202035300 gives 53001, 0102030100 gives 01001 and 0102035100 gives 51001,
  // and lines start at 0001.
  EXPECT_EQ(byDebit["50"][3], "53001");
  EXPECT_EQ(byDebit["50"][4], "0001");
  EXPECT_EQ(byDebit["20"][3], "01001");
  EXPECT_EQ(byDebit["30"][3], "51001");
  // The record's date at word 14 is kept.
  EXPECT_EQ(byDebit["50"][14], "20.05.2026");
}

TEST_F(Accumulation, NumberingSplitsAtFiveHundredLinesAndRestartsPerIdentification) {
  std::vector<std::vector<std::string>> rows;
  auto row = [](const std::string& id, int n) {
    std::vector<std::string> r(kPostingWords);
    r[0] = "26";
    r[1] = "05";
    r[2] = id;
    r[12] = std::to_string(n);
    return r;
  };
  for (int i = 0; i < 1200; ++i) rows.push_back(row("0202035300", i));
  NumberTransfer(rows);
  std::map<std::string, std::pair<std::string, std::string>> span;  // number -> first, last line
  for (const auto& r : rows) {
    // The first row of a number sets both ends of its span, and each later row moves the last end.
    auto [it, fresh] = span.try_emplace(r[3], r[4], r[4]);
    if (!fresh) it->second.second = r[4];
  }
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"53001", {"0001", "0500"}}, {"53002", {"0001", "0500"}}, {"53003", {"0001", "0200"}}};
  EXPECT_EQ(span, expected);
  EXPECT_EQ(rows[500][12], "500");  // the file's order within a document stays

  // A, B, A: the two A records make one document, B its own XX001.
  rows = {row("0202035300", 1), row("0202045300", 2), row("0202035300", 3)};
  NumberTransfer(rows);
  std::vector<std::string> got;
  for (const auto& r : rows) got.push_back(r[2] + " " + r[3] + " " + r[4] + " " + r[12]);
  // The two A records are brought together ahead of B. B, which also has source 53, starts again
  // at 53001/0001.
  EXPECT_EQ(got, (std::vector<std::string>{"0202035300 53001 0001 1", "0202035300 53001 0002 3",
                                           "0202045300 53001 0001 2"}));
}

// Each case must fail with exactly one message and leave the file as it was. The cases are a Sramu
// file for Ramu, a Vint name with only the plant after the period for VintStredisko, a Kolo file
// of period 2604, a Vint file for Kolo, a second record of plant 03 or of source 53, and a name
// that does not exist.
TEST_F(Accumulation, WronglyShapedNamesAndForeignRecordsAreRefusedWithTheFileUntouched) {
  Csv("260501SramuUctPr.Csv", {R("0102035200", "40")});
  Cds("260502VintUctPr.Cds", {T("0202037100", "71")});
  Cds("260402KoloUctPr.Cds", {T("0202035300", "50")});
  Cds("260502KoloUctPr.Cds", {T("0202035300", "50"), T("0302035300", "51")});
  Cds("2605020103VintUctPr.Cds", {T("0201037100", "72"), T("0201035300", "73")});
  struct Case {
    KumItem item;
    std::string file;
    std::string says;
  };
  const std::vector<Case> cases = {
      {KumItem::Ramu, "260501SramuUctPr.Csv", "Chybne vybrany soubor !!!"},
      {KumItem::VintStredisko, "260502VintUctPr.Cds", "Chybne vybrany soubor !!!"},
      {KumItem::Kolo, "260402KoloUctPr.Cds", "Chybne vybrany soubor !!!"},
      {KumItem::Kolo, "260502VintUctPr.Cds", "Chybne vybrany soubor !!!"},
      {KumItem::Kolo, "260502KoloUctPr.Cds", "zaznam 2 ma Doklad Id \"0302035300\""},
      {KumItem::VintStredisko, "2605020103VintUctPr.Cds", "zaznam 2 ma Doklad Id \"0201035300\""},
      {KumItem::Kolo, "260503KoloUctPr.Cds", "nebyl nalezen"},
  };
  const std::string original = Get(kPosting);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ui.Clear();
    EXPECT_FALSE(Run(c.item, c.file).done);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(c.says), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(Get(kPosting), original);
  }
}

// The one hand-entered posting is the fixture's 0102030000 with source 00, so the question counts
// 1, and answering no leaves the file untouched.
TEST_F(Accumulation, FinanceAsksBeforeHandEnteredDocumentsGo) {
  Make("D:\\LPexo\\Prevody\\2605PexoUctPr.Cds", "UctOSub.Def", {T("0102030100", "20")});
  const std::string original = Get(kPosting);
  int asked = 0;
  EXPECT_FALSE(Run(KumItem::Pexo, "", &asked, false).done);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Get(kPosting), original);
  // The menu's question names the count.
  ui.answers.push_back(Answer::No);
  // Without a file or callback, the run asks through the ui, and the queued No refuses it after a
  // message that names the same count.
  EXPECT_FALSE(Accumulate(session, session.engine, KumItem::Pexo).done);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("odstrani i 1 zaznamu rucne poridenych dokladu"), std::string::npos);
  EXPECT_EQ(Get(kPosting), original);

  asked = 0;
  ui.percents.clear();
  // Answering yes drops both finance postings, sources 00 and 01 (debits 1 and 2), and adds the
  // one record.
  const KumOutcome done = Run(KumItem::Pexo, "", &asked, true);
  EXPECT_TRUE(done.done);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(done.dropped, 2);
  // What the menu's box and orvo-batch say, after a progress up to 100.
  EXPECT_EQ(KumSummary(done, kPosting), "Kumulace D:\\LPexo\\Prevody\\2605PexoUctPr.Cds: odstraneno 2, pridano 1 "
                                        "zaznamu do D:\\LOrvo\\Data\\260501UctO.Cds");
  // Progress comes in non-decreasing percents that end at 100.
  ASSERT_FALSE(ui.percents.empty());
  EXPECT_TRUE(std::is_sorted(ui.percents.begin(), ui.percents.end()));
  EXPECT_EQ(ui.percents.back(), 100);
  // Without hand-entered documents nothing is asked.
  asked = 0;
  // The source-00 posting is gone now, so the callback, which would refuse, is never called.
  EXPECT_TRUE(Run(KumItem::Pexo, "", &asked, false).done);
  EXPECT_EQ(asked, 0);
}

TEST_F(Accumulation, WagesTakeThePlantAndAdministrationOfTheInitialisationFile) {
  std::vector<std::string> lines;
  // 501 wage lines of ten words; the first leaves the plant word empty and the rest give 04.
  for (int i = 0; i < 501; ++i) lines.push_back("26|05|" + std::string(i == 0 ? "" : "04") + "||03|521|10|800001|" + std::to_string(i + 100) + "|0");
  Csv("2605MzdUctPr.Csv", lines);
  ASSERT_TRUE(Run(KumItem::Mzdy, "2605MzdUctPr.Csv").done);
  auto byDebit = ByDebit();
  const auto& first = byDebit["100"];
  // The empty plant and administration become 01 and 02, the konto name comes from the konta list,
  // and the text is fixed.
  EXPECT_EQ(first[2], "0102006101");
  EXPECT_EQ(first[3], "61001");
  EXPECT_EQ(first[4], "0001");
  EXPECT_EQ(first[5], "01");
  EXPECT_EQ(first[6], "02");
  EXPECT_EQ(first[11], "800001");
  EXPECT_EQ(first[16], "Novak Jan - zalohy");
  EXPECT_EQ(first[18], "15.03.2016");
  EXPECT_EQ(first[19], "Prevod z mezd");
  EXPECT_EQ(byDebit["101"][5], "04");
  EXPECT_EQ(byDebit["600"][3], "61002");
  EXPECT_EQ(byDebit["600"][4], "0001");
}

TEST_F(Accumulation, KontoNamesComeFromTheListsAndAMissingListOnlyLeavesThemEmpty) {
  // Names are looked up by the konto at word 11 and land at word 16; 999 is on no list and gets an
  // empty name.
  Cds("260502KoloUctPr.Cds", {T("0202035300", "50", "800001"), T("0202035300", "51", "100001"),
                              T("0202035300", "52", "200001"), T("0202035300", "53", "999")});
  ASSERT_TRUE(Run(KumItem::Kolo, "260502KoloUctPr.Cds").done);
  std::map<std::string, std::string> names;
  for (const auto& r : Rows(kPosting)) names[Amount(r[12])] = r[16];
  EXPECT_EQ(names["50"], "Novak Jan - zalohy");
  EXPECT_EQ(names["51"], "Nabytek Polna s.r.o.");
  EXPECT_EQ(names["52"], "Pila Ratibor");
  EXPECT_EQ(names["53"], "");

  // With both lists removed, the run still succeeds, gives one message naming 26Konta.Cds, and
  // leaves every name empty.
  fs->Remove("D:\\LOrvo\\Cisel\\26Konta.Cds");
  fs->Remove("D:\\LOrvo\\Cisel\\25Konta.Cds");
  ui.Clear();
  EXPECT_TRUE(Run(KumItem::Kolo, "260502KoloUctPr.Cds").done);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("26Konta.Cds"), std::string::npos);
  for (const auto& r : Rows(kPosting)) EXPECT_EQ(r[16], "");
}

TEST_F(Accumulation, DamagedInputsStopBeforeTheFileChanges) {
  // A Kolo file that is no dataset, and UctO.Def removed for both runs: each run fails with its
  // own message and the posting file stays as it was.
  Put("D:\\LOrvo\\Prevody\\260502KoloUctPr.Cds", "not a dataset at all");
  Csv("260501RamuUctPr.Csv", {R("0102035100", "30")});
  fs->Remove("D:\\LOrvo\\DefSoub\\UctO.Def");
  const std::string original = Get(kPosting);
  EXPECT_FALSE(Run(KumItem::Kolo, "260502KoloUctPr.Cds").done);
  EXPECT_FALSE(Run(KumItem::Ramu, "260501RamuUctPr.Csv").done);
  EXPECT_EQ(Get(kPosting), original);
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(Accumulation, TheDialogOffersTheItemsFilesAndCancelDoesNothing) {
  const std::string original = Get(kPosting);
  // A cancelled file dialog (nullopt) ends the run without a message. The dialog opens in the
  // sibling directory with a filter of the working period and the item's suffix.
  ui.fileAnswers.push_back(std::nullopt);
  EXPECT_FALSE(Accumulate(session, session.engine, KumItem::Sramu).done);
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].startDir, "D:\\LOrvo\\Prevody");
  EXPECT_EQ(ui.fileRequests[0].filter, "2605*SramuUctPr.Csv|2605*SramuUctPr.Csv");
  EXPECT_EQ(Get(kPosting), original);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace orvo::test
