/*
 * Tests building the installation data from manifest-driven sources. Each manifest line names a
 * source file, an optional definition and a logical target, where "{YY}" stands for the install
 * year. A text list is parsed against its definition, normalised, sorted by key and saved as a
 * dataset, while definition files are copied. Any fault is reported as one error naming the file,
 * the line and the source origin, and nothing is written. The demo tests run `BatchDemo` over the
 * shipped sources and then check the period, the users, the lists and two reports computed from
 * the demo's books.
 */
#include "core/app/install_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/app_fixture.h"
#include "core/shell/access_file.h"
#include "core/app/demo_install.h"
#include "core/shell/init_file.h"
#include "core/shell/layout.h"
#include "core/data/dataset.h"
#include "core/reports/calculation.h"
#include "core/reports/saldo_konto.h"
#include "core/shell/file_names.h"
#include "core/shell/period.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"
#include "core/sys/encoding.h"

namespace orvo::test {
namespace {

// The installation data as shipped in the source tree.
InstallSources ShippedSources() {
  namespace fs = std::filesystem;
  // Walks the shipped install directory recursively and keys each regular file by its path
  // relative to the origin, with forward slashes (for example "defs/U.Def"). The iterator throws
  // if the directory cannot be opened.
  InstallSources sources;
  sources.origin = std::string(ORVO_SOURCE_DIR) + "/install";
  for (const auto& entry : fs::recursive_directory_iterator(sources.origin)) {
    if (!entry.is_regular_file()) continue;
    sources.files[fs::relative(entry.path(), sources.origin).generic_string()] =
        ReadHost(entry.path().string());
  }
  return sources;
}

// A three-word definition with Ucet 6 wide, Nazev 10 wide and Druh 1 wide. The fault cases below
// depend on these widths, such as a name longer than 10 characters.
constexpr const char* kAccountsDef =
    "Accounts\n"
    "  6 1. Ucet                             Ucet                          PMC    I01\n"
    " 10 2. Nazev                            Nazev                         PM\n"
    "  1 3. Druh                             D                             PMV\n";

class InstallDataTest : public AppScratch {
 protected:
  // Returns every field of every record as strings. A load failure is reported with the logical
  // name and the test goes on with whatever rows were read.
  std::vector<std::vector<std::string>> Records(const std::string& logical) {
    Dataset ds(*env);
    EXPECT_TRUE(ds.LoadFromFile(logical)) << logical;
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < ds.RecordCount(); ++r) {
      std::vector<std::string> row;
      for (int f = 0; f < ds.FieldCount(); ++f) row.push_back(ds.StringAt(r, f));
      rows.push_back(row);
    }
    return rows;
  }
  // The manifest copies the definition into DefSoub, then builds the list `list` against it into
  // the year's Ucty file. The "/src/install" origin is what the error messages end with.
  InstallSources Small(const std::string& list) {
    InstallSources s;
    s.origin = "/src/install";
    s.files["manifest.txt"] =
        "install | defs/U.Def |            | LOrvo\\DefSoub\\U.Def\n"
        "install | cisel/U.txt | defs/U.Def | LOrvo\\Cisel\\{YY}Ucty.Cds\n";
    s.files["defs/U.Def"] = kAccountsDef;
    s.files["cisel/U.txt"] = list;
    return s;
  }
};

TEST_F(InstallDataTest, ShippedChartOfAccountsFollowsTheStandardChart) {
  PutPeriod("16 03");
  PrepareLocalTree(*env);
  std::vector<std::string> created;
  ASSERT_TRUE(InstallData(session, ShippedSources(), InstallScope::Install, &created));
  // gtest evaluates the streamed text only when the check fails, so `front()` is reached only when
  // there is a message.
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  EXPECT_NE(std::find(created.begin(), created.end(), "D:\\LOrvo\\Cisel\\16Ucty.Cds"),
            created.end());

  auto rows = Records("D:\\LOrvo\\Cisel\\16Ucty.Cds");
  std::set<char> classes;
  std::set<std::string> synthetic;
  std::string previous;
  bool diacritics = false;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    const std::string account = row[0];
    // A strict less-than against the previous key proves that the records are sorted and that no
    // key repeats.
    EXPECT_LT(previous, account) << "sorted and unique";
    previous = account;
    classes.insert(account[0]);
    // A key whose last three characters are blanks is a three-digit synthetic account, for example
    // "311   ". A six-digit key such as "311100" must find its first three digits among the
    // synthetics already seen, which works because a blank sorts before any digit, so "311   "
    // comes first.
    if (account.substr(3) == "   ") {
      synthetic.insert(account.substr(0, 3));
    } else {
      EXPECT_TRUE(synthetic.count(account.substr(0, 3))) << account << " has no synthetic";
    }
    // Each account's kind must be one of A, P, N or V.
    EXPECT_NE(std::string("APNV").find(row[2]), std::string::npos) << account;
    EXPECT_FALSE(row[1].empty()) << account;
    diacritics = diacritics || row[1].find('\xF8') != std::string::npos;  // "r" with caron
  }
  // The chart must cover account classes 0 through 7, with no class missing or extra.
  EXPECT_EQ(classes, (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7'}));
  EXPECT_TRUE(diacritics) << "names are Windows-1250 with diacritics";
  // The accounts the rest of the system and the demo rely on.
  auto has = [&](const char* a) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r[0] == a; });
  };
  for (const char* a : {"211   ", "221   ", "311   ", "311100", "321   ", "343   ", "501   ",
                        "601   ", "701   ", "702   ", "710   ", "012   ", "432   "}) {
    EXPECT_TRUE(has(a)) << a;
  }
  // 011 (formation expenses) is no longer part of the chart; development
  // results are 012.
  EXPECT_FALSE(has("011   "));
  // The copied definition must have CRLF line ends.
  EXPECT_EQ(Get("D:\\LOrvo\\DefSoub\\Ucty.Def").find("\r\n") != std::string::npos, true);
  // The finance sibling's lists belong to the demo only.
  EXPECT_FALSE(Exists("D:\\LPexo"));
}

