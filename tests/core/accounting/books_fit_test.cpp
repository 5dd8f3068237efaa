// The books refuse a posting or balance file that does not fit its layout:
// with UctO.Def changed after the posting file was written (a word less, the
// debit's length 0 or 999, the debit a float), every reader and writer of the
// posting file - the document window behind doc post, list, check and
// delete, the new balances of the month close, the postings of a range, the
// journal's sort, the konto completion, the accumulation and the automatic
// transfers - refuses it naming both files, and writes nothing. The same for
// the balance file and UctS.Def.
#include <gtest/gtest.h>

#include <functional>

#include "core/accounting/accumulation.h"
#include "core/accounting/auto_transfer.h"
#include "core/accounting/dokl_batch.h"
#include "core/accounting/konto_names.h"
#include "core/data/definition_fit.h"
#include "documents_fixture.h"

namespace orvo::test {
namespace {

constexpr const char* kBalance = "D:\\LOrvo\\Data\\260401UctS.Cds";
constexpr const char* kOut = "C:\\A_Run\\Work\\Out.Cds";

// Where the line beginning with `start` begins in a definition text.
size_t LineOf(const std::string& text, const std::string& start) {
  const size_t at = text.find("\n" + start);
  EXPECT_NE(at, std::string::npos) << start;
  return at + 1;
}

struct Change {
  const char* name;
  std::function<void(std::string&)> apply;
  const char* misfit;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

const Change kPostingChanges[] = {
    {"word_dropped",
     [](std::string& t) {
       const size_t at = LineOf(t, " 30 21. Poznamka");
       t.erase(at, t.find('\n', at) + 1 - at);
     },
     "Pocet slov: v definici 20, v souboru 21."},
    {"debit_width_0", [](std::string& t) { t.replace(LineOf(t, " 15 13. MD"), 3, "  0"); },
     "Slovo 13 (MD): v definici 0 znaku, v souboru 15 znaku."},
    {"debit_width_999", [](std::string& t) { t.replace(LineOf(t, " 15 13. MD"), 3, "999"); },
     "Slovo 13 (MD): v definici 999 znaku, v souboru 15 znaku."},
    {"debit_a_float", [](std::string& t) { t.replace(LineOf(t, " 15 13. MD") + 70, 2, "FL"); },
     "Slovo 13 (MD): v definici float, v souboru text."},
};

class BooksFit : public DoklScratch {
 protected:
  BooksFit() {
    Make(kPosting, "UctO.Def", {Posted("00001", "0001", "211", "100", ""), Posted("00001", "0002", "311", "", "100")});
    Make(kBalance, "UctS.Def", {Bal("01|02|03", "211", "", "", "500", "")});
    // One rule: the 5xx balances onto 710 and back.
    auto col = [](std::string v, size_t w) {
      v.resize(w, ' ');
      return v;
    };
    Put(Def("AutTest.Def"), "Automaticke prevody - test\r\n" + col("", 6) + " " + col("5", 6) + " " + col("", 5) + " " +
                                col("1", 10) + " " + col("", 6) + " " + col("710", 6) + " " + col("", 5) + " " +
                                col("M", 2) + " " + col("", 6) + " " + col("", 6) + " " + col("", 5) + " " +
                                col("D", 2) + "\r\n");
    MakeDirPath(*env, "D:\\LPexo\\Prevody");
    Make("D:\\LPexo\\Prevody\\2605PexoUctPr.Cds", "UctOSub.Def",
         {"26|05|0102030100|9|9|01|02|03|211||T||20|0|20.05.2026|text|note"});
  }
  void ChangeDef(const std::string& name, const std::function<void(std::string&)>& apply) {
    std::string text = Get(Def(name));
    apply(text);
    Put(Def(name), text);
  }
  // The one message (besides questions) names the definition and the file
  // and says what differs.
  void ExpectRefused(const std::string& def, const std::string& file, const std::string& misfit) {
    std::vector<RecordedMessage> said;
    for (const RecordedMessage& m : ui.messages) {
      if (m.kind != MessageKind::YesNo) said.push_back(m);
    }
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said.back().text);
    EXPECT_EQ(said[0], Info(DefinitionMisfitText(Def(def), file, misfit), "Definice neodpovida souboru"));
    ui.Clear();
  }
};

class PostingMisfit : public BooksFit, public ::testing::WithParamInterface<Change> {};

TEST_P(PostingMisfit, EveryReaderAndWriterRefusesNamingBothFiles) {
  const std::string posting = Get(kPosting);
  const std::string balance = Get(kBalance);
  ChangeDef("UctO.Def", GetParam().apply);
  const std::string misfit = GetParam().misfit;
  const struct {
    const char* name;
    std::function<bool()> run;
  } readers[] = {
      {"document window", [&] { return dokl.Open(); }},
      {"new balances", [&] { return proc.StNove(kBalance, kPosting, kOut); }},
      {"postings of a range", [&] { return proc.ObOdDo("2605", "2605", kOut); }},
      {"journal sort", [&] { return proc.SortCds2(kPosting, Def("UctO.Def"), kOut, 6); }},
      {"konto completion", [&] { return DoplKonto(session, kPosting); }},
      {"accumulation",
       [&] {
         return Accumulate(session, session.engine, KumItem::Pexo, "D:\\LPexo\\Prevody\\2605PexoUctPr.Cds",
                           [](int) { return true; })
             .done;
       }},
      {"automatic transfers",
       [&] {
         return RunAutoTransfer(session, session.engine, {Def("AutTest.Def"), AutSource::Current, "2605", "0102039901"},
                                [](int) { return true; })
             .done;
       }},
  };
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.name);
    ui.Clear();
    EXPECT_FALSE(reader.run());
    ExpectRefused("UctO.Def", kPosting, misfit);
    EXPECT_EQ(Get(kPosting), posting);
    EXPECT_EQ(Get(kBalance), balance);
    EXPECT_FALSE(Exists(kOut));
  }
}

