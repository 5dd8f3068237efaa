// Where the table viewer saves a table as CSV: beside a file of the user's,
// but a work file's CSV goes to the user's documents directory, where the
// main window's closing ("Konec") does not reach; a file already there is
// replaced only when the user says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/app/main_window.h"
#include "core/data/cds_file.h"
#include "core/data/dataset.h"
#include "core/data/def_text.h"
#include "support/app_fixture.h"
#include "tools/tabview/viewer_table.h"

namespace orvo::test {
namespace {

// Each test gets its own documents directory under the scratch root through XDG_DOCUMENTS_DIR. The
// destructor restores the earlier value, or removes the variable if it was unset, so later tests
// see the original environment.
class ViewerExportTest : public AppScratch {
 protected:
  // A file in the work directory, which the main window's closing empties.
  static constexpr const char* kWorkData = "C:\\A_Run\\Work\\TabView_Data.Cds";
  static constexpr const char* kDef = "D:\\LOrvo\\DefSoub\\Ucty.Def";

  ViewerExportTest() : documents_(root.path() + "/dokumenty") {
    // The old value is copied into a string before setenv, because the pointer that getenv returns
    // may not stay valid after the environment changes.
    old_ = std::getenv("XDG_DOCUMENTS_DIR") ? std::optional<std::string>(std::getenv("XDG_DOCUMENTS_DIR"))
                                            : std::nullopt;
    ::setenv("XDG_DOCUMENTS_DIR", documents_.c_str(), 1);
  }
  ~ViewerExportTest() override {
    if (old_) {
      ::setenv("XDG_DOCUMENTS_DIR", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DOCUMENTS_DIR");
    }
  }
  void PutTable(const std::string& file) {
    Put(kDef, Lines({WordLine(6, "1. Ucet", "Ucet", "PM"), WordLine(12, "2. Castka", "Castka Kc", "N2")}));
    Dataset ds(*env);
    ds.AddField("Ucet", FieldType::Text, 6);
    ds.AddField("Castka", FieldType::Text, 12);
    ASSERT_TRUE(ds.CreateDataSet());
    ds.Append();
    ds.SetAsString(0, "211");
    ds.SetAsString(1, "  1500,00");
    ds.Post();
    // An empty file is written at the path before the dataset is saved to it.
    Put(file, "");
    ASSERT_TRUE(SaveCdsFile(*env, file, ds));
  }
  ViewerTable Loaded(const std::string& file) {
    ViewerTable t(*env);
    EXPECT_TRUE(t.Load(ViewerRequest{file, kDef, "Orvo", "Ucty", true}));
    return t;
  }

  std::string documents_;
  std::optional<std::string> old_;
};

TEST_F(ViewerExportTest, CsvOfAWorkFileOutlivesTheClosing) {
  PutInit();
  PutPeriod("16 03");
  PutTable(kWorkData);
  ViewerTable table = Loaded(kWorkData);
  const std::string csv = table.DefaultCsvPath();
  ASSERT_FALSE(csv.empty());
  const std::optional<std::string> host = fs->HostPath(csv);
  ASSERT_TRUE(host);
  // A work file's CSV goes to an Orvo subdirectory of the documents directory, named after the
  // table's base name with the extension .csv.
  EXPECT_EQ(*host, documents_ + "/Orvo/TabView_Data.csv");
  ASSERT_TRUE(table.MayReplace(csv));
  ASSERT_TRUE(table.SaveCsv(csv));

  // "Konec" with Yes empties the work directories; the export stays.
  MainWindowModel main(session);
  main.Create({"D:"});
  main.Show();
  ui.Clear();
  // The Yes answers the closing question that CloseQuery asks, which lets it go on and empty the
  // work directories.
  ui.answers.push_back(Answer::Yes);
  ASSERT_TRUE(main.CloseQuery());
  // The missing work file proves that the closing ran; the CSV outside its reach must still hold
  // exactly the exported text.
  EXPECT_FALSE(Exists(kWorkData));
  ASSERT_TRUE(std::filesystem::exists(*host));
  EXPECT_EQ(ReadHost(*host), table.CsvText());
}

TEST_F(ViewerExportTest, CsvOfTheUsersOwnFileGoesBesideIt) {
  PutTable("D:\\LOrvo\\Data\\Ucty.Cds");
  ViewerTable table = Loaded("D:\\LOrvo\\Data\\Ucty.Cds");
  // For a file outside the work directories, the CSV lies beside it: same directory and name, with
  // .Cds replaced by .csv.
  EXPECT_EQ(table.DefaultCsvPath(), "D:\\LOrvo\\Data\\Ucty.csv");
}

TEST_F(ViewerExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  PutTable(kWorkData);
  ViewerTable table = Loaded(kWorkData);
  const std::string csv = table.DefaultCsvPath();
  // The first save creates the file, so the next MayReplace has an existing file to ask about.
  ASSERT_TRUE(table.SaveCsv(csv));
  ui.Clear();
  ui.answers.push_back(Answer::No);
  EXPECT_FALSE(table.MayReplace(csv));
  // The answer No refuses the overwrite, after exactly one question with caption "TabView", with
  // the path set off by pairs of CR.
  EXPECT_EQ(ui.Single(), Question("Soubor:\r\r" + csv + "\r\rjiz existuje. Ma byt prepsan ?", "TabView"));
  ui.answers.push_back(Answer::Yes);
  EXPECT_TRUE(table.MayReplace(csv));
}

}  // namespace
}  // namespace orvo::test
