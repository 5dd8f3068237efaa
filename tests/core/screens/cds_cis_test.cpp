/*
 * Drives the code-list window through the CisTest fixture. Each test writes account rows to the
 * list file and opens the window for editing or for picking. It then acts through method calls and
 * simulated key presses, and checks four things: the grid, the shared handOver record, the
 * messages the fake UI collected, and the rows stored back in the file. Opening resets handOver's
 * result and values and starts in browse mode. EditCis unlocks editing only when the window was
 * opened for editing. Closing from an editing window sorts the file on its key fields, and a pick
 * returns the chosen record's fields in handOver.
 */
#include "core/screens/cds_cis.h"

#include <gtest/gtest.h>

#include "cis_fixture.h"
#include "core/sys/dosfs.h"

namespace orvo::test {
namespace {

// Values as a sort leaves them: filled with blanks to their sizes.
Row Padded(const Row& r) { return {r[0], r[1] + std::string(20 - r[1].size(), ' '), r[2]}; }
// Applies the single-row Padded to each row: only the second field is filled, to 20 characters, so
// "Pokladna" (8) gains 12 blanks. The first and third fields pass as they are, because the
// constants already hold keys at six characters and flags at one. Every name given must be at most
// 20 characters long.
std::vector<Row> Padded(const std::vector<Row>& rows) {
  std::vector<Row> out;
  for (const Row& r : rows) out.push_back(Padded(r));
  return out;
}

// Five records in ascending key order, so a sorted file equals Padded(kAccounts); 311 and 311100
// share a prefix, which lets a repeated search step from one record to the next.
const std::vector<Row> kAccounts{
    {"211   ", "Pokladna", "A"},
    {"311   ", "Odberatele", "A"},
    {"311100", "Odberatele tuzemsko", "A"},
    {"321   ", "Dodavatele", "P"},
    {"501   ", "Spotreba materialu", "N"},
};

// --- opening -------------------------------------------------------------------

TEST_F(CisTest, OpeningShowsTheListInBrowseModeOnItsFirstRecord) {
  WriteAccounts(kAccounts);
  // Marked read-only so the test can see Open leave only the archive attribute on the file.
  fs->SetAttributes(kList, kAttrReadOnly);
  // Stale values planted before opening: Open empties value 3, sets the result back to 'N' and
  // turns the lowercase 'a' into 'A'.
  handOver.CisValues[3] = "left over";
  handOver.CisResult = 'A';
  handOver.CisEditAllowed = 'a';
  handOver.CisFileName = kList;
  ASSERT_TRUE(cis.Open());
  EXPECT_EQ(handOver.CisEditAllowed, 'A');
  EXPECT_EQ(cis.Caption(), "   Ciselnik          Jmeno:   D:\\Cisel\\16Ucty.Cds");
  EXPECT_EQ(fs->Attributes(kList).value_or(0), static_cast<unsigned>(kAttrArchive));
  EXPECT_EQ(handOver.CisValues[3], "");
  EXPECT_EQ(handOver.CisResult, 'N');
  EXPECT_FALSE(cis.EditMode());
  EXPECT_FALSE(cis.RecordButtonsEnabled());
  EXPECT_TRUE(cis.SortEnabled());
  EXPECT_EQ(cis.CurrentRow(), 0);
  EXPECT_EQ(cis.CurrentCol(), 0);
  // Names are still unpadded here, because nothing has been sorted or stored yet.
  EXPECT_EQ(Grid(), kAccounts);
  EXPECT_EQ(cis.ColumnTitle(1), "Nazev uctu");
}

TEST_F(CisTest, ColumnIsAsWideAsItsTitleOrItsCharacters) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  EXPECT_EQ(cis.ColumnWidth(0, 20), 49);   // 6 * 8 + 1: the title is narrower
  EXPECT_EQ(cis.ColumnWidth(0, 40), 51);   // 40 + 10 + 1
  EXPECT_EQ(cis.ColumnWidth(2, 25), 36);   // a one-character field: the title wins
}

TEST_F(CisTest, MissingFileIsReportedAndTheWindowCloses) {
  // No file is written under this name, so Open fails before any grid is filled.
  handOver.CisFileName = "D:\\Cisel\\Nic.Cds";
  EXPECT_FALSE(cis.Open());
  EXPECT_EQ(ui.Single(), Error("Soubor:\r\r\"D:\\Cisel\\Nic.Cds\"\r\r     - nebyl nalezen !"));
  EXPECT_EQ(handOver.CisResult, 'N');
}

// --- searching -----------------------------------------------------------------

TEST_F(CisTest, KeySearchWithAnEmptyBoxDoesNothing) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.SelectCell(2, 0);
  // Blanks alone count as an empty box: the cursor stays on row 2 and no message appears.
  cis.SetSearchText("   ");
  cis.VyhledKlic();
  EXPECT_EQ(cis.CurrentRow(), 2);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CisTest, KeySearchFindsTheNextRecordBeginningWithTheText) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.SelectCell(0, 1);
  // Leading blanks and lower case still match "Odberatele", and the search starts from column 1.
  cis.SetSearchText("  odb");
  cis.VyhledKlic();
  EXPECT_EQ(cis.CurrentRow(), 1);
  cis.VyhledKlic();  // from the record after the current one
  EXPECT_EQ(cis.CurrentRow(), 2);
  EXPECT_TRUE(ui.messages.empty());
}

