/*
 * Tests the browser model over a CDS table that the BrowserFixture opens through its hand-over:
 * opening and captions, closing and storing, searches, corrections and grid keys, copies, minimal
 * width, the subtotal dialog and reports. Each test fills handOver, calls OpenOn with an edit
 * flag, drives the model through its menu and key methods, then checks the model's state, what was
 * written back into handOver, what ui and clipboard recorded, and the files on env. Editing needs
 * two things: the hand-over must allow it ('A', or 'a' which is stored as 'A'), and corrections
 * must be switched on with ToggleCorrections. Until both hold, typing, pasting and emptying leave
 * the table and ScrChanged as they were.
 */
#include "core/screens/browser_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/data/cds_file.h"
#include "core/screens/report_gen.h"
#include "core/sys/files.h"
#include "core/sys/text.h"
#include "browser_fixture.h"
#include "support/recording_office.h"

namespace orvo::test {
namespace {

using CdsScrModelTest = BrowserFixture;

// --- opening, captions, closing -------------------------------------------

TEST_F(CdsScrModelTest, OpensOnTheFirstRecordWithCorrectionsOff) {
  // The fixture table has four records and five columns. The counters are 1-based and zero-filled
  // to 8 and 4 digits.
  ASSERT_TRUE(OpenOn());
  EXPECT_EQ(model->RecordCount(), 4);
  EXPECT_EQ(model->Row(), 0);
  EXPECT_EQ(model->Col(), 0);
  EXPECT_FALSE(model->Editable());
  EXPECT_FALSE(model->CanToggleCorrections());
  EXPECT_EQ(model->ColumnTitle(2), "Nazev");
  EXPECT_EQ(model->CellText(2, 2), "DODAVATELE  ");  // check code V upper-cased it
  EXPECT_EQ(model->RowCounterText(), "00000001");
  EXPECT_EQ(model->ColumnCounterText(), "0001");
  EXPECT_EQ(model->RowsFieldText(), " 80");
}

TEST_F(CdsScrModelTest, CaptionAndHeadingWithoutFirstHeading) {
  ASSERT_TRUE(OpenOn());
  // With no first heading, the caption is the date and time, 20 spaces and the full path, and
  // heading 1 names only the file.
  EXPECT_EQ(model->Caption(), "  15.03.2016  10:20:30" + std::string(20, ' ') + kTableCds);
  EXPECT_EQ(model->Heading1Text(), "Zobrazeni/opis souboru:  Table.Cds");
}

TEST_F(CdsScrModelTest, CaptionWithFirstHeading) {
  handOver.ScrHeading1 = "Hlavni kniha";
  handOver.ScrHeading2 = "Obdobi 16 03";
  ASSERT_TRUE(OpenOn());
  // With a first heading, the caption is that heading, 10 spaces and the path.
  EXPECT_EQ(model->Caption(), "  Hlavni kniha" + std::string(10, ' ') + kTableCds);
  EXPECT_EQ(model->Heading1Text(), "Hlavni kniha");
  EXPECT_EQ(model->Heading2Text(), "Obdobi 16 03");
}

TEST_F(CdsScrModelTest, MissingFileOrDefinitionClosesWithoutMessage) {
  // A missing data file or a missing definition makes Open fail without any message.
  EXPECT_FALSE(OpenOn("C:\\Case\\Missing.Cds"));
  handOver.ScrFile = kTableCds;
  handOver.ScrDef = "C:\\Case\\Missing.Def";
  EXPECT_FALSE(model->Open());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CdsScrModelTest, ClosingResetsTheHandOverButKeepsToolDirAndResult) {
  handOver.ScrToolDir = "D:\\LOrvo\\Programy";
  handOver.ScrHeading1 = "H1";
  handOver.ScrHeading2 = "H2";
  handOver.ScrSumCols[1] = 'A';
  handOver.ScrPageCols[0] = 'A';
  handOver.ScrLineCols[2] = 'A';
  // Lower-case 'a' is accepted and stored as 'A'. The edit below, made with corrections on, is
  // what sets ScrChanged before closing.
  ASSERT_TRUE(OpenOn(kTableCds, 'a'));
  EXPECT_EQ(handOver.ScrEditAllowed, 'A');
  model->SetAllColumns(true);
  model->ToggleCorrections();
  model->EditCell("X");
  model->Close();

  EXPECT_TRUE(handOver.ScrFile.empty());
  EXPECT_TRUE(handOver.ScrDef.empty());
  EXPECT_TRUE(handOver.ScrHeading1.empty());
  EXPECT_TRUE(handOver.ScrHeading2.empty());
  EXPECT_EQ(handOver.ScrEditAllowed, 'N');
  EXPECT_EQ(handOver.ScrSumCols, NoColumnFlags());
  EXPECT_EQ(handOver.ScrPageCols, NoColumnFlags());
  EXPECT_EQ(handOver.ScrLineCols, NoColumnFlags());
  EXPECT_EQ(handOver.ScrToolDir, "D:\\LOrvo\\Programy");
  EXPECT_TRUE(handOver.ScrChanged);
  EXPECT_FALSE(model->AllColumns());
  EXPECT_FALSE(model->MinimalWidth());
  EXPECT_FALSE(model->IsOpen());
}

TEST_F(CdsScrModelTest, ChangesAreStoredOnClosing) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  // Select(1, 2) picks record 1, column 2; Close writes the edit back to the file.
  model->Select(1, 2);
  model->EditCell("Zmena");
  model->Close();
  Dataset stored(*env);
  ASSERT_TRUE(stored.LoadFromFile(kTableCds));
  EXPECT_EQ(stored.StringAt(1, 2), "Zmena");
}

// The grid a window shows: cells take typed values only with corrections
// on, and nothing is left of the table once it is closed.
TEST_F(CdsScrModelTest, GridTakesValuesOnlyWithCorrectionsOn) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  // The model also serves as the grid. SetCell is refused while it is read-only, and a successful
  // SetCell moves the current row to the edited record.
  orvo::Grid& grid = *model;
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_TRUE(grid.ReadOnly());
  EXPECT_FALSE(grid.SetCell(1, 2, "Zmena"));
  EXPECT_EQ(model->Row(), 0);
  model->ToggleCorrections();
  EXPECT_FALSE(grid.ReadOnly());
  EXPECT_TRUE(grid.SetCell(1, 2, "Zmena"));
  EXPECT_EQ(model->Row(), 1);
  // Normalised by its word (Nazev PM 12, check V: upper case, full width).
  EXPECT_EQ(grid.CellText(1, 2), "ZMENA       ");
  model->Close();
  // Once closed, the grid reports no rows and no columns.
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.ColumnCount(), 0);
}

