/*
 * Tests the batch commands (install, period, users, archive) against the scratch drives of
 * AppScratch. Each test calls a command with credentials and the shared `out` stream, then checks
 * the returned code, the printed lines, the messages the ui recorded and the files left behind.
 * The access file is kept scrambled; PutRecords and Stored convert between records and that file,
 * so tests compare records rather than bytes. Role checks and the login check run before a command
 * does any work, so refused calls leave files and `out` untouched.
 */
#include "core/app/batch_commands.h"

#include "core/output/print_settings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/data/dataset.h"
#include "support/app_fixture.h"
#include "core/shell/access_file.h"
#include "core/shell/layout.h"
#include "core/shell/scramble.h"

namespace orvo::test {
namespace {

constexpr const char* kAccess = "C:\\A_Run\\PristPr\\LOrv.H";
// Credentials most tests log in with; after removing Jan, UsersAddListRemove finds a stored record
// Admin/Qzpfr with role Admin.
const BatchCredentials kAdmin{"Admin", "Qzpfr"};

class BatchTest : public AppScratch {
 protected:
  // Replaces the session's period with the one a freshly built RunValues gives for env.
  BatchTest() {
    RunValues fresh(*env);
    session.period = fresh.period;  // the commands configure it themselves
  }
  // Builds the access image from the records, scrambles it and writes it to kAccess; Stored
  // reverses each step.
  void PutRecords(const std::vector<AccessRecord>& records) {
    Put(kAccess, Scramble(BuildAccessImage(records)));
  }
  std::vector<AccessRecord> Stored() { return ParseAccessImage(Unscramble(Get(kAccess))); }
  // Shared by every call in one test, so expected output is the concatenation of all calls' lines.
  std::ostringstream out;
};

TEST_F(BatchTest, InstallCreatesBothTreesAndTheDefaultAccessFile) {
  EXPECT_EQ(BatchInstall(session, kAdmin, out), kBatchOk);
  EXPECT_TRUE(fs->DirExists("C:\\A_Run\\Work"));
  EXPECT_TRUE(fs->DirExists("C:\\A_Run\\Aplikace\\LOrvo\\RegPokl"));
  EXPECT_TRUE(fs->DirExists("D:\\LOrvo\\Programy"));
  EXPECT_TRUE(Exists(kAccess));
  // The period and the print settings, so that no first command misses them.
  EXPECT_EQ(out.str(),
            "C:\\A_Run\nD:\\LOrvo\nC:\\A_Run\\PomSoub\\ObdobiOrvo.Txt\nC:\\A_Run\\PomSoub\\NumRowFont.Dat\n"
            "D:\\LOrvo\\PomSoub\\UctInic.TXT\n");
  EXPECT_EQ(DecodeNumRowFont(Get("C:\\A_Run\\PomSoub\\NumRowFont.Dat")), PrintSettings{});
  EXPECT_TRUE(ui.messages.empty());
}

// The first install on a computer makes its user the administrator, writes
// the initialisation file (with the names given, placeholders for the rest)
// and logs in with it.
TEST_F(BatchTest, FirstInstallMakesItsUserTheAdministrator) {
  EXPECT_EQ(BatchInstall(session, {"Jana", "j1"}, out, {"07 Zavod Sever", "", ""}), kBatchOk);
  EXPECT_EQ(Stored(), (std::vector<AccessRecord>{{"Jana", "j1", "Admin"}}));
  EXPECT_EQ(session.UserRole, "Admin");
  // The given plant name first, then two placeholder lines, then an empty line, each ended by
  // CRLF.
  EXPECT_EQ(Get("D:\\LOrvo\\PomSoub\\UctInic.TXT"),
            "07 Zavod Sever\r\n01 Sprava (doplnte nazev)\r\n01 Stredisko (doplnte nazev)\r\n\r\n");
  EXPECT_TRUE(ui.messages.empty());
  // A reserved name or no password makes no administrator.
  fs->SetAttributes(kAccess, kAttrArchive);
  fs->Remove(kAccess);
  // An empty password with a reserved name fails as usage, and no access file is written.
  EXPECT_EQ(BatchInstall(session, {"Kor_Kor", ""}, out), kBatchUsage);
  EXPECT_FALSE(Exists(kAccess));
}

TEST_F(BatchTest, WrongPasswordIsRefusedWithTheLoginMessage) {
  PutRecords({{"Admin", "Qzpfr", "Admin"}});
  EXPECT_EQ(BatchInstall(session, {"Admin", "x"}, out), kBatchRefused);
  EXPECT_EQ(ui.Single(), Info("Chybne zadane jmeno nebo heslo !"));
  // No directory appears, so the login is checked before the trees are made.
  EXPECT_FALSE(fs->DirExists("D:\\LOrvo"));
}

TEST_F(BatchTest, RoleOutsideTheSevenIsRefused) {
  PutRecords({{"Host", "h", "Guest"}});
  EXPECT_EQ(BatchArchive(session, {"Host", "h"}, out), kBatchRefused);
  EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !"));
}

TEST_F(BatchTest, PeriodShowSetPrevNext) {
  PutPeriod("16 03");
  // Trace: show gives 16 03, set 1612 gives 16 12, next gives 16 13 (months go past 12), prev and
  // show give 16 12.
  EXPECT_EQ(BatchPeriod(session, kAdmin, {}, out), kBatchOk);
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"set", "1612"}, out), kBatchOk);
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"next"}, out), kBatchOk);
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"prev"}, out), kBatchOk);
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"show"}, out), kBatchOk);
  EXPECT_EQ(out.str(), "16 03\n16 12\n16 13\n16 12\n16 12\n");
  // Only the last value is kept, ended by CRLF.
  EXPECT_EQ(Get(kPeriodFile), "16 12\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BatchTest, PeriodEntryIsCheckedAsInTheDialog) {
  PutPeriod("16 03");
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"set", "1621"}, out), kBatchFailed);
  EXPECT_EQ(ui.Single(), Error("Chybne zadane obdobie !", "Obdobie: 1621"));
  EXPECT_EQ(Get(kPeriodFile), "16 03\r\n");
}