TEST_F(InstallDataTest, ShippedListsOfTheDemoScopeAllBuild) {
  EXPECT_TRUE(CheckInstallData(*env, ShippedSources(), InstallScope::Demo));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

// The comment line and the blank line are skipped, values are trimmed, and the kind "a" is stored
// as "A". The UTF-8 names are stored in Windows-1250. The rows come back sorted by key, so 311
// precedes 311100 although the source lists it second.
TEST_F(InstallDataTest, ValuesAreNormalisedAndRecordsSortedByKey) {
  PutPeriod("16 03");
  PrepareLocalTree(*env);
  std::vector<std::string> created;
  ASSERT_TRUE(InstallData(session, Small("# note\n\n311100| Odběratelé |a\n311|Pohledávky|A\n"),
                          InstallScope::Install, &created));
  // Created files are reported in manifest order, the definition first.
  EXPECT_EQ(created, (std::vector<std::string>{"D:\\LOrvo\\DefSoub\\U.Def",
                                               "D:\\LOrvo\\Cisel\\16Ucty.Cds"}));
  auto rows = Records("D:\\LOrvo\\Cisel\\16Ucty.Cds");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"311   ", Utf8ToCp1250("Pohledávky"), "A"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"311100", Utf8ToCp1250("Odběratelé"), "A"}));
  // No intermediate definition is left in the work directory.
  EXPECT_FALSE(Exists("C:\\A_Run\\Work\\InstallCis.Def"));
}

// A target that already exists is neither overwritten nor reported as created, while the missing
// definition is still installed.
TEST_F(InstallDataTest, ExistingFilesAreLeftAsTheyAre) {
  PutPeriod("16 03");
  PrepareLocalTree(*env);
  Put("D:\\LOrvo\\Cisel\\16Ucty.Cds", "edited by the user");
  std::vector<std::string> created;
  ASSERT_TRUE(InstallData(session, Small("311|Pohledávky|A\n"), InstallScope::Install, &created));
  EXPECT_EQ(created, (std::vector<std::string>{"D:\\LOrvo\\DefSoub\\U.Def"}));
  EXPECT_EQ(Get("D:\\LOrvo\\Cisel\\16Ucty.Cds"), "edited by the user");
}

// `where` names the source file and line; `problem` is the text that follows it in the error.
struct FaultCase {
  const char* name;
  const char* list;
  const char* where;
  const char* problem;
};

class InstallFaultTest : public InstallDataTest, public ::testing::WithParamInterface<FaultCase> {};

