/*
 * Checks the 112-byte print settings record and the code built on it. This covers the encoder and
 * decoder with their byte offsets, clamping and refusals, and the file calls that read, write or
 * repair the record. It also covers the window model, which opens the file into text fields, saves
 * the edited fields on Confirm and takes rows, orientation and font from the printer setup. A
 * golden file from the source tree pins the bytes of the default record.
 */
#include "core/output/print_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/output/num_row_model.h"
#include "support/scratch.h"
#include "support/host_file.h"

namespace orvo::test {
namespace {

// Reads the expected bytes from the source tree, so they do not come from the encoder under test.
std::string Golden(const std::string& name) {
  return ReadHostFile(std::string(ORVO_SOURCE_DIR) + "/tests/golden/reports/print_settings/" + name);
}

const std::string kFile = "C:\\A_Run\\PomSoub\\NumRowFont.Dat";
// Reported when the record cannot be decoded, both by GetPrintSettings and by the window; both
// then write the defaults over the file.
const std::string kDamaged =
    "Soubor \r\rC:\\A_Run\\PomSoub\\NumRowFont.Dat\r\rje poskozen !\r\r"
    "Bude automaticky ulozena predvolba.";
const std::string kMissing =
    "Soubor:\r\r\"C:\\A_Run\\PomSoub\\NumRowFont.Dat\"\r\r     - nebyl nalezen !";
const std::string kGenerated = "Vygenerovany obvykle vlastnosti.\r\rProvedte prednostne opravu !";

TEST(NumRowFontRecord, DefaultsMatchTheGoldenFile) {
  const std::string golden = Golden("default_NumRowFont.Dat");
  ASSERT_EQ(golden.size(), kNumRowFontSize);
  EXPECT_EQ(EncodeNumRowFont(PrintSettings{}), golden);
  EXPECT_EQ(DecodeNumRowFont(golden), PrintSettings{});
}

class StyleCodeTest : public ::testing::TestWithParam<int> {};

// Each code must survive being applied to a font, read back by StyleCode, and carried through byte
// 108 of an encoded and decoded record.
TEST_P(StyleCodeTest, RoundTripsThroughTheRecord) {
  const int code = GetParam();
  PrintSettings s;
  ASSERT_TRUE(ApplyStyleCode(code, s.ReportFont));
  EXPECT_EQ(StyleCode(s.ReportFont), code);
  const std::string record = EncodeNumRowFont(s);
  EXPECT_EQ(static_cast<uint8_t>(record[108]), code);
  auto back = DecodeNumRowFont(record);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ReportFont, s.ReportFont);
}

INSTANTIATE_TEST_SUITE_P(NumRowFontRecord, StyleCodeTest,
                         ::testing::Values(0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33),
                         [](const auto& info) { return "code_" + std::to_string(info.param); });

TEST(NumRowFontRecord, StyleCodesMeanWhatTheTableSays) {
  FontChoice f;
  ASSERT_TRUE(ApplyStyleCode(31, f));
  EXPECT_TRUE(f.bold && f.italic && f.underline && !f.strikeOut);
  // f still holds the flags of code 31 here, so applying 22 must also clear bold and underline,
  // not only add its own flags.
  ASSERT_TRUE(ApplyStyleCode(22, f));
  EXPECT_TRUE(!f.bold && f.italic && !f.underline && f.strikeOut);
  for (int bad : {4, 9, 14, 34, 40, 99, 255}) {
    FontChoice g;
    EXPECT_FALSE(ApplyStyleCode(bad, g)) << bad;
    EXPECT_EQ(g, FontChoice{}) << bad;
  }
}

TEST(NumRowFontRecord, EveryFieldAtItsOffset) {
  PrintSettings s;
  // A 16-byte name with one byte above 0x7F and a colour with its top bit set check that such a
  // byte is kept as it is and that a negative colour survives.
  s.ReportFont = {"Lucida Console \x8a", 11, true, false, false, true, static_cast<int32_t>(0x80000008)};
  s.PageRows = 66;
  s.PageOrientation = kLandscape;
  const std::string r = EncodeNumRowFont(s);
  ASSERT_EQ(r.size(), 112u);
  // Byte 0 holds the name length and bytes 1 to 100 the zero-padded name (17 + 84 = 101). Byte 101
  // holds the size, 104 to 107 the colour, 108 the style code, 109 the rows and 110 the
  // orientation.
  EXPECT_EQ(r[0], 16);
  EXPECT_EQ(r.substr(1, 16), "Lucida Console \x8a");
  EXPECT_EQ(r.substr(17, 84), std::string(84, '\0'));
  EXPECT_EQ(r[101], 11);
  EXPECT_EQ(r.substr(104, 4), std::string("\x08\x00\x00\x80", 4));  // little-endian, signed
  EXPECT_EQ(r[108], 12);
  EXPECT_EQ(r[109], 66);
  EXPECT_EQ(r[110], 1);
  auto back = DecodeNumRowFont(r);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  EXPECT_LT(back->ReportFont.color, 0);
}

TEST(NumRowFontRecord, ReservedBytesAreIgnoredOnReading) {
  std::string r = EncodeNumRowFont(PrintSettings{});
  r[102] = '\x55';
  r[103] = '\x66';
  r[111] = '\x77';
  EXPECT_EQ(DecodeNumRowFont(r), PrintSettings{});
}

// Rows are kept between 1 and 150 in both directions, and a stored 220 is read as 150 rather than
// refused.
TEST(NumRowFontRecord, RowsAboveTheLimitAreStoredAs150) {
  PrintSettings s;
  s.PageRows = 200;
  EXPECT_EQ(EncodeNumRowFont(s)[109], static_cast<char>(150));
  s.PageRows = 0;
  EXPECT_EQ(EncodeNumRowFont(s)[109], 1);
  std::string r = EncodeNumRowFont(PrintSettings{});
  r[109] = static_cast<char>(220);
  EXPECT_EQ(DecodeNumRowFont(r)->PageRows, 150);
}

// The 130-byte name is cut to the 100 bytes the record holds rather than refused.
TEST(NumRowFontRecord, LongNamesKeepTheirFirst100Bytes) {
  PrintSettings s;
  s.ReportFont.name = std::string(130, 'N');
  auto back = DecodeNumRowFont(EncodeNumRowFont(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ReportFont.name, std::string(100, 'N'));
}

struct DamageCase {
  const char* name;
  size_t offset;  // byte to set, or npos to cut the record
  int value;
};

class DamagedRecordTest : public ::testing::TestWithParam<DamageCase> {};

// Starts from a sound default record, then sets one byte or cuts the record to c.value bytes; the
// decoder must then give no settings at all.
TEST_P(DamagedRecordTest, IsRefused) {
  std::string r = EncodeNumRowFont(PrintSettings{});
  const auto& c = GetParam();
  if (c.offset == std::string::npos) {
    r.resize(static_cast<size_t>(c.value));
  } else {
    r[c.offset] = static_cast<char>(c.value);
  }
  EXPECT_EQ(DecodeNumRowFont(r), std::nullopt);
}

// A name length of 0 or above 100, a size of 0, an unknown style code, orientation 2 and records
// of 0 or 111 bytes are all refused, whereas a bad row count is clamped instead.
INSTANTIATE_TEST_SUITE_P(
    NumRowFontRecord, DamagedRecordTest,
    ::testing::Values(DamageCase{"empty_file", std::string::npos, 0},
                      DamageCase{"truncated", std::string::npos, 111},
                      DamageCase{"name_length_above_100", 0, 101},
                      DamageCase{"name_length_255", 0, 255},
                      DamageCase{"empty_name", 0, 0},
                      DamageCase{"size_zero", 101, 0},
                      DamageCase{"unknown_style", 108, 45},
                      DamageCase{"orientation_2", 110, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class PrintSettingsFile : public Scratch {
 protected:
  // Tests that need the write to fail remove this folder again.
  void SetUp() override { std::filesystem::create_directories(Host("C:\\A_Run\\PomSoub")); }
  PrintSettings shared;
};

TEST_F(PrintSettingsFile, PutAndGetRoundTrip) {
  PrintSettings s;
  s.PageRows = 120;
  s.PageOrientation = kLandscape;
  s.ReportFont.size = 10;
  ASSERT_TRUE(PutPrintSettings(*env, s));
  PrintSettings read;
  GetPrintSettings(*env, read);
  EXPECT_EQ(read, s);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintSettingsFile, GetOfAMissingFileWritesTheCurrentSettings) {
  PrintSettings s;
  s.PageRows = 60;
  // A missing file keeps the caller's settings, and the file is written from them; two messages
  // announce this.
  GetPrintSettings(*env, s);
  EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{Error(kMissing), Info(kGenerated)}));
  EXPECT_EQ(s.PageRows, 60);
  ASSERT_EQ(Get(kFile).size(), 112u);
  EXPECT_EQ(Get(kFile)[109], 60);
}

TEST_F(PrintSettingsFile, GetOfADamagedFileRestoresTheDefaults) {
  Put(kFile, "too short");
  PrintSettings s;
  s.PageRows = 33;
  // A damaged file, unlike a missing one, discards the caller's 33 rows for the defaults and is
  // overwritten with the golden default bytes.
  GetPrintSettings(*env, s);
  EXPECT_EQ(ui.Single(), Error(kDamaged));
  EXPECT_EQ(s, PrintSettings{});
  EXPECT_EQ(Get(kFile), Golden("default_NumRowFont.Dat"));
}

TEST_F(PrintSettingsFile, AReaderNamesADamagedFileAndLeavesItForTheRepair) {
  EXPECT_EQ(StoredPrintSettings(*env), PrintSettings{});
  EXPECT_TRUE(ui.messages.empty());
  PrintSettings s;
  s.PageRows = 44;
  ASSERT_TRUE(PutPrintSettings(*env, s));
  EXPECT_EQ(StoredPrintSettings(*env), s);
  EXPECT_TRUE(ui.messages.empty());

  // On a damaged file StoredPrintSettings reports once and falls back to the defaults but, unlike
  // GetPrintSettings, leaves the damaged bytes in place.
  Put(kFile, "too short");
  EXPECT_EQ(StoredPrintSettings(*env), PrintSettings{});
  EXPECT_EQ(ui.Single(), Info("Soubor:\r\r\"C:\\A_Run\\PomSoub\\NumRowFont.Dat\"\r\r     - je poskozen !\r\r"
                              "Pouziji se obvykle vlastnosti tisku."));
  EXPECT_EQ(Get(kFile), "too short");
}

TEST_F(PrintSettingsFile, PutFailureNamesTheFile) {
  std::filesystem::remove_all(Host("C:\\A_Run\\PomSoub"));
  EXPECT_FALSE(PutPrintSettings(*env, PrintSettings{}));
  EXPECT_EQ(ui.Single(), Info("Chyba    3 (cesta nebyla nalezena) -Soubor nelze vytvorit !",
                              "Soubor:  C:\\A_Run\\PomSoub\\NumRowFont.Dat"));
}

TEST_F(PrintSettingsFile, GetStopsAfterTheFailedWriteOfAMissingFile) {
  std::filesystem::remove_all(Host("C:\\A_Run\\PomSoub"));
  PrintSettings s;
  s.PageRows = 44;
  // When writing the replacement file fails, GetPrintSettings reports both errors, skips the
  // kGenerated message and leaves the 44 rows untouched.
  GetPrintSettings(*env, s);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0], Error(kMissing));
  EXPECT_EQ(ui.messages[1].text, "Chyba    3 (cesta nebyla nalezena) -Soubor nelze vytvorit !");
  EXPECT_EQ(s.PageRows, 44);
}

// The print settings window.

TEST_F(PrintSettingsFile, OpeningWithoutAFileWritesTheDefaultsSilently) {
  // With no file, Open discards the 12 rows set here for the defaults and, unlike
  // GetPrintSettings, shows no message.
  NumRowModel m(*env, shared);
  m.Settings().PageRows = 12;
  m.Open();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(m.Settings(), PrintSettings{});
  // Rows show as three digits with leading zeros; the defaults hold 80 rows in portrait.
  EXPECT_EQ(m.RowsText(), "080");
  EXPECT_EQ(m.OrientationText(), "H - Na vysku");
  EXPECT_EQ(m.FileText(), kFile);
  EXPECT_EQ(Get(kFile), Golden("default_NumRowFont.Dat"));
}

TEST_F(PrintSettingsFile, OpeningReadsTheFileIntoTheFields) {
  PrintSettings s;
  s.PageRows = 7;
  s.PageOrientation = kLandscape;
  ASSERT_TRUE(PutPrintSettings(*env, s));
  NumRowModel m(*env, shared);
  m.Open();
  EXPECT_EQ(m.Settings(), s);
  EXPECT_EQ(m.RowsText(), "007");
  EXPECT_EQ(m.OrientationText(), "V - Na sirku");
}

TEST_F(PrintSettingsFile, OpeningADamagedFileSaysSoAndSavesTheDefaults) {
  std::string r = EncodeNumRowFont(PrintSettings{});
  // A name length of 200 exceeds 100, so the record does not decode.
  r[0] = static_cast<char>(200);
  Put(kFile, r);
  NumRowModel m(*env, shared);
  m.Open();
  EXPECT_EQ(ui.Single(), Error(kDamaged));
  EXPECT_EQ(m.Settings(), PrintSettings{});
  EXPECT_EQ(Get(kFile), Golden("default_NumRowFont.Dat"));
}

struct ConfirmCase {
  const char* name;
  const char* rows;
  const char* orientation;
  int wantRows;
  int wantOrientation;
};

class NumRowConfirmTest : public PrintSettingsFile,
                          public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(NumRowConfirmTest, FieldsBecomeTheSavedSettings) {
  const auto& c = GetParam();
  NumRowModel m(*env, shared);
  m.Open();
  m.RowsText() = c.rows;
  m.OrientationText() = c.orientation;
  m.Confirm();
  EXPECT_EQ(m.Settings().PageRows, c.wantRows);
  EXPECT_EQ(m.Settings().PageOrientation, c.wantOrientation);
  auto saved = ReadPrintSettingsQuiet(*env);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->PageRows, c.wantRows);
  EXPECT_EQ(saved->PageOrientation, c.wantOrientation);
  EXPECT_TRUE(ui.messages.empty());
}