TEST_F(BatchTest, PeriodWrapsAtMonth15AndRefusesAThreeDigitYear) {
  // Next after month 15 becomes 100 00, a year of three digits, so the period file stays 99 15.
  PutPeriod("99 15");
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"next"}, out), kBatchFailed);
  EXPECT_EQ(ui.Single(), Error("Chybne zadane obdobie: 100 00", "Zmena nebude provedena !"));
  EXPECT_EQ(Get(kPeriodFile), "99 15\r\n");
}

TEST_F(BatchTest, PeriodChangeNeedsOneOfThreeRoles) {
  PutPeriod("16 03");
  // Prohl may show but not change; AdmDef may change. `out` holds Eva's show and Dan's next; the
  // refused call prints nothing.
  PutRecords({{"Eva", "e", "Prohl"}, {"Dan", "d", "AdmDef"}});
  EXPECT_EQ(BatchPeriod(session, {"Eva", "e"}, {"show"}, out), kBatchOk);
  EXPECT_EQ(BatchPeriod(session, {"Eva", "e"}, {"next"}, out), kBatchRefused);
  EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !"));
  EXPECT_EQ(BatchPeriod(session, {"Dan", "d"}, {"next"}, out), kBatchOk);
  EXPECT_EQ(out.str(), "16 03\n16 04\n");
}

TEST_F(BatchTest, PeriodUsageErrors) {
  PutPeriod("16 03");
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"set"}, out), kBatchUsage);
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"later"}, out), kBatchUsage);
  EXPECT_EQ(BatchPeriod(session, kAdmin, {"show", "x"}, out), kBatchUsage);
}

