/*
 * Tests the higher-level file helpers that take the Scratch fixture's env and talk to the user
 * through its ui recorder. The helpers cover existence checks that either show an error or stay
 * quiet, size, attribute and time queries on a mask's first match, path splitting, making and
 * entering directory paths, erasing and renaming with read-only handling, retry loops that ask the
 * user after repeated failures, and erasing by mask and age. ui records messages, beeps and queued
 * answers, and clock records time slept, so tests assert both the outcome and what was shown or
 * waited for.
 */
#include "core/sys/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/sys/clock.h"
#include "core/sys/termination.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace stdfs = std::filesystem;

class FilesTest : public Scratch {
 protected:
  // ASSERT inside a helper returns only from the helper, so a failure here does not stop the
  // calling test.
  void PutDated(std::string_view logical, DateTime when, unsigned attr = kAttrArchive) {
    Put(logical, "x");
    ASSERT_EQ(fs->SetModTime(logical, ToTimeT(when)), kIoOk);
    ASSERT_EQ(fs->SetAttributes(logical, attr), kIoOk);
  }
};

TEST_F(FilesTest, FileExistsOrSayNamesTheFile) {
  // The message names the file in full form, with c: raised to C:.
  EXPECT_FALSE(FileExistsOrSay(*env, "c:\\A_Run\\Chybi.Txt"));
  EXPECT_EQ(ui.Single(), Error("Soubor:\r\r\"C:\\A_Run\\Chybi.Txt\"\r\r     - nebyl nalezen !"));
  // Three beeps go with the error.
  EXPECT_EQ(ui.beeps, 3);
}

TEST_F(FilesTest, FileExistsOrSayTakesNoMaskOrEmptyName) {
  Put("C:\\A_Run\\a.txt", "a");
  EXPECT_TRUE(FileExistsOrSay(*env, "c:\\a_run\\A.TXT"));
  EXPECT_TRUE(ui.messages.empty());
  // A mask is not an existing file even when a.txt matches it; each failure adds one message.
  EXPECT_FALSE(FileExistsOrSay(*env, "C:\\A_Run\\*.txt"));
  EXPECT_FALSE(FileExistsOrSay(*env, ""));
  ASSERT_EQ(ui.messages.size(), 2u);
  // An empty name still gets a message, with empty quotes.
  EXPECT_EQ(ui.messages[1], Error("Soubor:\r\r\"\"\r\r     - nebyl nalezen !"));
  // The quiet variants give the same answers without any message.
  EXPECT_FALSE(FileExistsQuiet(*env, "C:\\A_Run\\*.txt"));
  EXPECT_FALSE(FileExistsQuiet(*env, "C:\\A_Run"));  // a directory is no file
}

TEST_F(FilesTest, DriveAndDirectoryMessages) {
  EXPECT_TRUE(DriveUsableOrSay(*env, "d:\\data"));
  // A bare letter is accepted, and the message gives just the letter.
  EXPECT_FALSE(DriveUsableOrSay(*env, "q"));
  EXPECT_EQ(ui.Single(), Error("Disk:  \"Q\"\r\r     - nebyl nalezen !"));
  ui.Clear();

  stdfs::create_directories(dDir + "/LOrvo");
  EXPECT_TRUE(DirExistsOrSay(*env, "d:\\lorvo"));
  EXPECT_FALSE(DirExistsOrSay(*env, "d:\\LOrvo\\Data"));
  EXPECT_EQ(ui.Single(), Error("Adresar:\r\r\"D:\\LOrvo\\Data\"\r\r     - nebyl nalezen !"));
  // "D" without a colon is taken as a name, not a drive.
  EXPECT_FALSE(DirExistsQuiet(*env, "D"));
  EXPECT_FALSE(DirExistsQuiet(*env, "Q:\\"));
  EXPECT_TRUE(DirExistsQuiet(*env, "D:\\"));
}

TEST_F(FilesTest, SizesAttributesAndStampsOfTheFirstMatch) {
  PutDated("C:\\Work\\b.cds", {2016, 3, 1, 12, 0, 0}, kAttrArchive | kAttrReadOnly);
  Put("C:\\Work\\c.cds", "longer");
  // b.cds comes first by name, so the mask gives its size 1, not c.cds's 6.
  EXPECT_EQ(FileSizeOf(*env, "C:\\Work\\*.cds"), 1u);
  EXPECT_EQ(FileAttrOf(*env, "c:\\work\\B.CDS"), unsigned{kAttrArchive | kAttrReadOnly});
  EXPECT_EQ(FileTimeOf(*env, "C:\\Work\\b.cds"), PackDosTime(ToTimeT({2016, 3, 1, 12, 0, 0})));
  EXPECT_EQ(FileSizeOf(*env, "C:\\Work\\c.cds"), 6u);
  // Missing files, unmapped drives and missing directories all give 0 instead of an error.
  EXPECT_EQ(FileSizeOf(*env, "C:\\Work\\none.cds"), 0u);
  EXPECT_EQ(FileAttrOf(*env, "Q:\\x"), 0u);
  EXPECT_EQ(FileTimeOf(*env, "C:\\Missing\\x"), 0u);
}

