/*
 * Implements CdsScrModel, the dataset browser without widgets. Open takes the file and definition
 * from the shared ScrHandOver and can first narrow the columns into a work copy. It then opens the
 * Dataset and keeps its own copy of the definition for checking typed values. Grid questions, keys
 * and navigation all work on the dataset's current record plus col_, the selected column, and each
 * change to the data sets handOver_.ScrChanged for the caller. The first Open remembers the
 * caller's file and definition, so Reopen, used by the minimal-width and edit-allowed toggles,
 * starts from them again. Copies, clipboard text, the subtotal dialog and the reports all build on
 * the same table and on Request.
 */
#include "core/screens/browser_model.h"

#include <algorithm>

#include "core/shell/file_names.h"
#include "core/data/cds_file.h"
#include "core/data/dataset_ops.h"
#include "core/data/format_word.h"
#include "core/office/user_documents.h"
#include "core/screens/cds_excel.h"
#include "core/screens/dokl_grid.h"
#include "core/sys/dates.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

// ScrToolDir and ScrChanged are not touched, so the caller can still read ScrChanged after Close.
void ScrHandOver::Reset() {
  ScrFile.clear();
  ScrDef.clear();
  ScrHeading1.clear();
  ScrHeading2.clear();
  ScrEditAllowed = 'N';
  ScrSumCols = NoColumnFlags();
  ScrPageCols = NoColumnFlags();
  ScrLineCols = NoColumnFlags();
}

// Keeps references to the caller's objects, so they must outlive the model; only the table is a
// member of its own.
CdsScrModel::CdsScrModel(Env& env, TCdsProc& cds, ScrHandOver& handOver, PrintSettings& settings,
                         Clipboard& clipboard)
    : env_(env),
      cds_(cds),
      handOver_(handOver),
      settings_(settings),
      clipboard_(clipboard),
      table_(env) {}

// --- opening and closing ---------------------------------------------------

bool CdsScrModel::Open() {
  // Only the first Open after a Close records the names; later opens may see the work copy names
  // set below, which must not replace them.
  if (!remembered_) {
    rememberedFile_ = handOver_.ScrFile;
    rememberedDef_ = handOver_.ScrDef;
    remembered_ = true;
  }
  // Both names must be set and both files must exist; otherwise Open returns false before the
  // table is touched.
  if (handOver_.ScrFile.empty() || handOver_.ScrDef.empty() ||
      !env_.fs.FileExists(handOver_.ScrFile) || !env_.fs.FileExists(handOver_.ScrDef)) {
    return false;
  }
  GetPrintSettings(env_, settings_);

  // Without a first heading the caption is today's date and time, 20 blanks and the file; with a
  // heading it is the heading, 10 blanks and the file.
  caption_ = handOver_.ScrHeading1.empty()
                 ? "  " + TodayText(env_) + "  " + NowText(env_) + Blanks(20) + handOver_.ScrFile
                 : "  " + handOver_.ScrHeading1 + Blanks(10) + handOver_.ScrFile;
  editable_ = false;

  // With minimal width on, the hand-over is pointed at the narrowed work copy, so the table and
  // definition below come from it; RestoreRemembered brings the caller's names back.
  if (minimalWidth_) {
    env_.ui.ShowProgress(kProgressCaption);
    ReColSizeCds(cds_, handOver_.ScrFile, kCdsScrRWDef, kCdsScrRWCds, handOver_.ScrDef);
    env_.ui.HideProgress();
    handOver_.ScrFile = std::string(kCdsScrRWCds);
    handOver_.ScrDef = std::string(kCdsScrRWDef);
  }

  // Upper-cased so that 'a' also allows corrections; only 'A' opens the table writable.
  handOver_.ScrEditAllowed = UpperCz(std::string(1, handOver_.ScrEditAllowed))[0];
  table_.Close();
  table_.SetFileName(handOver_.ScrFile);
  table_.SetReadOnly(handOver_.ScrEditAllowed != 'A');
  if (!table_.Open()) return false;

  // Read into the engine, then copied into def_, because a later report may load another
  // definition into the engine.
  ReadDef(env_, cds_.Def(), handOver_.ScrDef);
  def_ = cds_.Def();
  heading1_ = handOver_.ScrHeading1.empty()
                  ? "Zobrazeni/opis souboru:  " + FileNameOf(handOver_.ScrFile)
                  : handOver_.ScrHeading1;
  heading2_ = handOver_.ScrHeading2;
  dialog_.PrepareForOpening(def_, handOver_.ScrSumCols, handOver_.ScrPageCols,
                            handOver_.ScrLineCols, &groupFlags_, &order_);
  // Each open starts unchanged; Reopen ORs the earlier value back in.
  handOver_.ScrChanged = false;
  table_.First();
  col_ = 0;
  return true;
}