// The search runs to the end without a hit, leaves the cursor on row 4 and reports the text it
// sought.
TEST_F(CisTest, KeySearchWithoutAHitEndsOnTheLastRecord) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.SetSearchText("9");
  cis.VyhledKlic();
  EXPECT_EQ(cis.CurrentRow(), 4);
  EXPECT_EQ(ui.Single(), Info("9-Udaj nebyl nalezen !", "Soubor:  D:\\Cisel\\16Ucty.Cds"));
}

TEST_F(CisTest, StringSearchLooksInEveryFieldOfTheFollowingRecords) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  // Starting in column 2 of row 0, "materi" is found inside the name of row 4, and the cursor goes
  // back to column 0.
  cis.SelectCol(2);
  cis.SetSearchText("materi");
  cis.VyhledRetezec();
  EXPECT_EQ(cis.CurrentRow(), 4);
  EXPECT_EQ(cis.CurrentCol(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CisTest, StringSearchWithoutAHitSaysSoUnlessSilenced) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.SetSearchText("xyz");
  cis.VyhledRetezec();
  // The sought text appears upper-cased in the error.
  EXPECT_EQ(ui.Single(), Error("Veta nebyla nalezena !", "Retezec:  XYZ"));
  ui.Clear();
  // CisReportMissing 'N' silences the report; First rewinds so the second search covers the same
  // records.
  handOver.CisReportMissing = 'N';
  cis.First();
  cis.VyhledRetezec();
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CisTest, TypedDigitsPositionThePickListIncrementally) {
  WriteAccounts(kAccounts);
  OpenForPicking();
  // Each digit extends the box and repositions at once: "3" lands on row 1, then "32" lands on row
  // 3.
  TypeDigits("3");
  EXPECT_EQ(cis.SearchText(), "3");
  EXPECT_EQ(cis.CurrentRow(), 1);  // 311, the first account beginning with 3
  TypeDigits("2");
  EXPECT_EQ(cis.CurrentRow(), 3);  // 321
  // An unshifted key that is not a digit clears the box, so the next digit starts a fresh search.
  Press(CisKey::Other);
  EXPECT_EQ(cis.SearchText(), "");
  TypeDigits("4");
  EXPECT_EQ(cis.CurrentRow(), 4);  // no 4xx: the first greater account
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CisTest, ShiftedKeysKeepTheSearchBox) {
  WriteAccounts(kAccounts);
  OpenForPicking();
  TypeDigits("31");
  // The same key with shift set must leave the typed "31" in the box.
  CisKeyEvent shifted;
  shifted.key = CisKey::Other;
  shifted.shift = true;
  cis.Key(shifted);
  EXPECT_EQ(cis.SearchText(), "31");
}

// --- editing -------------------------------------------------------------------