// --- searches ----------------------------------------------------------------

TEST_F(CdsScrModelTest, KeySearchFindsFromTheNextRecordUpperCasedAndTrimmed) {
  // Three records, one per line, with fields separated by '|'.
  MakeTable("311000|0001|odberatele a|1|\n311000|0002|Odberatele b|2|\n321000|0001|x|3|\n");
  ASSERT_TRUE(OpenOn());
  model->Select(0, 2);
  model->SearchText() = "  ODB";
  // The text is trimmed and upper-cased, and the search starts at the record after the current
  // one.
  EXPECT_TRUE(model->SearchKey());
  EXPECT_EQ(model->Row(), 1);  // not the current record, although it matches
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CdsScrModelTest, KeySearchThatReachesTheEndRestoresThePosition) {
  ASSERT_TRUE(OpenOn());
  model->Select(1, 0);
  model->SearchText() = " 5x";
  // With no hit the position goes back to record 1, and the message shows the key upper-cased and
  // padded.
  EXPECT_FALSE(model->SearchKey());
  EXPECT_EQ(model->Row(), 1);
  EXPECT_EQ(ui.Single(), Error("Soubor:  C:\\Case\\Table.Cds\r\r5X     -Udaj nebyl nalezen !"));
}

TEST_F(CdsScrModelTest, EmptyKeyDoesNothing) {
  ASSERT_TRUE(OpenOn());
  // A key of blanks only is no search: it fails silently.
  model->SearchText() = "   ";
  EXPECT_FALSE(model->SearchKey());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CdsScrModelTest, StringSearchSelectsRecordAndColumn) {
  ASSERT_TRUE(OpenOn());
  model->SearchText() = "dava";
  // The string search is case-insensitive here: "dava" finds DODAVATELE and selects its record and
  // column.
  EXPECT_TRUE(model->SearchString());
  EXPECT_EQ(model->Row(), 2);
  EXPECT_EQ(model->Col(), 2);
}

