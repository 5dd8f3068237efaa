/*
 * Exercises the layer that maps logical DOS-style paths onto host directories. DriveMap tests
 * cover parsing a spec, the environment/config/default lookup order and mapping a host root to a
 * free letter; they work on TempDir homes and restore variables through ScopedEnv. DosFsTest runs
 * on the Scratch fixture, which supplies fs, cDir, dDir, Put and Get. It checks path folding,
 * case-insensitive lookup per component, DOS result codes, masks, attributes kept in mode bits and
 * an extended attribute, packed time stamps, listing, free space, the lock file and DosFile I/O.
 */
#include "core/sys/dosfs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/sys/clock.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace stdfs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // Saves any existing value before overwriting it, so the destructor can put back exactly what
  // was there; a null value unsets the variable, which lets a test prove that a variable's absence
  // is what matters.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The pointer from getenv may be invalidated by the setenv below, so the value is copied into
    // old_ first.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // Restores the saved value, or unsets the variable if it was not set at construction, so a
  // variable introduced by one test does not leak into later ones.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the caller's string must outlive the object; every use here
  // passes a literal.
  const char* name_;
  // Empty when the variable was not set at construction.
  std::optional<std::string> old_;
};

// --- drive map ---------------------------------------------------------------

TEST(DriveMapTest, ParsesEntriesSeparatorsAndComments) {
  std::string error;
  // The spec mixes ';' and newline as separators, a lower-case letter, a '#' comment line,
  // surrounding blanks and a trailing slash; the expectations show letters folded, blanks trimmed
  // and the trailing slash dropped.
  auto map = DriveMap::Parse("c=/home/me/orvo/C/;D=/srv/orvo\n# data of the firm\n E = /mnt/e \n", &error);
  ASSERT_TRUE(map.has_value()) << error;
  EXPECT_EQ(map->HostDir('C'), "/home/me/orvo/C");
  // Lookup folds the letter, so 'd' finds the D entry.
  EXPECT_EQ(map->HostDir('d'), "/srv/orvo");
  EXPECT_EQ(map->HostDir('E'), "/mnt/e");
  EXPECT_FALSE(map->IsMapped('F'));
  // ToSpec rebuilds a normalised spec (upper-case letter, '=', trimmed directory, entries joined
  // by ';'), which later tests use to compare whole maps.
  EXPECT_EQ(map->ToSpec(), "C=/home/me/orvo/C;D=/srv/orvo;E=/mnt/e");
}

// One malformed map text per case; name becomes the gtest parameter name through the lambda in the
// instantiation.
struct BadSpec {
  const char* name;
  const char* mapText;
};
class DriveMapBadTest : public ::testing::TestWithParam<BadSpec> {};
TEST_P(DriveMapBadTest, FailsWithTheEntryNamed) {
  std::string error;
  // Each bad spec must both fail to parse and report the shared wording in the error
  // out-parameter.
  EXPECT_FALSE(DriveMap::Parse(GetParam().mapText, &error).has_value());
  EXPECT_NE(error.find("bad drive map entry"), std::string::npos) << error;
}
// The cases cover a relative directory, a missing or non-letter drive, no '=' and an empty
// directory.
INSTANTIATE_TEST_SUITE_P(DriveMap, DriveMapBadTest,
                         ::testing::Values(BadSpec{"relative_dir", "C=orvo/C"},
                                           BadSpec{"no_letter", "=/srv"},
                                           BadSpec{"digit_letter", "1=/srv"},
                                           BadSpec{"no_equals", "C/srv"},
                                           BadSpec{"no_dir", "C="}),
                         [](const auto& info) { return std::string(info.param.name); });

// HOME points at an empty temporary directory, so the user's own configuration cannot change the
// outcome; the spec comes straight from ORVO_DRIVES.
TEST(DriveMapTest, EnvironmentWinsOverConfigAndDefault) {
  TempDir home;
  ScopedEnv drives("ORVO_DRIVES", "C=/x/c;D=/x/d");
  ScopedEnv homeVar("HOME", home.path().c_str());
  auto map = DriveMap::FromEnvironment();
  EXPECT_EQ(map.ToSpec(), "C=/x/c;D=/x/d");
}