TEST_F(CisTest, EditingNeedsPermission) {
  WriteAccounts(kAccounts);
  OpenForPicking();
  // A window opened for picking refuses edit mode with an info message, and sorting stays off as
  // well.
  cis.EditCis();
  EXPECT_EQ(ui.Single(), Info("Ciselnik neni v rezimu editace",
                              "Soubor:  D:\\Cisel\\16Ucty.Cds-operace nebude provedena"));
  EXPECT_FALSE(cis.EditMode());
  EXPECT_FALSE(cis.SortEnabled());
}

TEST_F(CisTest, EnterOnTheLastColumnOfTheLastRecordAppendsAndMovesOntoIt) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  cis.Last();
  cis.SelectCol(2);
  // Enter on the last column of the last record appends an empty record, so the count goes from 5
  // to 6.
  Press(CisKey::Enter);
  EXPECT_EQ(cis.RowCount(), 6);
  EXPECT_EQ(cis.CurrentRow(), 5);
  EXPECT_EQ(cis.CurrentCol(), 0);
  EXPECT_EQ(Grid()[5], (Row{"", "", ""}));
  cis.SetCellText("601");
  // Enter posts the typed key and moves on to the name column of the new record.
  Press(CisKey::Enter);
  EXPECT_EQ(cis.CurrentCol(), 1);
  cis.SetCellText("Trzby");
  cis.Close();
  // The sort on closing stores every value filled to its size.
  EXPECT_EQ(RowsOf(kList).back(), (Row{"601   ", "Trzby               ", " "}));
}

TEST_F(CisTest, NewRecordLeftEmptyIsDropped) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  cis.Last();
  cis.SelectCol(2);
  Press(CisKey::Enter);
  // Enter on an untouched new record must not add a further record.
  Press(CisKey::Enter);  // nothing typed: no second empty record
  EXPECT_EQ(cis.RowCount(), 6);
  // Leaving the empty new record drops it, so 6 records become 5, and the stored file keeps five.
  cis.First();
  EXPECT_EQ(cis.RowCount(), 5);
  cis.Close();
  EXPECT_EQ(RowsOf(kList).size(), 5u);
}

// The grid's editor hands back what it was opened on when nothing was
// typed; that must not keep an empty new record.
TEST_F(CisTest, GridValueAsShownIsNoChange) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  // The window seen through its Grid base, the interface the grid control uses.
  orvo::Grid& grid = cis;
  EXPECT_TRUE(grid.ReadOnly());
  // In browse mode the grid is read-only and SetCell refuses the change.
  EXPECT_FALSE(grid.SetCell(0, 1, "Kasa"));
  cis.EditCis();
  EXPECT_FALSE(grid.ReadOnly());
  // The name column reports its field size of 20 characters.
  EXPECT_EQ(grid.ColumnChars(1), 20);
  cis.Last();
  cis.SelectCol(2);
  Press(CisKey::Enter);
  ASSERT_EQ(grid.RowCount(), 6);
  // Writing back exactly what the cell shows counts as no change, so the empty new record is still
  // dropped when the cursor leaves it.
  EXPECT_FALSE(grid.SetCell(5, 0, grid.CellText(5, 0)));
  cis.First();
  EXPECT_EQ(grid.RowCount(), 5);
  // A real change is accepted and makes row 1 current.
  EXPECT_TRUE(grid.SetCell(1, 1, "Odberatele doma"));
  EXPECT_EQ(cis.CurrentRow(), 1);
  // The check is that the cell begins with the text, since the stored value may carry blanks up to
  // its size.
  EXPECT_EQ(grid.CellText(1, 1).rfind("Odberatele doma", 0), 0u);
}

TEST_F(CisTest, EnterMovesAlongTheRecordAndOnToTheNext) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  // The typed key is posted to row 0 once Enter moves on.
  cis.SetCellText("212");
  Press(CisKey::Enter);
  EXPECT_EQ(cis.CurrentCol(), 1);
  EXPECT_EQ(cis.CellText(0, 0), "212");
  cis.SelectCol(2);
  // Enter on the last column of a record that is not the last goes to the next record's first
  // column without appending, so the count stays 5.
  Press(CisKey::Enter);
  EXPECT_EQ(cis.CurrentRow(), 1);
  EXPECT_EQ(cis.CurrentCol(), 0);
  EXPECT_EQ(cis.RowCount(), 5);
}

