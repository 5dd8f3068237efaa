// Every file orvo-batch writes passes the rights of the menu before the
// command does anything: a viewer (role "Prohl") and a user who cannot log
// in are refused by every writing command with the installation left byte
// for byte as it was; a link on the way leads nowhere a name alone could
// not; the access file and its previous version are kept by the rights
// administration alone, and a read-only file is never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/host_file.h"
#include "support/run_batch.h"
#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace fsys = std::filesystem;

// Every file and link below a directory with its bytes (a link with where
// it points).
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fsys::recursive_directory_iterator(root)) {
    const std::string name = fsys::relative(e.path(), root).string();
    if (e.is_symlink()) {
      files[name] = "-> " + fsys::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      files[name] = ReadHostFile(e.path());
    }
  }
  return files;
}

// The names that differ between two snapshots, for the failure message.
std::string Changed(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  std::string names;
  for (const auto& [name, bytes] : after) {
    auto was = before.find(name);
    if (was == before.end()) names += " +" + name;
    else if (was->second != bytes) names += " ~" + name;
  }
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) names += " -" + name;
  }
  return names;
}

// Stands for a file of the demo in a command: the period's posting and
// balance files, their names alone and the posting file's stem.
std::string Fill(std::string arg, const std::map<std::string, std::string>& names) {
  for (const auto& [key, value] : names) {
    for (size_t at = arg.find(key); at != std::string::npos; at = arg.find(key, at + value.size())) {
      arg.replace(at, key.size(), value);
    }
  }
  return arg;
}

struct WriteCase {
  const char* name;
  std::vector<std::string> args;
  // The menu lets every user do it (archiving, the print settings).
  bool everyUser = false;
};

