// The check that a dataset file has the fields of the definition it is read
// through: word count, lengths and field types, each difference named; the
// kinds of field a definition may describe besides text; and the two ways a
// file is checked (loaded whole, or by its descriptions alone), each naming
// the definition and the file.
#include <gtest/gtest.h>

#include "core/data/cds_file.h"
#include "core/data/definition_fit.h"
#include "ops_fixture.h"

namespace orvo::test::ops {
namespace {

constexpr const char* kDef = "C:\\A_Run\\Work\\Small.Def";
constexpr const char* kFile = "C:\\A_Run\\Work\\Small.Cds";

// Ucet (PM 6), MD (N2 15), Poznamka (ME 40): the file MakeTable makes.
const std::vector<Word> kWords = {{6, "Ucet"}, {15, "MD", "N2"}, {40, "Poznamka", "ME"}};
const std::vector<Column> kFields = {
    {"Ucet", FieldType::Text, 6}, {"MD", FieldType::Text, 15}, {"Poznamka", FieldType::Memo, 40}};

struct MisfitCase {
  const char* name;
  std::vector<Word> words;
  std::vector<Column> fields;
  const char* misfit;  // empty: the file fits
};

class DefinitionMisfitTest : public OpsTest, public ::testing::WithParamInterface<MisfitCase> {};

TEST_P(DefinitionMisfitTest, NamesTheFirstDifference) {
  const MisfitCase& c = GetParam();
  WriteDef(kDef, c.words);
  LoadedDef loaded;
  ASSERT_TRUE(ReadDef(*env, loaded, kDef));
  Dataset layout(*env);
  for (const Column& f : c.fields) layout.AddField(f.name, f.type, f.size);
  EXPECT_EQ(DefinitionMisfit(loaded, layout), c.misfit);
}

std::vector<Word> With(size_t i, Word w) {
  std::vector<Word> words = kWords;
  words[i] = std::move(w);
  return words;
}

INSTANTIATE_TEST_SUITE_P(
    Fit, DefinitionMisfitTest,
    ::testing::Values(
        MisfitCase{"fits", kWords, kFields, ""},
        MisfitCase{"word_dropped", {kWords[0], kWords[1]}, kFields, "Pocet slov: v definici 2, v souboru 3."},
        MisfitCase{"word_added", [] { auto w = kWords; w.push_back({2, "Navic"}); return w; }(), kFields,
                   "Pocet slov: v definici 4, v souboru 3."},
        MisfitCase{"width_zero", With(1, {0, "MD", "N2"}), kFields,
                   "Slovo 2 (MD): v definici 0 znaku, v souboru 15 znaku."},
        MisfitCase{"width_999", With(1, {999, "MD", "N2"}), kFields,
                   "Slovo 2 (MD): v definici 999 znaku, v souboru 15 znaku."},
        // Two changes that keep the record length: only the word count and
        // the record length were compared before.
        MisfitCase{"widths_swapped", {{5, "Ucet"}, {16, "MD", "N2"}, kWords[2]}, kFields,
                   "Slovo 1 (Ucet): v definici 5 znaku, v souboru 6 znaku."},
        MisfitCase{"numeric_field_in_file", kWords,
                   {kFields[0], {"MD", FieldType::Float, 0}, kFields[2]},
                   "Slovo 2 (MD): v definici text, v souboru float."},
        MisfitCase{"numeric_type_in_definition", With(1, {8, "MD", "FL"}), kFields,
                   "Slovo 2 (MD): v definici float, v souboru text."},
        MisfitCase{"memo_as_text", With(2, {40, "Poznamka", "PM"}), kFields,
                   "Slovo 3 (Poznamka): v definici text, v souboru memo."},
        // The field types CdsDef describes fit their fields whatever length
        // the line gives them; a DT word may stand for a date field.
        MisfitCase{"typed_fields",
                   {{8, "Castka", "FL"}, {4, "Pocet", "IN"}, {4, "Den", "DT"}, {10, "Datum", "DT"}},
                   {{"Castka", FieldType::Float, 0},
                    {"Pocet", FieldType::Integer, 0},
                    {"Den", FieldType::Date, 0},
                    {"Datum", FieldType::Text, 10}},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

class DefinitionFitTest : public OpsTest {
 protected:
  DefinitionFitTest() {
    WriteDef(kDef, With(1, {0, "MD", "N2"}));
    WriteCds(kFile, kFields, {{"211", "1,00", ""}});
  }
  std::string Refusal() const {
    return DefinitionMisfitText(kDef, kFile, "Slovo 2 (MD): v definici 0 znaku, v souboru 15 znaku.");
  }
};

TEST_F(DefinitionFitTest, TheRefusalNamesTheDefinitionAndTheFile) {
  EXPECT_EQ(Refusal(),
            "Definice:\r\r\"C:\\A_Run\\Work\\Small.Def\"\r\r     - neodpovida souboru:\r\r"
            "\"C:\\A_Run\\Work\\Small.Cds\"\r\rSlovo 2 (MD): v definici 0 znaku, v souboru 15 znaku.\r\r"
            "Soubor nebyl pouzit ani zmenen.");
  EXPECT_FALSE(FileFitsDefinition(*env, kFile, kDef));
  EXPECT_EQ(ui.Single(), Info(Refusal(), "Definice neodpovida souboru"));
}

TEST_F(DefinitionFitTest, ALoadThatDoesNotFitLeavesTheTableClosed) {
  Dataset ds(*env);
  EXPECT_FALSE(LoadCdsFileThrough(*env, kFile, kDef, ds));
  EXPECT_FALSE(ds.Active());
  EXPECT_EQ(ui.Single(), Info(Refusal(), "Definice neodpovida souboru"));

  WriteDef(kDef, kWords);
  ui.Clear();
  ASSERT_TRUE(LoadCdsFileThrough(*env, kFile, kDef, ds));
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DefinitionFitTest, AMissingDefinitionIsNoFit) {
  Dataset ds(*env);
  EXPECT_FALSE(LoadCdsFileThrough(*env, kFile, "C:\\A_Run\\Work\\None.Def", ds));
  EXPECT_FALSE(FileFitsDefinition(*env, kFile, "C:\\A_Run\\Work\\None.Def"));
  EXPECT_FALSE(ds.Active());
}

}  // namespace
}  // namespace orvo::test::ops