void CdsScrModel::CloseTable() {
  if (table_.Active()) table_.Close();
}

// Clears the options and the remembered names, so the next Open records the caller's new file and
// definition.
void CdsScrModel::ResetChoices() {
  allColumns_ = false;
  minimalWidth_ = false;
  editable_ = false;
  remembered_ = false;
  rememberedFile_.clear();
  rememberedDef_.clear();
  order_ = ScrOrder{};
  groupFlags_ = ScrGroupFlags{};
  search_.clear();
}

void CdsScrModel::Close() {
  CloseTable();
  handOver_.Reset();
  ResetChoices();
}

void CdsScrModel::RestoreRemembered() {
  handOver_.ScrFile = rememberedFile_;
  handOver_.ScrDef = rememberedDef_;
}

// Reopening within one showing of the window keeps ScrChanged: what the
// user changed before stays changed for the caller.
void CdsScrModel::Reopen() {
  const bool changed = handOver_.ScrChanged;
  CloseTable();
  RestoreRemembered();
  // Open's result is ignored; if it fails, the table stays closed from CloseTable and IsOpen
  // reports false.
  Open();
  handOver_.ScrChanged = handOver_.ScrChanged || changed;
}

// Reopened because the width decides which files Open loads.
void CdsScrModel::SetMinimalWidth(bool on) {
  minimalWidth_ = on;
  Reopen();
}

// Flipping between 'A' and 'N' decides whether Open makes the table writable, hence the reopen.
void CdsScrModel::ToggleEditAllowed() {
  handOver_.ScrEditAllowed = handOver_.ScrEditAllowed == 'A' ? 'N' : 'A';
  Reopen();
}

std::string CdsScrModel::RowsFieldText() const { return IntTextZero(settings_.PageRows, 3); }

// --- the grid ----------------------------------------------------------------

std::string CdsScrModel::CellText(int record, int col) const {
  // Out-of-range columns or records give an empty text. The record being edited is read from its
  // edit buffer, so the grid shows typing that has not been posted yet.
  if (!table_.Active() || col < 0 || col >= table_.FieldCount()) return std::string();
  if (record == Row() && table_.Editing()) return table_.AsString(col);
  if (record < 0 || record >= table_.RecordCount()) return std::string();
  return table_.StringAt(record, col);
}

std::string CdsScrModel::ColumnTitle(int col) const {
  if (col < 0 || col >= table_.FieldCount()) return std::string();
  return table_.Field(col).name;
}

int CdsScrModel::ColumnChars(int col) const {
  return col >= 0 && col < table_.FieldCount() ? table_.Field(col).size : 0;
}

// E.g. a 40-pixel caption and a 10-character field at 7 pixels: 45 < 70, so the width is 75; a
// 2-character field keeps 45.
int CdsScrModel::ColumnWidthPixels(int col, int captionWidthPixels, int charWidthPixels) const {
  int width = captionWidthPixels + 5;
  const int chars = ColumnChars(col);
  if (chars > 0 && width < chars * charWidthPixels) width = chars * charWidthPixels + 5;
  return width;
}

void CdsScrModel::Select(int row, int col) {
  if (!table_.Active()) return;
  // The column is clamped into range. The row is reached by a relative move from the current
  // record, which MoveRow skips on an empty table.
  if (table_.FieldCount() > 0) col_ = std::clamp(col, 0, table_.FieldCount() - 1);
  if (table_.RecordCount() == 0 || row == Row()) return;
  MoveRow(row - Row());
}

// Columns count from 1 for display, while RecNo is already 1-based.
std::string CdsScrModel::ColumnCounterText() const { return IntTextPadded(col_ + 1, 4); }

std::string CdsScrModel::RowCounterText() const { return IntTextPadded(table_.RecNo(), 8); }

// --- corrections -----------------------------------------------------------------

void CdsScrModel::ToggleCorrections() {
  if (!CanToggleCorrections()) return;
  // A pending edit is posted before the mode flips, so typed text is not left unposted when
  // corrections go off.
  if (editable_ && table_.Editing()) table_.Post();
  editable_ = !editable_;
}