// The definition comes first in the manifest, yet it must not exist afterwards, so every source is
// checked before anything is written.
TEST_P(InstallFaultTest, FaultySourceIsReportedAndNothingIsWritten) {
  const FaultCase& c = GetParam();
  PutPeriod("16 03");
  PrepareLocalTree(*env);
  std::vector<std::string> created;
  EXPECT_FALSE(InstallData(session, Small(c.list), InstallScope::Install, &created));
  EXPECT_EQ(ui.Single(), Error(std::string(c.where) + ":\r" + c.problem + "\r\r/src/install",
                               "Chyba v instalacnich datech"));
  EXPECT_TRUE(created.empty());
  EXPECT_FALSE(Exists("D:\\LOrvo\\DefSoub\\U.Def"));
  EXPECT_FALSE(Exists("D:\\LOrvo\\Cisel\\16Ucty.Cds"));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, InstallFaultTest,
    ::testing::Values(
        FaultCase{"too_long", "311|Pohledavky z obchodu|A\n", "cisel/U.txt, radek 1",
                  "Udaj 2 je delsi nez 10 znaku"},
        FaultCase{"check_refuses", "311|Pohledavky|A\n31a|Chyba|A\n", "cisel/U.txt, radek 2",
                  "Udaj 1 neprosel kontrolou C"},
        FaultCase{"repeated_key", "311|Pohledavky|A\n321|Zavazky|P\n311|Znovu|A\n",
                  "cisel/U.txt, radek 3", "Klic se opakuje (radek 1)"},
        FaultCase{"too_many_values", "311|Pohledavky|A|navic\n", "cisel/U.txt, radek 1",
                  "Udaju je vice nez slov definice (3)"},
        FaultCase{"outside_1250", "311|\xE6\xBC\xA2|A\n", "cisel/U.txt, radek 1",
                  "Radek obsahuje znak mimo kodovou stranku 1250"},
        FaultCase{"blank_key", "|Bez uctu|A\n", "cisel/U.txt, radek 1", "Chybi klic"}),
    [](const auto& info) { return std::string(info.param.name); });

// A manifest source that is absent from `files` is named as missing.
TEST_F(InstallDataTest, MissingSourceIsNamed) {
  InstallSources s = Small("311|Pohledavky|A\n");
  s.files.erase("defs/U.Def");
  EXPECT_FALSE(CheckInstallData(*env, s, InstallScope::Install));
  EXPECT_EQ(ui.Single(), Error("defs/U.Def:\rSoubor chybi\r\r/src/install",
                               "Chyba v instalacnich datech"));
}

// With no period file, the year is the last two digits of the clock's year; once a period is
// written, its year wins without any message.
TEST_F(InstallDataTest, WithoutAPeriodTheListsAreForTodaysYear) {
  clock.Set({2017, 5, 4, 10, 0, 0});
  EXPECT_EQ(InstallYear(session), "17");
  EXPECT_TRUE(ui.messages.empty());
  PutPeriod("16 12");
  EXPECT_EQ(InstallYear(session), "16");
}

// --- the demo installation ----------------------------------------------

class DemoTest : public InstallDataTest {
 protected:
  // The clock is fixed, so the demo's period and anything dated by it are the same on every run.
  DemoTest() { clock.Set({2016, 3, 15, 9, 30, 0}); }
  // Clears the captured output first, so `out` holds only this run's report. The new administrator
  // password is always the same, and the result is the batch exit code.
  int Demo(const BatchCredentials& credentials, int plant = 1) {
    out.str("");
    DemoOptions options;
    options.plant = plant;
    options.newPassword = "tajne123";
    return BatchDemo(session, credentials, ShippedSources(), options, out);
  }
  std::ostringstream out;
};