TEST_F(CisTest, F9OnTheFirstRecordEmptiesTheCell) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  cis.SelectCell(0, 1);
  // Row 0 has no record above it, so F9 leaves the cell empty.
  Press(CisKey::F9);
  EXPECT_EQ(cis.CellText(0, 1), "");
  EXPECT_EQ(cis.CurrentCol(), 2);  // and on as Enter
}

TEST_F(CisTest, F9CopiesTheCellAboveAndGoesOnAsEnter) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  cis.SelectCell(4, 2);
  // Row 3's flag "P" is copied into row 4. Because this is the last column of the last record, the
  // Enter step that follows appends row 5.
  Press(CisKey::F9);
  EXPECT_EQ(cis.CellText(4, 2), "P");
  EXPECT_EQ(cis.CurrentRow(), 5);  // the last column of the last record appends
  EXPECT_EQ(cis.RowCount(), 6);
}

TEST_F(CisTest, ClipboardCopiesAndPastesCellsInEditModeOnly) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.SelectCell(1, 1);
  // In browse mode the copy key leaves handOver.CisClipboard empty.
  Press(CisKey::C, true);
  EXPECT_EQ(handOver.CisClipboard, "");
  cis.EditCis();
  Press(CisKey::C, true);
  EXPECT_EQ(handOver.CisClipboard, "Odberatele");
  cis.SelectCell(3, 1);
  // Pasting into row 3 writes the clipboard text and ends the cell edit.
  Press(CisKey::V, true);
  EXPECT_EQ(cis.CellText(3, 1), "Odberatele");
  EXPECT_FALSE(cis.table().Editing());  // pasting posts
}

TEST_F(CisTest, InsertPutsAnEmptyRecordBeforeTheCurrentOne) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  EXPECT_TRUE(cis.RecordButtonsEnabled());
  cis.SelectCell(1, 0);
  // Inserting at row 1 keeps the cursor on row 1 and pushes the old row 1 down to row 2.
  cis.InsertRecord();
  EXPECT_EQ(cis.RowCount(), 6);
  EXPECT_EQ(cis.CurrentRow(), 1);
  cis.SetCellText("221");
  EXPECT_EQ(Grid()[1], (Row{"221", "", ""}));
  EXPECT_EQ(Grid()[2], kAccounts[1]);
  // Saving does not re-sort while the window is open: the new record stays at row 1.
  cis.SaveRecord();
  EXPECT_EQ(Grid()[1], (Row{"221", "", ""}));
  // Deleting removes the current record at once, which brings the grid back to kAccounts.
  cis.DeleteRecord();
  EXPECT_EQ(Grid(), kAccounts);
  EXPECT_TRUE(ui.messages.empty());  // deleting asks nothing
}

TEST_F(CisTest, AltDelInBrowseModeOnlyExplains) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  // Alt+Del in browse mode only shows an info message, and all five records remain.
  Press(CisKey::Delete, false, true);
  EXPECT_EQ(ui.Single(), Info("Obsah ciselniku lze zrusit pouze v rezimu editace !",
                              "Jmeno ciselniku:  D:\\Cisel\\16Ucty.Cds"));
  EXPECT_EQ(cis.RowCount(), 5);
}

TEST_F(CisTest, AltDelInEditModeEmptiesTheTableOnYes) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.EditCis();
  Press(CisKey::Delete, false, true);  // No
  EXPECT_EQ(ui.Single(), Question("Skutecne chcete zrusit obsah ciselniku ?",
                                  "Jmeno ciselniku:  D:\\Cisel\\16Ucty.Cds"));
  EXPECT_EQ(cis.RowCount(), 5);
  // Queue Yes as the answer to the next question.
  ui.answers.push_back(Answer::Yes);
  Press(CisKey::Delete, false, true);
  EXPECT_EQ(cis.RowCount(), 0);
  cis.Close();
  // Closing stores the emptied table as a file with no rows.
  EXPECT_TRUE(RowsOf(kList).empty());
}

TEST_F(CisTest, EscapeCloses) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  // Press returns true when the key closes the window.
  EXPECT_TRUE(Press(CisKey::Escape));
}