// The demo company on D:, its administrator, a viewer Petr and a manager
// Jana; a small table outside the trees to feed the data commands; links in
// the work directory to the books and to the access-rights directory.
class BatchOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    environment = {"ORVO_DRIVES=C=" + c.path() + ";D=" + d.path(), "QT_QPA_PLATFORM=offscreen"};
    auto r = RunBatch({"demo", "D:"}, environment);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    adminPassword = DemoAdminPassword(r);
    ASSERT_FALSE(adminPassword.empty()) << r.out;
    for (const auto& user : {std::vector<std::string>{"Petr", "p1", "Prohl"}, {"Jana", "j1", "Sprav"}}) {
      r = As("Admin", adminPassword, {"users", "add", user[0], user[1], user[2]});
      ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::string posting, balance;
    for (const auto& e : fsys::directory_iterator(d.path() + "/LOrvo/Data")) {
      const std::string name = e.path().filename().string();
      if (name.ends_with("UctO.Cds") && name > posting) posting = name;
      if (name.ends_with("UctS.Cds") && name > balance) balance = name;
    }
    ASSERT_FALSE(posting.empty());
    names = {{"{P}", "D:\\LOrvo\\Data\\" + posting},
             {"{B}", "D:\\LOrvo\\Data\\" + balance},
             {"{Pname}", posting},
             {"{Pstem}", posting.substr(0, posting.size() - 4)}};
    for (const auto& e : fsys::directory_iterator(d.path() + "/LOrvo/Prevody")) {
      transfers.push_back(e.path().filename().string());
    }

    std::string line(72, ' ');
    line.replace(2, 1, "6");
    line.replace(4, 7, "1. Ucet");
    line.replace(40, 4, "Ucet");
    line.replace(70, 2, "PM");
    fsys::create_directories(d.path() + "/in");
    std::ofstream(d.path() + "/in/T.Def", std::ios::binary) << line << "\r\n";
    std::ofstream(d.path() + "/in/t.txt", std::ios::binary) << "311\n";
    std::ofstream(d.path() + "/in/doc.csv", std::ios::binary) << "311|10\n";
    r = As("Jana", "j1", {"cds", "from-text", "D:\\in\\T.Def", "D:\\in\\t.txt", "D:\\in\\T.Cds"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = As("Jana", "j1", {"report", "D:\\in\\T.Cds", "D:\\in\\T.Def", "D:\\in\\r.Ses"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    fsys::create_directories(c.path() + "/A_Run/Work");
    fsys::create_directory_symlink(d.path() + "/LOrvo/Data", c.path() + "/A_Run/Work/dl");
    fsys::create_directory_symlink(c.path() + "/A_Run/PristPr", c.path() + "/A_Run/Work/pr");
    Keep();
  }

  // The installation as every case starts from it (see ExpectRefused).
  void Keep() {
    for (const TempDir* tree : {&c, &d}) {
      const std::string copy = kept.path() + (tree == &c ? "/C" : "/D");
      fsys::remove_all(copy);
      fsys::copy(tree->path(), copy, fsys::copy_options::recursive | fsys::copy_options::copy_symlinks);
    }
  }

  BatchResult As(const std::string& user, const std::string& password, std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", "D:", "--user", user, "--password", password});
    return RunBatch(args, environment);
  }
  // The demo's transfer file of a sibling for plant 01.
  std::string Transfer(const std::string& tail) {
    for (const std::string& name : transfers) {
      if (name.size() == 6 + tail.size() && name.substr(4, 2) == "01" && name.ends_with(tail)) return name;
    }
    return "missing-" + tail;
  }
  // Runs `args` as the user and expects the exit code and the two trees as
  // they were.
  void ExpectRefused(const std::string& user, const std::string& password, const WriteCase& w, int exitCode) {
    std::vector<std::string> args;
    for (const std::string& a : w.args) args.push_back(Fill(a, names));
    const auto cBefore = Snapshot(c.path());
    const auto dBefore = Snapshot(d.path());
    auto r = As(user, password, args);
    EXPECT_EQ(r.exitCode, exitCode) << user << " " << w.name << "\n" << r.out << r.err;
    const auto cAfter = Snapshot(c.path());
    const auto dAfter = Snapshot(d.path());
    if (cBefore == cAfter && dBefore == dAfter) return;
    ADD_FAILURE() << user << " " << w.name << " changed C:" << Changed(cBefore, cAfter) << " D:"
                  << Changed(dBefore, dAfter);
    // The next case starts from the installation as it was.
    for (const TempDir* tree : {&c, &d}) {
      for (const auto& e : fsys::directory_iterator(tree->path())) fsys::remove_all(e.path());
      fsys::copy(kept.path() + (tree == &c ? "/C" : "/D"), tree->path(),
                 fsys::copy_options::recursive | fsys::copy_options::copy_symlinks);
    }
  }
  bool WithQt() { return RunBatch({"--help"}).out.find("ses-to-pdf") != std::string::npos; }

  TempDir c, d;
  TempDir kept;  // the two trees as SetUp left them
  std::vector<std::string> environment;
  std::string adminPassword;
  std::map<std::string, std::string> names;
  std::vector<std::string> transfers;
};

TEST_F(BatchOutputs, ViewerAndStrangerChangeNothing) {
  const std::vector<WriteCase> cases = {
      // The views of "Tabulky" over the books and the access files.
      {"table_over_the_postings", {"table", "stavy", "--out", "{P}"}},
      {"table_over_a_definition", {"table", "stavy", "--out", "D:\\LOrvo\\DefSoub\\UctO.Def"}},
      {"table_over_the_access_file", {"table", "stavy", "--out", "C:\\A_Run\\PristPr\\LOrv.H"}},
      {"table_over_the_access_backup", {"table", "obraty", "--out", "C:\\A_Run\\PristPr\\LOrv.Bak"}},
      {"table_through_a_linked_directory", {"table", "stavy", "--out", "C:\\A_Run\\Work\\dl\\{Pname}"}},
      {"table_csv_into_the_books", {"table", "stavy-obraty", "--out", "D:\\LOrvo\\Data\\{Pstem}.csv"}},
      // The data commands.
      {"cds_from_text", {"cds", "from-text", "D:\\in\\T.Def", "D:\\in\\t.txt", "{P}"}},
      {"cds_from_text_through_a_link",
       {"cds", "from-text", "D:\\in\\T.Def", "D:\\in\\t.txt", "C:\\A_Run\\Work\\dl\\{Pname}"}},
      {"cds_to_xml", {"cds", "to-xml", "{P}"}},
      {"cds_from_xml", {"cds", "from-xml", "D:\\LOrvo\\Data\\{Pstem}.Xml"}},
      {"cds_def", {"cds", "def", "D:\\in\\T.Cds", "D:\\LOrvo\\DefSoub\\UctO.Def"}},
      {"sort", {"sort", "D:\\in\\T.Cds", "D:\\in\\T.Def", "{P}", "D:\\in\\o.Def", "--keys", "1"}},
      {"sum_companion_definition",
       {"sum", "D:\\in\\T.Cds", "D:\\in\\T.Def", "D:\\in\\o.Cds", "D:\\in\\o.Def", "--keys", "1", "--xdef",
        "D:\\LOrvo\\DefSoub\\UctS.Def"}},
      {"reduce",
       {"reduce", "D:\\in\\T.Cds", "D:\\in\\T.Def", "D:\\in\\o.Cds", "C:\\A_Run\\Work\\pr\\LOrv.H", "--keys", "1"}},
      {"append", {"append", "D:\\in\\T.Cds", "{P}"}},
      {"restruct", {"restruct", "D:\\in\\T.Cds", "D:\\in\\T.Def", "{B}"}},
      {"import", {"import", "text", "D:\\in\\t.txt", "D:\\in\\T.Def", "{P}"}},
      {"report", {"report", "D:\\in\\T.Cds", "D:\\in\\T.Def", "C:\\A_Run\\PristPr\\LOrv.Bak"}},
      {"xlsx", {"xlsx", "D:\\in\\T.Cds", "D:\\in\\T.Def", "D:\\LOrvo\\Data\\{Pstem}.xlsx"}},
      {"convert", {"convert", "D:\\in\\t.txt", "D:\\LOrvo\\DefSoub\\VykZVysl.Def", "--format", "txt"}},
      // The overviews, statements and calculation with --out.
      {"journal", {"journal", "--out", "D:\\LOrvo\\Data\\{Pstem}.csv"}},
      {"ledger", {"ledger", "--level", "podnik", "--out", "C:\\A_Run\\Work\\dl\\HlKniha.xlsx"}},
      {"development", {"development", "accounts", "--from", "0001", "--to", "0012", "--out", "D:\\LOrvo\\Data\\v.Ses"}},
      {"saldo", {"saldo", "--from", "0001", "--to", "0012", "--out", "C:\\A_Run\\PristPr\\s.csv"}},
      {"statement", {"statement", "VykZVysl.Def", "--level", "podnik", "--out", "{P}"}},
      {"calc", {"calc", "KalkZ1.Def", "--level", "podnik", "--out", "{B}"}},
      // The books' own writers.
      {"accumulate_pexo", {"accumulate", "pexo", "--yes"}},
      {"accumulate_ramu", {"accumulate", "ramu", Transfer("RamuUctPr.Csv")}},
      {"accumulate_sramu", {"accumulate", "sramu", Transfer("SramuUctPr.Csv")}},
      {"accumulate_kolo", {"accumulate", "kolo", Transfer("KoloUctPr.Cds")}},
      {"accumulate_mzdy", {"accumulate", "mzdy", Transfer("MzdUctPr.Csv")}},
      {"accumulate_vint_zavod", {"accumulate", "vint-zavod", Transfer("VintUctPr.Cds"), "--yes"}},
      {"accumulate_vint_stredisko", {"accumulate", "vint-stredisko", Transfer("VintUctPr.Cds"), "--yes"}},
      {"konta_complete", {"konta", "complete"}},
      {"auto_transfer", {"auto-transfer", "AutPrev1.Def", "--yes"}},
      {"doc_post", {"doc", "post", "D:\\in\\doc.csv"}},
      {"doc_print", {"doc", "print", "26", "12", "01", "1", "--out", "D:\\in\\d.Ses"}},
      {"doc_delete", {"doc", "delete", "26", "12", "01", "1"}},
      {"close_month", {"--yes", "close", "month"}},
      {"close_year", {"close", "year"}},
      {"proc", {"proc", "StNove", "{B}", "{P}", "{B}"}},
      {"legacy", {"legacy", "postings", "--yes"}},
      // The shell's commands.
      {"period", {"period", "set", "2611"}},
      {"users_add", {"users", "add", "Eva", "e1", "Admin"}},
      {"users_master", {"users", "master", "on"}},
      {"users_restore", {"users", "restore"}},
      {"install", {"install", "D:"}},
      {"demo", {"demo", "D:"}},
      {"archive", {"archive"}, true},
      {"print_settings", {"print-settings", "set", "--rows", "60"}, true},
  };
  std::vector<WriteCase> all = cases;
  if (WithQt()) {
    all.push_back({"ses_to_pdf", {"ses-to-pdf", "D:\\in\\r.Ses", "D:\\LOrvo\\Data\\r.pdf"}});
    all.push_back({"ses_to_jpeg", {"ses-to-jpeg", "D:\\in\\r.Ses", "--pdf", "C:\\A_Run\\Work\\dl\\r.pdf"}});
  }
  for (const WriteCase& w : all) {
    if (!w.everyUser) ExpectRefused("Petr", "p1", w, 3);
    ExpectRefused("Nikdo", "x", w, 3);
  }
}

// What the rights administration alone keeps, and what carries the
// read-only attribute, stays as it is also for an administrator.
TEST_F(BatchOutputs, ProtectedFilesStayForTheAdministrator) {
  std::ofstream(d.path() + "/in/Chranen.Cds", std::ios::binary) << "protected";
  std::ofstream(d.path() + "/in/T.Xml", std::ios::binary) << "protected";
  for (const char* file : {"/in/Chranen.Cds", "/in/T.Xml"}) ::chmod((d.path() + file).c_str(), 0444);
  ::chmod((c.path() + "/A_Run/PomSoub/NumRowFont.Dat").c_str(), 0444);
  Keep();
  const std::vector<WriteCase> cases = {
      {"table_over_the_access_file", {"table", "stavy", "--out", "C:\\A_Run\\PristPr\\LOrv.H"}},
      {"table_over_the_access_backup", {"table", "stavy", "--out", "c:\\a_run\\pristpr\\lorv.bak"}},
      {"support_switch", {"cds", "from-text", "D:\\in\\T.Def", "D:\\in\\t.txt", "C:\\A_Run\\PristPr\\MasterLogin.On"}},
      {"backup_through_a_link", {"report", "D:\\in\\T.Cds", "D:\\in\\T.Def", "C:\\A_Run\\Work\\pr\\LOrv.Bak"}},
      {"read_only_table", {"table", "stavy", "--out", "D:\\in\\Chranen.Cds"}},
      {"read_only_xml_beside", {"cds", "to-xml", "D:\\in\\T.Cds"}},
      {"read_only_print_settings", {"print-settings", "set", "--rows", "60"}},
  };
  for (const WriteCase& w : cases) ExpectRefused("Admin", adminPassword, w, 1);
}

}  // namespace
}  // namespace orvo::test