// Rows take the digits of the text wherever they stand ("1a2" gives 12) and are kept between 1 and
// 150, even for a number too long for any integer. In these cases a first non-blank V or v gives
// landscape (1), and anything else, an empty field included, gives portrait.
INSTANTIATE_TEST_SUITE_P(
    NumRow, NumRowConfirmTest,
    ::testing::Values(ConfirmCase{"plain", "066", "H - Na vysku", 66, 0},
                      ConfirmCase{"above_150", "999", "H", 150, 0},
                      ConfirmCase{"digits_among_garbage", "1a2", "  v", 12, 1},
                      ConfirmCase{"lower_case_v", " 50", "vodorovne", 50, 1},
                      ConfirmCase{"other_letter_is_portrait", "50", "X", 50, 0},
                      ConfirmCase{"zero_rows_kept_at_one", "000", "", 1, 0},
                      ConfirmCase{"no_digits", "abc", "V - Na sirku", 1, 1},
                      ConfirmCase{"huge_number", "99999999999999999999", "H", 150, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintSettingsFile, PrinterSetupGivesTheRowsThatFit) {
  NumRowModel m(*env, shared);
  m.Open();
  FontChoice font{"DejaVu Sans Mono", 9, true, false, false, false, 0};
  m.ApplyPrinterFont(font);
  // round(1000 / (8 + 2)) - 4 = 96
  m.ApplyPrinterPage({1000, 8, kLandscape});
  EXPECT_EQ(m.Settings().PageRows, 96);
  EXPECT_EQ(m.Settings().PageOrientation, kLandscape);
  EXPECT_EQ(m.Settings().ReportFont, font);
  EXPECT_EQ(m.RowsText(), "096");
  EXPECT_EQ(m.OrientationText(), "V - Na sirku");
  // round(100000 / 10) - 4 is far above 150, so the cap applies.
  m.ApplyPrinterPage({100000, 8, kPortrait});
  EXPECT_EQ(m.Settings().PageRows, 150);
  // A page too small for five lines still prints one.
  m.ApplyPrinterPage({30, 8, kPortrait});
  // round(30 / 10) - 4 = -1, which is raised to 1.
  EXPECT_EQ(m.Settings().PageRows, 1);
  m.Confirm();
  // Confirm also saves the font taken from the printer setup.
  EXPECT_EQ(ReadPrintSettingsQuiet(*env)->ReportFont, font);
}

}  // namespace
}  // namespace orvo::test