bool CdsScrModel::CellAllowsEdit() const {
  // Every editing command checks this first: corrections on, table open and writable, at least one
  // field.
  return editable_ && table_.Active() && !table_.ReadOnly() && table_.FieldCount() > 0;
}

void CdsScrModel::SetCellValue(std::string_view text) {
  table_.SetAsString(col_, text);
  // Any value written here marks the table changed, even when it equals the old one; SetCell
  // compares first to avoid that.
  handOver_.ScrChanged = true;
}

void CdsScrModel::EditCell(std::string_view text) {
  if (!CellAllowsEdit()) return;
  SetCellValue(text);
}

bool CdsScrModel::SetCell(int row, int col, std::string_view text) {
  // Returns before selecting while corrections are off, so the cursor does not move.
  if (!editable_) return false;
  Select(row, col);
  if (!CellAllowsEdit()) return false;
  // Checked and normalised by its word as every entry screen does; a value
  // the word refuses leaves the cell as it was.
  std::string value(text);
  // Only columns below def_.PSl are checked, with FormatWord given the 1-based column; blank
  // values and later columns are taken as typed.
  if (col_ < def_.PSl && !AllBlanks(value) && !FormatWord(env_, def_, value, col_ + 1, 'X')) {
    ErrorBox(env_, Trim(std::string(text)) + std::string(kDoklNotInList), "CdsScr");
    return false;
  }
  // An editor closed without a change hands back the shown value.
  if (value == table_.AsString(col_)) return false;
  // Posted at once, so the value is stored before the cursor can move.
  SetCellValue(value);
  table_.Post();
  return true;
}

// Posts the record and brings a non-blank value of the selected cell into
// the form its word prescribes (upper case for check code V included). The
// browser's own copy of the definition is used: a report may have loaded
// another one into the engine since the table was opened.
void CdsScrModel::PostAndNormalise() {
  if (!CellAllowsEdit()) return;
  if (table_.Editing()) table_.Post();
  // Nothing to normalise on an empty table or in a column at or past def_.PSl.
  if (table_.RecordCount() == 0 || col_ >= def_.PSl) return;
  const std::string value = table_.AsString(col_);
  if (AllBlanks(value)) return;
  std::string normal = value;
  // FormatWord's result is not checked here; the value is written back and posted only when the
  // text changed, so an unchanged value causes no second post.
  FormatWord(env_, def_, normal, col_ + 1, 'X');
  if (normal != value) {
    table_.SetAsString(col_, normal);
    table_.Post();
  }
}

void CdsScrModel::MoveRow(int delta) {
  // A closed or empty table makes this a no-op, which lets callers pass any delta.
  if (!table_.Active() || table_.RecordCount() == 0) return;
  table_.MoveBy(delta);
}

void CdsScrModel::CopyCell() {
  if (table_.Active() && table_.RecordCount() > 0) clipboard_.SetText(table_.AsString(col_));
}

void CdsScrModel::PasteCell() {
  if (!CellAllowsEdit()) return;
  SetCellValue(clipboard_.Text());
  table_.Post();
}

void CdsScrModel::EmptyAll() {
  // The edit is cancelled so a half-typed record is not posted. Records are then deleted from the
  // last one until none remain, and the table is marked changed even if it was already empty.
  if (table_.Editing()) table_.Cancel();
  while (table_.RecordCount() > 0) {
    table_.Last();
    table_.Delete();
  }
  handOver_.ScrChanged = true;
}

void CdsScrModel::ClearFile() {
  if (!CellAllowsEdit()) return;
  // ClearFile and EmptyTable both need corrections on and a confirmation; they differ only in the
  // question.
  if (AskYesNo(env_, kClearFileQuestion, "Jmeno souboru:  " + handOver_.ScrFile)) EmptyAll();
}

void CdsScrModel::EmptyTable() {
  if (!CellAllowsEdit()) return;
  if (AskYesNo(env_, kEmptyTableQuestion)) EmptyAll();
}

void CdsScrModel::F9() {
  if (!CellAllowsEdit()) return;
  const int row = Row();
  // The same column of the record above, or an empty text on the first record or an empty table.
  const std::string previous = row > 0 ? table_.StringAt(row - 1, col_) : std::string();
  SetCellValue(previous);
  table_.Post();
  Enter();
}