TEST_F(CdsScrModelTest, StringSearchWithoutHitRestoresAndSays) {
  ASSERT_TRUE(OpenOn());
  model->Select(2, 1);
  model->SearchText() = " Zzz";
  EXPECT_FALSE(model->SearchString());
  EXPECT_EQ(model->Row(), 2);
  EXPECT_EQ(model->Col(), 1);
  // The message shows the text upper-cased, with its leading space kept.
  EXPECT_EQ(ui.Single(), Error("Retezec:   ZZZ\r\r     -Udaj nebyl nalezen !"));
}

TEST_F(CdsScrModelTest, EnterInSearchBoxFallsBackToStringSearch) {
  ASSERT_TRUE(OpenOn());
  model->SearchText() = "material";  // not a key of column 1
  // Enter tries the key search first; with no key hit it falls back to the string search, and
  // still no message is shown.
  EXPECT_TRUE(model->SearchEnter());
  EXPECT_EQ(model->Row(), 3);
  EXPECT_EQ(model->Col(), 2);
  EXPECT_TRUE(ui.messages.empty());
}

// --- corrections and grid keys -------------------------------------------------

TEST_F(CdsScrModelTest, TypingSetsScrChangedOnlyWhenCorrectable) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  // This edit is ignored because corrections are still off.
  model->EditCell("X");
  EXPECT_FALSE(handOver.ScrChanged);  // corrections still off
  model->ToggleCorrections();
  EXPECT_TRUE(model->EditButtonsEnabled());
  model->EditCell("X");
  EXPECT_TRUE(handOver.ScrChanged);
  EXPECT_EQ(model->CellText(0, 0), "X");
}

TEST_F(CdsScrModelTest, CorrectionsNeedEditAllowed) {
  ASSERT_TRUE(OpenOn(kTableCds, 'N'));
  model->ToggleCorrections();
  EXPECT_FALSE(model->Editable());
}

TEST_F(CdsScrModelTest, EnterOnLastColumnOfLastRecordAppendsARecord) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  model->Select(3, 4);
  // Enter on the last cell of the last record, with corrections on, appends an empty record and
  // moves to its first column.
  model->Enter();
  EXPECT_EQ(model->RecordCount(), 5);
  EXPECT_EQ(model->Row(), 4);
  EXPECT_EQ(model->Col(), 0);
  EXPECT_EQ(model->CellText(4, 2), "");
  EXPECT_TRUE(handOver.ScrChanged);
}

TEST_F(CdsScrModelTest, EnterMovesToNextColumnThenNextRecord) {
  ASSERT_TRUE(OpenOn());
  model->Select(0, 3);
  model->Enter();
  EXPECT_EQ(model->Col(), 4);
  model->Enter();
  EXPECT_EQ(model->Row(), 1);
  EXPECT_EQ(model->Col(), 0);
  model->Select(3, 4);
  // Without corrections Enter only moves, so no record is appended.
  model->Enter();  // read-only: nothing is appended
  EXPECT_EQ(model->RecordCount(), 4);
}

TEST_F(CdsScrModelTest, F9OnTheFirstRecordEmptiesTheCell) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  model->Select(0, 2);
  // Record 0 has no previous record to copy from, so F9 empties the cell and moves one column on.
  model->F9();
  EXPECT_EQ(model->CellText(0, 2), "");
  EXPECT_EQ(model->Col(), 3);
  EXPECT_TRUE(handOver.ScrChanged);
}

TEST_F(CdsScrModelTest, F9CopiesThePreviousRecordsValue) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  model->Select(3, 2);
  // F9 takes the value from record 2.
  model->F9();
  EXPECT_EQ(model->CellText(3, 2), "DODAVATELE  ");  // normalised by check code V
}