// With ORVO_DRIVES and both XDG variables cleared, only HOME is left to derive the default and
// find the config file.
TEST(DriveMapTest, ConfigFileThenDefaultWithoutCreatingAnything) {
  TempDir home;
  ScopedEnv drives("ORVO_DRIVES", nullptr);
  ScopedEnv homeVar("HOME", home.path().c_str());
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  ScopedEnv data("XDG_DATA_HOME", nullptr);

  auto fallback = DriveMap::FromEnvironment();
  // Example: HOME=/tmp/x gives C=/tmp/x/.local/share/orvo/C.
  EXPECT_EQ(fallback.ToSpec(), "C=" + home.path() + "/.local/share/orvo/C");
  // Working out the default must not create the directory it names.
  EXPECT_TRUE(stdfs::is_empty(home.path()));

  stdfs::create_directories(home.path() + "/.config/orvo");
  // Once the config file exists, its entries are used instead of the default, and its comment line
  // is skipped.
  std::ofstream(home.path() + "/.config/orvo/drives") << "# mine\nC=/a/c\nQ=/a/q\n";
  EXPECT_EQ(DriveMap::FromEnvironment().ToSpec(), "C=/a/c;Q=/a/q");
}

TEST(DriveMapTest, DefaultFollowsXdgDataHome) {
  TempDir home;
  ScopedEnv drives("ORVO_DRIVES", nullptr);
  ScopedEnv homeVar("HOME", home.path().c_str());
  ScopedEnv data("XDG_DATA_HOME", "/data/home");
  // XDG_DATA_HOME replaces HOME/.local/share as the base, so /data/home gives C=/data/home/orvo/C.
  EXPECT_EQ(DriveMap::FromEnvironment().ToSpec(), "C=/data/home/orvo/C");
}

TEST(DriveMapTest, HostDataRootTakesFirstFreeLetterFromD) {
  DriveMap map;
  map.Map('C', "/c");
  map.Map('D', "/d");
  map.Map('F', "/f");
  // C and D are taken, so E is the first free letter.
  EXPECT_EQ(map.MapFreeLetter("/srv/orvo/"), 'E');
  // The trailing slash is ignored when comparing, so mapping a known directory returns its
  // existing letter instead of using a new one.
  EXPECT_EQ(map.MapFreeLetter("/srv/orvo"), 'E');  // the same directory again
  // E is now taken and F was mapped above, so the next free letter is G.
  EXPECT_EQ(map.MapFreeLetter("/srv/other"), 'G');
  // The mapping whose directory prefixes the host path gives the letter; the rest is converted to
  // backslashes.
  EXPECT_EQ(map.LogicalPathOf("/srv/orvo/LOrvo/Data"), "E:\\LOrvo\\Data");
  // The mapped directory itself is the drive root.
  EXPECT_EQ(map.LogicalPathOf("/f"), "F:\\");
  // "/ff/x" begins with the characters "/f" but not with the whole component, so no drive matches.
  EXPECT_FALSE(map.LogicalPathOf("/ff/x").has_value());
}

// --- paths ---------------------------------------------------------------------

class DosFsTest : public Scratch {};

TEST_F(DosFsTest, FullPathFoldsAndJoins) {
  // The fixture starts in C:\A_Run, which relative names are joined onto.
  EXPECT_EQ(fs->CurrentDir(), "C:\\A_Run");
  EXPECT_EQ(fs->FullPath("Work\\X.Cds"), "C:\\A_Run\\Work\\X.Cds");
  EXPECT_EQ(fs->FullPath("c:/a/./b/../c\\"), "C:\\a\\c");
  // A leading backslash means the root of the current drive.
  EXPECT_EQ(fs->FullPath("\\Temp"), "C:\\Temp");
  // d:data resolves to D:\data, so here D's relative base is its root.
  EXPECT_EQ(fs->FullPath("d:data"), "D:\\data");
  // '..' at the root is dropped, so a path never climbs above its drive letter.
  EXPECT_EQ(fs->FullPath("C:\\..\\..\\etc\\passwd"), "C:\\etc\\passwd");
  EXPECT_EQ(fs->FullPath("D:"), "D:\\");
}