// Posts and normalises, then moves right. Past the last column it goes to column 0 of the next
// record, or on the last record appends and posts an empty record when corrections allow.
void CdsScrModel::Enter() {
  if (!table_.Active() || table_.FieldCount() == 0) return;
  PostAndNormalise();
  if (col_ + 1 < table_.FieldCount()) {
    ++col_;
    return;
  }
  // On the last record without corrections, the cursor stays in the last column.
  if (Row() + 1 < table_.RecordCount()) {
    col_ = 0;
    MoveRow(1);
  } else if (CellAllowsEdit()) {
    table_.Append();
    table_.Post();
    handOver_.ScrChanged = true;
    col_ = 0;
  }
}

void CdsScrModel::Tab() {
  if (!table_.Active() || table_.FieldCount() == 0) return;
  // In the last column Tab does exactly what Enter does, appending included.
  if (col_ + 1 >= table_.FieldCount()) {
    Enter();
    return;
  }
  PostAndNormalise();
  ++col_;
}

void CdsScrModel::Up() {
  PostAndNormalise();
  MoveRow(-1);
}

void CdsScrModel::Down() {
  PostAndNormalise();
  MoveRow(1);
}

void CdsScrModel::PageUp(int rows) {
  PostAndNormalise();
  // At least one row is moved, so a page size of zero or less still moves by one.
  MoveRow(-std::max(1, rows));
}

void CdsScrModel::PageDown(int rows) {
  PostAndNormalise();
  MoveRow(std::max(1, rows));
}

// --- navigation ----------------------------------------------------------------------

void CdsScrModel::First() {
  if (table_.Active()) table_.First();
}
void CdsScrModel::Prior() { MoveRow(-1); }
void CdsScrModel::Next() { MoveRow(1); }
void CdsScrModel::Last() {
  if (table_.Active()) table_.Last();
}

void CdsScrModel::Insert() {
  if (!CellAllowsEdit()) return;
  // Posted at once, so the empty record exists even if nothing is typed into it.
  table_.Append();
  table_.Post();
  handOver_.ScrChanged = true;
}

void CdsScrModel::DeleteRecord() {
  if (!CellAllowsEdit() || table_.RecordCount() == 0) return;
  table_.Delete();
  handOver_.ScrChanged = true;
}

void CdsScrModel::SaveRecord() { PostAndNormalise(); }

void CdsScrModel::CtrlHome() {
  col_ = 0;
  First();
}
void CdsScrModel::CtrlEnd() {
  // max keeps the column at 0 when there are no fields.
  col_ = std::max(0, table_.FieldCount() - 1);
  Last();
}
void CdsScrModel::Home() { col_ = 0; }
void CdsScrModel::End() { col_ = std::max(0, table_.FieldCount() - 1); }
void CdsScrModel::ColPlus() { col_ = std::min(col_ + 1, std::max(0, table_.FieldCount() - 1)); }
void CdsScrModel::ColMinus() { col_ = std::max(col_ - 1, 0); }

// --- searches -------------------------------------------------------------------------

std::optional<int> CdsScrModel::FindKeyFrom(int start, const std::string& key) const {
  // Compares the start of the selected column, upper-cased and left-trimmed, with key. E.g. key
  // "AB" matches "  abc", which becomes "ABC" and is cut to "AB". A value shorter than the key
  // never matches.
  const int count = table_.RecordCount();
  for (int r = start; r < count; ++r) {
    std::string value = TrimLeft(UpperCz(table_.StringAt(r, col_)));
    if (value.size() > key.size()) value.resize(key.size());
    if (value == key) return r;
  }
  return std::nullopt;
}

bool CdsScrModel::SearchKey() {
  const std::string key = TrimLeft(UpperCz(search_));
  if (key.empty() || !table_.Active() || table_.FieldCount() == 0) return false;
  // Posted first, because StringAt reads stored values and not the edit buffer.
  if (table_.Editing()) table_.Post();
  // Starts after the current record, so repeating the search finds the next match; it does not
  // wrap to the top.
  if (auto found = FindKeyFrom(Row() + 1, key)) {
    MoveRow(*found - Row());
    return true;
  }
  ErrorBox(env_, "Soubor:  " + env_.fs.FullPath(handOver_.ScrFile) + "\r\r" + key +
                     std::string(kNotFoundTail));
  return false;
}