struct NormaliseCase {
  const char* name;
  int col;
  const char* typed;
  const char* stored;
};
class NormaliseTest : public BrowserFixture, public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(NormaliseTest, LeavingTheCellNormalisesIt) {
  const auto& c = GetParam();
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  model->Select(1, c.col);
  model->EditCell(c.typed);
  // Tab leaves the cell, which commits and normalises the typed value.
  model->Tab();
  EXPECT_EQ(model->CellText(1, c.col), c.stored);
}

// Column 0 is zero-filled to 6 digits, column 2 is upper-cased and padded to 12, and column 3 is
// right-aligned to 12 with two decimals. A blank value is left as typed.
INSTANTIATE_TEST_SUITE_P(
    Browser, NormaliseTest,
    ::testing::Values(NormaliseCase{"zero_filled_code", 0, "12", "000012"},
                      NormaliseCase{"upper_cased_by_check_code", 2, "abc", "ABC         "},
                      NormaliseCase{"number_with_decimals", 3, "12,5", "       12,50"},
                      NormaliseCase{"blank_left_alone", 3, "  ", "  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CdsScrModelTest, CellClipboardCopiesInAnyModeAndPastesOnlyWhenCorrectable) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->Select(2, 2);
  // Copying works read-only; the paste before ToggleCorrections changes nothing.
  model->CopyCell();
  EXPECT_EQ(clipboard.Text(), "DODAVATELE  ");
  model->Select(0, 2);
  model->PasteCell();
  EXPECT_EQ(model->CellText(0, 2), "ODBERATELE  ");
  model->ToggleCorrections();
  model->PasteCell();
  EXPECT_EQ(model->CellText(0, 2), "DODAVATELE  ");
  EXPECT_TRUE(handOver.ScrChanged);
}

TEST_F(CdsScrModelTest, AltDelAsksWithTheFileNameAndEmptiesOnYes) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  // The queued answer is consumed by the question ClearFile asks. No keeps every record and does
  // not set ScrChanged.
  ui.answers.push_back(Answer::No);
  model->ClearFile();
  EXPECT_EQ(model->RecordCount(), 4);
  EXPECT_EQ(ui.Single(), Question("Skutecne chcete zrusit obsah souboru ?",
                                  "Jmeno souboru:  C:\\Case\\Table.Cds"));
  EXPECT_FALSE(handOver.ScrChanged);
  ui.answers.push_back(Answer::Yes);
  model->ClearFile();
  EXPECT_EQ(model->RecordCount(), 0);
  EXPECT_TRUE(handOver.ScrChanged);
}

TEST_F(CdsScrModelTest, EmptyingButtonAsksAndNeedsCorrections) {
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  // With corrections off, EmptyTable neither asks nor consumes the queued Yes. That Yes then
  // answers the question asked once corrections are on.
  ui.answers.push_back(Answer::Yes);
  model->EmptyTable();
  EXPECT_TRUE(ui.messages.empty());
  model->ToggleCorrections();
  model->EmptyTable();
  EXPECT_EQ(ui.Single(), Question("Skutecne chceme tabulku vyprazdnit ?"));
  EXPECT_EQ(model->RecordCount(), 0);
  // An empty table leaves nothing to print.
  EXPECT_FALSE(model->CanPrintWindow());
}

TEST_F(CdsScrModelTest, MenuMovesAndNavigation) {
  ASSERT_TRUE(OpenOn());
  // CtrlEnd goes to the last record and last column.
  model->CtrlEnd();
  EXPECT_EQ(model->Row(), 3);
  EXPECT_EQ(model->Col(), 4);
  model->Home();
  EXPECT_EQ(model->Col(), 0);
  // ColMinus at column 0 stays at 0, and PageUp(2) from record 1 stops at record 0.
  model->ColMinus();
  EXPECT_EQ(model->Col(), 0);
  model->PageUp(2);
  EXPECT_EQ(model->Row(), 1);
  model->PageUp(2);
  EXPECT_EQ(model->Row(), 0);
  model->Next();
  model->ColPlus();
  EXPECT_EQ(model->RowCounterText(), "00000002");
  EXPECT_EQ(model->ColumnCounterText(), "0002");
  model->CtrlHome();
  EXPECT_EQ(model->Row(), 0);
  EXPECT_EQ(model->Col(), 0);
}

// --- copies -------------------------------------------------------------------------

TEST_F(CdsScrModelTest, CtrlF2SavesACopyBesideTheFile) {
  ASSERT_TRUE(OpenOn());
  // The copy's name is the file's base name with "_CdsScr" inserted before the extension, in the
  // same directory.
  model->SaveCopy();
  EXPECT_EQ(ui.Single(),
            Info("Tabulka byla ulozena do souboru:\r\rC:\\Case\\Table_CdsScr.Cds"));
  Dataset copy(*env);
  ASSERT_TRUE(copy.LoadFromFile("C:\\Case\\Table_CdsScr.Cds"));
  EXPECT_EQ(copy.RecordCount(), 4);
}

TEST_F(CdsScrModelTest, CtrlF2WithoutADotSavesNothing) {
  // The directory name has a dot but the file name has none, so no copy name exists. Nothing is
  // saved, and no name is formed from the directory's dot.
  Put("C:\\Case.Dir\\.keep", "");
  MakeTable(LedgerRows(), "C:\\Case.Dir\\Tabulka");
  ASSERT_TRUE(OpenOn("C:\\Case.Dir\\Tabulka"));
  EXPECT_EQ(model->CopyName(), "");
  model->SaveCopy();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(Exists("C:\\Case_CdsScr.Dir\\Tabulka"));
}

TEST_F(CdsScrModelTest, ShiftF2OffersTheCopyNameInASaveDialog) {
  ASSERT_TRUE(OpenOn());
  // An answer without an extension is saved with ".Cds" added.
  ui.fileAnswers.push_back(std::string("D:\\Kopie"));
  model->SaveCopyAs();
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].fileName, "C:\\Case\\Table_CdsScr.Cds");
  EXPECT_EQ(ui.fileRequests[0].startDir, "C:\\Case");
  EXPECT_EQ(ui.fileRequests[0].filter, "Soubory (*.Cds)|*.Cds");
  EXPECT_TRUE(Exists("D:\\Kopie.Cds"));
}