// --- closing and sorting ---------------------------------------------------------

TEST_F(CisTest, ClosingFromTheMenuSortsEvenWhenNothingChanged) {
  // Written out of key order so that the sort on closing is visible.
  WriteAccounts({kAccounts[3], kAccounts[0], kAccounts[2], kAccounts[1]});
  // ACis runs the whole window once with one key field; shown counts the showings.
  cis.ACis(kList, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(handOver.CisEditAllowed, 'A');
  EXPECT_EQ(handOver.CisKeyCount, 1);
  EXPECT_EQ(RowsOf(kList),
            Padded({kAccounts[0], kAccounts[1], kAccounts[2], kAccounts[3]}));
  // The sort's work file is gone once closing has finished.
  EXPECT_FALSE(Exists(kCisWorkFile));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CisTest, WithoutKeyFieldsTheFileIsLeftUnsorted) {
  const std::vector<Row> unsorted{kAccounts[3], kAccounts[0]};
  WriteAccounts(unsorted);
  // With no key fields neither closing nor SortCisProc changes the stored order.
  cis.ACis(kList, 0);
  EXPECT_EQ(RowsOf(kList), unsorted);
  cis.SortCisProc();
  EXPECT_EQ(RowsOf(kList), unsorted);
}

TEST_F(CisTest, EditedRecordsAreSortedIntoPlaceOnClosing) {
  WriteAccounts(kAccounts);
  // Runs while the window is shown: it gives row 4 the key "011", which sorts first on closing.
  whileShown = [&] {
    cis.EditCis();
    cis.SelectCell(4, 0);
    cis.SetCellText("011");
  };
  cis.ACis(kList, 1);
  auto rows = RowsOf(kList);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (Row{"011   ", "Spotreba materialu  ", "N"}));
  EXPECT_EQ(rows[1], Padded(kAccounts[0]));
}

TEST_F(CisTest, SortButtonSortsAndReopensOnTheFirstRecord) {
  WriteAccounts({kAccounts[1], kAccounts[0]});
  OpenForEditing();
  cis.SelectCell(1, 0);
  // Sorting from row 1 keeps the file name, reloads the grid sorted and padded, and puts the
  // cursor on row 0 with the window still open.
  cis.SortCis();
  EXPECT_EQ(handOver.CisFileName, kList);
  EXPECT_EQ(Grid(), Padded({kAccounts[0], kAccounts[1]}));
  EXPECT_EQ(cis.CurrentRow(), 0);
  EXPECT_TRUE(cis.IsOpen());
}

TEST_F(CisTest, SortNamesTheFileByItsFullPath) {
  WriteAccounts({kAccounts[1], kAccounts[0]});
  // The bare file name is resolved against the current directory, and handOver.CisFileName ends up
  // holding the full path.
  fs->ChangeDir("D:\\Cisel");
  handOver.CisFileName = "16Ucty.Cds";
  handOver.CisKeyCount = 1;
  // Field numbers count from 1: field 1 is the account key, and sorting on it gives 211 before
  // 311.
  handOver.CisKeyFields[0] = 1;
  cis.SortCisProc();
  EXPECT_EQ(handOver.CisFileName, kList);
  EXPECT_EQ(RowsOf(kList), Padded({kAccounts[0], kAccounts[1]}));
}

TEST_F(CisTest, PickModeClosesWithoutSortingOrStoring) {
  const std::vector<Row> unsorted{kAccounts[3], kAccounts[0]};
  WriteAccounts(unsorted);
  OpenForPicking();
  // Closing a window opened for picking leaves the file in its unsorted order.
  cis.Close();
  EXPECT_EQ(RowsOf(kList), unsorted);
}

// --- picking -------------------------------------------------------------------

TEST_F(CisTest, PickReturnsEveryFieldOfTheRecord) {
  WriteAccounts(kAccounts);
  OpenForPicking();
  // Picking from column 1 still returns the whole record. The key keeps the blanks stored with it,
  // value 4 stays empty.
  cis.SelectCell(3, 1);
  EXPECT_TRUE(Press(CisKey::Enter));
  EXPECT_EQ(handOver.CisResult, 'A');
  EXPECT_EQ(handOver.CisValues[1], "321   ");
  EXPECT_EQ(handOver.CisValues[2], "Dodavatele");
  EXPECT_EQ(handOver.CisValues[3], "P");
  EXPECT_EQ(handOver.CisValues[4], "");
}

