/*
 * Implements TCdsCis, the code list window. ACis and VCisel fill the shared CisHandOver (file,
 * keys, edit mode, result) and ask the caller to show the window. Open loads the whole list
 * read-only into memory and notes the file's identity; when editing is allowed, Close writes it
 * back under a FileGuard and sorts it by its key fields through a work file. While the window is
 * open, pendingRow_ marks a record inserted or appended but not yet posted, and touched_ records
 * whether anything was typed into it. Pick copies the current record into CisValues and sets
 * CisResult for the caller.
 */
#include "core/screens/cds_cis.h"

#include <algorithm>

#include "core/sys/file_guard.h"
#include "core/sys/file_write.h"
#include "core/data/cds_file.h"
#include "core/data/dataset_ops.h"
#include "core/data/definition.h"
#include "core/data/safe_file_writer.h"
#include "core/screens/code_list_listing.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Used when the port gives no row count, or one outside 1..kMostRowsPerPage.
constexpr int kDefaultRowsPerPage = 80;
constexpr int kMostRowsPerPage = 150;
// Never reads past the end: a count beyond the size returns the whole text.
std::string Cut(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// Replaces `target` by the bytes of `source` without a moment in which
// neither exists, then erases `source`. The message of a failure names the
// target; the target is then untouched.
bool ReplaceByWorkFile(Env& env, std::string_view source, std::string_view target) {
  int io = 0;
  auto bytes = env.fs.ReadWhole(source, &io);
  if (!bytes) {
    ErrorBox(env, UnreadableFileText(source, io));
    return false;
  }
  SafeFileWriter writer(env.fs, target);
  io = writer.Begin();
  // Each step runs only after the previous one succeeded; the first failing code is the one the
  // message reports.
  if (io == kIoOk && !writer.Write(bytes->data(), bytes->size())) io = writer.LastError();
  if (io == kIoOk) io = writer.Commit();
  if (io != kIoOk) {
    ErrorBox(env, UnwritableFileText(target, io));
    return false;
  }
  // The work file is erased only after Commit succeeded, so a failed write leaves both files in
  // place.
  EraseFile(env, source);
  return true;
}

}  // namespace

TCdsCis::TCdsCis(Env& env, TCdsProc& cds, CisHandOver& handOver, CisPorts ports)
    : env_(env), cds_(cds), h_(handOver), ports_(std::move(ports)), lookup_(env, cds, handOver),
      table_(env) {}

// --- uses by the callers ------------------------------------------------------

void TCdsCis::ACis(std::string_view jmCis, int num, bool mayEdit) {
  // The column look-up table belongs to the definition of a data-entry
  // window; the code list edited from the menu has none.
  for (CisColumnList& entry : h_.CisColumnLists) entry = {};
  // The count is clamped to 0..kCisMaxKeys, and the keys are the leading fields; e.g. num 2 gives
  // key fields 1 and 2 with zeros after.
  h_.CisKeyCount = std::clamp(num, 0, kCisMaxKeys);
  h_.CisKeyFields.fill(0);
  for (int k = 0; k < h_.CisKeyCount; ++k) h_.CisKeyFields[static_cast<size_t>(k)] = k + 1;
  // Only 'A' allows editing; otherwise the view-only mark is stored.
  h_.CisEditAllowed = mayEdit ? 'A' : kCisViewOnly;
  h_.CisFileName = std::string(jmCis);
  if (ports_.showWindow) ports_.showWindow();
}

void TCdsCis::VCisel(int hp, int sloup) {
  // Reset first, so any early return reads as nothing picked.
  h_.CisResult = 'N';
  const CisColumnList* entry = CisColumnListOf(h_, CisFieldOfColumn(cds_.Def(), hp, sloup));
  if (entry == nullptr) return;
  if (IsOptionalCodeList(entry->file)) {
    InfoBox(env_, kCisOptionalMissing);
    return;
  }
  h_.CisFileName = entry->file;
  if (ports_.showWindow) ports_.showWindow();
}

