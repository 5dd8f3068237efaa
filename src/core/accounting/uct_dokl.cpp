/*
 * Runs the window for entering accounting documents. Its grid has header words, preset with the
 * period and unit and ending with the document number, and item rows, all laid out by UctO.Def and
 * loaded from and saved into the shared posting file. Open copies the code lists to a local folder
 * and builds the merged account list; Prepare then lays out the grid, and StartDocument proposes
 * the next free number. Cell edits go through Type or Put and are checked on leaving the cell,
 * which keeps running debit and credit totals. Saving and deleting lock the posting file and
 * rewrite whole documents, refusing when another workstation changed the file after this window
 * read it.
 */
#include "core/accounting/uct_dokl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "core/accounting/progress_scope.h"
#include "core/accounting/uct_proc.h"
#include "core/data/cds_file.h"
#include "core/data/cds_stream.h"
#include "core/data/text_slot.h"
#include "core/data/definition_fit.h"
#include "core/output/report_file.h"
#include "core/shell/code_lists.h"
#include "core/shell/file_names.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/shell/safety_copy.h"
#include "core/shell/table_viewer.h"
#include "core/sys/copy.h"
#include "core/sys/dates.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

constexpr std::string_view kLocalCisel = "C:\\A_Run\\Aplikace\\LOrvo\\Cisel";
constexpr int kMaxNumber = 99999;

// Cuts s to width characters or pads it with blanks to that width: Fit("ABC", 5) is "ABC  " and
// Fit("ABCDEF", 3) is "ABC". A negative width gives an empty string.
std::string Fit(std::string_view s, int width) {
  std::string out(s.substr(0, std::min(s.size(), static_cast<size_t>(std::max(0, width)))));
  out.resize(static_cast<size_t>(std::max(0, width)), ' ');
  return out;
}

// Puts `value` into `line` at 1-based column `at`, widening the line.
void PlaceAt(std::string& line, int at, std::string_view value) {
  // Columns below 1 count as 1. Placing "xy" at column 5 of an empty line gives four blanks
  // followed by "xy".
  const size_t from = static_cast<size_t>(std::max(1, at) - 1);
  if (line.size() < from + value.size()) line.resize(from + value.size(), ' ');
  line.replace(from, value.size(), value);
}