bool CdsScrModel::SearchString() {
  if (!table_.Active() || table_.RecordCount() == 0 || search_.empty()) return false;
  if (table_.Editing()) table_.Post();
  const std::string text = UpperCz(search_);
  const int count = table_.RecordCount();
  const int fields = table_.FieldCount();
  // Looks in every field of each following record for the upper-cased text anywhere in the value,
  // and selects the first column holding it; search_ is not trimmed here.
  for (int r = Row() + 1; r < count; ++r) {
    for (int f = 0; f < fields; ++f) {
      if (UpperCz(table_.StringAt(r, f)).find(text) != std::string::npos) {
        MoveRow(r - Row());
        col_ = f;
        return true;
      }
    }
  }
  ErrorBox(env_, "Retezec:  " + text + "\r\r" + std::string(kNotFoundTail));
  return false;
}

bool CdsScrModel::SearchEnter() {
  const std::string key = TrimLeft(UpperCz(search_));
  if (!key.empty() && table_.Active() && table_.FieldCount() > 0) {
    if (table_.Editing()) table_.Post();
    // Unlike SearchKey, a key miss shows no message; a message comes only if the string search
    // also fails.
    if (auto found = FindKeyFrom(Row() + 1, key)) {
      MoveRow(*found - Row());
      return true;
    }
  }
  return SearchString();
}

// --- copies ------------------------------------------------------------------------------

namespace {

constexpr std::string_view kReplaceQuestion = "Soubor jiz existuje. Ma byt prepsan ?";

}  // namespace

std::string CdsScrModel::CopyName() const {
  const std::string& given = rememberedFile_;
  // The dot is looked for only after the last backslash or colon, so dots in directories are
  // ignored. E.g. "C:\Data\Ucty.Cds" gives "C:\Data\Ucty_CdsScr.Cds" and "a.b.c" gives
  // "a_CdsScr.b.c". The caller's remembered name is used, never the narrowed work copy.
  const size_t nameStart = given.find_last_of("\\:");
  const size_t dot = given.find('.', nameStart == std::string::npos ? 0 : nameStart + 1);
  if (dot == std::string::npos) return std::string();
  return given.substr(0, dot) + "_CdsScr" + given.substr(dot);
}

void CdsScrModel::SaveCopy() {
  if (CopyName().empty() || !table_.Active()) return;
  // A copy of a work file would go when the program closes: it goes where
  // the user keeps documents, and an older copy there is replaced only when
  // the user says so.
  const std::string dir = ExportDirFor(env_.fs, CopyName());
  // An empty directory from ExportDirFor ends in an error box naming the user's documents folder.
  const std::string name = dir.empty() ? std::string() : dir + "\\" + FileNameOf(CopyName());
  if (name.empty()) {
    ErrorBox(env_, "Adresar dokumentu uzivatele nelze vytvorit:\r\r" + Utf8ToCp1250(UserDocumentsDir()));
    return;
  }
  // Declining to replace an existing copy ends without saving.
  if (FileExistsQuiet(env_, name) && !AskYesNo(env_, std::string(kReplaceQuestion), name)) return;
  if (table_.Editing()) table_.Post();
  if (SaveCdsFile(env_, name, table_)) InfoBox(env_, std::string(kSavedCopyText) + name);
}

void CdsScrModel::SaveCopyAs() {
  if (!table_.Active()) return;
  if (table_.Editing()) table_.Post();
  std::string proposed = CopyName();
  // Without a dot in the name, "_CdsScr" is appended to the whole remembered name.
  if (proposed.empty()) proposed = rememberedFile_ + "_CdsScr";
  FileDialogRequest request;
  const std::string dir = ExportDirFor(env_.fs, rememberedFile_);
  request.startDir = dir.empty() ? DirectoryOf(env_.fs.FullPath(rememberedFile_)) : dir;
  // A proposal in a place emptied at closing is moved into the export directory, when there is
  // one.
  if (IsEmptiedAtClosing(env_.fs, proposed) && !dir.empty()) proposed = dir + "\\" + FileNameOf(proposed);
  request.filter = "Soubory (*.Cds)|*.Cds";
  request.fileName = proposed;
  auto chosen = env_.ui.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return;
  std::string name = *chosen;
  // A name chosen without an extension gets ".Cds".
  if (ExtensionOf(name).empty()) name += ".Cds";
  SaveCdsFile(env_, name, table_);
}