// A copy of a work file, which the program empties at closing, goes to the
// user's documents directory; an older copy there is replaced only when the
// user says so, and the save dialog starts there too.
TEST_F(CdsScrModelTest, CopiesOfAWorkFileGoToTheUsersDocuments) {
  // XDG_DOCUMENTS_DIR is pointed at a scratch directory and set back at the end, so the copy lands
  // under the test root in an Orvo subdirectory.
  const std::string documents = root.path() + "/dokumenty";
  const char* old = std::getenv("XDG_DOCUMENTS_DIR");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  MakeTable(LedgerRows(), "C:\\A_Run\\Work\\Orvoork.Cds");
  ASSERT_TRUE(OpenOn("C:\\A_Run\\Work\\Orvoork.Cds"));
  model->SaveCopy();
  const std::string host = documents + "/Orvo/Orvoork_CdsScr.Cds";
  ASSERT_TRUE(std::filesystem::exists(host));
  const auto logical = fs->Drives().LogicalPathOf(host);
  ASSERT_TRUE(logical);
  EXPECT_EQ(ui.Single(), Info("Tabulka byla ulozena do souboru:\r\r" + *logical));
  EXPECT_FALSE(Exists("C:\\A_Run\\Work\\Orvoork_CdsScr.Cds"));

  // Again: asked; No keeps the older copy, Yes replaces it.
  std::filesystem::resize_file(host, 10);
  ui.Clear();
  ui.answers.push_back(Answer::No);
  model->SaveCopy();
  EXPECT_EQ(ui.Single(), Question("Soubor jiz existuje. Ma byt prepsan ?", *logical));
  EXPECT_EQ(std::filesystem::file_size(host), 10u);
  ui.Clear();
  ui.answers.push_back(Answer::Yes);
  model->SaveCopy();
  EXPECT_GT(std::filesystem::file_size(host), 10u);

  ui.Clear();
  model->SaveCopyAs();
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].startDir, DirectoryOf(*logical));
  EXPECT_EQ(ui.fileRequests[0].fileName, *logical);
  if (saved) {
    ::setenv("XDG_DOCUMENTS_DIR", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_DOCUMENTS_DIR");
  }
}