TEST_F(DosFsTest, DotDotNeverLeavesTheDrive) {
  // Three '..' from C:\A_Run would pass the root; the result stays under C's host directory, so
  // this D is only a subdirectory of C.
  auto host = fs->HostPath("C:\\A_Run\\..\\..\\..\\D\\secret");
  ASSERT_TRUE(host.has_value());
  EXPECT_EQ(*host, cDir + "/D/secret");
}

TEST_F(DosFsTest, ResolvesCaseInsensitivelyPerComponent) {
  Put("C:\\A_Run\\Work\\Orvoork.Cds", "x");
  // Each logical component is matched against existing host entries ignoring case, and the host's
  // own spelling is returned.
  EXPECT_EQ(fs->HostPath("c:\\a_run\\WORK\\orvoORK.cds"), cDir + "/A_Run/Work/Orvoork.Cds");
  EXPECT_TRUE(fs->FileExists("C:\\A_RUN\\WORK\\ORVOORK.CDS"));
  EXPECT_TRUE(fs->DirExists("c:\\a_run\\work"));
  // FileExists is false for a directory.
  EXPECT_FALSE(fs->FileExists("c:\\a_run\\work"));
}

TEST_F(DosFsTest, CzechLettersCompareWithoutCase) {
  // The host keeps UTF-8 names; the logical name is Windows-1250 ("Účty" and "ÚČTY").
  stdfs::create_directories(dDir + "/\xc3\x9a\xc4\x8dty");
  // The logical name arrives in the single-byte code page and in upper case, so it must be
  // converted and folded before comparing with the host name.
  std::string upper = "D:\\\xda\xc8TY";
  EXPECT_EQ(fs->HostPath(upper), dDir + "/\xc3\x9a\xc4\x8dty");
  auto listed = fs->List("D:\\*.*");
  ASSERT_EQ(listed.size(), 1u);
  // List converts the host name back to the single-byte code page and keeps the host's case, not
  // the mask's.
  EXPECT_EQ(listed[0].name, "\xda\xe8ty");
}

TEST_F(DosFsTest, NewFileKeepsTheGivenCase) {
  stdfs::create_directories(cDir + "/A_Run/Work");
  // Existing components are matched ignoring case, but the new last component keeps the caller's
  // spelling.
  ASSERT_EQ(fs->WriteWhole("c:\\a_run\\work\\NewFile.Txt", "abc"), kIoOk);
  EXPECT_TRUE(stdfs::exists(cDir + "/A_Run/Work/NewFile.Txt"));
  // MakeDir does the same: the existing A_Run is found and SubDir is created as written.
  ASSERT_EQ(fs->MakeDir("C:\\a_run\\SubDir"), kIoOk);
  EXPECT_TRUE(stdfs::is_directory(cDir + "/A_Run/SubDir"));
}

TEST_F(DosFsTest, UnmappedDriveIsAFailureNotAWriteElsewhere) {
  EXPECT_FALSE(fs->HostPath("Q:\\x.txt").has_value());
  // An unmapped letter is rejected with kIoInvalidDrive, so nothing lands relative to the process
  // directory.
  EXPECT_EQ(fs->WriteWhole("Q:\\x.txt", "abc"), kIoInvalidDrive);
  int result = 0;
  EXPECT_FALSE(fs->Open("Q:\\x.txt", DosFile::Mode::Write, &result).IsOpen());
  EXPECT_EQ(result, kIoInvalidDrive);
  EXPECT_EQ(fs->MakeDir("Q:\\dir"), kIoInvalidDrive);
  EXPECT_EQ(fs->ChangeDir("Q:\\"), kIoInvalidDrive);
  EXPECT_FALSE(fs->DriveUsable('Q'));
  EXPECT_TRUE(fs->DriveUsable('c'));
  // Listing an unmapped drive gives no entries rather than an error.
  EXPECT_TRUE(fs->List("Q:\\*.*").empty());
  // The failed ChangeDir left the current directory as it was.
  EXPECT_EQ(fs->CurrentDir(), "C:\\A_Run");
}

