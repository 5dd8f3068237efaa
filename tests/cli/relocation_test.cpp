// orvo-batch moved out of its build tree finds the installation data beside
// itself (PREFIX/bin -> PREFIX/share/orvo) and writes launchers naming its
// own directory; without data there it names where it looked.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_file.h"
#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

// Runs a copy of the built binary from PREFIX/bin inside a temporary directory, away from the
// build tree.
class Relocated : public ::testing::Test {
 protected:
  Relocated() {
    fs::create_directories(prefix + "/bin");
    // The copy is placed at PREFIX/bin/orvo-batch; the data it finds must be relative to this
    // place.
    fs::copy_file(ORVO_BATCH_EXE, batch);
    fs::create_directories(c);
    fs::create_directories(d);
  }

  // Spawns the copy directly, with only drive C mapped and ORVO_INSTALL_DATA empty, sending stdout
  // and stderr to files in the work directory.
  BatchResult Run(const std::vector<std::string>& args) {
    std::vector<std::string> argv{batch};
    argv.insert(argv.end(), args.begin(), args.end());
    BatchResult r;
    const pid_t pid = SpawnProcess(argv, {"ORVO_DRIVES=C=" + c, "ORVO_INSTALL_DATA="},
                                   work.path() + "/out", work.path() + "/err");
    if (pid > 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A process killed by a signal reports 128 plus the signal number, so SIGKILL (9) gives 137.
      r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    r.out = ReadHostFile(work.path() + "/out");
    r.err = ReadHostFile(work.path() + "/err");
    return r;
  }

  TempDir work;
  const std::string prefix = work.path() + "/opt/orvo";
  const std::string batch = prefix + "/bin/orvo-batch";
  const std::string c = work.path() + "/C";
  const std::string d = work.path() + "/D";
};

TEST_F(Relocated, InstallTakesTheDataBesideTheProgramAndNamesItsSiblings) {
  fs::create_directories(prefix + "/share");
  // Places the source tree's installation data at PREFIX/share/orvo, beside bin.
  fs::copy(std::string(ORVO_SOURCE_DIR) + "/install", prefix + "/share/orvo", fs::copy_options::recursive);
  BatchResult r = Run({"install", d, "--user", "Novak", "--password", "Heslo-1234"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(d + "/LOrvo/DefSoub")) << r.out;
  const std::string viewer = ReadHostFile(d + "/LOrvo/Programy/TabView.Exe");
  // Each launcher names a tool in the relocated PREFIX/bin, not in the build tree.
  EXPECT_NE(viewer.find("tool='" + prefix + "/bin/orvo-tabview'"), std::string::npos) << viewer;
  const std::string printer = ReadHostFile(d + "/LOrvo/Programy/PrnOut.Exe");
  EXPECT_NE(printer.find("tool='" + prefix + "/bin/orvo-launch'"), std::string::npos) << printer;
}

TEST_F(Relocated, WithoutDataBesideItNothingIsMadeAndThePlaceIsNamed) {
  // The source tree is not looked at: only a build tree's marker leads there.
  BatchResult r = Run({"install", d, "--user", "Novak", "--password", "Heslo-1234"});
  EXPECT_EQ(r.exitCode, 1);
  // The message gives the path as derived from bin, with "/../share/orvo" kept unresolved.
  EXPECT_NE(r.err.find("installation data were not found in " + prefix + "/bin/../share/orvo"),
            std::string::npos)
      << r.err;
  // A failed install leaves no LOrvo tree behind.
  EXPECT_FALSE(fs::exists(d + "/LOrvo"));
}

}  // namespace
}  // namespace orvo::test