TEST_F(CdsScrModelTest, WholeTableIntoTheClipboard) {
  MakeTable("311000|0001|Odberatele|1000|\n");
  ASSERT_TRUE(OpenOn());
  model->Select(0, 3);
  model->CopyWholeTable();
  // The headers are padded to the column widths and followed by a blank line, then each record,
  // all with CRLF endings. The cell position is kept.
  EXPECT_EQ(clipboard.Text(),
            "Ucet   Cinnost Nazev        MD           Dal         \r\n"
            "\r\n"
            "311000 0001    ODBERATELE        1000,00             \r\n");
  EXPECT_EQ(model->Row(), 0);
  EXPECT_EQ(model->Col(), 3);
}

// --- reopening ----------------------------------------------------------------------

TEST_F(CdsScrModelTest, CtrlAltUMakesTheTableCorrectableForThisOpening) {
  ASSERT_TRUE(OpenOn(kTableCds, 'N'));
  // Edits are allowed for this opening without closing the table. Toggling back makes it read-only
  // again, but ScrChanged keeps reporting the earlier edit.
  model->ToggleEditAllowed();
  EXPECT_TRUE(model->IsOpen());
  EXPECT_TRUE(model->CanToggleCorrections());
  model->ToggleCorrections();
  model->EditCell("X");
  model->ToggleEditAllowed();  // back to read-only; the change stays reported
  EXPECT_FALSE(model->CanToggleCorrections());
  EXPECT_TRUE(handOver.ScrChanged);
}

TEST_F(CdsScrModelTest, MinimalWidthShowsTheNarrowedCopyAndBack) {
  ASSERT_TRUE(OpenOn());
  model->SetMinimalWidth(true);
  // The hand-over points at a narrowed work copy in which column 2 shrinks from 12 to 10, the
  // width of DODAVATELE. CopyName still derives from the original file.
  EXPECT_EQ(handOver.ScrFile, "C:\\A_Run\\Work\\CdsScrRW_.Cds");
  EXPECT_EQ(handOver.ScrDef, "C:\\A_Run\\Work\\CdsScrRW_.Def");
  EXPECT_EQ(model->Table().Field(2).size, 10);
  EXPECT_EQ(model->CopyName(), "C:\\Case\\Table_CdsScr.Cds");
  model->SetMinimalWidth(false);
  EXPECT_EQ(handOver.ScrFile, kTableCds);
  EXPECT_EQ(model->Table().Field(2).size, 12);
}

// --- subtotal dialog and reports -------------------------------------------------------

TEST_F(CdsScrModelTest, CallerFlagsApplyToTheTablesColumns) {
  // The caller's sum flags apply by column index. The subtotal dialog's rows are the columns
  // shifted by one, so column 1 appears as dialog row 2.
  handOver.ScrSumCols[1] = 'A';
  handOver.ScrSumCols[2] = 'A';
  ASSERT_TRUE(OpenOn());
  EXPECT_EQ(model->Order().count, 0);
  EXPECT_EQ(model->GroupFlags()[1].sum, 'A');
  EXPECT_EQ(model->GroupFlags()[2].sum, 'A');
  EXPECT_EQ(model->GroupFlags()[0].sum, 'N');
  EXPECT_EQ(model->SubtotalDialog().Cell(2, CdsScrTModel::kSum), "Sum");
  EXPECT_EQ(model->SubtotalDialog().Cell(5, CdsScrTModel::kPor), "005");
}

