#include "core/shell/archiving.h"

#include <gtest/gtest.h>

#include "core/data/dataset.h"
#include "support/app_fixture.h"
#include "core/sys/clock.h"
#include "core/sys/termination.h"

namespace orvo::test {
namespace {

constexpr const char* kPostings = "D:\\LOrvo\\Data\\160301UctO.Cds";
constexpr const char* kBalances = "D:\\LOrvo\\Data\\160201UctS.Cds";

class ArchivingTest : public AppScratch {
 protected:
  ArchivingTest() {
    PutPeriod("16 03");
    PutInit();
    fs->MakeDir("C:\\A_Run\\Aplikace");
    fs->MakeDir("C:\\A_Run\\Aplikace\\LOrvo");
    fs->MakeDir("C:\\A_Run\\Aplikace\\LOrvo\\PomSoub");
    fs->MakeDir("D:\\LOrvo\\Archiv");
    fs->MakeDir("D:\\LOrvo\\Data");
  }
  // A dataset file holding `text` in its one record (archiving takes only
  // sound dataset files).
  void PutData(const char* file, const std::string& text, DateTime when) {
    Dataset ds(*env);
    ds.AddField("Text", FieldType::Text, 20);
    ASSERT_TRUE(ds.CreateDataSet());
    ds.Append();
    ds.SetAsString(0, text);
    ds.Post();
    ASSERT_TRUE(ds.SaveToFile(file, DataFormat::Binary));
    fs->SetModTime(file, ToTimeT(when));
  }
  // The text of a file PutData wrote.
  std::string Content(const std::string& file) {
    Dataset ds(*env);
    if (!ds.LoadFromFile(file) || ds.RecordCount() != 1) return "<no data file>";
    return ds.StringAt(0, 0);
  }
  std::string Generation(int k) {
    char name[64];
    std::snprintf(name, sizeof name, "D:\\LOrvo\\Archiv\\160301UctO_%03d.Cds", k);
    return name;
  }
};

TEST_F(ArchivingTest, StartArchivesBothFilesWithTheNotice) {
  PutData(kBalances, "balances", {2016, 3, 14, 9, 0, 0});
  PutData(kPostings, "postings", {2016, 3, 14, 9, 0, 0});
  Put("D:\\LOrvo\\PomSoub\\UctObd.Txt", "overview");
  EXPECT_EQ(ArchiveAtStart(session), (std::vector<std::string>{kBalances, kPostings}));
  EXPECT_EQ(Content("D:\\LOrvo\\Archiv\\160201UctS_001.Cds"), "balances");
  EXPECT_EQ(Content(Generation(1)), "postings");
  EXPECT_EQ(Get("C:\\A_Run\\Aplikace\\LOrvo\\PomSoub\\UctObd.Txt"), "overview");
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Orvo:  Prebiha archivace databasi !"}));
  EXPECT_EQ(clock.slept, 1000);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ArchivingTest, MissingFilesAreNotArchived) {
  PutData(kPostings, "postings", {2016, 3, 14, 9, 0, 0});
  EXPECT_EQ(ArchFile(session), (std::vector<std::string>{kPostings}));
  EXPECT_TRUE(ui.messages.empty());
}

// The start-up test looks at the calendar day only: a file changed later on
// the day of its newest generation is not archived again at start, but the
// menu's test sees the later time stamp.
TEST_F(ArchivingTest, StartComparesDaysAndTheMenuComparesTimeStamps) {
  PutData(kPostings, "morning", {2016, 3, 14, 9, 0, 0});
  EXPECT_EQ(ArchiveAtStart(session).size(), 1u);
  EXPECT_TRUE(ArchiveAtStart(session).empty());
  EXPECT_TRUE(ArchFile(session).empty());

  PutData(kPostings, "afternoon", {2016, 3, 14, 15, 0, 0});
  EXPECT_TRUE(ArchiveAtStart(session).empty());
  EXPECT_EQ(ArchFile(session), (std::vector<std::string>{kPostings}));
  EXPECT_EQ(Content(Generation(2)), "afternoon");

  PutData(kPostings, "next day", {2016, 3, 15, 8, 0, 0});
  EXPECT_EQ(ArchiveAtStart(session).size(), 1u);
  EXPECT_EQ(Content(Generation(3)), "next day");
  EXPECT_FALSE(Exists(Generation(4)));
}

TEST_F(ArchivingTest, TheTwentyFirstArchivingDropsTheOldest) {
  for (int i = 1; i <= 21; ++i) {
    PutData(kPostings, "version " + std::to_string(i), {2016, 3, 1, 8, i, 0});
    ASSERT_EQ(ArchFile(session).size(), 1u) << i;
  }
  EXPECT_EQ(Content(Generation(1)), "version 2");
  EXPECT_EQ(Content(Generation(19)), "version 20");
  EXPECT_EQ(Content(Generation(20)), "version 21");
  EXPECT_FALSE(Exists(Generation(21)));
  EXPECT_EQ(fs->List("D:\\LOrvo\\Archiv\\160301UctO*.*").size(), 20u);
}

TEST_F(ArchivingTest, ADamagedFileIsKeptAsideAndPushesNoGenerationOut) {
  // A full archive of good generations, then the posting file is damaged.
  for (int i = 1; i <= 20; ++i) {
    PutData(kPostings, "version " + std::to_string(i), {2016, 3, 1, 8, i, 0});
    ASSERT_EQ(ArchFile(session).size(), 1u) << i;
  }
  std::string damaged = Get(kPostings);
  damaged[damaged.find("version 20")] = 'V';
  Put(kPostings, damaged);
  fs->SetModTime(kPostings, ToTimeT({2016, 3, 2, 8, 0, 0}));
  ui.Clear();

  EXPECT_TRUE(ArchFile(session).empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            Error("Soubor D:\\LOrvo\\Data\\160301UctO.Cds je poskozen, do archivu nebyl zarazen !\r\r"
                  "Chybna kontrolni suma.\r\r"
                  "Jeho kopie je odlozena jako D:\\LOrvo\\Archiv\\160301UctO-poskozeny.Cds.\r\r"
                  "Archiv D:\\LOrvo\\Archiv zustava beze zmeny."));
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(Content(Generation(k)), "version " + std::to_string(k)) << k;
  EXPECT_EQ(Get("D:\\LOrvo\\Archiv\\160301UctO-poskozeny.Cds"), damaged);
  // Only the generations and the one copy kept aside (beside the change
  // record's copy); a second attempt replaces that copy.
  auto archiveFiles = [&] {
    return fs->List("D:\\LOrvo\\Archiv\\*.*").size() - fs->List("D:\\LOrvo\\Archiv\\Protokol*.Log").size();
  };
  EXPECT_EQ(archiveFiles(), 21u);
  EXPECT_TRUE(ArchFile(session).empty());
  EXPECT_EQ(archiveFiles(), 21u);
}

class NoticeUi : public ScriptedUi {
 public:
  void HideNotice() override { ++hidden; }
  int hidden = 0;
};

// The notice never stays on the screen, also when a missing file ends the
// application during the archiving.
TEST_F(ArchivingTest, NoticeIsHiddenAfterwards) {
  NoticeUi noticeUi;
  Env noticeEnv{noticeUi, *fs, clock};
  RunValues s(noticeEnv);
  SetDataRoot(s, "D:");
  ConfigureMainPeriodModel(s);
  ArchFile(s);
  EXPECT_EQ(noticeUi.notices.size(), 1u);
  EXPECT_EQ(noticeUi.hidden, 1);
  fs->Remove(kInitFile);
  EXPECT_THROW(ArchFile(s), Termination);
  EXPECT_EQ(noticeUi.notices.size(), 2u);
  EXPECT_EQ(noticeUi.hidden, 2);
}

}  // namespace
}  // namespace orvo::test