TEST_F(DemoTest, FreshComputerGetsTheWholeDemo) {
  // The streamed text reads `front()` only when there is a message.
  ASSERT_EQ(Demo({}, 2), kBatchOk) << (ui.messages.empty() ? "" : ui.messages.front().text);
  EXPECT_TRUE(ui.messages.empty());
  // The demo sets the period and writes it with a CRLF.
  EXPECT_EQ(Get("C:\\A_Run\\PomSoub\\ObdobiOrvo.Txt"), "16 03\r\n");
  EXPECT_TRUE(Exists("D:\\LOrvo\\Cisel\\16Ucty.Cds"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Cisel\\16Cinn.Cds"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Cisel\\16Konta.Cds"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Cisel\\MJCinn.Cds"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Cisel\\CM.Cds"));
  EXPECT_TRUE(Exists("D:\\LOrvo\\Cisel\\OdDoKonto.Cds"));
  // The sibling tree gets the customer and supplier lists, and each customer record has six
  // fields.
  auto customers = Records("D:\\LPexo\\Cisel\\Odber.Cds");
  ASSERT_FALSE(customers.empty());
  EXPECT_EQ(customers[0].size(), 6u);
  EXPECT_FALSE(Records("D:\\LPexo\\Cisel\\Dodav.Cds").empty());

  // Plant 2 was asked for, so the initialisation file must carry that plant's name and unit key.
  ReadInitFile(session);
  EXPECT_EQ(session.PlantName, Utf8ToCp1250("02 Závod Třebíč"));
  EXPECT_EQ(session.UnitKey, "020221");
  const std::string text = out.str();
  EXPECT_NE(text.find("Ucetni obdobi: 16 03\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Uzivatel: Admin   Heslo: tajne123\n"), std::string::npos) << text;

  // The access file holds just that user.
  auto records = ParseAccessImage(ReadAccessFile(*env, "C:\\A_Run\\PristPr\\LOrv.H"));
  EXPECT_EQ(records, (std::vector<AccessRecord>{{"Admin", "tajne123", "Admin"}}));
}

// The second run is refused without administrator credentials. With them, it keeps the user's own
// initialisation file and the user list, and prints no password.
TEST_F(DemoTest, AgainItNeedsAnAdministratorAndKeepsEverything) {
  ASSERT_EQ(Demo({}), kBatchOk);
  Put("D:\\LOrvo\\PomSoub\\UctInic.TXT", "99 Vlastni\r\n");
  EXPECT_EQ(Demo({}), kBatchRefused);
  EXPECT_EQ(ui.Single(), Info("Chybne zadane jmeno nebo heslo !"));
  ui.Clear();
  ASSERT_EQ(Demo({"Admin", "tajne123"}), kBatchOk);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Get("D:\\LOrvo\\PomSoub\\UctInic.TXT"), "99 Vlastni\r\n");
  EXPECT_NE(out.str().find("Uzivatele: beze zmeny"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("Heslo"), std::string::npos);
}

// The shipped calculation over the demo: for every activity of every plant
// the insurance line holds what was booked on 524 and the share of wages
// (line 017) is wages / costs x 100 of that activity, summed here plainly
// from the balance file and the postings of the period; a share has no
// value per unit.
TEST_F(DemoTest, CalculationReportShowsTheWageShareOfEachActivity) {
  ASSERT_EQ(Demo({}), kBatchOk);
  LoadPeriod(session);
  ReadInitFile(session);
  // Costs, wages and insurance per activity, summed independently of the calculation so that its
  // lines can be compared against them.
  struct Sums {
    double wages = 0, costs = 0, insurance = 0;
  };
  std::map<std::string, Sums> sums;  // plant|activity
  // Only accounts starting with 5 and rows with an activity count as costs; the prefixes 521 and
  // 524 pick out wages and insurance. `rfind(x, 0) == 0` is a prefix test.
  auto add = [&](const std::string& plant, const std::string& ucet, const std::string& cinnost, double amount) {
    if (Trim(cinnost).empty() || ucet[0] != '5') return;
    Sums& s = sums[plant + "|" + Trim(cinnost)];
    s.costs += amount;
    if (ucet.rfind("521", 0) == 0) s.wages += amount;
    if (ucet.rfind("524", 0) == 0) s.insurance += amount;
  };
  // Balance rows hold plant, account and activity in fields 2, 5 and 6, with the amount being
  // field 8 minus field 9; posting rows below hold them in fields 5, 8 and 9, with 12 minus 13.
  for (const auto& r : Records(BalanceFile(session))) add(r[2], r[5], r[6], TextToReal(r[8]) - TextToReal(r[9]));
  for (const auto& r : Records(PostingFile(session))) add(r[5], r[8], r[9], TextToReal(r[12]) - TextToReal(r[13]));

  const CalculationResult result = RunCalculation(
      session, session.engine, CalculationRequest{"D:\\LOrvo\\DefSoub\\KalkZ1.Def", StatementLevel::Zavod});
  ASSERT_TRUE(result.ok);
  ASSERT_GT(result.pages, 0);
  Dataset ds(*env);
  ASSERT_TRUE(ds.LoadFromFile(result.datasetFile));
  const int radek = ds.FieldIndex("Radek");
  ASSERT_EQ(radek, 1);
  int shares = 0, withWages = 0;
  for (int i = 0; i < ds.RecordCount(); ++i) {
    // In the result, field 0 is the plant, field Radek+2 the activity, field Radek+4 the value and
    // field Radek+7 the value per unit.
    const std::string key = Trim(ds.StringAt(i, 0)) + "|" + Trim(ds.StringAt(i, radek + 2));
    const std::string line = Trim(ds.StringAt(i, radek));
    const double value = TextToReal(Trim(ds.StringAt(i, radek + 4)));
    SCOPED_TRACE(key + " line " + line);
    ASSERT_TRUE(sums.count(key));
    const Sums& s = sums[key];
    if (line == "007") {
      EXPECT_NEAR(value, s.insurance, 0.005);
      if (s.wages != 0) {
        ++withWages;
        EXPECT_NE(s.insurance, 0);
      }
    } else if (line == "017") {
      ++shares;
      ASSERT_NE(s.costs, 0);
      EXPECT_NEAR(value, s.wages * 100 / s.costs, 0.005);
      EXPECT_EQ(Trim(ds.StringAt(i, radek + 7)), "");
    }
  }
  EXPECT_EQ(shares, result.pages);
  EXPECT_GT(withWages, 0);
}