TEST_F(CdsScrModelTest, ParamNewSelectionPrintsChosenColumnsWithTheirFlags) {
  ASSERT_TRUE(OpenOn());
  model->Param();
  CdsScrTModel& dialog = model->SubtotalDialog();
  EXPECT_EQ(dialog.RowCount(), 6);
  EXPECT_EQ(dialog.Cell(3, CdsScrTModel::kName), "Nazev");
  // After NewSelection, the kPor clicks set the order in which they are made: columns 2, 1, 4.
  dialog.NewSelection();
  dialog.Click(2, CdsScrTModel::kPor);  // Cinnost first
  dialog.Click(1, CdsScrTModel::kPor);  // then Ucet
  dialog.Click(4, CdsScrTModel::kPor);  // then MD
  dialog.Click(2, CdsScrTModel::kSum);
  ASSERT_TRUE(dialog.CanClose(*env));
  model->ParamDone();
  EXPECT_EQ(model->Order().count, 3);
  EXPECT_EQ(model->Order().rows[0], 2);
  EXPECT_EQ(model->Order().rows[1], 1);
  EXPECT_EQ(model->Order().rows[2], 4);
  // After ParamDone, GroupFlags follow the chosen order, so entry 0 is column 2's sum. The
  // hand-over keeps the flag at column index 1.
  EXPECT_EQ(model->GroupFlags()[0].sum, 'A');
  EXPECT_EQ(handOver.ScrSumCols[1], 'A');

  VystHandOver vyst;
  ASSERT_TRUE(model->SestI(vyst));
  EXPECT_EQ(vyst.VystFile, "C:\\A_Run\\Sestavy\\STable.Ses");
  const std::string report = Get(vyst.VystFile);
  EXPECT_NE(report.find("Cinn  Ucet         Ma dati"), std::string::npos) << report;
  // A subtotal line carries the group caption and the summed MD of 1200,00.
  EXPECT_NE(report.find("Cinn" + std::string(15, ' ') + "1200,00\r\n"), std::string::npos) << report;
  // The browser's table is still open where it was, on its own definition.
  EXPECT_TRUE(model->IsOpen());
  EXPECT_EQ(model->Definition().PSl, 5);
}

TEST_F(CdsScrModelTest, SestIFillsTheTextReportHandOver) {
  handOver.ScrToolDir = "D:\\LOrvo\\Programy";
  ASSERT_TRUE(OpenOn());
  VystHandOver vyst;
  ASSERT_TRUE(model->SestI(vyst));
  EXPECT_EQ(vyst.VystFile, "C:\\A_Run\\Sestavy\\STable.Ses");
  EXPECT_EQ(vyst.VystToolDir, "D:\\LOrvo\\Programy");
  // The text report starts with a CRLF.
  EXPECT_EQ(Get(vyst.VystFile).substr(0, 2), "\r\n");
}