TEST_F(FilesTest, DiskFreeBytesOfALetterOrTheCurrentDrive) {
  fs->SetFreeSpaceSource([](char letter) -> std::optional<uint64_t> {
    if (letter == 'C') return 500;
    if (letter == 'D') return 700;
    return std::nullopt;
  });
  EXPECT_EQ(DiskFreeBytes(*env, 'd'), 700u);
  // '@' selects the current drive, C here.
  EXPECT_EQ(DiskFreeBytes(*env, '@'), 500u);  // the current drive
  EXPECT_EQ(DiskFreeBytes(*env, 'Q'), 0u);
}

struct NameCase {
  const char* name;
  const char* path;
  const char* base;
  const char* dir;
  const char* file;
  const char* ext;
};
class NamePartsTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(NamePartsTest, Splits) {
  const auto& c = GetParam();
  // The cases show that BaseName stops at the first dot, ExtensionOf starts at the last one,
  // DirectoryOf drops the final separator (C: for a root file, "" without a directory) and a dot
  // in a directory is no extension.
  EXPECT_EQ(BaseName(c.path), c.base);
  EXPECT_EQ(DirectoryOf(c.path), c.dir);
  EXPECT_EQ(FileNameOf(c.path), c.file);
  EXPECT_EQ(ExtensionOf(c.path), c.ext);
}
INSTANTIATE_TEST_SUITE_P(
    Files, NamePartsTest,
    ::testing::Values(
        NameCase{"full", "D:\\LOrvo\\Data\\160301UctO.Cds", "160301UctO", "D:\\LOrvo\\Data",
                 "160301UctO.Cds", ".Cds"},
        NameCase{"two_dots", "C:\\A.b.Txt", "A", "C:", "A.b.Txt", ".Txt"},
        NameCase{"dot_in_directory", "C:\\x.y\\Name", "Name", "C:\\x.y", "Name", ""},
        NameCase{"drive_relative", "C:Name.Def", "Name", "", "Name.Def", ".Def"},
        NameCase{"bare", "Name.Def", "Name", "", "Name.Def", ".Def"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpperFirstTest, UpperCasesTheFirstByteOnly) {
  // Only the first byte is raised, which also works for code-page letters.
  EXPECT_EQ(UpperFirst("c:\\a"), "C:\\a");
  EXPECT_EQ(UpperFirst("\xe8\xe8"), "\xc8\xe8");  // čč -> Čč
  EXPECT_EQ(UpperFirst(""), "");
}

TEST_F(FilesTest, MakeDirPathCreatesEveryLevel) {
  MakeDirPath(*env, "D:\\LOrvo\\Archiv\\Old");
  EXPECT_TRUE(stdfs::is_directory(dDir + "/LOrvo/Archiv/Old"));
  // A trailing backslash and another case of existing levels are tolerated.
  MakeDirPath(*env, "d:\\lorvo\\ARCHIV\\New\\");  // existing levels are reused
  EXPECT_TRUE(stdfs::is_directory(dDir + "/LOrvo/Archiv/New"));
}

TEST_F(FilesTest, EnterDirPathEndsInTheLastLevel) {
  EnterDirPath(*env, "D:\\A\\B");
  EXPECT_EQ(fs->CurrentDir(), "D:\\A\\B");
  // The second path starts from where the first call ended.
  EnterDirPath(*env, "C\\D");  // relative to D:\A\B, not to each level entered
  EXPECT_EQ(fs->CurrentDir(), "D:\\A\\B\\C\\D");
  EXPECT_TRUE(stdfs::is_directory(dDir + "/A/B/C/D"));
}

TEST_F(FilesTest, EraseFileClearsReadOnlyAndReportsMissing) {
  Put("C:\\f.txt", "x");
  ASSERT_EQ(fs->SetAttributes("C:\\f.txt", kAttrReadOnly | kAttrHidden), kIoOk);
  // Read-only and hidden are cleared first, so the erase goes through.
  EXPECT_EQ(EraseFile(*env, "c:\\F.txt"), kIoOk);
  EXPECT_FALSE(Exists("C:\\f.txt"));
  EXPECT_EQ(EraseFile(*env, "C:\\f.txt"), kIoFileNotFound);
  // A file that is already gone neither throws nor shows a message.
  EXPECT_NO_THROW(EraseOrStop(*env, "C:\\f.txt"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FilesTest, RenameFileReplacesTheTarget) {
  Put("C:\\a.txt", "a");
  Put("C:\\b.txt", "b");
  ASSERT_EQ(fs->SetAttributes("C:\\b.txt", kAttrReadOnly), kIoOk);
  // The read-only target is replaced; 0 means done and 1 means failed.
  EXPECT_EQ(RenameFile(*env, "C:\\a.txt", "C:\\b.txt"), 0);
  EXPECT_EQ(Get("C:\\b.txt"), "a");
  EXPECT_FALSE(Exists("C:\\a.txt"));
  EXPECT_EQ(RenameFile(*env, "C:\\missing.txt", "C:\\c.txt"), 1);
}

// Old code: the target was erased before the move, so a move that could not
// be made cost the target.
TEST_F(FilesTest, RenameFileThatCannotMoveKeepsTheTarget) {
  Put("C:\\b.txt", "b");
  ASSERT_EQ(fs->SetAttributes("C:\\b.txt", kAttrReadOnly | kAttrHidden), kIoOk);
  // A move that fails leaves the target and its attributes as they were.
  EXPECT_EQ(RenameFile(*env, "C:\\missing.txt", "C:\\b.txt"), 1);
  EXPECT_EQ(Get("C:\\b.txt"), "b");
  EXPECT_EQ(fs->Attributes("C:\\b.txt"), unsigned{kAttrReadOnly | kAttrHidden});
}

TEST_F(FilesTest, RenameFileOntoAnotherCaseOfItselfKeepsIt) {
  Put("C:\\a.txt", "a");
  EXPECT_EQ(RenameFile(*env, "C:\\a.txt", "C:\\A.TXT"), 0);
  EXPECT_EQ(Get("C:\\A.TXT"), "a");
}

TEST_F(FilesTest, TryOpenFileOfAMissingFileIsTrueAtOnce) {
  // A missing file, directory or drive counts as openable at once: no sleep and no question.
  EXPECT_TRUE(TryOpenFile(*env, "C:\\A_Run\\Missing.Txt"));
  EXPECT_TRUE(TryOpenFile(*env, "C:\\NoDir\\Missing.Txt"));
  EXPECT_TRUE(TryOpenFile(*env, "Q:\\Missing.Txt"));
  EXPECT_EQ(clock.slept, 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FilesTest, TryCreateFileLeavesNothingBehind) {
  Put("C:\\Work\\x.txt", "old");
  ASSERT_EQ(fs->SetAttributes("C:\\Work\\x.txt", kAttrReadOnly), kIoOk);
  // A read-only file is taken as creatable, and the probe leaves no file behind.
  EXPECT_TRUE(TryCreateFile(*env, "C:\\Work\\x.txt"));
  EXPECT_FALSE(Exists("C:\\Work\\x.txt"));
  EXPECT_TRUE(TryCreateFile(*env, "C:\\NoDir\\x.txt"));  // path not found counts as done
  EXPECT_EQ(clock.slept, 0);
}

struct RetryCase {
  const char* name;
  bool create;
  const char* question;
};
class TryFileRetryTest : public Scratch, public ::testing::WithParamInterface<RetryCase> {};
// The directory makes every attempt fail with code 5: 100 failures, then a question; Yes allows
// one more failure and the same question, and No ends with false, so 101 sleeps of 100 are
// counted.
TEST_P(TryFileRetryTest, AsksFromTheHundredthFailure) {
  const auto& c = GetParam();
  // A directory of that name cannot be opened or created as a file.
  stdfs::create_directories(cDir + "/Busy");
  ui.answers = {Answer::Yes, Answer::No};
  bool result = c.create ? TryCreateFile(*env, "C:\\Busy") : TryOpenFile(*env, "C:\\Busy");
  EXPECT_FALSE(result);
  EXPECT_EQ(clock.slept, 101 * 100);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0], Question(c.question));
  EXPECT_EQ(ui.messages[1], ui.messages[0]);
}
INSTANTIATE_TEST_SUITE_P(
    Files, TryFileRetryTest,
    ::testing::Values(
        RetryCase{"create", true,
                  "Chyba:    5 (pristup odepren - soubor je jen pro cteni nebo chybi pravo)\r\rProgram nemuze zalozit Soubor: \r     C:\\Busy\r\r"
                  "Chceme opakovat pokus o zalozeni Souboru ?"},
        RetryCase{"open", false,
                  "Chyba:    5 (pristup odepren - soubor je jen pro cteni nebo chybi pravo)\r\rProgram nemuze otevrit Soubor: \r     C:\\Busy\r\r"
                  "Chceme opakovat pokus o otevreni Souboru ?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The test clock's today is 15.3.2016.
class EraseByMaskTest : public FilesTest {
 protected:
  // Files of differing dates and attributes, a directory whose name matches the mask, and a file
  // elsewhere that must survive.
  void SetUp() override {
    PutDated("D:\\Work\\old.tmp", {2016, 3, 14, 23, 59, 0});
    PutDated("D:\\Work\\hidden.tmp", {2016, 1, 1, 0, 0, 0}, kAttrHidden);
    PutDated("D:\\Work\\readonly.tmp", {2015, 5, 5, 5, 5, 4}, kAttrReadOnly | kAttrArchive);
    PutDated("D:\\Work\\system.tmp", {2015, 5, 5, 5, 5, 4}, kAttrSystem);
    PutDated("D:\\Work\\today.tmp", {2016, 3, 15, 0, 0, 0});
    PutDated("D:\\Work\\keep.txt", {2015, 5, 5, 5, 5, 4});
    stdfs::create_directories(dDir + "/Work/old.tmp.d");
    Put("C:\\A_Run\\here.tmp", "must stay");
    // The system attribute needs extended attributes; without them the cases cannot be told apart,
    // so the test is skipped.
    if ((fs->Attributes("D:\\Work\\system.tmp").value_or(0) & kAttrSystem) == 0) {
      GTEST_SKIP() << "no extended attributes on " << dDir;
    }
  }
  // Names left in D:\Work, in List's name order.
  std::vector<std::string> Left() {
    std::vector<std::string> names;
    for (const auto& e : fs->List("D:\\Work\\*.*")) names.push_back(e.name);
    return names;
  }
};

TEST_F(EraseByMaskTest, EraseAllFilesSkipsOnlySystemFilesAndDirectories) {
  // Hidden and read-only files go too; only the system file and the directory stay, and the
  // current directory is restored.
  EraseAllFiles(*env, "d:\\work\\*.TMP");
  EXPECT_EQ(Left(), (std::vector<std::string>{"keep.txt", "old.tmp.d", "system.tmp"}));
  EXPECT_EQ(fs->CurrentDir(), "C:\\A_Run");
  EXPECT_TRUE(Exists("C:\\A_Run\\here.tmp"));
}

TEST_F(EraseByMaskTest, EraseOlderFilesKeepsToday) {
  // Only files dated before today go: today.tmp at 00:00 stays, while old.tmp at 23:59 on the 14th
  // goes.
  EraseOlderFiles(*env, "D:\\Work\\*.tmp");
  EXPECT_EQ(Left(), (std::vector<std::string>{"keep.txt", "old.tmp.d", "system.tmp", "today.tmp"}));
  EXPECT_EQ(fs->CurrentDir(), "C:\\A_Run");
}

TEST_F(EraseByMaskTest, WorksInTheCurrentDirectoryWithoutADirectoryPart) {
  ASSERT_EQ(fs->ChangeDir("D:\\Work"), kIoOk);
  // Without a directory part the mask applies to the current directory, which stays D:\Work.
  EraseAllFiles(*env, "*.tmp");
  EXPECT_EQ(Left(), (std::vector<std::string>{"keep.txt", "old.tmp.d", "system.tmp"}));
  EXPECT_EQ(fs->CurrentDir(), "D:\\Work");
}

TEST_F(EraseByMaskTest, MissingDirectoryErasesNothingElsewhere) {
  // With the directory missing, nothing is erased in the current directory instead.
  EraseAllFiles(*env, "C:\\A_Run\\Missing\\*.tmp");
  EraseOlderFiles(*env, "C:\\A_Run\\Missing\\*.tmp");
  EXPECT_TRUE(Exists("C:\\A_Run\\here.tmp"));
  EXPECT_EQ(fs->CurrentDir(), "C:\\A_Run");
}

TEST_F(EraseByMaskTest, DriveRootMaskMeansTheRoot) {
  Put("C:\\root.tmp", "x");
  // C:\*.tmp covers only the root, not its subdirectories.
  EraseAllFiles(*env, "C:\\*.tmp");
  EXPECT_FALSE(Exists("C:\\root.tmp"));
  EXPECT_TRUE(Exists("C:\\A_Run\\here.tmp"));
}

}  // namespace
}  // namespace orvo::test