TEST_F(DosFsTest, CurrentDirectoryIsLogical) {
  Put("D:\\Data\\A.txt", "a");
  std::string processDir = stdfs::current_path().string();
  // ChangeDir updates only this DosFs's current directory; the process working directory, checked
  // next, stays put.
  EXPECT_EQ(fs->ChangeDir("d:\\data"), kIoOk);
  EXPECT_EQ(stdfs::current_path().string(), processDir);
  EXPECT_TRUE(fs->FileExists("a.TXT"));
  // A relative name takes the current drive.
  EXPECT_EQ(fs->DriveOf("x.txt"), 'D');
  EXPECT_EQ(fs->ChangeDir("D:\\Missing"), kIoPathNotFound);
  // CurrentDir keeps the spelling passed to ChangeDir ("data", not the host's "Data"), and the
  // failed call above did not change it.
  EXPECT_EQ(fs->CurrentDir(), "D:\\data");
}

TEST_F(DosFsTest, ResultsOfOpenRemoveAndRename) {
  int result = 0;
  // A missing directory gives kIoPathNotFound; a missing file in an existing directory gives
  // kIoFileNotFound.
  fs->Open("C:\\Nowhere\\x.txt", DosFile::Mode::Read, &result);
  EXPECT_EQ(result, kIoPathNotFound);
  fs->Open("C:\\x.txt", DosFile::Mode::Read, &result);
  EXPECT_EQ(result, kIoFileNotFound);
  EXPECT_EQ(fs->Remove("C:\\x.txt"), kIoFileNotFound);

  Put("C:\\a.txt", "a");
  Put("C:\\b.txt", "b");
  // Target names compare ignoring case, so B.TXT collides with b.txt.
  EXPECT_EQ(fs->Rename("C:\\a.txt", "C:\\B.TXT"), kIoFileExists);
  EXPECT_EQ(fs->Rename("C:\\a.txt", "C:\\Nowhere\\a.txt"), kIoPathNotFound);
  // A target that differs only in case is the source itself, not a collision, and the host name
  // takes the new case.
  EXPECT_EQ(fs->Rename("C:\\a.txt", "C:\\A.TXT"), kIoOk);  // only the case changes
  EXPECT_TRUE(stdfs::exists(cDir + "/A.TXT"));
  EXPECT_EQ(Get("C:\\a.txt"), "a");
}

// --- masks -------------------------------------------------------------------