TEST_F(BatchTest, UsersAddListRemove) {
  EXPECT_EQ(BatchUsers(session, kAdmin, {"add", "Jan", "ab", "Sprav"}, out), kBatchOk);
  // The same name with another role adds a second record, listed as name, tab, role in file order.
  EXPECT_EQ(BatchUsers(session, kAdmin, {"add", "Jan", "ab", "Obraty"}, out), kBatchOk);
  EXPECT_EQ(BatchUsers(session, kAdmin, {"list"}, out), kBatchOk);
  EXPECT_EQ(out.str(), "Admin\tAdmin\nJan\tSprav\nJan\tObraty\n");
  EXPECT_EQ(BatchUsers(session, {"Jan", "ab"}, {"list"}, out), kBatchRefused);
  EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !"));
  ui.Clear();
  // One remove drops both Jan records, so a second remove reports him not found.
  EXPECT_EQ(BatchUsers(session, kAdmin, {"remove", "Jan"}, out), kBatchOk);
  EXPECT_EQ(Stored(), (std::vector<AccessRecord>{{"Admin", "Qzpfr", "Admin"}}));
  EXPECT_EQ(BatchUsers(session, kAdmin, {"remove", "Jan"}, out), kBatchFailed);
  EXPECT_EQ(ui.Single(), Error("Uzivatel Jan nebyl nalezen !", "  Zadani pristupovych prav"));
}

// The login of the added user works through the same check.
TEST_F(BatchTest, AddedUserCanLogIn) {
  EXPECT_EQ(BatchUsers(session, kAdmin, {"add", "Eva", "heslo", "Sprav"}, out), kBatchOk);
  PutPeriod("16 03");
  // The name is accepted with spaces around it; the rights string wraps the role in bars.
  EXPECT_EQ(BatchPeriod(session, {" Eva ", "heslo"}, {"next"}, out), kBatchOk);
  EXPECT_EQ(session.UserRights, "|Sprav|");
}

TEST_F(BatchTest, UserWithSeparatorIsRefused) {
  // A name holding byte 0xFA is refused and the file keeps its single record.
  EXPECT_EQ(BatchUsers(session, kAdmin, {"add", "J\xFAlius", "x", "Sprav"}, out), kBatchFailed);
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(BatchTest, UserWithoutPasswordOrWithAReservedNameIsRefused) {
  EXPECT_EQ(BatchUsers(session, kAdmin, {"add", "Eva", "", "Prohl"}, out), kBatchFailed);
  EXPECT_EQ(BatchUsers(session, kAdmin, {"add", "Pilot_Nad", "x", "Prohl"}, out), kBatchFailed);
  EXPECT_EQ(Stored(), (std::vector<AccessRecord>{{"Admin", "Qzpfr", "Admin"}}));
}

TEST_F(BatchTest, ArchivePrintsTheArchivedFiles) {
  PutPeriod("16 03");
  PutInit();
  PrepareLocalTree(*env);
  CreateApplicationTrees(session);
  Dataset postings(*env);
  postings.AddField("Text", FieldType::Text, 8);
  ASSERT_TRUE(postings.CreateDataSet());
  ASSERT_TRUE(postings.SaveToFile("D:\\LOrvo\\Data\\160301UctO.Cds", DataFormat::Binary));
  EXPECT_EQ(BatchArchive(session, kAdmin, out), kBatchOk);
  // The second run prints no more lines: a file already archived as _001 is not listed again.
  EXPECT_EQ(BatchArchive(session, kAdmin, out), kBatchOk);
  EXPECT_EQ(out.str(), "D:\\LOrvo\\Data\\160301UctO.Cds\n");
  EXPECT_EQ(Get("D:\\LOrvo\\Archiv\\160301UctO_001.Cds"), Get("D:\\LOrvo\\Data\\160301UctO.Cds"));
}

TEST_F(BatchTest, MissingInitFileEndsTheCommand) {
  PutPeriod("16 03");
  // Without PutInit the command ends, naming the missing initialisation file.
  EXPECT_EQ(BatchArchive(session, kAdmin, out), kBatchEnded);
  EXPECT_EQ(ui.Single(),
            Error("Soubor:\r\r\"D:\\LOrvo\\PomSoub\\UctInic.TXT\"\r\r     - nebyl nalezen !"));
}

}  // namespace
}  // namespace orvo::test