TEST_F(CdsScrModelTest, ReportsOfAnEmptyTableAreNotMade) {
  MakeTable("");
  ASSERT_TRUE(OpenOn());
  VystHandOver vyst;
  // For a table with no records, neither report is made, and no message is shown.
  EXPECT_FALSE(model->SestI(vyst));
  EXPECT_FALSE(model->SestII());
  EXPECT_FALSE(Exists("C:\\A_Run\\Sestavy\\STable.Ses"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CdsScrModelTest, SestIIGivesTheColumnLayout) {
  handOver.ScrHeading2 = "Druha";
  ASSERT_TRUE(OpenOn());
  auto layout = model->SestII();
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->file, "C:\\A_Run\\Sestavy\\STable.Ses");
  EXPECT_EQ(layout->topLines, 2);
  EXPECT_EQ(layout->captionLines, 1);
  // Each column starts one past the end of the one before: 1 + 7 + 1 = 9, 9 + 5 + 1 = 15, 15 + 13
  // + 1 = 29, 29 + 13 + 1 = 43.
  EXPECT_EQ(layout->start, (std::vector<int>{1, 9, 15, 29, 43}));
  EXPECT_EQ(layout->width, (std::vector<int>{7, 5, 13, 13, 13}));
}

TEST_F(CdsScrModelTest, WordGetsTheUnpagedReportInTheReportFont) {
  settings.ReportFont.name = "Liberation Mono";
  PutPrintSettings(*env, settings);
  ASSERT_TRUE(OpenOn());
  Office office;
  // The recording backend answers Done and keeps what it was asked to show, so the test can read
  // it back.
  auto backend = std::make_unique<RecordingOffice>(OfficeResult::Done);
  RecordingOffice* recording = backend.get();
  office.Add(std::move(backend));
  ASSERT_TRUE(model->Word(office));
  ASSERT_EQ(recording->shown.size(), 1u);
  EXPECT_EQ(recording->shown[0].font.name, "Liberation Mono");
  EXPECT_EQ(recording->shown[0].text, Get("C:\\A_Run\\Sestavy\\STable.Ses"));
  // The text is the report file as written, with no page marks, and the same text goes to the
  // clipboard.
  EXPECT_EQ(recording->shown[0].text.find("STR:"), std::string::npos);
  EXPECT_EQ(clipboard.Text(), recording->shown[0].text);
}

TEST_F(CdsScrModelTest, WordUnavailableIsAnErrorBox) {
  ASSERT_TRUE(OpenOn());
  Office office;
  // An Office with no backend added cannot show anything, so Word fails with an error box.
  EXPECT_FALSE(model->Word(office));
  EXPECT_EQ(ui.Single(), Error("Aplikace Microsoft Word neni dostupna !"));
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

class TypedIntoBrowser : public BrowserFixture {};

// A typed value is committed as every entry screen takes one: checked and
// normalised by its word, then posted; a value its word refuses leaves the
// cell as it was, after a message naming it.
TEST_F(TypedIntoBrowser, ValuesAreCheckedNormalisedAndPosted) {
  struct Case {
    int col;
    const char* typed;
    // Values are compared trimmed. A nullptr means the value is refused and the old value must
    // stay.
    const char* stored;  // trimmed; nullptr: refused, the old value stays
  };
  const Case cases[] = {
      {3, "555", "555,00"},          // a number in its decimals, right-aligned
      {3, "12,5", "12,50"},
      {4, "-7", "-7,00"},
      {2, "material", "MATERIAL"},   // check code V: upper case
      {0, "42", "000042"},           // LN: leading zeros
      {1, "7", "7"},
      {3, "1234567890123", nullptr}, // wider than its word
  };
  ASSERT_TRUE(OpenOn(kTableCds, 'A'));
  model->ToggleCorrections();
  ASSERT_TRUE(model->Editable());
  for (const Case& c : cases) {
    // The value before each case is kept so that a refused value can be checked against it.
    const std::string before = model->Table().StringAt(1, c.col);
    ui.Clear();
    // SetCell reports whether a value was posted, and no edit may be left pending afterwards.
    EXPECT_EQ(model->SetCell(1, c.col, c.typed), c.stored != nullptr) << c.typed;
    EXPECT_FALSE(model->Table().Editing()) << c.typed;
    EXPECT_EQ(Trim(model->Table().StringAt(1, c.col)), c.stored != nullptr ? c.stored : Trim(before)) << c.typed;
    if (c.stored != nullptr) {
      EXPECT_TRUE(ui.messages.empty()) << c.typed;
      // A posted value keeps the word's full stored width.
      EXPECT_EQ(model->Table().StringAt(1, c.col).size(), before.size()) << c.typed;
    } else {
      ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
      // The message names the refused text.
      EXPECT_EQ(ui.messages[0].text, std::string(c.typed) + " - Udaj nebyl v ciselniku nalezen nebo chybna syntaxe    !");
    }
  }
  // The value the cell shows, typed again, is no change.
  EXPECT_FALSE(model->SetCell(1, 3, "12,5"));
  model->Close();
  Dataset saved(*env);
  ASSERT_TRUE(saved.LoadFromFile(kTableCds));
  // After Close, the posted values of all three columns are in the file.
  EXPECT_EQ(Trim(saved.StringAt(1, 3)), "12,50");
  EXPECT_EQ(Trim(saved.StringAt(1, 4)), "-7,00");
  EXPECT_EQ(Trim(saved.StringAt(1, 2)), "MATERIAL");
}

}  // namespace
}  // namespace orvo::test