std::string CdsScrModel::WholeTableText() const {
  const int fields = table_.FieldCount();
  std::vector<int> widths;
  std::string text;
  for (int f = 0; f < fields; ++f) {
    const std::string name = Trim(table_.Field(f).name);
    // Each column is as wide as the larger of its trimmed name and its field size, plus one blank;
    // e.g. name "Kod" with size 5 gives 6.
    const int width = std::max(static_cast<int>(name.size()), table_.Field(f).size) + 1;
    widths.push_back(width);
    text += PadRight(name, width);
  }
  // Drops the trailing blank of a non-empty line before CRLF. An empty line separates the titles
  // from the records.
  auto endLine = [&](size_t lineStart) {
    if (text.size() > lineStart) text.pop_back();
    text += "\r\n";
  };
  endLine(0);
  text += "\r\n";
  const int count = table_.RecordCount();
  for (int r = 0; r < count; ++r) {
    const size_t start = text.size();
    for (int f = 0; f < fields; ++f) {
      text += PadRight(CellText(r, f), widths[static_cast<size_t>(f)]);
    }
    endLine(start);
  }
  return text;
}

void CdsScrModel::CopyWholeTable() {
  if (!table_.Active()) return;
  env_.ui.ShowProgress(kProgressCaption);
  // The current row is noted and moved back to afterwards; an empty table (row -1) skips that
  // move.
  const int row = Row();
  clipboard_.SetText(WholeTableText());
  if (row >= 0) MoveRow(row - Row());
  env_.ui.HideProgress();
}

// --- the subtotal dialog -----------------------------------------------------------------

void CdsScrModel::Param() {
  // The definition is read into the engine again, because a report may have replaced it, before
  // the dialog is filled.
  ReadDef(env_, cds_.Def(), handOver_.ScrDef);
  dialog_.LoadForParam(cds_.Def(), handOver_.ScrSumCols, handOver_.ScrPageCols,
                       handOver_.ScrLineCols);
}

void CdsScrModel::ParamDone() {
  // The choices go into the hand-over column flags, order_ and groupFlags_, which the next Request
  // carries.
  dialog_.ReadBack(&handOver_.ScrSumCols, &handOver_.ScrPageCols, &handOver_.ScrLineCols, &order_,
                   &groupFlags_);
}

// --- reports -----------------------------------------------------------------------------------

ReportRequest CdsScrModel::Request() const {
  ReportRequest request;
  // With minimal width on, these are the narrowed work copy's names.
  request.ScrFile = handOver_.ScrFile;
  request.ScrDef = handOver_.ScrDef;
  request.heading1 = heading1_;
  request.heading2 = heading2_;
  request.withTime = withTime_;
  request.allColumns = allColumns_;
  request.order = order_;
  request.groupFlags = groupFlags_;
  return request;
}

bool CdsScrModel::SestI(VystHandOver& vyst) {
  if (!CanPrintWindow()) return false;
  auto layout = GenerSes(cds_, table_, Request(), ReportPaging::Paged, settings_.PageRows - 4);
  if (!layout) return false;
  vyst.VystFile = layout->file;
  // The tool directory comes from the hand-over, where it is set once at start-up.
  vyst.VystToolDir = handOver_.ScrToolDir;
  return true;
}

std::optional<ReportLayout> CdsScrModel::SestII() {
  if (!CanPrintWindow()) return std::nullopt;
  return GenerSes(cds_, table_, Request(), ReportPaging::Paged, settings_.PageRows - 2);
}

bool CdsScrModel::Word(Office& office) {
  if (!CanPrintWindow()) return false;
  auto layout = GenerSes(cds_, table_, Request(), ReportPaging::Unpaged, settings_.PageRows);
  if (!layout) return false;
  int io = kIoOk;
  // Read whole so the same text goes to the clipboard and to an RTF file in the work directory,
  // named "W_" plus the report's base name.
  auto text = env_.fs.ReadWhole(layout->file, &io);
  if (!text) {
    ErrorBox(env_, UnreadableFileText(layout->file, io));
    return false;
  }
  clipboard_.SetText(*text);
  TextDocument document{*text, settings_.ReportFont,
                        std::string(kWorkDir) + "\\W_" + BaseName(layout->file) + ".Rtf"};
  // Any result other than Done is reported as the word processor being unavailable.
  if (office.ShowText(env_, document) != OfficeResult::Done) {
    ErrorBox(env_, kWordUnavailable);
    return false;
  }
  return true;
}

bool CdsScrModel::Excel(Office& office) {
  if (!table_.Active()) return false;
  // A pending edit is posted first so the workbook holds what the grid shows; true only when
  // ExDbToXlsF returns a value.
  if (table_.Editing()) table_.Post();
  return ExDbToXlsF(env_, table_, def_, handOver_.ScrFile, handOver_.ScrDef, settings_.ReportFont,
                    office)
      .has_value();
}

}  // namespace orvo