INSTANTIATE_TEST_SUITE_P(Books, PostingMisfit, ::testing::ValuesIn(kPostingChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BooksFit, ABalanceFileThatDoesNotFitIsNeitherReadNorCarriedForward) {
  const std::string balance = Get(kBalance);
  ChangeDef("UctS.Def", [](std::string& t) { t.replace(LineOf(t, "  6 6. Ucet"), 3, "  8"); });
  const std::string misfit = "Slovo 6 (Ucet): v definici 8 znaku, v souboru 6 znaku.";
  EraseFile(*env, kPosting);
  const struct {
    const char* name;
    std::function<bool()> run;
  } readers[] = {
      // Without postings the month close copies the balance file forward.
      {"carried forward", [&] { return proc.StNove(kBalance, kPosting, kOut); }},
      {"as postings", [&] { return proc.StOb(kBalance, kOut); }},
      {"year adjustment", [&] { return proc.RocniUzav(); }},
  };
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.name);
    ui.Clear();
    EXPECT_FALSE(reader.run());
    ExpectRefused("UctS.Def", kBalance, misfit);
    EXPECT_EQ(Get(kBalance), balance);
    EXPECT_FALSE(Exists(kOut));
  }
}

TEST_F(BooksFit, APostingFileReplacedUnderTheOpenWindowIsNotWrittenOver) {
  // Another workstation writes the posting file with another layout while
  // the window (and a file of documents checked through it) holds the old.
  ASSERT_TRUE(dokl.Open());
  ASSERT_TRUE(dokl.LoadDocument({"26", "05", "0102030000", "00001"}));
  ChangeDef("UctO.Def", kPostingChanges[1].apply);
  EraseFile(*env, kPosting);
  Make(kPosting, "UctO.Def", {Posted("00001", "0001", "211", "", "")});
  const std::string posting = Get(kPosting);
  ui.Clear();

  Row(0, "211", "7", "");
  // First the window is told that the file is not the one it read; the
  // next save finds that it does not fit.
  EXPECT_FALSE(dokl.Save());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("mezitim zmenila jina stanice"), std::string::npos);
  ui.Clear();
  EXPECT_FALSE(dokl.Save());
  ExpectRefused("UctO.Def", kPosting, "Slovo 13 (MD): v definici 15 znaku, v souboru 0 znaku.");
  ui.answers.push_back(Answer::Yes);
  EXPECT_FALSE(dokl.Delete());
  ExpectRefused("UctO.Def", kPosting, "Slovo 13 (MD): v definici 15 znaku, v souboru 0 znaku.");
  EXPECT_FALSE(dokl.Documents().has_value());
  ExpectRefused("UctO.Def", kPosting, "Slovo 13 (MD): v definici 15 znaku, v souboru 0 znaku.");
  EXPECT_FALSE(PostDocuments(dokl, "26|05|0102030000|00002||01|02|03|211||||5\n", "doklady.csv", nullptr));
  ExpectRefused("UctO.Def", kPosting, "Slovo 13 (MD): v definici 15 znaku, v souboru 0 znaku.");
  EXPECT_EQ(Get(kPosting), posting);
}

}  // namespace
}  // namespace orvo::test