struct MaskCase {
  const char* name;
  const char* file;
  const char* mask;
  bool matches;
};
class DosMaskTest : public ::testing::TestWithParam<MaskCase> {};
// The cases show that '*' spans dots, '*.*' also matches names without an extension, a trailing
// '.' means no extension, '?' needs exactly one character, case is ignored including code-page
// letters, and an empty mask matches nothing.
TEST_P(DosMaskTest, Matches) {
  const auto& c = GetParam();
  EXPECT_EQ(MatchesDosMask(c.file, c.mask), c.matches) << c.file << " ~ " << c.mask;
}
INSTANTIATE_TEST_SUITE_P(
    DosFs, DosMaskTest,
    ::testing::Values(
        MaskCase{"star_dot_star_any", "Orvoork.Cds", "*.*", true},
        MaskCase{"star_dot_star_without_extension", "README", "*.*", true},
        MaskCase{"star_alone", "a.b.c", "*", true},
        MaskCase{"prefix_and_extension", "AutPrev.Def", "Aut*.Def", true},
        MaskCase{"prefix_case_insensitive", "autprev.DEF", "Aut*.Def", true},
        MaskCase{"wrong_extension", "AutPrev.Cds", "Aut*.Def", false},
        MaskCase{"wrong_prefix", "XAutPrev.Def", "Aut*.Def", false},
        MaskCase{"generation", "160301UctO_007.Cds", "160301UctO_*.Cds", true},
        MaskCase{"generation_other_plant", "160302UctO_007.Cds", "160301UctO_*.Cds", false},
        MaskCase{"generation_mask", "160301UctO_007.Cds", "160301UctO*.Cds", true},
        MaskCase{"question_one_char", "A1.txt", "A?.txt", true},
        MaskCase{"question_not_empty", "A.txt", "A?.txt", false},
        MaskCase{"prefix_star_dot_star_no_ext", "UctOld", "Uct*.*", true},
        MaskCase{"dot_means_no_extension", "UctOld", "Uct*.", true},
        MaskCase{"dot_rejects_extension", "UctOld.Cds", "Uct*.", false},
        MaskCase{"exact_name", "Obdobi12.Txt", "OBDOBI12.TXT", true},
        MaskCase{"czech_letters", "\xfa\xe8ty.txt", "\xda\xc8TY.*", true},
        MaskCase{"star_in_middle", "ab.x.cd", "a*.cd", true},
        MaskCase{"empty_mask", "a", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- attributes and time stamps ---------------------------------------------------

TEST_F(DosFsTest, NewFileReadsAsArchive) {
  Put("C:\\f.txt", "x");
  // A fresh file reports only kAttrArchive and a directory only kAttrDirectory.
  EXPECT_EQ(fs->Attributes("C:\\f.txt"), unsigned{kAttrArchive});
  EXPECT_EQ(fs->Attributes("C:\\"), unsigned{kAttrDirectory});
  // A missing file gives no value, not zero attributes.
  EXPECT_FALSE(fs->Attributes("C:\\missing.txt").has_value());
}

TEST_F(DosFsTest, ReadOnlyIsTheWriteBit) {
  Put("C:\\f.txt", "x");
  // Read-only is kept by clearing all three write bits of the host mode, as st_mode & 0222 == 0
  // shows.
  ASSERT_EQ(fs->SetAttributes("C:\\f.txt", kAttrReadOnly | kAttrArchive), kIoOk);
  struct stat st{};
  ASSERT_EQ(::stat((cDir + "/f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_EQ(fs->Attributes("C:\\f.txt"), unsigned{kAttrReadOnly | kAttrArchive});

  // Read-only holds for writing and erasing, whoever runs the tests.
  int result = 0;
  // Opening for writing and Remove are both refused with kIoAccessDenied, while reading still
  // works.
  EXPECT_FALSE(fs->Open("C:\\f.txt", DosFile::Mode::Write, &result).IsOpen());
  EXPECT_EQ(result, kIoAccessDenied);
  EXPECT_EQ(fs->Remove("C:\\f.txt"), kIoAccessDenied);
  EXPECT_TRUE(fs->Open("C:\\f.txt", DosFile::Mode::Read, &result).IsOpen());

  // Clearing the attributes gives the owner write bit back.
  ASSERT_EQ(fs->SetAttributes("C:\\f.txt", 0), kIoOk);
  ASSERT_EQ(::stat((cDir + "/f.txt").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(fs->Remove("C:\\f.txt"), kIoOk);
}

// Probes whether the filesystem under dir accepts user extended attributes by setting one on a
// temporary file, which is removed again; tests that need the attribute store skip when it fails.
bool XattrsWork(const std::string& dir) {
  std::string probe = dir + "/.xattr-probe";
  std::ofstream(probe) << "x";
  bool ok = ::setxattr(probe.c_str(), "user.orvo.probe", "1", 1, 0) == 0;
  stdfs::remove(probe);
  return ok;
}

TEST_F(DosFsTest, HiddenSystemArchiveKeptInExtendedAttribute) {
  if (!XattrsWork(cDir)) GTEST_SKIP() << "no user extended attributes on " << cDir;
  Put("C:\\f.txt", "x");
  // The path differs in case from Put's; the attributes apply to the matched host file.
  ASSERT_EQ(fs->SetAttributes("C:\\F.TXT", kAttrHidden | kAttrSystem | kAttrReadOnly), kIoOk);
  EXPECT_EQ(fs->Attributes("C:\\f.txt"), unsigned{kAttrHidden | kAttrSystem | kAttrReadOnly});
  char value[8];
  // Hidden and System are kept as letters in user.orvo.attrib, here "HS"; read-only is not there
  // because it lives in the mode bits.
  ssize_t n = ::getxattr((cDir + "/f.txt").c_str(), "user.orvo.attrib", value, sizeof value);
  EXPECT_EQ(std::string(value, n > 0 ? static_cast<size_t>(n) : 0u), "HS");

  // A plain file without the archive bit stays plain.
  ASSERT_EQ(fs->SetAttributes("C:\\f.txt", 0), kIoOk);
  // Setting 0 must drop the H and S letters and must not bring Archive back.
  EXPECT_EQ(fs->Attributes("C:\\f.txt"), 0u);
  auto listed = fs->List("C:\\*.txt");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].attr, 0u);
}

TEST_F(DosFsTest, WriteWholeKeepsAttributesAndLeavesNoTemporary) {
  Put("C:\\data.cds", "old");
  ASSERT_EQ(fs->SetAttributes("C:\\data.cds", kAttrReadOnly | kAttrHidden), kIoOk);
  // Captured so the rewrite can be compared against it.
  unsigned before = *fs->Attributes("C:\\data.cds");
  // The rewrite succeeds on a read-only file reached through another case of its name.
  ASSERT_EQ(fs->WriteWhole("c:\\DATA.CDS", "new contents"), kIoOk);
  EXPECT_EQ(Get("C:\\data.cds"), "new contents");
  EXPECT_EQ(fs->Attributes("C:\\data.cds"), before);
  int count = 0;
  for (auto& e : stdfs::directory_iterator(cDir)) {
    (void)e;
    ++count;
  }
  // One entry left in the host directory shows that no temporary file stayed beside the target.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(fs->WriteWhole("C:\\Nowhere\\x.cds", "x"), kIoPathNotFound);
}

TEST_F(DosFsTest, WriteWholeSaysWhetherTheFailureCameAfterTheFileWasMade) {
  // Nowhere to make it: not made. Made, but no room to write it (a file
  // size limit in a child process): made, and the old file stays.
  bool created = true;
  // created starts true, so false can only come from the call.
  EXPECT_EQ(fs->WriteWhole("C:\\Nowhere\\x.cds", "x", &created), kIoPathNotFound);
  EXPECT_FALSE(created);
  Put("C:\\lorv.dat", "old");
  // The write runs in a forked child so that the file size limit applies only there.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // A 16-byte RLIMIT_FSIZE lets the file be made but stops the 4096-byte write.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    bool made = false;
    // The exit code carries the pair back: 0 only when the call failed and made is true.
    const int io = fs->WriteWhole("C:\\lorv.dat", std::string(4096, 'x'), &made);
    ::_exit(io != kIoOk && made ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The old contents survive the failed write.
  EXPECT_EQ(Get("C:\\lorv.dat"), "old");
}

TEST(DosTimeTest, PackedRoundTripHasTwoSecondResolution) {
  std::time_t t = ToTimeT(DateTime{2016, 3, 15, 10, 20, 31});
  uint32_t packed = PackDosTime(t);
  // Date word: years since 1980 in bits 9-15, month in bits 5-8, day in bits 0-4: 36<<9 | 3<<5 |
  // 15.
  EXPECT_EQ(packed >> 16, ((2016u - 1980u) << 9) | (3u << 5) | 15u);
  // Time word: hour<<11 | minute<<5 | seconds/2, so 31 seconds is stored as 15.
  EXPECT_EQ(packed & 0xFFFFu, (10u << 11) | (20u << 5) | 15u);
  // Unpacking gives 30 seconds; the odd second is lost.
  EXPECT_EQ(UnpackDosTime(packed), ToTimeT(DateTime{2016, 3, 15, 10, 20, 30}));
  EXPECT_EQ(PackDosTime(UnpackDosTime(packed)), packed);
  // Later means larger, as the archive comparisons expect.
  EXPECT_LT(PackDosTime(ToTimeT(DateTime{2015, 12, 31, 23, 59, 58})),
            PackDosTime(ToTimeT(DateTime{2016, 1, 1, 0, 0, 0})));
  // A packed value of zero unpacks to 0, not to a date in 1980.
  EXPECT_EQ(UnpackDosTime(0), 0);
}

TEST_F(DosFsTest, TimeStampSetAndListed) {
  Put("C:\\f.txt", "abcd");
  std::time_t t = ToTimeT(DateTime{2015, 6, 1, 8, 0, 0});
  // Set through another case of the name; the time applies to the one host file.
  ASSERT_EQ(fs->SetModTime("C:\\F.txt", t), kIoOk);
  EXPECT_EQ(fs->ModTime("C:\\f.txt"), t);
  auto e = fs->Stat("c:\\F.TXT");
  ASSERT_TRUE(e.has_value());
  // Stat reports the host spelling, not the spelling asked for.
  EXPECT_EQ(e->name, "f.txt");
  EXPECT_EQ(e->size, 4u);
  // t has even seconds, so its packed form matches exactly.
  EXPECT_EQ(e->packedTime, PackDosTime(t));
}

TEST_F(DosFsTest, ListSortsByNameAndTakesDirWithMask) {
  Put("D:\\Dir\\b.Cds", "");
  Put("D:\\Dir\\A.cds", "");
  Put("D:\\Dir\\c.txt", "");
  stdfs::create_directories(dDir + "/Dir/Sub.cds");
  // The directory part and the mask both ignore case, and a directory whose name matches is listed
  // with the files.
  auto entries = fs->List("d:\\dir\\*.CDS");
  ASSERT_EQ(entries.size(), 3u);
  // Sorted by name ignoring case: A, b, Sub.
  EXPECT_EQ(entries[0].name, "A.cds");
  EXPECT_EQ(entries[1].name, "b.Cds");
  EXPECT_EQ(entries[2].name, "Sub.cds");
  EXPECT_NE(entries[2].attr & kAttrDirectory, 0u);
}

TEST_F(DosFsTest, FreeSpaceFromStatvfsOrInjected) {
  // Without an injected source, a mapped drive is measured on the host; an unmapped one gives
  // nothing.
  EXPECT_TRUE(fs->FreeBytes('C').has_value());
  EXPECT_FALSE(fs->FreeBytes('Q').has_value());
  // The injected source replaces the host query for every letter, so D, though mapped, now gives
  // nothing.
  fs->SetFreeSpaceSource([](char letter) -> std::optional<uint64_t> {
    return letter == 'C' ? std::optional<uint64_t>(1234) : std::nullopt;
  });
  // The letter is folded before it reaches the source.
  EXPECT_EQ(fs->FreeBytes('c'), 1234u);
  EXPECT_FALSE(fs->FreeBytes('D').has_value());
}

// --- the single-instance lock -------------------------------------------------

TEST_F(DosFsTest, LockHeldTwiceFails) {
  // The lock's directory must exist beforehand; see the next test.
  stdfs::create_directories(cDir + "/A_Run");
  // A second DosFs over the same drive map stands in for a second running instance.
  DosFs other(fs->Drives());
  int result = -1;
  auto first = fs->TryLock("C:\\A_Run\\Orvo.Lck", &result);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(result, kIoOk);
  // Another case of the name reaches the same host file, so the second lock fails with
  // kIoSharingViolation.
  EXPECT_EQ(other.TryLock("c:\\a_run\\orvo.lck", &result), nullptr);
  EXPECT_EQ(result, kIoSharingViolation);
  // Releasing the returned handle frees the lock for the other instance.
  first.reset();
  EXPECT_NE(other.TryLock("C:\\A_Run\\Orvo.Lck", &result), nullptr);
}

TEST_F(DosFsTest, LockInMissingDirectoryFails) {
  int result = 0;
  // No lock is made when its directory is missing.
  EXPECT_EQ(fs->TryLock("C:\\Missing\\Orvo.Lck", &result), nullptr);
  EXPECT_EQ(result, kIoPathNotFound);
}

// --- files ----------------------------------------------------------------------

TEST_F(DosFsTest, DosFileReadsWritesAndSeeks) {
  int result = 0;
  {
    // The inner scope closes the file before it is opened again for reading.
    DosFile out = fs->Open("C:\\f.bin", DosFile::Mode::Write, &result);
    ASSERT_TRUE(out.IsOpen());
    EXPECT_EQ(out.Write("hello world", 11), 11u);
    EXPECT_TRUE(out.Flush());
  }
  DosFile in = fs->Open("C:\\F.BIN", DosFile::Mode::Read, &result);
  ASSERT_TRUE(in.IsOpen());
  EXPECT_EQ(in.Size(), 11u);
  ASSERT_TRUE(in.Seek(6));
  char buffer[16] = {};
  // After Seek(6) only the 5 remaining bytes come back, though the buffer holds 16.
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "world");
  DosFile moved = std::move(in);
  // A moved-from DosFile reports itself closed.
  EXPECT_FALSE(in.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_EQ(fs->ReadWhole("c:\\f.bin", &result), "hello world");
}

}  // namespace
}  // namespace orvo::test
