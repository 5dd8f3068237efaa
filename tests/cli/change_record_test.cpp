// The change record of the books, through orvo-batch on the demo: every
// writer leaves one record per file it changed, naming who, through what
// and the file's state; verify names a record edited, removed or inserted
// by hand and a file changed outside the program; a document change is
// undone byte for byte, and refused once the document changed again; a
// change whose record cannot be written leaves the books as they were; two
// workstations booking at once leave one whole chain.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/host_file.h"
#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace stdfs = std::filesystem;
using Files = std::map<std::string, std::string>;  // path under LOrvo -> bytes

int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t bar = line.find('|', at);
    out.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return out;
}

class ChangeRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env = {"ORVO_DRIVES=C=" + c.path() + ";L=" + d.path()};
    auto r = RunBatch({"demo", d.path()}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    password = DemoAdminPassword(r);
    env.push_back("ORVO_USER=Admin");
    env.push_back("ORVO_PASSWORD=" + password);
    log = d.path() + "/LOrvo/Protokol/" + std::to_string(ThisYear()) + ".Log";
    posting = d.path() + "/LOrvo/Data/261201UctO.Cds";
  }

  BatchResult Batch(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", "L:"});
    return RunBatch(args, env);
  }
  std::vector<std::string> LogLines() { return SplitLines(ReadHostFile(log)); }
  Files Books() {
    Files files;
    for (const char* dir : {"Data", "Cisel", "DefSoub"}) {
      for (const auto& e : stdfs::directory_iterator(d.path() + "/LOrvo/" + dir)) {
        const std::string name = e.path().filename();
        if (e.is_regular_file() && name[0] != '~') files[std::string(dir) + "\\" + name] = ReadHostFile(e.path());
      }
    }
    return files;
  }
  void Document(const std::string& name, const std::string& number, const std::string& amount) {
    std::ofstream(d.path() + "/" + name, std::ios::binary)
        << "26|12|0101110000|" << number << "||01|01|11|211||||" << amount << "||15.12.2026|||||Audit\n"
        << "26|12|0101110000|" << number << "||01|01|11|311|||||" << amount << "|15.12.2026|||||Audit\n";
  }
  int LastLine() { return static_cast<int>(LogLines().size()); }

  TempDir c, d;
  std::vector<std::string> env;
  std::string password, log, posting;
};