// True for text made only of digits, point, comma, minus and blank, and so also for empty text; it
// decides whether a value may be taken as a number.
bool OnlyNumberChars(std::string_view value) {
  for (char c : value) {
    if ((c < '0' || c > '9') && std::string_view(".,- ").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

TUctDokl::TUctDokl(RunValues& run, TCdsProc& cds)
    : run_(run), cds_(cds), env_(run.env), grid_(run.env), headerView_(grid_, true), itemView_(grid_, false) {
  // Typing into the header view reaches Type with row -1, which marks a header word. Item typing
  // carries its row, so the cell counts as typed for the currency conversion in ApplyCheck.
  headerView_.typed = [this](int, int col) { Type(-1, col, grid_.Header(col)); };
  itemView_.typed = [this](int row, int col) { Type(row, col, grid_.Cell(row, col)); };
}

std::string TUctDokl::Caption() const { return "Ucetni doklady     " + TodayText(env_); }

bool TUctDokl::Open() {
  // Each list must be there; CodeListFile ends the application without one.
  const std::string ucty = CodeListFile(run_, "Ucty.Cds");
  const std::string cinn = CodeListFile(run_, "Cinn.Cds");
  const std::string konta = CodeListFile(run_, "Konta.Cds");
  {
    ComputingProgress progress(env_);
    // The local code-list folder and the work folder are made before anything is copied into them.
    MakeDirPath(env_, kLocalCisel);
    MakeDirPath(env_, kWorkDir);
    CopyFile(env_, ucty, std::string(kLocalCisel) + "\\Ucty.Cds", false);
    CopyFile(env_, cinn, std::string(kLocalCisel) + "\\Cinn.Cds", false);
    // The CM list is optional and is copied only when present.
    if (FileExistsQuiet(env_, CMFile(run_))) CopyFile(env_, CMFile(run_), std::string(kLocalCisel) + "\\CM.Cds", false);
    bool partial = false;
    if (!BuildKonta(konta, &partial)) return false;
    // kontaWarned_ shows the warning about a partial list once per window, even though NewDocument
    // runs Open again for every document.
    if (partial && !kontaWarned_) {
      kontaWarned_ = true;
      InfoBox(env_,
              "Seznam odberatelu nebo dodavatelu financniho systemu nebyl nalezen,\r"
              "konta jsou jen z ciselniku kont.",
              "Soubor:  " + CustomerListFile(run_) + "  " + SupplierListFile(run_));
    }
    postingFile_ = PostingFile(run_);
    LocalSafetyCopy(env_, postingFile_);
  }
  return Prepare();
}

bool TUctDokl::BuildKonta(const std::string& konta, bool* partial) {
  Dataset table(env_);
  // The konta list must load; without it there is no account list and Open fails.
  if (!LoadCdsFile(env_, konta, table)) return false;
  CopyFile(env_, konta, std::string(kWorkDir) + "\\Orvoork1.Cds", false);
  // Names from the partner lists are cut to the width of the konta list's second field, or to 0
  // when the list has only one field.
  const int nameWidth = table.FieldCount() > 1 ? table.Field(1).size : 0;
  struct Extra {
    std::string key, name;
  };
  std::vector<Extra> extras;
  auto take = [&](const std::string& file, const char* copy, bool customers) {
    // A missing or unloadable partner list is left out and only marks the result as partial.
    if (!FileExistsQuiet(env_, file)) {
      *partial = true;
      return;
    }
    CopyFile(env_, file, std::string(kWorkDir) + "\\" + copy, false);
    Dataset list(env_);
    list.SetReadOnly(true);
    if (!LoadCdsFile(env_, file, list)) {
      *partial = true;
      return;
    }
    for (int r = 0; r < list.RecordCount(); ++r) {
      // A customer name joins fields 4 and 5, each trimmed at the right; a supplier name is field
      // 1 as it stands. The key is field 0 in both lists.
      std::string name = customers ? TrimRight(list.StringAt(r, 4)) + " " + TrimRight(list.StringAt(r, 5))
                                   : list.StringAt(r, 1);
      extras.push_back({list.StringAt(r, 0), name.substr(0, std::min(name.size(), static_cast<size_t>(nameWidth)))});
    }
  };
  take(CustomerListFile(run_), "Orvoork2.Cds", true);
  take(SupplierListFile(run_), "Orvoork3.Cds", false);
  // Sorted by the code; records without one are left out.
  struct Entry {
    std::string key;
    int record;  // of the konta list, or -1 - index into extras
  };
  std::vector<Entry> entries;
  for (int r = 0; r < table.RecordCount(); ++r) {
    if (!Trim(table.StringAt(r, 0)).empty()) entries.push_back({table.StringAt(r, 0), r});
  }
  for (size_t i = 0; i < extras.size(); ++i) {
    // Extra 0 becomes -1 and extra 2 becomes -3, so extras never clash with konta records, which
    // are numbered from 0.
    if (!Trim(extras[i].key).empty()) entries.push_back({extras[i].key, -1 - static_cast<int>(i)});
  }
  // The stable sort keeps equal codes in the order they were added: konta records first, then
  // customers, then suppliers.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  Dataset out(env_);
  for (const FieldDef& f : table.Fields()) out.AddField(f.name, f.type, f.size, f.required);
  // The output has the konta fields only; an extra fills the code and, where it exists, the name
  // field.
  if (!out.CreateDataSet()) return false;
  for (const Entry& e : entries) {
    out.Append();
    if (e.record >= 0) {
      for (int f = 0; f < table.FieldCount(); ++f) out.SetAsString(f, table.StringAt(e.record, f));
    } else {
      const Extra& x = extras[static_cast<size_t>(-1 - e.record)];
      out.SetAsString(0, x.key);
      if (out.FieldCount() > 1) out.SetAsString(1, x.name);
    }
    out.Post();
  }
  // The merged list is written to the local folder; the shared konta list itself is only read.
  return SaveCdsFile(env_, std::string(kLocalCisel) + "\\Konta.Cds", out);
}

bool TUctDokl::Prepare() {
  // The init file and period are read again, so postingFile_ and the header presets follow the
  // current period.
  ReadInitFile(run_);
  LoadPeriod(run_);
  postingFile_ = PostingFile(run_);
  defFile_ = AppDir(run_, "DefSoub") + "\\UctO.Def";
  LoadedDef def;
  if (!ReadDef(env_, def, defFile_)) return false;
  // At least one header word and two item words are needed, because item word 0 holds the line
  // number.
  if (def.HeaderCount < 1 || def.ItemCount < 2) {
    InfoBox(env_, "Definice nema hlavicku a polozky dokladu", "Soubor:  " + defFile_);
    return false;
  }
  grid_.Layout(def);
  grid_.ForgetCodeLists();
  // Each column index is negative when the layout lacks that word; the uses below test for this or
  // compare the index with a real column.
  colMD_ = grid_.ItemColumnOf("MD");
  colDal_ = grid_.ItemColumnOf("Dal");
  colMena_ = grid_.ItemColumnOf("Mena");
  colKurz_ = grid_.ItemColumnOf("Kurz");
  colIntDokl_ = grid_.ItemColumnOf("IntDokl");
  colUcet_ = grid_.ItemColumnOf("Ucet");
  colCinnost_ = grid_.ItemColumnOf("Cinnost");
  colDatZapisu_ = grid_.ItemColumnOf("DatZapisu");
  // A posting file made with another layout would be read shifted and
  // written back damaged: the window does not open on it.
  if (FileExistsQuiet(env_, postingFile_) && !PostingsFit(postingFile_)) return false;
  StartDocument();
  return true;
}

void TUctDokl::StartDocument(bool proposeNumber) {
  grid_.ClearRows();
  grid_.ClearHeader();
  // The first three header words get the period year, the period month and the unit key followed
  // by "0000". Each is fitted to its word, since header column c is definition word c + 1.
  const std::string presets[] = {run_.PeriodYear, run_.PeriodMonth, run_.UnitKey + "0000"};
  for (int c = 0; c < grid_.HeaderCount() && c < 3; ++c) grid_.Header(c) = Fit(presets[c], grid_.Width(c + 1));
  proposed_.clear();
  // A number is proposed only when there is a fourth header word. proposed_ keeps it trimmed, so
  // LeaveHeaderCell can tell the proposal from a typed number.
  if (grid_.HeaderCount() >= 4 && proposeNumber) {
    grid_.Header(3) = Fit(NextNumber(), grid_.Width(4));
    proposed_ = Trim(grid_.Header(3));
  }
  // A fresh document has no loadedId_, so its first save counts as renumbered.
  present_ = modified_ = readOnly_ = false;
  valid_ = true;
  loadedId_.clear();
  codeLine_.clear();
  codeLineError_ = false;
  typedRow_ = typedCol_ = -1;
  headerView_.readOnly = itemView_.readOnly = false;
  RecomputeTotals();
}

std::string TUctDokl::NextNumber() {
  const int width = grid_.HeaderCount() >= 4 ? grid_.Width(4) : 5;
  // The identity is taken before reading, so a later save notices any change made after the number
  // was proposed.
  readIdentity_ = env_.fs.Identity(postingFile_);
  // Without a posting file, numbering starts at 1, padded to the width of the number word (5 when
  // there is no fourth word).
  if (!FileExistsQuiet(env_, postingFile_)) return IntTextPadded(1, width);
  // One pass over the file a block at a time: only the two identification
  // words of each record are looked at.
  CdsRecordStream file(env_);
  if (!file.Open(postingFile_)) return std::string();
  // A file of another layout gets no proposal rather than a number read from shifted fields.
  if (!FitsDefinition(env_, grid_.Def(), defFile_, file.Layout(), postingFile_)) return std::string();
  if (file.Layout().FieldCount() < 4) return IntTextPadded(1, width);
  const std::string plant = PlantCode(run_);
  std::string largest = "00000";
  std::string scratch;
  // Text fields are viewed in place through TextSlot. Other fields are converted into scratch,
  // whose view lasts only until the next call, so unit is fully checked before number is read.
  auto word = [&scratch](const Dataset& ds, int r, int f) -> std::string_view {
    if (ds.Field(f).type == FieldType::Text) return TextSlot(ds, r, f);
    scratch = ds.StringAt(r, f);
    return scratch;
  };
  const bool ok = file.ForEachBlock([&](const Dataset& ds, uint64_t) {
    for (int r = 0; r < ds.RecordCount(); ++r) {
      // Only this unit's own documents count: the unit word needs at least eight characters, its
      // first two must equal the plant code, and its seventh and eighth must be "00".
      const std::string_view unit = word(ds, r, 2);
      // Documents of other sources (transfers) carry their code in 7-8.
      if (unit.size() < 8 || unit.compare(0, 2, plant) != 0 || unit.compare(6, 2, "00") != 0) continue;
      std::string_view number = word(ds, r, 3);
      while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
      while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
      // The largest number is kept by comparing the trimmed words as text, starting from "00000".
      if (number > largest) largest.assign(number);
    }
  });
  if (!ok) return std::string();
  // Example: a largest number of "00041" gives 42, padded to the word width; an empty result
  // elsewhere in this function means no proposal.
  const int64_t next = TextToInt(largest) + 1;
  // Past 99999 there is no next number, so the user is told and nothing is proposed.
  if (next > kMaxNumber) {
    InfoBox(env_, "Pro zavod " + plant + " neni volne cislo dokladu (posledni je 99999) !",
            "Soubor:  " + postingFile_);
    return std::string();
  }
  return IntTextPadded(next, width);
}

char TUctDokl::KindOf(int col) const {
  // The range 1 to 7 is tested first, then the amount and currency columns; every other column is
  // checked as 'X'.
  if (col >= 1 && col <= 7) return 'C';
  if (col == colMD_ || col == colDal_) return 'N';
  if (col == colMena_) return 'V';
  return 'X';
}

void TUctDokl::Type(int row, int col, std::string_view text) {
  // A read-only document ignores all edits, typed or put.
  if (readOnly_) return;
  if (row < 0) {
    // Header words mark the document modified but not present_; only item cells make it count as
    // having data.
    grid_.Header(col) = std::string(text);
  } else {
    grid_.Cell(row, col) = std::string(text);
    present_ = true;
    // Remembering the typed cell lets LeaveItemCell treat its value as typed by the user.
    typedRow_ = row;
    typedCol_ = col;
  }
  modified_ = true;
}

void TUctDokl::Put(int row, int col, std::string_view text) {
  if (readOnly_) return;
  if (row < 0) {
    grid_.Header(col) = std::string(text);
  } else {
    grid_.Cell(row, col) = std::string(text);
    present_ = true;
    // A value put by paste, copy from above, calculator or choice over the typed cell clears the
    // typed mark, so no currency conversion is applied to it.
    if (row == typedRow_ && col == typedCol_) typedRow_ = typedCol_ = -1;
  }
  modified_ = true;
}

std::vector<std::string> TUctDokl::HeaderValues() const {
  std::vector<std::string> values;
  for (int c = 0; c < grid_.HeaderCount(); ++c) values.push_back(grid_.Header(c));
  return values;
}

std::string TUctDokl::IdCaption(bool blankBefore) const {
  std::string caption = "Doklad:  ";
  // With blankBefore each value follows a blank; otherwise each value is followed by one.
  for (const std::string& v : HeaderValues()) caption += blankBefore ? " " + v : v + " ";
  return caption;
}

bool TUctDokl::LeaveHeaderCell(int col, bool* loaded) {
  if (loaded != nullptr) *loaded = false;
  std::string value = grid_.Header(col);
  // Check may rewrite value, which is stored only when the check passes. A failure keeps the typed
  // text and clears valid_.
  DoklCheck check = grid_.Check(grid_.HeaderWord(col), value, 'C');
  valid_ = check.ok;
  if (!check.ok) {
    InfoBox(env_, "Chybne zadany udaj",
            grid_.Title(grid_.HeaderWord(col)) + ":  " + ShownValue(grid_.Header(col)));
    return false;
  }
  grid_.Header(col) = value;
  if (!check.line.empty()) {
    codeLine_ = check.line;
    codeLineError_ = false;
  }
  // Leaving the last header word with a number above 0, while the grid has no item data, loads the
  // document with that identification.
  if (col == grid_.HeaderCount() - 1 && !present_ && TextToInt(value) > 0) {
    // The proposed free number starts a new document; it is loaded only
    // when someone has saved one under it meanwhile.
    const bool proposed = col == 3 && !proposed_.empty() && Trim(value) == proposed_;
    // A typed number that is not found is reported; the untouched proposal is looked up silently.
    bool found = Load(!proposed);
    if (loaded != nullptr) *loaded = found;
  }
  return true;
}

bool TUctDokl::EnterRows() {
  const int last = grid_.HeaderCount() - 1;
  // Rows may be entered only after a number has been given; a blank or zero number is refused.
  if (Trim(grid_.Header(last)).empty() || TextToInt(grid_.Header(last)) == 0) {
    InfoBox(env_, "Nebylo zadane cislo dokladu !");
    return false;
  }
  return true;
}

bool TUctDokl::ApplyCheck(int row, int col, bool typed) {
  std::string& cell = grid_.Cell(row, col);
  // A typed amount with a currency and a factor is in that currency.
  if (typed && (col == colMD_ || col == colDal_) && colMena_ >= 0 && !Trim(cell).empty()) {
    const std::string mena = Trim(grid_.Cell(row, colMena_));
    const std::string kurz = colKurz_ >= 0 ? Trim(grid_.Cell(row, colKurz_)) : std::string();
    // Example: a typed 100 with currency EUR and factor 25.5 becomes 2550.00 in the amount cell,
    // and the code line shows "100 x 25.5 EUR". Text with other characters, or a zero factor,
    // stays as typed.
    if (!mena.empty() && !kurz.empty() && TextToReal(kurz) != 0 && OnlyNumberChars(cell)) {
      const std::string typedValue = Trim(cell);
      cell = RealTextRounded(15, 2, TextToReal(kurz) * TextToReal(typedValue));
      codeLine_ = typedValue + " x " + kurz + " " + mena;
      codeLineError_ = false;
    } else if (!mena.empty() && kurz.empty()) {
      codeLine_ = "Mena " + mena + " bez kurzu - castka nebyla prepoctena";
      codeLineError_ = true;
    }
  }
  const int word = grid_.ItemWord(col);
  std::string value = cell;
  DoklCheck check;
  if (col == colKurz_) {
    // The factor keeps five decimals, rounded half up.
    check.ok = OnlyNumberChars(value);
    if (check.ok) {
      // An empty factor becomes blanks of the word's width; otherwise, for example, 25.5 is
      // written as 25.50000 in that width.
      value = Trim(value).empty() ? std::string(static_cast<size_t>(grid_.Width(word)), ' ')
                                  : RealTextPlain(grid_.Width(word), 5, TextToReal(value));
    } else {
      // Factor text that is not numeric is refused and reported with the shared not-in-list
      // suffix.
      check.line = ShownValue(Trim(value)) + std::string(kDoklNotInList);
      check.lineError = true;
    }
  } else {
    check = grid_.Check(word, value, KindOf(col));
  }
  valid_ = check.ok;
  if (!check.line.empty()) {
    codeLine_ = check.line;
    codeLineError_ = check.lineError;
  }
  if (!check.ok) return false;
  cell = value;
  for (const auto& [w, v] : check.associated) {
    // Associated values arrive by definition word, and item column c has word HeaderCount + 1 + c,
    // so with four header words, word 7 is column 2. Column 0, the line number, is never filled
    // this way.
    const int c = w - grid_.HeaderCount() - 1;
    if (c > 0 && c < grid_.ItemCount()) grid_.Cell(row, c) = v;
  }
  // An empty internal document word takes the document number from the last header word.
  if (col == colIntDokl_ && Trim(cell).empty()) cell = Fit(Trim(grid_.Header(grid_.HeaderCount() - 1)), grid_.Width(word));
  // Only the amount columns change the totals, and only by this row's difference.
  if (col == colMD_ || col == colDal_) RecountRow(row);
  return true;
}

bool TUctDokl::LeaveItemCell(int row, int col) {
  const bool typed = row == typedRow_ && col == typedCol_;
  // The typed mark is cleared before the check, so it applies to this leave only.
  if (typed) typedRow_ = typedCol_ = -1;
  // In a read-only document a cell is left without a check and always succeeds.
  if (readOnly_) return true;
  return ApplyCheck(row, col, typed);
}

int TUctDokl::ClassCheck() {
  if (colUcet_ < 0 || colCinnost_ < 0) return -1;
  const DoklGrid& grid = grid_;  // read only: the used rows stay as they are
  for (int r = 0; r < grid.UsedRows(); ++r) {
    const std::string ucet = TrimLeft(grid.Cell(r, colUcet_));
    // A row whose account begins with 5, 6, 8 or 9 needs an activity. The first row without one is
    // reported and returned; -1 means none is missing or the layout lacks either column.
    if (ucet.empty() || std::string_view("5689").find(ucet[0]) == std::string_view::npos) continue;
    if (!Trim(grid.Cell(r, colCinnost_)).empty()) continue;
    InfoBox(env_, "Nebyla zadana cinnost !", "Radek:" + IntText(r + 1, 5));
    return r;
  }
  return -1;
}

// The clipboard belongs to the grid and holds one cell's text.
void TUctDokl::Copy(int row, int col) { grid_.clipboard = grid_.Cell(row, col); }

void TUctDokl::Paste(int row, int col) {
  // Column 0, the line number, never takes a pasted value.
  if (col == 0) return;
  Put(row, col, grid_.clipboard);
}

bool TUctDokl::CopyFromAbove(int row, int col) {
  // The first row has nothing above it.
  if (row < 1 || col == 0 || readOnly_) return false;
  Put(row, col, grid_.Cell(row - 1, col));
  return LeaveItemCell(row, col);
}

bool TUctDokl::TakeCalculator(int row, int col) {
  if ((col != colMD_ && col != colDal_) || readOnly_ || !ports.calculatorValue) return false;
  const std::string shown = ports.calculatorValue();
  if (Trim(shown).empty()) return false;
  const DefWord& w = grid_.Def().Word(grid_.ItemWord(col));
  // The decimals come from the second character of the word's TMS when it is a digit, otherwise 2.
  // With '3' there, a calculator value of 12.3456 is put as 12.346 in the word's width TD.
  const int decimals = w.TMS.size() > 1 && w.TMS[1] >= '0' && w.TMS[1] <= '9' ? w.TMS[1] - '0' : 2;
  Put(row, col, RealTextRounded(w.TD, decimals, TextToReal(shown)));
  return LeaveItemCell(row, col);
}

bool TUctDokl::InsertRow(int row) {
  if (readOnly_) return false;
  // The grid refuses when its last row is occupied, as the message tells.
  if (!grid_.InsertRow(row)) {
    InfoBox(env_, "Doklad ma obsazeny posledni radek, novy radek nelze vlozit !",
            "Radek:" + IntText(grid_.RowCount(), 5));
    return false;
  }
  modified_ = true;
  RecomputeTotals();  // the rows below moved
  return true;
}

bool TUctDokl::DeleteRow(int row) {
  if (readOnly_) return false;
  // A No answer leaves the grid unchanged.
  if (!AskYesNo(env_, "Skutecne chceme radek zrusit ?")) return false;
  grid_.DeleteRow(row);
  modified_ = true;
  RecomputeTotals();
  return true;
}

bool TUctDokl::ChooseValue(int row, int col, std::string_view value) {
  if (readOnly_ || col == 0) return false;
  Put(row, col, value);
  return LeaveItemCell(row, col);
}

void TUctDokl::RecomputeTotals() {
  const size_t rows = static_cast<size_t>(grid_.RowCount());
  // Per-row values are kept so that RecountRow can adjust the totals by a difference instead of
  // summing all rows again.
  rowDebit_.assign(rows, 0);
  rowCredit_.assign(rows, 0);
  debit_ = credit_ = 0;
  const DoklGrid& grid = grid_;  // read only: the used rows stay as they are
  // Only used rows are summed; rows beyond them stay 0 in the vectors.
  for (size_t r = 0; r < static_cast<size_t>(grid.UsedRows()); ++r) {
    if (colMD_ >= 0) debit_ += rowDebit_[r] = TextToReal(grid.Cell(static_cast<int>(r), colMD_));
    if (colDal_ >= 0) credit_ += rowCredit_[r] = TextToReal(grid.Cell(static_cast<int>(r), colDal_));
  }
}

void TUctDokl::RecountRow(int row) {
  const size_t r = static_cast<size_t>(row);
  // When the cached vectors no longer match the grid's row count, or the row lies outside them,
  // everything is summed again.
  if (r >= rowDebit_.size() || rowDebit_.size() != static_cast<size_t>(grid_.RowCount())) {
    RecomputeTotals();
    return;
  }
  const DoklGrid& grid = grid_;
  if (colMD_ >= 0) {
    const double v = TextToReal(grid.Cell(row, colMD_));
    // Example: a row whose MD goes from 100 to 150 raises debit_ by 50.
    debit_ += v - rowDebit_[r];
    rowDebit_[r] = v;
  }
  if (colDal_ >= 0) {
    const double v = TextToReal(grid.Cell(row, colDal_));
    credit_ += v - rowCredit_[r];
    rowCredit_[r] = v;
  }
}

std::string TUctDokl::TotalsLine() const {
  // Three 15-wide fields with two decimals each: debit, credit and their difference.
  return RealTextRounded(15, 2, debit_) + RealTextRounded(15, 2, credit_) + RealTextRounded(15, 2, debit_ - credit_);
}

bool TUctDokl::HeaderComplete() {
  // Every header word must be filled; a single blank word stops both loading and saving.
  for (int c = 0; c < grid_.HeaderCount(); ++c) {
    if (Trim(grid_.Header(c)).empty()) {
      InfoBox(env_, "Chyba v identifikaci dokladu !!!");
      return false;
    }
  }
  return true;
}

bool TUctDokl::Save() { return SaveInto(postingFile_); }

bool TUctDokl::SaveInto(std::string_view file) {
  // Only the posting file is locked, checked for a read-only document and reflected in the
  // window's state. Other files, such as the work file, get the grid as it is, even unmodified.
  const bool posting = file == postingFile_;
  if (posting && !modified_) return true;
  if (posting && readOnly_) {
    InfoBox(env_, "Doklad je otevren jen pro cteni, nebude ulozen !", IdCaption(false));
    return false;
  }
  // The posting file is shared: it stays locked until the new file is in
  // place, and it must still be the file this window read.
  std::optional<FileGuard> guard;
  if (posting && !LockPostingFile(guard)) return false;
  if (!FileExistsQuiet(env_, file)) {
    TUctProc proc(run_, cds_);
    // A missing target is made from the layout first, and the save stops if it still does not
    // exist.
    proc.MakeCdsFile(file, defFile_);
    if (!FileExistsOrSay(env_, file)) return false;
  }
  if (!HeaderComplete()) return false;
  if (!PostingsFit(file)) return false;
  ComputingProgress progress(env_);
  const int k = grid_.HeaderCount();
  const std::vector<std::string> header = HeaderValues();
  // The identification is built from the first k header words. renumbered is also true for a
  // document never loaded, whose loadedId_ is empty.
  const std::string id = DocumentIdOfValues(header, k);
  const bool renumbered = id != loadedId_;
  if (renumbered && !grid_.AnyRowData()) {
    // Emptied and renumbered: the loaded document goes. The document of
    // the new number, if there is one, is not the one that was emptied and
    // stays as it is.
    if (loadedId_.empty() || !posting) return true;
    const std::unordered_set<std::string> loaded{loadedId_};
    if (!RewriteDocuments(env_, file, k, loaded, {})) return false;
    loadedId_.clear();
    modified_ = false;
    // readIdentity_ follows this window's own write, so the next lock does not take it for a
    // change by another workstation.
    readIdentity_ = env_.fs.Identity(file);
    return true;
  }
  // The records of the current identification are always replaced. On renumbering, those of the
  // loaded number go too, so the document moves rather than being copied.
  std::unordered_set<std::string> drop{id};
  if (renumbered && !loadedId_.empty() && posting) drop.insert(loadedId_);
  // Another document of this identification is overwritten only on Yes.
  auto overwrite = [&] {
    return AskYesNo(env_, "Doklad s touto identifikaci jiz existuje ! Ma byt prepsan ?", IdCaption(false));
  };
  // The new identification and the question are passed only on renumbering; saving a loaded
  // document under its own number replaces it without asking.
  if (!RewriteDocuments(env_, file, k, drop, DocumentRows(), renumbered ? id : std::string(),
                       renumbered ? std::function<bool()>(overwrite) : std::function<bool()>())) {
    return false;
  }
  if (posting) {
    // After a posting save, the grid counts as the loaded and unmodified document of id.
    loadedId_ = id;
    modified_ = false;
    readIdentity_ = env_.fs.Identity(file);
  }
  return true;
}

bool TUctDokl::LockPostingFile(std::optional<FileGuard>& guard) {
  // The guard lives in the caller's optional, so the lock lasts until the caller returns.
  guard.emplace(env_, postingFile_);
  if (!guard->Held()) return false;
  if (guard->ChangedSinceRead(readIdentity_)) {
    // What the other workstation wrote is what this window reads from now
    // on; the document stays in the grid, so a second save writes it.
    readIdentity_ = env_.fs.Identity(postingFile_);
    return false;
  }
  return true;
}

std::vector<DocumentRecord> TUctDokl::DocumentRows() const {
  const std::vector<std::string> header = HeaderValues();
  const int k = grid_.HeaderCount();
  std::vector<DocumentRecord> rows;
  for (int r = 0; r < grid_.RowCount(); ++r) {
    if (!grid_.RowHasData(r)) continue;
    // Each record is the header values followed by every item cell, starting with the line number;
    // rows without data are not written.
    DocumentRecord row = header;
    for (int c = 0; c < grid_.ItemCount(); ++c) {
      std::string cell = grid_.Cell(r, c);
      if (c == colIntDokl_ && Trim(cell).empty()) cell = Fit(Trim(header[static_cast<size_t>(k - 1)]), grid_.Width(grid_.ItemWord(c)));
      row.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool TUctDokl::LoadDocument(const std::vector<std::string>& id) {
  StartDocument();
  for (int c = 0; c < grid_.HeaderCount() && c < static_cast<int>(id.size()); ++c) {
    std::string value = id[static_cast<size_t>(c)];
    // Each value goes through Check, which may rewrite it, and is then fitted to its word; the
    // verdict of the check is ignored here.
    grid_.Check(grid_.HeaderWord(c), value, 'C');
    grid_.Header(c) = Fit(value, grid_.Width(c + 1));
  }
  return Load();
}

bool TUctDokl::SaveAndWarn() {
  // The modified flag is taken before Save clears it, so the balance warning follows only a save
  // that wrote something.
  const bool wasModified = modified_;
  if (!Save()) return false;
  RecomputeTotals();
  // Sides that differ by more than half a hundredth, for example 100.00 against 99.99, are
  // reported after saving; the save stands.
  if (wasModified && std::fabs(debit_ - credit_) > 0.005) InfoBox(env_, "Soucty stran uctu se nerovnaji !");
  return true;
}

bool TUctDokl::LoadPostings(Dataset& ds) {
  if (!LoadCdsFile(env_, postingFile_, ds)) return false;
  // A file that does not fit the layout is discarded and treated as a failed load.
  if (FitsDefinition(env_, grid_.Def(), defFile_, ds, postingFile_)) return true;
  ds.Discard();
  return false;
}

bool TUctDokl::PostingsFit(std::string_view file) {
  return FileFitsDefinition(env_, file, grid_.Def(), defFile_);
}

bool TUctDokl::MakePostingFile() {
  if (FileExistsQuiet(env_, postingFile_)) return true;
  TUctProc proc(run_, cds_);
  proc.MakeCdsFile(postingFile_, defFile_);
  return FileExistsOrSay(env_, postingFile_);
}

bool TUctDokl::Load(bool sayMissing) {
  if (!HeaderComplete()) return false;
  if (!MakePostingFile()) return false;
  const int k = grid_.HeaderCount();
  const std::string id = DocumentIdOfValues(HeaderValues(), k);
  // The identity is taken before loading but kept only after a successful load, so it describes
  // the contents that were read.
  const FileIdentity identity = env_.fs.Identity(postingFile_);
  Dataset ds(env_);
  ds.SetReadOnly(true);
  if (!LoadPostings(ds)) return false;
  readIdentity_ = identity;
  std::vector<int> records;
  for (int r = 0; r < ds.RecordCount(); ++r) {
    // A document consists of all records of the file with this identification, in file order.
    if (DocumentIdOf(ds, r, k) == id) records.push_back(r);
  }
  if (records.empty()) {
    // A missing document leaves the grid as it was, with a message only when sayMissing is set.
    if (sayMissing) InfoBox(env_, "Doklad s touto identifikaci nebyl nalezen !", IdCaption(true));
    return false;
  }
  grid_.ClearRows();
  std::vector<char> used(static_cast<size_t>(grid_.RowCount()), 0);
  std::vector<int> misplaced;
  std::string badLines;
  for (int r : records) {
    const std::string line = Trim(ds.StringAt(r, k));
    const int64_t n = TextToInt(line);
    const bool digits = !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
    // A record goes to its line number only when the number is plain digits from 1 to the row
    // count and no earlier record took that row; line "3" fills row index 2.
    if (!digits || n < 1 || n > grid_.RowCount() || used[static_cast<size_t>(n - 1)] != 0) {
      misplaced.push_back(r);
      badLines += (badLines.empty() ? "" : ", ") + (line.empty() ? std::string("(prazdny)") : line);
      continue;
    }
    used[static_cast<size_t>(n - 1)] = 1;
    // Item column 0, the line number, is not copied; column c comes from field k + c.
    for (int c = 1; c < grid_.ItemCount(); ++c) grid_.Cell(static_cast<int>(n - 1), c) = Fit(ds.StringAt(r, k + c), grid_.Width(grid_.ItemWord(c)));
  }
  // Records whose line cannot be placed are shown in the free rows at the
  // end; saving such a document would lose them, so it stays read-only.
  int free = grid_.RowCount() - 1;
  // Misplaced records fill free rows from the bottom up, the last misplaced record in the last
  // free row. With 50 rows and two misplaced records, they land in row indexes 49 and 48 when
  // those are free. Records left over when no free row remains are not shown.
  for (auto it = misplaced.rbegin(); it != misplaced.rend(); ++it) {
    while (free >= 0 && used[static_cast<size_t>(free)] != 0) --free;
    if (free < 0) break;
    used[static_cast<size_t>(free)] = 1;
    for (int c = 1; c < grid_.ItemCount(); ++c) grid_.Cell(free, c) = Fit(ds.StringAt(*it, k + c), grid_.Width(grid_.ItemWord(c)));
  }
  present_ = true;
  modified_ = false;
  valid_ = true;
  loadedId_ = id;
  // Any misplaced record makes the document read-only in both grid views.
  readOnly_ = !misplaced.empty();
  headerView_.readOnly = itemView_.readOnly = readOnly_;
  RecomputeTotals();
  if (readOnly_) {
    InfoBox(env_,
            "Doklad ma chybna nebo opakovana cisla radku: " + badLines +
                "\rje otevren jen pro cteni, aby se pri ulozeni nic neztratilo.",
            IdCaption(false));
  }
  return true;
}

bool TUctDokl::Delete() {
  // Only a document with data in the grid can be deleted.
  if (!present_) return false;
  if (!AskYesNo(env_, "Skutecne chceme doklad zrusit ?")) return false;
  // Without a posting file there is nothing to remove, and the grid is only reset.
  if (FileExistsQuiet(env_, postingFile_)) {
    std::optional<FileGuard> guard;
    if (!LockPostingFile(guard)) return false;
    if (!PostingsFit(postingFile_)) return false;
    ComputingProgress progress(env_);
    // All records of this identification are removed and nothing is added.
    if (!RewriteDocuments(env_, postingFile_, grid_.HeaderCount(), {DocumentIdOfValues(HeaderValues(), grid_.HeaderCount())}, {})) {
      return false;
    }
  }
  StartDocument();
  return true;
}

bool TUctDokl::NewDocument() {
  // A failed last check keeps the window on the current document.
  if (!valid_) return false;
  if (!SaveAndWarn()) return false;
  // Open runs again, so the code lists and the merged account list are rebuilt for the next
  // document.
  return Open();
}

bool TUctDokl::Close() {
  if (!valid_) return false;
  if (!SaveAndWarn()) return false;
  ReadInitFile(run_);
  // After closing, the working directory returns to the application folder.
  env_.fs.ChangeDir(AppDir(run_));
  return true;
}

bool TUctDokl::Escape() {
  return AskYesNo(env_, "Ukoncovaci akce nebudou provedeny !!!\r\rSkutecne chceme uzavrit okno ?");
}

std::optional<std::vector<DoklSummary>> TUctDokl::Documents() {
  std::vector<DoklSummary> list;
  // No posting file gives an empty list; a file that cannot be read or does not fit gives no list
  // at all.
  if (!FileExistsQuiet(env_, postingFile_)) return list;
  Dataset ds(env_);
  ds.SetReadOnly(true);
  if (!LoadPostings(ds)) return std::nullopt;
  const int k = grid_.HeaderCount();
  std::unordered_map<std::string, size_t> at;
  for (int r = 0; r < ds.RecordCount(); ++r) {
    const std::string id = DocumentIdOf(ds, r, k);
    // Summaries are collected per identification in the order first met, then sorted by their
    // identification words compared one by one.
    auto [it, fresh] = at.emplace(id, list.size());
    if (fresh) {
      DoklSummary s;
      for (int c = 0; c < k; ++c) s.id.push_back(ds.StringAt(r, c));
      list.push_back(std::move(s));
    }
    DoklSummary& s = list[it->second];
    ++s.rows;
    if (colMD_ >= 0) s.debit += TextToReal(ds.StringAt(r, k + colMD_));
    if (colDal_ >= 0) s.credit += TextToReal(ds.StringAt(r, k + colDal_));
  }
  std::stable_sort(list.begin(), list.end(), [](const DoklSummary& a, const DoklSummary& b) { return a.id < b.id; });
  return list;
}

bool TUctDokl::ChooseFromList() {
  // The list is offered only when a posting file exists and the grid holds no document data.
  if (!FileExistsQuiet(env_, postingFile_) || present_ || !ports.chooseDocument) return false;
  std::vector<std::string> id;
  if (!ports.chooseDocument(postingFile_, grid_.HeaderCount(), &id)) return false;
  for (int c = 0; c < grid_.HeaderCount() && c < static_cast<int>(id.size()); ++c) {
    grid_.Header(c) = Fit(id[static_cast<size_t>(c)], grid_.Width(c + 1));
  }
  return Load();
}

bool TUctDokl::ChooseCode(int row, int col) {
  if (readOnly_ || col <= 0 || col >= grid_.ItemCount() || !ports.chooseCode) return false;
  std::string file = Trim(grid_.Def().Word(grid_.ItemWord(col)).JmSCis);
  if (file.empty()) return false;
  // A path whose second to eighth characters read :\A_RUN in capitals is moved to drive C; for
  // example, D:\A_Run\X becomes C:\A_Run\X.
  if (file.size() >= 8 && UpperCz(file.substr(1, 7)) == ":\\A_RUN") file[0] = 'C';
  const std::string value = ports.chooseCode(file);
  if (Trim(value).empty()) return false;
  return ChooseValue(row, col, value);
}

// Both ports fill the code list's hand-over and open its window, where a result of 'A' means the
// user made a choice.
void ChooseThroughCodeList(UctDoklPorts& ports, TCdsCis& codeList) {
  ports.chooseCode = [&codeList](const std::string& file) {
    CisHandOver& h = codeList.handOver();
    h.CisFileName = file;
    h.CisEditAllowed = 'N';
    h.CisKeyCount = 1;
    h.CisKeyFields.fill(0);
    h.CisKeyFields[0] = 1;
    h.CisResult = 'N';
    if (codeList.Ports().showWindow) codeList.Ports().showWindow();
    // The chosen code is hand-over value 1. Any result but 'A' gives an empty string, which
    // ChooseCode treats as no choice.
    return h.CisResult == 'A' ? h.CisValues[1] : std::string();
  };
  ports.chooseDocument = [&codeList](const std::string& postingFile, int idWords, std::vector<std::string>* id) {
    CisHandOver& h = codeList.handOver();
    // The key words are capped at kCisMaxKeys and numbered from 1.
    const int keys = std::min(idWords, kCisMaxKeys);
    h.CisFileName = postingFile;
    h.CisKeyCount = keys;
    h.CisKeyFields.fill(0);
    for (int k = 0; k < keys; ++k) h.CisKeyFields[static_cast<size_t>(k)] = k + 1;
    h.CisListFieldCount = 0;
    // SezDokl runs on the posting file first, and the window then lists kSezDoklFile instead.
    codeList.SezDokl();
    h.CisFileName = std::string(kSezDoklFile);
    h.CisEditAllowed = 'N';
    h.CisResult = 'N';
    if (codeList.Ports().showWindow) codeList.Ports().showWindow();
    if (h.CisResult != 'A') return false;
    id->clear();
    // Values 1 to keys come back as the chosen identification, one per key word.
    for (int k = 1; k <= keys; ++k) id->push_back(h.CisValues[static_cast<size_t>(k)]);
    return true;
  };
}

bool TUctDokl::WritePrint() {
  std::vector<std::string> lines;
  auto titles = [&](int count, bool header) {
    std::string line;
    for (int c = 0; c < count; ++c) {
      const int word = header ? grid_.HeaderWord(c) : grid_.ItemWord(c);
      // Titles are fitted to width + 1 plus a blank, and cells to width plus two blanks, so both
      // take width + 2 and line up.
      line += Fit(TrimRight(grid_.Def().Word(word).Heading), grid_.Width(word) + 1) + " ";
    }
    return line;
  };
  lines.emplace_back();
  lines.push_back(titles(grid_.HeaderCount(), true));
  lines.emplace_back();
  std::string values;
  for (const std::string& v : HeaderValues()) values += v + "  ";
  lines.push_back(values);
  lines.emplace_back();
  lines.emplace_back();
  lines.push_back(titles(grid_.ItemCount(), false));
  lines.emplace_back();
  for (int r = 0; r < grid_.RowCount(); ++r) {
    if (!grid_.RowHasData(r)) continue;
    std::string line;
    for (int c = 0; c < grid_.ItemCount(); ++c) line += Fit(grid_.Cell(r, c), grid_.Width(grid_.ItemWord(c))) + "  ";
    lines.push_back(line);
  }
  lines.emplace_back();
  RecomputeTotals();
  // The totals line puts debit and credit after a 62-character label field.
  lines.push_back("Celkem" + std::string(56, ' ') + RealTextRounded(15, 2, debit_) + RealTextRounded(17, 2, credit_));
  MakeDirPath(env_, DirectoryOf(kDoklPrintFile));
  if (WriteReport(env_, kDoklPrintFile, lines) != kIoOk) {
    InfoBox(env_, "Sestavu nelze zapsat", "Soubor:  " + std::string(kDoklPrintFile));
    return false;
  }
  return true;
}

bool TUctDokl::WriteVoucher() {
  std::vector<std::vector<std::string>> parts;
  // The three templates are the head, the table and the foot of the voucher, in that order.
  for (const char* name : {"LDoklP.Def", "LDokl.Def", "LDoklZ.Def"}) {
    const std::string file = DocumentListDef(run_, name);
    // The application puts the shipped templates there at its start.
    const std::string shipped = AppDir(run_, "DefSoub") + "\\" + name;
    // A missing list template is taken from the shipped one; when neither exists, the user is told
    // and no voucher is written.
    if (!FileExistsQuiet(env_, file) && FileExistsQuiet(env_, shipped)) CopyFile(env_, shipped, file, false);
    if (!FileExistsOrSay(env_, file)) return false;
    auto text = ReadReport(env_, file);
    if (!text) return false;
    parts.push_back(*text);
  }
  // The table template: its caption line, then a line whose groups of
  // dashes give each column's place and width - the running number, the
  // row cells 1 to 9 and the row text.
  const std::vector<std::string>& table = parts[1];
  struct Column {
    int at = 0, width = 0;
  };
  std::vector<Column> columns;
  const std::string dashes = table.size() > 1 ? table[1] : std::string();
  // Example: the dash line "  ---  -----" gives a column at 3 of width 3 and one at 8 of width 5,
  // counting from 1.
  for (size_t i = 0; i < dashes.size();) {
    if (dashes[i] != '-') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < dashes.size() && dashes[end] == '-') ++end;
    columns.push_back({static_cast<int>(i) + 1, static_cast<int>(end - i)});
    i = end;
  }
  // Eleven groups are needed: the running number, cells 1 to 9 and the text.
  if (columns.size() < 11) {
    InfoBox(env_, "Sablona likvidacniho dokladu nema 11 sloupcu", "Soubor:  " + DocumentListDef(run_, "LDokl.Def"));
    return false;
  }
  std::vector<std::string> lines = parts[0];
  std::string head;
  const int places[] = {85, 89, 93, 104};
  // The first four header values go at columns 85, 89, 93 and 104 of one line after the head
  // template.
  for (int c = 0; c < grid_.HeaderCount() && c < 4; ++c) PlaceAt(head, places[c], TrimRight(grid_.Header(c)));
  lines.push_back(head);
  lines.emplace_back();
  lines.insert(lines.end(), table.begin(), table.end());
  const int colText = grid_.ItemColumnOf("Text");
  int number = 0;
  for (int r = 0; r < grid_.RowCount(); ++r) {
    if (!grid_.RowHasData(r)) continue;
    std::string line;
    // Each row with data gets a three-digit running number counted over data rows only, so gaps in
    // the grid leave no gaps in the numbering.
    PlaceAt(line, columns[0].at, IntTextPadded(++number, 3));
    for (int c = 1; c <= 9 && c < grid_.ItemCount(); ++c) {
      PlaceAt(line, columns[static_cast<size_t>(c)].at, Fit(grid_.Cell(r, c), columns[static_cast<size_t>(c)].width));
    }
    // The text is cut to 20 characters even where the template column is wider.
    if (colText >= 0) PlaceAt(line, columns[10].at, Fit(grid_.Cell(r, colText), std::min(20, columns[10].width)));
    lines.push_back(TrimRight(line));
  }
  RecomputeTotals();
  std::string total = Fit("Celkem", 76);
  // The totals end where template columns 8 and 9 end: each 15-wide amount starts 15 characters
  // before that end.
  PlaceAt(total, columns[8].at + columns[8].width - 15, RealTextRounded(15, 2, debit_));
  PlaceAt(total, columns[9].at + columns[9].width - 15, RealTextRounded(15, 2, credit_));
  lines.push_back(total);
  lines.push_back(" " + std::string(76, '-'));
  lines.insert(lines.end(), parts[2].begin(), parts[2].end());
  MakeDirPath(env_, DirectoryOf(kDoklVoucherFile));
  if (WriteReport(env_, kDoklVoucherFile, lines) != kIoOk) {
    InfoBox(env_, "Sestavu nelze zapsat", "Soubor:  " + std::string(kDoklVoucherFile));
    return false;
  }
  return true;
}

void TUctDokl::Print() {
  // The report is shown only when it was written and a viewer is connected.
  if (WritePrint() && ports.showReport) ports.showReport(std::string(kDoklPrintFile), 6);
}

void TUctDokl::Voucher() {
  if (WriteVoucher() && ports.showReport) ports.showReport(std::string(kDoklVoucherFile), 0);
}

void TUctDokl::ShowDocumentTable() {
  EraseFile(env_, kDoklWorkFile);
  // The grid alone is saved into an emptied work file, which leaves both the posting file and the
  // window's state untouched.
  if (!SaveInto(kDoklWorkFile)) return;
  if (ports.showBrowser) ports.showBrowser(std::string(kDoklWorkFile), defFile_, "Orvo", "Ucetni doklad", "");
}

void TUctDokl::ShowDocumentInViewer() {
  EraseFile(env_, kDoklWorkFile);
  if (!SaveInto(kDoklWorkFile)) return;
  StartTableViewer(run_, kDoklWorkFile, defFile_);
}

void TUctDokl::ShowWholeFile() {
  // Pending changes are saved first, so the browser shows the document as it is in the grid; a
  // failed save shows nothing.
  if (!Save()) return;
  if (!FileExistsOrSay(env_, postingFile_)) return;
  if (ports.showBrowser) ports.showBrowser(postingFile_, defFile_, "Orvo", "Ucetni doklady - prehled", "A");
}

void TUctDokl::ShowWholeFileInViewer() {
  // The viewer gets the file as it is on disk, without the grid being saved first.
  if (!FileExistsOrSay(env_, postingFile_)) return;
  StartTableViewer(run_, postingFile_, defFile_);
}

void TUctDokl::Help() {
  // Without a help port, the user is told that help is not available.
  if (ports.help) ports.help(kDoklHelpTopic);
  else InfoBox(env_, "Napoveda neni k dispozici", std::string(kDoklHelpTopic));
}

void TUctDokl::Desk(DeskTool tool) {
  if (ports.deskTool) ports.deskTool(tool);
  else InfoBox(env_, "Tento nastroj neni k dispozici");
}

}  // namespace orvo