TEST_F(CisTest, DoubleClickPicksOnlyInPickMode) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  // A window opened for editing ignores the double-click, and the result stays 'N'.
  EXPECT_FALSE(cis.DoubleClick());
  EXPECT_EQ(handOver.CisResult, 'N');
  cis.Close();
  OpenForPicking();
  cis.Last();
  EXPECT_TRUE(cis.DoubleClick());
  EXPECT_EQ(handOver.CisValues[1], "501   ");
}

TEST_F(CisTest, EmptyPickListPicksNothing) {
  // With an empty list Enter neither closes the window nor picks anything.
  WriteAccounts({});
  OpenForPicking();
  EXPECT_FALSE(Press(CisKey::Enter));
  EXPECT_EQ(handOver.CisResult, 'N');
}

// --- the listing ---------------------------------------------------------------

TEST_F(CisTest, ListingGoesToTheReportWindowNamedAfterTheList) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  cis.SelectCell(2, 0);
  // The listing goes to the report file and its definition goes to the work folder, while the
  // cursor stays on row 2.
  cis.Tisk();
  EXPECT_EQ(reports, (std::vector<std::string>{"C:\\A_Run\\Sestavy\\16Ucty.Ses"}));
  EXPECT_TRUE(Exists("C:\\A_Run\\Work\\16Ucty.Def"));
  EXPECT_EQ(def.PSl, 3);  // the definition written for it is the loaded one
  EXPECT_EQ(cis.CurrentRow(), 2);
  const std::string text = Get("C:\\A_Run\\Sestavy\\16Ucty.Ses");
  // Each column is its size plus two blanks wide: a six-character key takes 8 characters ("211"
  // and 5 blanks), a 20-character name takes 22.
  EXPECT_EQ(text,
            "\r\n"
            "\r\n"
            "  Zobrazeni/opis souboru:  D:\\Cisel\\16Ucty.Cds     15.03.2016  10:20:30  STR:   1\r\n"
            "\r\n"
            "  Ucet    Nazev uctu            D\r\n"
            "\r\n"
            "\r\n"
            "  211     Pokladna              A\r\n"
            "  311     Odberatele            A\r\n"
            "  311100  Odberatele tuzemsko   A\r\n"
            "  321     Dodavatele            P\r\n"
            "  501     Spotreba materialu    N\r\n");
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(CisTest, RefusedSortLeavesTheCodeListAsItWas) {
  const std::vector<Row> unsorted{{"321   ", "Dodavatele", "P"}, {"211   ", "Pokladna", "A"}};
  WriteAccounts(unsorted);
  handOver.CisFileName = kList;
  handOver.CisKeyCount = 1;
  handOver.CisKeyFields[0] = 9;  // no such field
  // A key field beyond the record is refused with one message, and the file keeps its order.
  cis.SortCisProc();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(RowsOf(kList), unsorted);
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

// Two workstations on one code list: the list is written whole on closing,
// so another workstation's change made while this window was open would be
// lost without a word. It is asked; No keeps the other's list.
TEST_F(CisTest, ClosingOverAnotherWorkstationsChangeAsksFirst) {
  WriteAccounts(kAccounts);
  OpenForEditing();
  // Another workstation rewrites the file with a sixth record while this window is open.
  std::vector<Row> theirs = kAccounts;
  theirs.push_back({"602   ", "Trzby z prodeje", "V"});
  WriteAccounts(theirs);
  const std::vector<Row> stored = RowsOf(kList);
  // Answering No keeps the other workstation's six rows in the file.
  ui.answers.push_back(Answer::No);
  cis.Close();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("mezitim zmenila jina stanice"), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(RowsOf(kList), stored);

  // Unchanged since it was read: written without a question.
  ui.Clear();
  // Reopening reads the current file, so closing without an outside change writes without a
  // question.
  OpenForEditing();
  cis.Close();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(RowsOf(kList).size(), stored.size());
}

}  // namespace
}  // namespace orvo::test
