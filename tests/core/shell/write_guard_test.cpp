/*
 * Runs CheckDataWrite over a table of cases and checks both the WriteCheck it returns and what the
 * ui recorded. Each case gives a rights string, a target path and whether the target is a
 * read-only file. Every case builds the same host first: a posting file, an access file, and
 * symbolic links from the work tree and from outside into the data and access directories. That
 * way targets reached through a link, another letter case or a '..' segment are judged by where
 * they lead. An Allowed result must record no message, NoRight its one error, and Protected an
 * error quoting the target as given.
 */
#include "core/shell/write_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_fixture.h"

namespace orvo::test {
namespace {

// One row of the table. Its name is also the gtest instance name, through the generator at the end
// of the instantiation, and a name containing "without_root" makes the body clear the session's
// data root.
struct GuardCase {
  const char* name;
  const char* rights;
  const char* target;
  bool readOnly;  // the target exists and carries the read-only attribute
  // The result CheckDataWrite must return; it also picks which message, if any, the switch below
  // expects.
  WriteCheck want;
};

// AppScratch supplies session, ui, fs and the Put and Host helpers; gtest builds a new fixture
// object for each row.
class WriteGuardTest : public AppScratch, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(WriteGuardTest, AsksTheRightOfTheMenu) {
  const GuardCase& c = GetParam();
  // The data commands of orvo-batch may run without a data root; the
  // application tree is known by its name then.
  if (std::string(c.name).find("without_root") != std::string::npos) session.DataRoot.clear();
  session.UserName = "Jana";
  session.UserRights = c.rights;
  // Both files exist before the check, so the links to them resolve to real files; novy.Cds in the
  // data directory is never written, so its link dangles.
  Put("D:\\LOrvo\\Data\\160301UctO.Cds", "postings");
  Put("C:\\A_Run\\PristPr\\LOrv.H", "access");
  // Links on the host that lead out of where their names stand.
  for (const auto& [link, to] :
       {std::pair{"C:\\A_Run\\Work\\dl", "D:\\LOrvo\\Data"},
        {"C:\\A_Run\\Work\\p.Cds", "D:\\LOrvo\\Data\\160301UctO.Cds"},
        {"C:\\A_Run\\Work\\novy.Cds", "D:\\LOrvo\\Data\\novy.Cds"},
        {"C:\\A_Run\\Work\\pr", "C:\\A_Run\\PristPr"},
        {"D:\\Jinde\\kniha", "D:\\LOrvo"}}) {
    // The link's parent directory must exist on the host, because std::filesystem::create_symlink
    // throws on failure.
    std::filesystem::create_directories(std::filesystem::path(Host(link)).parent_path());
    // Both ends go through Host, so each link points at a host path and is followed by the host
    // filesystem itself.
    std::filesystem::create_symlink(Host(to), Host(link));
  }
  // Only read-only rows write the target, so in every other row the target may be missing and the
  // check must not depend on its existing.
  if (c.readOnly) {
    Put(c.target, "protected");
    fs->SetAttributes(c.target, kAttrReadOnly | kAttrHidden);
  }
  // The enum is checked before the messages, so a wrong decision is reported even when the message
  // also differs.
  EXPECT_EQ(CheckDataWrite(session, c.target), c.want);
  switch (c.want) {
    case WriteCheck::Allowed:
      EXPECT_TRUE(ui.messages.empty());
      break;
    case WriteCheck::NoRight:
      EXPECT_EQ(ui.Single(), Error("Pro tuto oblast nemate opravneni !"));
      break;
    case WriteCheck::Protected:
      // The expected text embeds c.target verbatim, so the message must quote the path as the
      // caller spelled it, not as it was resolved.
      EXPECT_EQ(ui.Single(), Error("Soubor:\r\r\"" + std::string(c.target) +
                                   "\"\r\r     - je chranen proti zapisu !\r\rZmena nebude provedena."));
      break;
  }
}

// The lambda makes each row's name the instance name, so names must stay unique and valid gtest
// identifiers; the body also reads the "without_root" part of a name.
INSTANTIATE_TEST_SUITE_P(
    Targets, WriteGuardTest,
    ::testing::Values(
        GuardCase{"viewer_on_a_posting_file", "|Prohl|", "D:\\LOrvo\\Data\\160301UctO.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"manager_on_a_posting_file", "|Sprav|", "D:\\LOrvo\\Data\\160301UctO.Cds", false,
                  WriteCheck::Allowed},
        GuardCase{"another_spelling", "|Prohl|", "d:\\lorvo\\DATA\\160301ucto.cds", false,
                  WriteCheck::NoRight},
        GuardCase{"a_way_round", "|Prohl|", "D:\\Jinde\\..\\LOrvo\\Data\\novy.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"local_settings", "|Obraty|", "C:\\A_Run\\PomSoub\\x.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"work_files_for_everybody", "|Obraty|", "C:\\A_Run\\Work\\x.Cds", false,
                  WriteCheck::Allowed},
        GuardCase{"manager_on_the_access_file", "|Sprav|", "C:\\A_Run\\PristPr\\LOrv.H", false,
                  WriteCheck::NoRight},
        GuardCase{"admin_on_the_read_only_access_file", "|Admin|", "C:\\A_Run\\PristPr\\LOrv.H",
                  true, WriteCheck::Protected},
        GuardCase{"read_only_data_file", "|Sprav|", "D:\\LOrvo\\Data\\Chranen.Cds", true,
                  WriteCheck::Protected},
        GuardCase{"outside_the_trees", "|Prohl|", "D:\\Jinde\\x.Cds", false, WriteCheck::Allowed},
        GuardCase{"posting_file_without_root", "|Prohl|", "D:\\LOrvo\\Data\\160301UctO.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"other_data_root_without_root", "|Prohl|", "D:\\Firma\\lorvo\\Cisel\\x.Cds",
                  false, WriteCheck::NoRight},
        GuardCase{"read_only_outside", "|Admin|", "D:\\Jinde\\x.Cds", true, WriteCheck::Protected},
        GuardCase{"print_settings_for_everybody", "|Obraty|", "C:\\A_Run\\PomSoub\\NumRowFont.Dat", false,
                  WriteCheck::Allowed},
        // The rights administration alone writes its files, whoever asks.
        GuardCase{"admin_on_a_writable_access_file", "|Admin|", "C:\\A_Run\\PristPr\\LOrv.H", false,
                  WriteCheck::Protected},
        GuardCase{"admin_on_the_access_backup", "|Admin|", "c:\\a_run\\pristpr\\lorv.bak", false,
                  WriteCheck::Protected},
        GuardCase{"admin_on_the_support_switch", "|Admin|", "C:\\A_Run\\PristPr\\MasterLogin.On", false,
                  WriteCheck::Protected},
        GuardCase{"viewer_on_the_access_backup", "|Prohl|", "C:\\A_Run\\PristPr\\LOrv.Bak", false,
                  WriteCheck::NoRight},
        // Where a link leads decides, not where its name stands.
        GuardCase{"viewer_through_a_linked_directory", "|Prohl|", "C:\\A_Run\\Work\\dl\\160301UctO.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"viewer_through_a_linked_directory_without_root", "|Prohl|", "C:\\A_Run\\Work\\DL\\x.Cds",
                  false, WriteCheck::NoRight},
        GuardCase{"manager_through_a_linked_directory", "|Sprav|", "C:\\A_Run\\Work\\dl\\160301UctO.Cds", false,
                  WriteCheck::Allowed},
        GuardCase{"viewer_on_a_link_to_the_posting_file", "|Prohl|", "C:\\A_Run\\Work\\p.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"viewer_on_a_link_to_a_file_not_there_yet", "|Prohl|", "C:\\A_Run\\Work\\novy.Cds", false,
                  WriteCheck::NoRight},
        GuardCase{"admin_through_a_link_to_the_access_directory", "|Admin|", "C:\\A_Run\\Work\\pr\\LOrv.Bak",
                  false, WriteCheck::Protected},
        GuardCase{"viewer_through_a_link_from_outside_without_root", "|Prohl|", "D:\\Jinde\\kniha\\Data\\x.Cds",
                  false, WriteCheck::NoRight}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo::test
