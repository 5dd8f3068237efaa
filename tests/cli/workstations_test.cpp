// Two workstations on one data root: each with a local drive C: of its own,
// both booking into the same posting file while the other books documents,
// accumulates a sibling's transfer file or completes the konto names. Every
// document a run reported booked must be in the posting file afterwards, and
// every run either booked or was refused with the lock's message. The same
// with each workstation in a process-id space of its own (equal process ids
// on one file system), where the machine allows it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "support/host_file.h"
#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

// Runs `/bin/sh -c script` (behind `prefix`, e.g. unshare) with extra
// environment entries; the exit code.
int RunShell(const std::vector<std::string>& prefix, const std::string& script,
             const std::vector<std::string>& environment) {
  std::vector<std::string> args = prefix;
  args.insert(args.end(), {"/bin/sh", "-c", script});
  const pid_t pid = SpawnProcess(args, environment);
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PidNamespacesAvailable() {
  return RunShell({"unshare", "--pid", "--fork", "--mount-proc"}, "exit 0", {}) == 0;
}

struct Workstation {
  TempDir c;
  std::vector<std::string> env;
};

class TwoWorkstations : public ::testing::Test {
 protected:
  void SetUp() override {
    one.env = {"ORVO_DRIVES=C=" + one.c.path() + ";L=" + d.path()};
    two.env = {"ORVO_DRIVES=C=" + two.c.path() + ";L=" + d.path()};
    auto r = RunBatch({"demo", d.path()}, one.env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    password = DemoAdminPassword(r);
    ASSERT_FALSE(password.empty()) << r.out;
    // The second computer: its own local tree and access file, the same
    // books and the same working period.
    r = RunBatch({"install", "L:", "--user", "Admin", "--password", password}, two.env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (Workstation* w : {&one, &two}) {
      w->env.push_back("ORVO_USER=Admin");
      w->env.push_back("ORVO_PASSWORD=" + password);
    }
    r = RunBatch({"--root", "L:", "period", "set", "2612"}, two.env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    r = RunBatch({"--root", "L:", "period", "show"}, two.env);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    ASSERT_NE(r.out.find("26 12"), std::string::npos) << r.out;
  }

  // Writes one document file per run: document `tag`-i, number left to the
  // program, two balanced lines.
  void WriteDocuments(const std::string& tag, int count) {
    for (int i = 1; i <= count; ++i) {
      std::ofstream(d.path() + "/" + tag + "-" + std::to_string(i) + ".csv", std::ios::binary)
          << "26|12|0101110000|||01|01|11|211||||10,00||15.12.2026|||||" << tag << "-" << i << "\n"
          << "26|12|0101110000|||01|01|11|311|||||10,00|15.12.2026|||||" << tag << "-" << i << "\n";
    }
  }

  // A shell loop of `count` runs of one command on a workstation; each
  // run's exit code, output and errors land in files named by tag and run.
  std::string Loop(const std::string& tag, int count, const std::string& command) {
    return "i=1; while [ $i -le " + std::to_string(count) + " ]; do '" + std::string(ORVO_BATCH_EXE) +
           "' --root L: " + command + " >'" + d.path() + "/" + tag + ".out.'$i 2>'" + d.path() + "/" + tag +
           ".err.'$i; echo $? >'" + d.path() + "/" + tag + ".rc.'$i; i=$((i+1)); done";
  }

  struct Run {
    int rc = -1;
    std::string out, err;
  };
  Run RunOf(const std::string& tag, int i) {
    const std::string base = d.path() + "/" + tag;
    Run r;
    std::istringstream(ReadHostFile(base + ".rc." + std::to_string(i))) >> r.rc;
    r.out = ReadHostFile(base + ".out." + std::to_string(i));
    r.err = ReadHostFile(base + ".err." + std::to_string(i));
    return r;
  }

  // The document texts of the posting file (field 19), with their counts.
  std::map<std::string, int> BookedTexts() {
    auto r = RunBatch({"--root", "L:", "cds", "dump", "L:\\LOrvo\\Data\\261201UctO.Cds"}, one.env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, int> texts;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::vector<std::string> values;
      std::string value;
      std::istringstream fields(line);
      while (std::getline(fields, value, '|')) values.push_back(value);
      if (values.size() < 20) continue;
      std::string text = values[19];
      text.erase(text.find_last_not_of(' ') + 1);
      ++texts[text];
    }
    return texts;
  }

  // Every run of `tag` either booked its document, which is in the file
  // with its two lines, or was refused by the lock with its message.
  void ExpectEveryReportedDocumentBooked(const std::string& tag, int count,
                                         const std::map<std::string, int>& texts) {
    int booked = 0;
    for (int i = 1; i <= count; ++i) {
      const Run r = RunOf(tag, i);
      const std::string doc = tag + "-" + std::to_string(i);
      SCOPED_TRACE(doc + ": " + r.out + r.err);
      if (r.rc == 0) {
        EXPECT_NE(r.out.find("Zauctovano dokladu: 1"), std::string::npos);
        auto it = texts.find(doc);
        EXPECT_TRUE(it != texts.end() && it->second == 2) << "lost: " << doc;
        ++booked;
      } else {
        EXPECT_NE(r.err.find("prave meni"), std::string::npos);
        EXPECT_EQ(texts.count(doc), 0u);
      }
    }
    // With the default wait nobody needs to give up.
    EXPECT_EQ(booked, count);
  }

  void Race(const std::string& partnerTag, int partnerCount, const std::string& partnerCommand,
            const std::vector<std::string>& prefix = {}) {
    WriteDocuments("WS1", 50);
    if (partnerCommand.empty()) WriteDocuments(partnerTag, partnerCount);
    const std::string partner = partnerCommand.empty()
                                    ? Loop(partnerTag, partnerCount, "doc post \"" + d.path() + "/" + partnerTag + "-$i.csv\"")
                                    : Loop(partnerTag, partnerCount, partnerCommand);
    std::thread first([&] { RunShell(prefix, Loop("WS1", 50, "doc post \"" + d.path() + "/WS1-$i.csv\""), one.env); });
    RunShell(prefix, partner, two.env);
    first.join();
    const auto texts = BookedTexts();
    ExpectEveryReportedDocumentBooked("WS1", 50, texts);
    if (partnerCommand.empty()) {
      ExpectEveryReportedDocumentBooked(partnerTag, partnerCount, texts);
    } else {
      for (int i = 1; i <= partnerCount; ++i) {
        const Run r = RunOf(partnerTag, i);
        SCOPED_TRACE(partnerTag + " " + std::to_string(i) + ": " + r.out + r.err);
        EXPECT_TRUE(r.rc == 0 || r.err.find("prave meni") != std::string::npos);
      }
    }
    // No temporary file and no lock is left beside the books.
    for (const auto& entry : std::filesystem::directory_iterator(d.path() + "/LOrvo/Data")) {
      EXPECT_NE(entry.path().filename().string()[0], '~') << entry.path();
    }
  }

  Workstation one, two;
  TempDir d;
  std::string password;
};

TEST_F(TwoWorkstations, BothBookDocuments) { Race("WS2", 50, ""); }

TEST_F(TwoWorkstations, OneBooksWhileTheOtherAccumulates) { Race("KUM", 25, "--yes accumulate kolo 261201KoloUctPr.Cds"); }

TEST_F(TwoWorkstations, OneBooksWhileTheOtherCompletesKonta) { Race("KON", 25, "konta complete"); }

TEST_F(TwoWorkstations, BothBookDocumentsWithEqualProcessIds) {
  if (!PidNamespacesAvailable()) GTEST_SKIP() << "no pid namespaces here";
  // With a /proc of its own, so that a program's view of its processes
  // (and the leak checker's of a sanitizer build) is the namespace's.
  Race("WS2", 50, "", {"unshare", "--pid", "--fork", "--mount-proc"});
}

}  // namespace
}  // namespace orvo::test
