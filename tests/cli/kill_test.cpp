// The books survive a program killed at any moment: `doc post`,
// `accumulate` and `close month` on a posting file of 200,000 postings are
// killed (SIGKILL) at random moments, and every file of the books is then
// either the old file, byte for byte, or the new one a whole run wrote -
// never neither. The moments are drawn from 0 to 110 % of a whole run, so a
// kill that comes too late to interrupt anything counts too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "support/host_file.h"
#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace stdfs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name -> bytes

class KilledWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    env = {"ORVO_DRIVES=C=" + c.path() + ";L=" + d.path()};
    auto r = RunBatch({"demo", d.path()}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string password = DemoAdminPassword(r);
    ASSERT_FALSE(password.empty()) << r.out;
    env.push_back("ORVO_USER=Admin");
    env.push_back("ORVO_PASSWORD=" + password);
    // 200,000 postings of the working month in place of the demo's.
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 200000; ++i) {
      const bool debit = i % 2 == 0;
      const std::string amount = std::to_string(random() % 100000) + "," + std::to_string(10 + random() % 90);
      char number[8];
      std::snprintf(number, sizeof number, "%05d", i / 20 % 99999 + 1);
      char line[8];
      std::snprintf(line, sizeof line, "%04d", i % 20 + 1);
      text += std::string("26|12|0101110000|") + number + "|" + line + "|01|01|11|" + (debit ? "211" : "311") +
              "||" + number + "||" + (debit ? amount : "") + "|" + (debit ? "" : amount) +
              "|15.12.2026|||||Faktura|\n";
    }
    std::ofstream(d.path() + "/postings.txt", std::ios::binary) << text;
    r = RunBatch({"--root", "L:", "cds", "from-text", "L:\\LOrvo\\DefSoub\\UctO.Def", d.path() + "/postings.txt",
                  "L:\\LOrvo\\Data\\261201UctO.Cds"},
                 env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ofstream(d.path() + "/doc.csv", std::ios::binary)
        << "26|12|0101110000|||01|01|11|211||||10,00||15.12.2026|||||Zabity\n"
        << "26|12|0101110000|||01|01|11|311|||||10,00|15.12.2026|||||Zabity\n";
  }

  // The files of the books and the working period, as they are now.
  Files Books() {
    Files files;
    for (const auto& e : stdfs::directory_iterator(d.path() + "/LOrvo/Data")) {
      const std::string name = e.path().filename();
      if (name[0] != '~') files[name] = ReadHostFile(e.path());
    }
    for (const auto& e : stdfs::recursive_directory_iterator(c.path())) {
      const std::string name = e.path().filename();
      if (e.is_regular_file() && name.find("Obdobi") != std::string::npos) files["C:" + name] = ReadHostFile(e.path());
    }
    return files;
  }
  std::string HostOf(const std::string& name) {
    if (name.rfind("C:", 0) != 0) return d.path() + "/LOrvo/Data/" + name;
    for (const auto& e : stdfs::recursive_directory_iterator(c.path())) {
      if (e.path().filename() == name.substr(2)) return e.path();
    }
    return {};
  }
  void Restore(const Files& files, const Files& ref) {
    for (const auto& [name, bytes] : ref) {
      if (files.count(name) == 0) stdfs::remove(HostOf(name));
    }
    for (const auto& [name, bytes] : files) std::ofstream(HostOf(name), std::ios::binary) << bytes;
    for (const auto& e : stdfs::directory_iterator(d.path() + "/LOrvo/Data")) {
      if (e.path().filename().string()[0] == '~') stdfs::remove(e.path());
    }
  }

  void KillAtRandom(const std::vector<std::string>& command, int kills) {
    const Files before = Books();
    auto t0 = std::chrono::steady_clock::now();
    auto r = RunBatch(command, env);
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const Files after = Books();
    ASSERT_NE(before, after) << "the command changed nothing";
    std::mt19937 random(11);
    int interrupted = 0;
    for (int k = 0; k < kills; ++k) {
      Restore(before, after);
      const int delay = static_cast<int>(random() % (whole.count() * 11 / 10 + 1));
      std::vector<std::string> argv{ORVO_BATCH_EXE};
      argv.insert(argv.end(), command.begin(), command.end());
      const pid_t pid = SpawnProcess(argv, env);
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
      if (WIFSIGNALED(status)) ++interrupted;
      const Files now = Books();
      for (const auto& [name, bytes] : after) {
        SCOPED_TRACE(name + " after a kill at " + std::to_string(delay) + " ms");
        auto it = now.find(name);
        auto old = before.find(name);
        const bool isOld = old == before.end() ? it == now.end() : it != now.end() && it->second == old->second;
        const bool isNew = it != now.end() && it->second == bytes;
        EXPECT_TRUE(isOld || isNew) << "neither the old nor the new file";
      }
    }
    Restore(before, after);
    // Some kill must have hit the program at work, or nothing was tried. How
    // many do depends on the machine's load, so no more is asked.
    EXPECT_GE(interrupted, 1);
  }

  TempDir c, d;
  std::vector<std::string> env;
};

TEST_F(KilledWriters, DocPost) { KillAtRandom({"--root", "L:", "doc", "post", d.path() + "/doc.csv"}, 8); }

TEST_F(KilledWriters, Accumulate) { KillAtRandom({"--root", "L:", "--yes", "accumulate", "kolo", "261201KoloUctPr.Cds"}, 8); }

TEST_F(KilledWriters, CloseMonth) { KillAtRandom({"--root", "L:", "--yes", "close", "month"}, 8); }

}  // namespace
}  // namespace orvo::test