bool TCdsCis::SortFile() {
  // Made absolute and kept in the hand-over, so the sort input and the later replacement use the
  // same path.
  h_.CisFileName = env_.fs.FullPath(h_.CisFileName);
  cds_.params.InCds = h_.CisFileName;
  cds_.params.OutCds = std::string(kCisWorkFile);
  cds_.params.PocSlov = h_.CisKeyCount;
  cds_.params.SezSlov.fill(0);
  for (int k = 0; k < h_.CisKeyCount; ++k) {
    cds_.params.SezSlov[static_cast<size_t>(k)] = h_.CisKeyFields[static_cast<size_t>(k)];
  }
  cds_.params.SortBlock = 2000;
  cds_.params.SortMode = 1;
  // Erased first, so a file left by an earlier sort cannot pass the existence check below.
  EraseFile(env_, kCisWorkFile);
  // A failed sort must not cost the code list: it is replaced only by a
  // sorted file that was written completely.
  if (!SortFND(cds_, false) || !FileExistsQuiet(env_, kCisWorkFile)) return false;
  return ReplaceByWorkFile(env_, kCisWorkFile, h_.CisFileName);
}

bool TCdsCis::SortCisProc() {
  // Without keys there is nothing to sort, which counts as success.
  if (h_.CisKeyCount <= 0) return true;
  if (!FileExistsOrSay(env_, h_.CisFileName)) return false;
  return SortFile();
}

// --- the window -----------------------------------------------------------------

bool TCdsCis::Open() {
  // Upper-cased so that 'a' also means editing allowed.
  h_.CisEditAllowed = static_cast<char>(UpperCz(std::string(1, h_.CisEditAllowed))[0]);
  open_ = false;
  if (!FileExistsOrSay(env_, h_.CisFileName)) return false;
  env_.fs.SetAttributes(h_.CisFileName, kAttrArchive);
  for (std::string& v : h_.CisValues) v.clear();
  h_.CisResult = 'N';
  search_.clear();
  table_.Close();
  // Loaded with no file name and read-only, so closing the table does not write. Close and SortCis
  // set the name only when they mean to save.
  table_.SetFileName(std::string());
  table_.SetReadOnly(true);
  // MayWriteOver compares the file against this identity before saving, to notice another
  // workstation's write.
  readIdentity_ = env_.fs.Identity(h_.CisFileName);
  if (!table_.LoadFromFile(h_.CisFileName)) return false;
  table_.First();
  editMode_ = false;
  touched_ = false;
  col_ = 0;
  int rows = ports_.rowsPerPage ? ports_.rowsPerPage() : kDefaultRowsPerPage;
  // E.g. 200 or 0 from the port falls back to 80.
  rowsPerPage_ = rows >= 1 && rows <= kMostRowsPerPage ? rows : kDefaultRowsPerPage;
  open_ = true;
  return true;
}

void TCdsCis::Close() {
  if (!open_) return;
  open_ = false;
  // A window without edit rights drops any edit and writes nothing.
  if (h_.CisEditAllowed != 'A') {
    table_.Cancel();
    table_.Close();
    return;
  }
  // The pending record is posted, or cancelled if untouched, before saving.
  LeaveRecord();
  // The list is written whole: under its lock, and over another
  // workstation's change only when the user says so.
  FileGuard guard(env_, h_.CisFileName);
  // Without the lock, or if the user refuses to overwrite, the edits are discarded and the file
  // stays as it is.
  if (!guard.Held() || !MayWriteOver()) {
    table_.Cancel();
    table_.Close();
    editMode_ = false;
    return;
  }
  // Whatever was edited is kept, sorted or not.
  table_.SetFileName(h_.CisFileName);
  table_.SetReadOnly(false);
  // Closing with the name set and read-only off writes the table; the name is cleared right after
  // so no later close writes again. The sort's result is not checked.
  table_.Close();
  table_.SetFileName(std::string());
  if (h_.CisKeyCount > 0) SortFile();
  editMode_ = false;
}