// Every konto the demo's postings use is in the year's konta list with a
// name, and the saldo-konto of the demo's months shows a name for every
// konto it lists.
TEST_F(DemoTest, EveryKontoOfThePostingsHasItsNameInTheListAndTheSaldo) {
  ASSERT_EQ(Demo({}), kBatchOk);
  LoadPeriod(session);
  std::map<std::string, std::string> list;
  // The list is keyed by trimmed konto.
  for (const auto& r : Records("D:\\LOrvo\\Cisel\\16Konta.Cds")) list[Trim(r[0])] = Trim(r[1]);
  std::set<std::string> used;
  // The postings of the demo's three months, each opened by its own period key.
  for (const char* key : {"1601", "1602", "1603"}) {
    for (const auto& r : Records(PostingFile(session, key))) {
      // Field 11 of a posting is its konto; blanks are skipped.
      if (!Trim(r[11]).empty()) used.insert(Trim(r[11]));
    }
  }
  ASSERT_GE(used.size(), 8u);
  for (const std::string& konto : used) {
    ASSERT_TRUE(list.count(konto)) << konto;
    EXPECT_FALSE(list[konto].empty()) << konto;
  }
  EXPECT_EQ(list["100001"], Utf8ToCp1250("Nábytek Polná s.r.o."));
  EXPECT_EQ(list["200005"], Utf8ToCp1250("Energie Vysočina a.s."));

  TUctSaldo saldo(session, session.engine, session.scrHandOver);
  // With `RUK` false the saldo is ordered konto first; `Edit1` and `Edit2` bound the months it
  // covers.
  saldo.RUK = false;  // konto first
  saldo.Edit1 = "1601";
  saldo.Edit2 = "1603";
  ASSERT_TRUE(saldo.Proved());
  std::map<std::string, std::set<std::string>> names;  // konto -> names shown
  for (const auto& r : Records(std::string(kSaldoFile))) {
    // Skips the rows that are not a konto's own postings: those whose field 2 is "KonSt" and those
    // whose field 0 is "**".
    if (Trim(r[2]) == "KonSt" || Trim(r[0]) == "**") continue;
    std::set<std::string>& shown = names[Trim(r[1])];
    if (!Trim(r[9]).empty()) shown.insert(Trim(r[9]));
  }
  ASSERT_FALSE(names.empty());
  for (const auto& [konto, shown] : names) {
    SCOPED_TRACE(konto);
    // Each konto must show exactly one name, and it must be the name in the list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(*shown.begin(), list[konto]);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// A plant number outside the list ends as a usage error before the access file is written.
TEST_F(DemoTest, PlantOutsideTheListIsAUsageError) {
  EXPECT_EQ(Demo({}, 4), kBatchUsage);
  EXPECT_FALSE(Exists("C:\\A_Run\\PristPr\\LOrv.H"));
}

}  // namespace
}  // namespace orvo::test
