// The guarded writer on one data root shared by several programs: the
// change lock says who holds it and keeps a second writer out until it is
// released; a replacement under the lock refuses a file that another writer
// changed since it was read; a write without a lock of its own waits for the
// holder's; a waiting writer is refused with the holder named. A second
// DosFs stands for the other workstation (its own open file descriptions).
#include "core/sys/file_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/sys/change_lock.h"
#include "core/sys/temporary_files.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

class ChangeLockTest : public Scratch {
 protected:
  ChangeLockTest() : other(fs->Drives()) {
    fs->SetWriterName("Novakova");
    other.SetWriterName("Dvorak");
    other.SetRenameWait(0);
    fs->SetRenameWait(0);
  }
  // A whole new file put in place by `writer` as the writers do.
  int Replace(DosFs& writer, std::string_view target, std::string_view bytes) {
    std::string temp;
    int io = 0;
    DosFile f = CreateTemporaryBeside(writer, target, &temp, &io);
    if (!f.IsOpen()) return io;
    f.Write(bytes.data(), bytes.size());
    f.Close();
    io = writer.ReplaceWith(temp, target);
    if (io != kIoOk) writer.Remove(temp);
    return io;
  }
  std::vector<std::string> DataDir() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dDir + "/Data")) names.push_back(e.path().filename());
    return names;
  }

  DosFs other;
  const std::string file = "D:\\Data\\261201UctO.Cds";
};

TEST_F(ChangeLockTest, ALockKeepsTheOtherWriterOutAndSaysWhoHoldsIt) {
  Put(file, "books");
  ASSERT_EQ(fs->LockForChange(file, nullptr), kIoOk);
  // Taken again by the same program: only counted.
  ASSERT_EQ(fs->LockForChange(file, nullptr), kIoOk);
  LockHolder holder;
  EXPECT_EQ(other.LockForChange(file, &holder), kIoSharingViolation);
  EXPECT_EQ(holder.user, "Novakova");
  EXPECT_EQ(holder.computer, ComputerName());
  EXPECT_EQ(holder.pid, ::getpid());
  EXPECT_EQ(holder.since.size(), 19u);
  fs->UnlockChange(file);
  EXPECT_EQ(other.LockForChange(file, nullptr), kIoSharingViolation);
  fs->UnlockChange(file);
  // Released: the lock file is gone and the other writer gets in.
  EXPECT_EQ(DataDir(), std::vector<std::string>{"261201UctO.Cds"});
  EXPECT_EQ(other.LockForChange(file, nullptr), kIoOk);
  other.UnlockChange(file);
}

TEST_F(ChangeLockTest, AReplacementUnderTheLockRefusesAFileChangedSinceItWasRead) {
  Put(file, "books");
  ASSERT_EQ(fs->LockForChange(file, nullptr), kIoOk);
  // A writer that ignores the lock (an old program) gets past it ...
  std::filesystem::remove(dDir + "/Data/~261201UctO.Cds.lck");
  ASSERT_EQ(Replace(other, file, "books + the other's document"), kIoOk);
  // ... and the holder's replacement no longer goes over it.
  EXPECT_EQ(Replace(*fs, file, "books + mine"), kIoChangedElsewhere);
  EXPECT_EQ(Get(file), "books + the other's document");
  fs->UnlockChange(file);
}

TEST_F(ChangeLockTest, SuccessiveReplacementsUnderOneLockFollowTheirOwnFile) {
  Put(file, "v1");
  ASSERT_EQ(fs->LockForChange(file, nullptr), kIoOk);
  EXPECT_EQ(Replace(*fs, file, "v2"), kIoOk);
  EXPECT_EQ(Replace(*fs, file, "v3"), kIoOk);
  // The caller's own view from before the lock: the file it read is gone.
  fs->ExpectIdentity(file, FileIdentity{});
  EXPECT_EQ(Replace(*fs, file, "v4"), kIoChangedElsewhere);
  fs->UnlockChange(file);
  EXPECT_EQ(Get(file), "v3");
}