std::string TCdsCis::Caption() const {
  return std::string(kCisCaption) + h_.CisFileName + (ViewOnly() ? std::string(kCisViewOnlyCaption) : std::string());
}

int TCdsCis::RowCount() const {
  if (!table_.Active()) return 0;
  // A pending new record is shown as one more row before it is posted.
  return table_.RecordCount() + (pendingRow_ >= 0 ? 1 : 0);
}

int TCdsCis::ColCount() const { return table_.Active() ? table_.FieldCount() : 0; }

std::string TCdsCis::ColumnTitle(int col) const {
  return col >= 0 && col < ColCount() ? table_.Field(col).name : std::string();
}

int TCdsCis::ColumnChars(int col) const {
  return col >= 0 && col < ColCount() ? table_.Field(col).size : 0;
}

int TCdsCis::ColumnWidth(int col, int titleTextWidth) const {
  if (col < 0 || col >= ColCount()) return 0;
  int size = ColumnChars(col);
  int width = titleTextWidth + 10;
  // E.g. size 10 with a 30-pixel title: 40 < 82, so width becomes 80 and 81 is returned; a size-2
  // field gives 41.
  if (width < size * 8 + 2) width = size * 8;
  return width + 1;
}

std::string TCdsCis::CellText(int row, int col) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return std::string();
  // The pending row reads from the edit buffer. Rows below it are shifted by one, e.g. with a
  // pending row at 2, grid row 3 shows record 2.
  if (row == pendingRow_) return table_.AsString(col);
  int record = pendingRow_ >= 0 && row > pendingRow_ ? row - 1 : row;
  // Without a pending row, the record being edited also shows its unposted values.
  if (pendingRow_ < 0 && table_.Editing() && record == table_.RecNo() - 1) {
    return table_.AsString(col);
  }
  return table_.StringAt(record, col);
}

int TCdsCis::CurrentRow() const {
  if (pendingRow_ >= 0) return pendingRow_;
  // Never below 0, so an empty table reports row 0.
  return table_.Active() ? std::max(table_.RecNo() - 1, 0) : 0;
}

void TCdsCis::LeaveRecord() {
  if (!table_.Active()) return;
  // A new record nobody typed into is cancelled instead of posted, so just leaving it adds no
  // empty record.
  if (pendingRow_ >= 0 && !touched_) {
    table_.Cancel();
  } else if (table_.Editing()) {
    table_.Post();
  }
  pendingRow_ = -1;
  touched_ = false;
}

void TCdsCis::MoveToRow(int row) {
  LeaveRecord();
  if (table_.RecordCount() == 0) return;
  // Clamped; e.g. Prior on the first record asks for row -1 and stays on record 0.
  row = std::clamp(row, 0, table_.RecordCount() - 1);
  table_.MoveBy(row - (table_.RecNo() - 1));
}

void TCdsCis::SelectCell(int row, int col) {
  if (!table_.Active()) return;
  if (row != CurrentRow()) MoveToRow(row);
  SelectCol(col);
}

void TCdsCis::SelectCol(int col) {
  if (ColCount() > 0) col_ = std::clamp(col, 0, ColCount() - 1);
}

void TCdsCis::SetCellText(std::string_view text) {
  if (!editMode_ || !table_.Active() || ColCount() == 0) return;
  table_.SetAsString(col_, text);
  // RecNo 0 is taken as a record not yet in the table, so it becomes the pending row after the
  // last record.
  if (pendingRow_ < 0 && table_.RecNo() == 0) pendingRow_ = table_.RecordCount();
  touched_ = true;
}

bool TCdsCis::SetCell(int row, int col, std::string_view text) {
  // A grid's editor closed without a change hands back the shown value;
  // it must not count as typing into a new record.
  if (text == CellText(row, col)) return false;
  const bool takes = editMode_ && table_.Active() && ColCount() > 0;
  SelectCell(row, col);
  SetCellText(text);
  // Reports whether edit mode let the text in; the cell is selected either way.
  return takes;
}