// Each writer of the books: exactly one new record for each file it
// changed and none for a file it left alone, with the user, the role, the
// command and the file's record count as the file now holds them.
TEST_F(ChangeRecordTest, EveryWriterLeavesOneRecordPerFileChanged) {
  Document("doc.csv", "", "10,00");
  const std::vector<std::vector<std::string>> writers = {
      {"doc", "post", d.path() + "/doc.csv"},
      {"--yes", "accumulate", "kolo", "261201KoloUctPr.Cds"},
      {"doc", "delete", "26", "12", "0101110000", "00001", "--yes"},
      {"--yes", "close", "month"},
  };
  for (const auto& command : writers) {
    SCOPED_TRACE(command[0] + " " + command[1]);
    const Files before = Books();
    const size_t lines = LogLines().size();
    auto r = Batch(command);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const Files after = Books();
    std::map<std::string, int> recorded;
    const std::vector<std::string> now = LogLines();
    ASSERT_GT(now.size(), lines);
    for (size_t i = lines; i < now.size(); ++i) {
      const std::vector<std::string> f = Fields(now[i]);
      ASSERT_EQ(f.size(), 14u) << now[i];
      EXPECT_EQ(f[2], "Admin");
      EXPECT_EQ(f[3], "Admin");
      EXPECT_EQ(f[5].rfind("orvo-batch ", 0), 0u) << f[5];
      EXPECT_EQ(f[13].size(), 64u);
      const std::string file = f[6].substr(f[6].find("LOrvo\\") + 6);
      ++recorded[file];
      if (file.size() > 4 && file.substr(file.size() - 4) == ".Cds" && after.count(file) != 0) {
        // The record count of the file as it is now, from its header.
        const std::string& bytes = after.at(file);
        uint64_t count = 0;
        std::memcpy(&count, bytes.data() + 24, 8);
        EXPECT_EQ(f[11], std::to_string(count)) << file;
      }
    }
    for (const auto& [file, bytes] : after) {
      const bool changed = before.count(file) == 0 || before.at(file) != bytes;
      EXPECT_EQ(recorded[file], changed ? 1 : 0) << file;
    }
  }
  const std::vector<std::string> all = LogLines();
  bool documentNamed = false;
  for (const std::string& line : all) {
    if (line.find("Ulozeni dokladu") != std::string::npos && line.find("0101110000") != std::string::npos) {
      documentNamed = true;
    }
  }
  EXPECT_TRUE(documentNamed);
  auto r = Batch({"audit", "verify"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

// A record edited, removed or put in by hand, and a posting file changed
// outside the program, are each named by verify.
TEST_F(ChangeRecordTest, VerifyNamesWhatWasChangedByHand) {
  Document("doc.csv", "", "10,00");
  ASSERT_EQ(Batch({"doc", "post", d.path() + "/doc.csv"}).exitCode, 0);
  auto r = Batch({"audit", "verify"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string original = ReadHostFile(log);
  const std::vector<std::string> lines = SplitLines(original);
  ASSERT_GE(lines.size(), 5u);
  auto write = [&](const std::vector<std::string>& ls) {
    std::string bytes;
    for (const std::string& l : ls) bytes += l + "\r\n";
    std::ofstream(log, std::ios::binary | std::ios::trunc) << bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string named;
  };
  std::vector<std::string> edited = lines;
  edited[2][edited[2].find("Admin")] = 'B';
  std::vector<std::string> removed = lines;
  removed.erase(removed.begin() + 2);
  std::vector<std::string> inserted = lines;
  inserted.insert(inserted.begin() + 3, lines[1]);
  for (const Case& k : {Case{"edited", edited, "radek 3"}, Case{"removed", removed, "radek 3"},
                        Case{"inserted", inserted, "radek 4"}}) {
    SCOPED_TRACE(k.name);
    write(k.lines);
    r = Batch({"audit", "verify"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(k.named), std::string::npos) << r.out;
  }
  write(lines);
  ASSERT_EQ(Batch({"audit", "verify"}).exitCode, 0);
  // One byte of the posting file changed by another program.
  std::string bytes = ReadHostFile(posting);
  bytes[bytes.size() / 2] ^= 1;
  std::ofstream(posting, std::ios::binary | std::ios::trunc) << bytes;
  r = Batch({"audit", "verify"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("261201UctO.Cds byl zmenen mimo program"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Admin"), std::string::npos) << r.out;
}

// Undo of a save and of a delete gives back the posting file byte for byte;
// undo after a later change of the same document is refused.
TEST_F(ChangeRecordTest, UndoPutsTheDocumentBackUnlessItChangedSince) {
  const std::string original = ReadHostFile(posting);
  Document("new.csv", "00777", "10,00");
  ASSERT_EQ(Batch({"doc", "post", d.path() + "/new.csv"}).exitCode, 0);
  const std::string saved = ReadHostFile(posting);
  ASSERT_NE(saved, original);
  const int saveLine = LastLine();
  auto r = Batch({"audit", "undo", std::to_string(saveLine)});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(ReadHostFile(posting), original);
  EXPECT_NE(LogLines().back().find("Vraceni zmeny"), std::string::npos);

  r = Batch({"doc", "post", d.path() + "/new.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string withDocument = ReadHostFile(posting);
  r = Batch({"doc", "delete", "26", "12", "0101110000", "00777", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  r = Batch({"audit", "undo", std::to_string(LastLine())});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(ReadHostFile(posting), withDocument);

  // Saved once more with another amount: the first save can no longer be
  // undone, and nothing is written.
  const int firstSave = LastLine() - 2;
  Document("new.csv", "00777", "20,00");
  r = Batch({"--yes", "doc", "post", d.path() + "/new.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string changed = ReadHostFile(posting);
  const size_t lines = LogLines().size();
  r = Batch({"audit", "undo", std::to_string(firstSave)});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("znovu zmenen"), std::string::npos) << r.err;
  EXPECT_EQ(ReadHostFile(posting), changed);
  EXPECT_EQ(LogLines().size(), lines);
  // A record that is no document change cannot be undone.
  r = Batch({"audit", "undo", "1"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(Batch({"audit", "verify"}).exitCode, 0);
}

// The record's year file cannot be written: the document is refused and
// the books stay as they were.
TEST_F(ChangeRecordTest, AChangeWithoutItsRecordIsUndone) {
  const Files before = Books();
  stdfs::rename(log, log + ".kept");
  stdfs::create_directory(log);  // in the way of the year's file
  Document("doc.csv", "", "10,00");
  auto r = Batch({"doc", "post", d.path() + "/doc.csv"});
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.err.find("protokolu zmen"), std::string::npos) << r.err;
  EXPECT_EQ(Books(), before);
  stdfs::remove(log);
  stdfs::rename(log + ".kept", log);
  EXPECT_EQ(Batch({"audit", "verify"}).exitCode, 0);
}

// Two workstations booking at once: every document booked, one chain. The
// second one knows the data root as M:, and each reads the other's records
// of the shared files as its own.
TEST_F(ChangeRecordTest, TwoWorkstationsBookingAtOnceLeaveOneChain) {
  TempDir c2;
  std::vector<std::string> env2 = {"ORVO_DRIVES=C=" + c2.path() + ";M=" + d.path()};
  ASSERT_EQ(RunBatch({"install", "M:", "--user", "Admin", "--password", password}, env2).exitCode, 0);
  env2.push_back("ORVO_USER=Admin");
  env2.push_back("ORVO_PASSWORD=" + password);
  RunBatch({"--root", "M:", "period", "set", "2612"}, env2);
  const size_t lines = LogLines().size();
  std::vector<pid_t> runs;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "ws" + std::to_string(i) + ".csv";
    Document(name, "", "1" + std::to_string(i) + ",00");
    const bool first = i % 2 == 0;
    runs.push_back(SpawnProcess({ORVO_BATCH_EXE, "--root", first ? "L:" : "M:", "doc", "post", d.path() + "/" + name},
                                first ? env : env2));
  }
  for (pid_t pid : runs) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int saves = 0;
  const std::vector<std::string> now = LogLines();
  for (size_t i = lines; i < now.size(); ++i) saves += now[i].find("Ulozeni dokladu") != std::string::npos;
  EXPECT_EQ(saves, 6);
  auto r = Batch({"audit", "verify"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  r = RunBatch({"--root", "M:", "audit", "verify"}, env2);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The last save, whichever workstation made it, undone from the first.
  r = Batch({"audit", "undo", std::to_string(LastLine())});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(RunBatch({"--root", "M:", "audit", "verify"}, env2).exitCode, 0);
}

// The list with its filters, and as a table file.
TEST_F(ChangeRecordTest, ListFiltersAndWritesATable) {
  Document("doc.csv", "00555", "10,00");
  ASSERT_EQ(Batch({"doc", "post", d.path() + "/doc.csv"}).exitCode, 0);
  auto r = Batch({"audit", "list", "--document", "00555"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  r = Batch({"audit", "list", "--user", "Nikdo"});
  EXPECT_EQ(r.out, "");
  r = Batch({"audit", "list", "--from", "32.13.2026"});
  EXPECT_EQ(r.exitCode, 2);
  r = Batch({"audit", "list", "--file", "UctO", "--out", d.path() + "/list.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string csv = ReadHostFile(d.path() + "/list.csv");
  EXPECT_NE(csv.find("00555"), std::string::npos);
  // Newest first: the document's record is the first row after the names.
  EXPECT_LT(csv.find("00555"), csv.find("\r\n", csv.find("\r\n") + 2));
}

}  // namespace
}  // namespace orvo::test