TEST_F(ChangeLockTest, AWriteWithoutALockOfItsOwnWaitsForTheHolder) {
  Put(file, "books");
  ASSERT_EQ(fs->LockForChange(file, nullptr), kIoOk);
  EXPECT_EQ(other.WriteWhole(file, "the other's table"), kIoSharingViolation);
  EXPECT_EQ(Get(file), "books");
  fs->UnlockChange(file);
  EXPECT_EQ(other.WriteWhole(file, "the other's table"), kIoOk);
  EXPECT_EQ(Get(file), "the other's table");
  // Neither left a temporary file or a lock behind.
  EXPECT_EQ(DataDir(), std::vector<std::string>{"261201UctO.Cds"});
}

TEST_F(ChangeLockTest, AGuardThatCannotHaveTheLockNamesTheFileAndItsHolder) {
  Put(file, "books");
  ASSERT_EQ(other.LockForChange(file, nullptr), kIoOk);
  {
    FileGuard guard(*env, file);
    EXPECT_FALSE(guard.Held());
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string& text = ui.messages[0].text;
  EXPECT_NE(text.find(file), std::string::npos) << text;
  EXPECT_NE(text.find("prave meni uzivatel Dvorak na pocitaci " + ComputerName()), std::string::npos) << text;
  EXPECT_NE(text.find("zkuste ji prosim za chvili znovu"), std::string::npos) << text;
  // The wait was shown.
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_NE(ui.notices[0].find("Cekam"), std::string::npos);
  other.UnlockChange(file);
  FileGuard guard(*env, file);
  EXPECT_TRUE(guard.Held());
}

TEST_F(ChangeLockTest, AGuardRefusesAFileChangedSinceTheCallerReadIt) {
  Put(file, "books");
  const FileIdentity read = fs->Identity(file);
  ASSERT_EQ(other.WriteWhole(file, "books + the other's document"), kIoOk);
  FileGuard guard(*env, file);
  ASSERT_TRUE(guard.Held());
  EXPECT_TRUE(guard.ChangedSinceRead(read));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("mezitim zmenila jina stanice"), std::string::npos);
  EXPECT_FALSE(guard.ChangedSinceRead(fs->Identity(file)));
}

// Temporary files: each writer's own, never taken for another's.
TEST_F(ChangeLockTest, TemporaryFilesAreNewAndNamedAfterComputerProcessAndChance) {
  Put(file, "books");
  std::string a, b;
  int io = 0;
  DosFile fa = CreateTemporaryBeside(*fs, file, &a, &io);
  DosFile fb = CreateTemporaryBeside(*fs, file, &b, &io);
  ASSERT_TRUE(fa.IsOpen() && fb.IsOpen());
  EXPECT_NE(a, b);
  const std::string prefix = "D:\\Data\\~261201UctO.Cds." + ProcessSpaceName() + "." + std::to_string(::getpid()) + ".";
  EXPECT_EQ(a.compare(0, prefix.size(), prefix), 0) << a;
  EXPECT_EQ(a.substr(a.size() - 4), ".tmp");
}

TEST_F(ChangeLockTest, OnlyTemporaryFilesNobodyWillFinishAreRemoved) {
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string here = ProcessSpaceName();
  const std::string stale = "~T.Cds." + here + "." + std::to_string(gone) + ".0badf00d.tmp";
  const std::string oldForeign = "~T.Cds.jinypc-4026531836." + std::to_string(gone) + ".12345678.tmp";
  const std::vector<std::string> kept = {
      "~Jiny.Cds." + here + "." + std::to_string(gone) + ".0badf00d.tmp",  // another file's
      "~T.Cds." + here + ".1.0badf00d.tmp",                                 // pid 1 runs
      "~T.Cds.jinypc-4026531836." + std::to_string(gone) + ".0badf00d.tmp",  // another computer's, fresh
      "~T.Cds." + std::to_string(gone) + ".tmp",                            // not one of ours
  };
  for (const std::string& name : kept) Put("C:\\Work\\" + name, "half");
  Put("C:\\Work\\" + stale, "half");
  Put("C:\\Work\\" + oldForeign, "half");
  ASSERT_EQ(fs->SetModTime("C:\\Work\\" + oldForeign, std::time(nullptr) - 2 * 24 * 3600), kIoOk);
  RemoveStaleTemporaries(*fs, "C:\\Work\\T.Cds");
  EXPECT_FALSE(Exists("C:\\Work\\" + stale));
  EXPECT_FALSE(Exists("C:\\Work\\" + oldForeign));
  for (const std::string& name : kept) EXPECT_TRUE(Exists("C:\\Work\\" + name)) << name;
}

}  // namespace
}  // namespace orvo::test