void TCdsCis::First() {
  LeaveRecord();
  if (table_.Active()) table_.First();
}

void TCdsCis::Prior() { MoveToRow(CurrentRow() - 1); }

void TCdsCis::Next() {
  if (pendingRow_ >= 0) {
    // Leaving a new record moves on from where it stands.
    int row = CurrentRow();
    bool kept = touched_;
    LeaveRecord();
    // An untouched new record is cancelled, so the record that stood at its row is the next one; a
    // kept record was posted there, so the next one is row+1.
    MoveToRow(kept ? row + 1 : row);
    return;
  }
  MoveToRow(CurrentRow() + 1);
}

void TCdsCis::Last() {
  LeaveRecord();
  if (table_.Active()) table_.Last();
}

void TCdsCis::InsertRecord() {
  if (!editMode_ || !table_.Active()) return;
  LeaveRecord();
  int row = CurrentRow();
  table_.Insert();
  // Inserted at the current row; on an empty table the pending row is 0.
  pendingRow_ = table_.RecordCount() == 0 ? 0 : row;
  touched_ = false;
}

void TCdsCis::DeleteRecord() {
  if (!editMode_ || !table_.Active()) return;
  // Deleting a pending record only cancels it; stored records are untouched.
  if (pendingRow_ >= 0) {
    table_.Cancel();
    pendingRow_ = -1;
    touched_ = false;
    return;
  }
  if (table_.Editing()) table_.Cancel();
  if (table_.RecordCount() > 0) table_.Delete();
}

void TCdsCis::SaveRecord() {
  if (!editMode_ || !table_.Active()) return;
  if (table_.Editing()) table_.Post();
  pendingRow_ = -1;
  touched_ = false;
}

bool TCdsCis::MayWriteOver() {
  // The same identity as at reading means nobody else wrote the file; otherwise the user decides,
  // and No keeps the file as it is.
  if (env_.fs.Identity(h_.CisFileName) == readIdentity_) return true;
  return AskYesNo(env_,
                  "Ciselnik " + h_.CisFileName +
                      "\r\rmezitim zmenila jina stanice !\r\rUlozit presto tento ciselnik ? (Zmeny jine stanice "
                      "se tim ztrati; Ne: zmeny v tomto okne se neulozi.)");
}

void TCdsCis::EditCis() {
  if (h_.CisEditAllowed != 'A') {
    InfoBox(env_, "Ciselnik neni v rezimu editace",
            "Soubor:  " + h_.CisFileName + "-operace nebude provedena");
    return;
  }
  LeaveRecord();
  // Read-only follows the mode, so the dataset takes edits only while the mode is on.
  editMode_ = !editMode_;
  table_.SetReadOnly(!editMode_);
}

void TCdsCis::SortCis() {
  // Saves the edits, sorts the file and loads it again with a fresh identity, so the next save
  // does not mistake its own write for another workstation's.
  if (h_.CisEditAllowed != 'A' || !table_.Active() || h_.CisKeyCount <= 0) return;
  LeaveRecord();
  FileGuard guard(env_, h_.CisFileName);
  if (!guard.Held() || !MayWriteOver()) return;
  table_.SetFileName(h_.CisFileName);
  table_.SetReadOnly(false);
  table_.Close();
  table_.SetFileName(std::string());
  SortFile();
  table_.SetReadOnly(true);
  readIdentity_ = env_.fs.Identity(h_.CisFileName);
  // If reloading fails, the window counts as no longer open.
  if (!table_.LoadFromFile(h_.CisFileName)) {
    open_ = false;
    return;
  }
  table_.SetReadOnly(!editMode_);
  table_.First();
}

