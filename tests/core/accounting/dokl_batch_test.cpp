// Documents booked from a file (doc post): a value that does not fit its
// word is refused rather than cut, and every refusal names the file as it
// was given and the line, and shows at most 60 characters of the value.
#include <gtest/gtest.h>

#include "core/accounting/dokl_batch.h"
#include "core/sys/files.h"
#include "documents_fixture.h"

namespace orvo::test {
namespace {

constexpr const char* kSource = "/home/ucetni/doklady.csv";

class DoklBatch : public DoklScratch {
 protected:
  DoklBatch() { Make(kPosting, "UctO.Def", {Posted("00001", "0001", "211", "100", "")}); }
  // A balanced document of two lines; `debit` goes to the first.
  static std::string Document(const std::string& debit, const std::string& number = "00002") {
    return "26|05|0102030000|" + number + "||01|02|03|211||||" + debit + "\n26|05|0102030000|" + number +
           "||01|02|03|311|||||5\n";
  }
};

TEST_F(DoklBatch, AnAmountTooWideForItsWordIsRefusedNotCut) {
  ASSERT_TRUE(dokl.Open());
  const std::string posting = Get(kPosting);
  ui.Clear();
  // 29 digits were stored as their first 15.
  EXPECT_FALSE(PostDocuments(dokl, Document("12345678901234567890123456789"), kSource, nullptr));
  EXPECT_EQ(ui.Single(), Info("MD: 12345678901234567890123456789 - Cislo se do pole nevejde (pole ma 15 znaku) !",
                              "Soubor:  /home/ucetni/doklady.csv   radek 1"));
  EXPECT_EQ(Get(kPosting), posting);

  // The widest amount that fits loses its decimals, as the window's check
  // gives it.
  ui.Clear();
  DoklBatchResult result;
  ASSERT_TRUE(PostDocuments(dokl, Document("123456789012345"), kSource, &result)) << ui.Single().text;
  EXPECT_EQ(Rows(kPosting).back()[12], "");
  EXPECT_EQ(Rows(kPosting)[1][12], "123456789012345");
}

TEST_F(DoklBatch, AnAmountWordOfLengthZeroTakesNoAmount) {
  // A layout whose debit has length 0 made the posting file: "1,00" was
  // stored blank and the books went out of balance without a word.
  std::string def = Get(Def("UctO.Def"));
  def.replace(def.find("\n 15 13. MD") + 1, 3, "  0");
  Put(Def("UctO.Def"), def);
  EraseFile(*env, kPosting);
  ASSERT_TRUE(dokl.Open());
  ui.Clear();
  EXPECT_FALSE(PostDocuments(dokl, Document("1,00"), kSource, nullptr));
  EXPECT_EQ(ui.Single(), Info("MD: 1,00 - Cislo se do pole nevejde (pole ma 0 znaku) !",
                              "Soubor:  /home/ucetni/doklady.csv   radek 1"));
  EXPECT_FALSE(Exists(kPosting));
}

TEST_F(DoklBatch, ALongValueIsShownCutTo60Characters) {
  ASSERT_TRUE(dokl.Open());
  const std::string posting = Get(kPosting);
  const std::string huge(200000, '7');
  const std::string shown = huge.substr(0, 60) + "...";
  const struct {
    const char* name;
    std::string text;
    std::string said;
  } cases[] = {
      {"account", "26|05|0102030000|00002||01|02|03|" + huge + "||||5\n",
       "Ucet: " + shown + std::string(kDoklNotInList)},
      {"amount with letters", "26|05|0102030000|00002||01|02|03|211||||" + huge + "x\n",
       "MD: " + shown + std::string(kDoklNotInList)},
      {"amount too wide", "26|05|0102030000|00002||01|02|03|211||||" + huge + "\n",
       "MD: " + shown + " - Cislo se do pole nevejde (pole ma 15 znaku) !"},
      {"line number", "26|05|0102030000|00002|" + huge + "x|01|02|03|211||||5\n",
       "Chybne nebo opakovane cislo radku dokladu: " + shown},
      {"identification", "26|05|0102030000|" + huge + "x||01|02|03|211||||5\n",
       "Chybne zadany udaj - CisDokl: " + shown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.Clear();
    EXPECT_FALSE(PostDocuments(dokl, "\n" + c.text, kSource, nullptr));
    EXPECT_EQ(ui.Single(), Info(c.said, "Soubor:  /home/ucetni/doklady.csv   radek 2"));
    EXPECT_EQ(Get(kPosting), posting);
  }
}

TEST_F(DoklBatch, ACurrencyLineIsBookedAsTheWindowBooksIt) {
  // The window: currency and factor first, then the amount typed in euros.
  ASSERT_TRUE(dokl.Open());
  const std::string posting = Get(kPosting);
  SetNumber("00002");
  TypeRow(0, {{1, "01"}, {2, "02"}, {3, "03"}, {4, "211"}, {11, "EUR"}, {13, "25,5"}});
  TypeRow(0, {{8, "10"}});
  TypeRow(1, {{1, "01"}, {2, "02"}, {3, "03"}, {4, "311"}, {11, "USD"}, {13, "22,123456"}});
  TypeRow(1, {{9, "11,59"}});
  ASSERT_TRUE(dokl.Save());
  const auto byWindow = Rows(kPosting);
  ASSERT_EQ(byWindow.size(), 3u);
  EXPECT_EQ(Trim(byWindow[1][12]), "255,00");  // 10 x 25,5
  EXPECT_EQ(Trim(byWindow[2][13]), "256,41");  // 11,59 x 22,12346, the factor kept to five decimals first

  // doc post of the same values into the same file as it was.
  Put(kPosting, posting);
  ASSERT_TRUE(dokl.Open());
  ui.Clear();
  const std::string text =
      "26|05|0102030000|00002||01|02|03|211||||10|||EUR||25,5|||\n"
      "26|05|0102030000|00002||01|02|03|311|||||11,59||USD||22,123456|||\n";
  ASSERT_TRUE(PostDocuments(dokl, text, kSource, nullptr)) << ui.Single().text;
  EXPECT_EQ(Rows(kPosting), byWindow);
  // 255,00 against 256,41: saved, then warned about on the error stream.
  EXPECT_EQ(ui.Single(), Info("Soucty stran uctu se nerovnaji !", "Doklad:  26 05 0102030000 00002 "));
}

TEST_F(DoklBatch, ManyDocumentsAreNumberedFromOneReadingOfTheFile) {
  // Two documents without a number follow the file's largest of the plant,
  // an existing one is overwritten only on Yes, and a No leaves the file.
  ASSERT_TRUE(dokl.Open());
  const std::string posting = Get(kPosting);
  auto doc = [](const std::string& number, const std::string& first) {
    return "26|05|0102030000|" + number + "|1|01|02|03|211||||" + first + "\n26|05|0102030000|" + number +
           "|2|01|02|03|311|||||" + first + "\n";
  };
  ui.answers = {Answer::No};
  EXPECT_FALSE(PostDocuments(dokl, doc("00001", "7") + doc("00009", "8"), kSource, nullptr));
  EXPECT_EQ(Get(kPosting), posting);
  ui.Clear();
  ui.answers = {Answer::Yes};
  DoklBatchResult result;
  ASSERT_TRUE(PostDocuments(dokl, doc("00001", "7") + doc("00009", "8") + doc("", "9"), kSource, &result));
  EXPECT_EQ(result.numbers, (std::vector<std::string>{"00001", "00009", "00010"}));
  EXPECT_EQ(result.postings, 6);
  const auto rows = Rows(kPosting);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(Trim(rows[0][3]) + Trim(rows[0][12]), "000017,00");
  EXPECT_EQ(Trim(rows[5][3]) + Trim(rows[5][13]), "000109,00");
}

}  // namespace
}  // namespace orvo::test