void TCdsCis::Tisk() {
  if (!table_.Active()) return;
  LeaveRecord();
  std::string base = BaseName(h_.CisFileName);
  // A definition for the list is produced in the work directory and read into the engine before
  // the listing is built.
  std::string defName = "C:\\A_Run\\Work\\" + base + ".Def";
  cds_.params.CdsName = h_.CisFileName;
  cds_.params.DefName = defName;
  cds_.CdsDef();
  ReadDef(env_, cds_.Def(), defName);
  std::string report = "C:\\A_Run\\Sestavy\\" + base + ".Ses";
  // The current record is noted and moved back to afterwards, since building the listing may move
  // it.
  int remembered = table_.RecNo();
  std::string text = CodeListListing(env_, table_, h_.CisFileName, rowsPerPage_);
  // If the report cannot be written, nothing is shown and the record is not restored.
  if (!WriteFileOrAsk(env_, report, text)) return;
  if (remembered > 0) table_.MoveBy(remembered - table_.RecNo());
  if (ports_.showReport) ports_.showReport(report);
}

void TCdsCis::Vyhled() {
  if (h_.CisKeyCount < 1 || h_.CisKeyCount > kCisMaxKeys || !table_.Active()) return;
  std::string typed = search_;
  size_t at = 0;
  int k = 0;
  // Splits the typed digits by the widths of the key fields, in key order. E.g. fields of sizes 3
  // and 2 with "12345" give "123" and "45". A shorter text fills fewer keys.
  for (; k < h_.CisKeyCount && at < typed.size(); ++k) {
    int field = h_.CisKeyFields[static_cast<size_t>(k)];
    // A key field outside the table ends the search without moving.
    if (field < 1 || field > table_.FieldCount()) return;
    size_t size = static_cast<size_t>(table_.Field(field - 1).size);
    cds_.params.LocateKeys[static_cast<size_t>(k)] = {typed.substr(at, size), field};
    at += size;
  }
  // The slot after the last used key is emptied to end the key list.
  if (k < static_cast<int>(cds_.params.LocateKeys.size())) {
    cds_.params.LocateKeys[static_cast<size_t>(k)] = {"", 0};
  }
  if (k == 0 || table_.RecordCount() == 0) return;
  LeaveRecord();
  LocateH(cds_, table_);
}

void TCdsCis::VyhledKlic() {
  std::string text = TrimLeft(UpperCz(search_));
  if (text.empty() || !table_.Active() || ColCount() == 0) return;
  LeaveRecord();
  // Starts from the next record and stops on the first whose selected column begins with the text;
  // on a miss it stays where the moves ran out and tells the user.
  while (table_.MoveBy(1) == 1) {
    std::string value = TrimLeft(UpperCz(table_.AsString(col_)));
    if (Cut(value, text.size()) == text) return;
  }
  InfoBox(env_, text + std::string(kCisNotFound), "Soubor:  " + env_.fs.FullPath(h_.CisFileName));
}

void TCdsCis::VyhledRetezec() {
  std::string text = UpperCz(search_);
  if (text.empty() || !table_.Active()) return;
  LeaveRecord();
  bool found = false;
  // Stops on the first following record with the text in any field. A miss is reported only when
  // CisReportMissing is 'A', and the column returns to 0 either way.
  while (!found && table_.MoveBy(1) == 1) {
    for (int f = 0; f < table_.FieldCount() && !found; ++f) {
      found = UpperCz(table_.AsString(f)).find(text) != std::string::npos;
    }
  }
  if (!found && h_.CisReportMissing == 'A') {
    ErrorBox(env_, "Veta nebyla nalezena !", "Retezec:  " + text);
  }
  col_ = 0;
}

bool TCdsCis::Pick() {
  // RecNo 0 means no current record, e.g. an empty list, so nothing is picked.
  if (!table_.Active() || table_.RecNo() == 0) return false;
  for (int f = 0; f < std::min(table_.FieldCount(), kCisMaxValues); ++f) {
    // Values start at index 1, field f at f+1, for at most kCisMaxValues fields.
    h_.CisValues[static_cast<size_t>(f + 1)] = table_.AsString(f);
  }
  h_.CisResult = 'A';
  return true;
}

void TCdsCis::EmptyTable() {
  // The pending record is cancelled first, then records are deleted from the first until none
  // remain. Edit rights are checked by the caller, not here.
  table_.Cancel();
  pendingRow_ = -1;
  touched_ = false;
  table_.First();
  while (table_.RecordCount() > 0) table_.Delete();
}

void TCdsCis::Enter() {
  if (ColCount() == 0) return;
  // Within a record, Enter posts edits of stored records and moves right.
  if (col_ < ColCount() - 1) {
    if (table_.Editing() && pendingRow_ < 0) table_.Post();
    ++col_;
    return;
  }
  bool onLast = pendingRow_ >= 0 ? pendingRow_ >= table_.RecordCount()
                                 : table_.RecNo() == table_.RecordCount();
  // On the last record a new one is appended, unless it is itself an untouched new record.
  // Elsewhere Enter goes to the next record. The column returns to 0 in every case.
  if (onLast && !(pendingRow_ >= 0 && !touched_)) {
    LeaveRecord();
    table_.Append();
    pendingRow_ = table_.RecordCount();
    touched_ = false;
  } else if (!onLast) {
    Next();
  }
  col_ = 0;
}

void TCdsCis::F9() {
  if (ColCount() == 0) return;
  // A pending record is posted and found again by its row before copying from the record above.
  if (pendingRow_ >= 0) {
    // A new record takes its place among the others before it copies.
    int row = pendingRow_;
    table_.Post();
    pendingRow_ = -1;
    touched_ = false;
    table_.MoveBy(row - (table_.RecNo() - 1));
  } else if (table_.Editing()) {
    table_.Post();
  }
  int record = table_.RecNo() - 1;
  std::string above = record > 0 ? table_.StringAt(record - 1, col_) : std::string();
  // RecNo 0 means no current record, so one is appended to receive the copied value.
  if (table_.RecNo() == 0) {
    table_.Append();
    pendingRow_ = table_.RecordCount();
  }
  table_.SetAsString(col_, above);
  table_.Post();
  pendingRow_ = -1;
  touched_ = false;
  Enter();
}

bool TCdsCis::Key(const CisKeyEvent& e) {
  // Any key but a digit, when Shift is not held, clears the search text, so digits build up only
  // while typed in a row. Key returns true only for Escape or a successful pick.
  if (e.key != CisKey::Digit && !e.shift) search_.clear();
  const bool edit = editMode_ && table_.Active();
  switch (e.key) {
    case CisKey::C:
      // Ctrl+C and Ctrl+V use the hand-over's CisClipboard, not the system clipboard, and act only
      // in edit mode.
      if (e.ctrl && edit) h_.CisClipboard = CellText(CurrentRow(), col_);
      return false;
    case CisKey::V:
      if (e.ctrl && edit) {
        SetCellText(h_.CisClipboard);
        SaveRecord();
      }
      return false;
    case CisKey::F9:
      if (edit) F9();
      return false;
    case CisKey::Enter:
      if (PickMode()) return Pick();
      if (edit) Enter();
      return false;
    case CisKey::Digit:
      // Digits build the search only in pick or view-only mode.
      if (PickMode() || ViewOnly()) {
        search_ += e.digit;
        Vyhled();
      }
      return false;
    case CisKey::Delete:
      // Only Alt+Delete empties the list, and only in edit mode after a confirmation.
      if (!e.alt) return false;
      if (!edit) {
        InfoBox(env_, "Obsah ciselniku lze zrusit pouze v rezimu editace !",
                "Jmeno ciselniku:  " + h_.CisFileName);
      } else if (AskYesNo(env_, "Skutecne chcete zrusit obsah ciselniku ?",
                          "Jmeno ciselniku:  " + h_.CisFileName)) {
        EmptyTable();
      }
      return false;
    case CisKey::Escape:
      return true;
    case CisKey::Other:
      return false;
  }
  return false;
}

// A double click picks only in pick mode.
bool TCdsCis::DoubleClick() { return PickMode() && Pick(); }

}  // namespace orvo
