/*
 * Holds one document while it is being entered, as strings. There is a header line of the first
 * HeaderCount words and a fixed number of item rows, and every cell is padded with blanks to its
 * word's width. Writing through the non-const Cell raises used_, and sums, clears and data tests
 * scan only the rows below used_. Renumber rewrites item column 0 after every layout, insertion
 * and deletion. Check and CheckKey pass a value through FormatWord and the column's code list;
 * lists are read into lists_ on first use and kept until Redefine or ForgetCodeLists clears them.
 * DoklGridView shows either the header or the rows to the generic Grid.
 */
#include "core/screens/dokl_grid.h"

#include <algorithm>

#include "core/data/format_word.h"
#include "core/sys/files.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

// Layout must run before any other call, because header_ and rows_ stay empty until then; a
// negative width or row count is taken as zero.
void DoklGrid::Layout(const LoadedDef& def, int rows) {
  def_ = def;
  header_.assign(static_cast<size_t>(std::max(0, def_.HeaderCount)), std::string());
  for (int c = 0; c < HeaderCount(); ++c) header_[static_cast<size_t>(c)] = std::string(static_cast<size_t>(std::max(0, Width(HeaderWord(c)))), ' ');
  rows_.assign(static_cast<size_t>(std::max(0, rows)), BlankRow());
  used_ = 0;
  Renumber();
}

bool DoklGrid::Redefine(const LoadedDef& def) {
  // Matching PSl, HeaderCount and every word's TD means every cell keeps a width its word still
  // has, so no cell needs to change.
  if (def.PSl != def_.PSl || def.HeaderCount != def_.HeaderCount) return false;
  for (int w = 1; w <= def.PSl; ++w) {
    if (def.Word(w).TD != def_.Word(w).TD) return false;
  }
  def_ = def;
  // The new definition may name other code-list files, so the cached lists are dropped and read
  // again on the next check.
  lists_.clear();
  return true;
}

int DoklGrid::ItemColumnOf(std::string_view name) const {
  // Both the wanted name and each field name pass through UpperCz, and the first matching item
  // column wins.
  const std::string wanted = UpperCz(name);
  for (int c = 0; c < ItemCount(); ++c) {
    if (UpperCz(def_.Word(ItemWord(c)).FieldName) == wanted) return c;
  }
  return -1;
}

std::string DoklGrid::Title(int word) const {
  const std::string& name = def_.Word(word).TNS1;
  const size_t dot = name.find('.');
  // For example, "12. Cena" has its dot at index 2, so the title starts at index 4 and reads
  // "Cena"; with no dot the first character is skipped.
  const size_t start = dot == std::string::npos ? 1 : dot + 2;
  if (start >= name.size()) return std::string();
  return TrimRight(name.substr(start, 25));
}

std::string DoklGrid::Identification(int count) const {
  // The values are joined without a separator because each one is padded to its width, so every
  // part keeps a fixed position; with widths 3 and 5, Identification(2) is 8 characters.
  const int n = count <= 0 ? HeaderCount() : std::min(count, HeaderCount());
  std::string id;
  for (int c = 0; c < n; ++c) id += header_[static_cast<size_t>(c)];
  return id;
}

std::vector<std::string> DoklGrid::BlankRow() const {
  std::vector<std::string> row(static_cast<size_t>(std::max(0, ItemCount())));
  for (int c = 0; c < ItemCount(); ++c) row[static_cast<size_t>(c)] = std::string(static_cast<size_t>(std::max(0, Width(ItemWord(c)))), ' ');
  return row;
}

void DoklGrid::Renumber() {
  if (ItemCount() < 1) return;
  // The numbers are 1-based and padded to column 0's width (at least 1), so a width of 4 gives
  // 0001 for row 0.
  const int width = std::max(1, Width(ItemWord(0)));
  for (size_t r = 0; r < rows_.size(); ++r) rows_[r][0] = IntTextPadded(static_cast<int64_t>(r) + 1, width);
}

bool DoklGrid::RowHasData(int row) const {
  const auto& cells = rows_.at(static_cast<size_t>(row));
  // Rows at or past used_ are blank, so they are rejected without being scanned; column 0 is
  // skipped below because it always holds the row number.
  if (row >= used_) return false;
  for (size_t c = 1; c < cells.size(); ++c) {
    if (!Trim(cells[c]).empty()) return true;
  }
  return false;
}

bool DoklGrid::AnyRowData() const {
  for (int r = 0; r < used_; ++r) {
    if (RowHasData(r)) return true;
  }
  return false;
}

void DoklGrid::ClearRows() {
  // Only the used rows can differ from a blank row of their number.
  const std::vector<std::string> blank = BlankRow();
  const int width = ItemCount() >= 1 ? std::max(1, Width(ItemWord(0))) : 0;
  for (int r = 0; r < used_; ++r) {
    rows_[static_cast<size_t>(r)] = blank;
    // The blank row has blanks in column 0, so each cleared row gets its number back.
    if (ItemCount() >= 1) rows_[static_cast<size_t>(r)][0] = IntTextPadded(r + 1, width);
  }
  used_ = 0;
}

void DoklGrid::ClearHeader() {
  for (int c = 0; c < HeaderCount(); ++c) header_[static_cast<size_t>(c)] = std::string(static_cast<size_t>(std::max(0, Width(HeaderWord(c)))), ' ');
}

bool DoklGrid::InsertRow(int row) {
  // The row count stays fixed: the last row is dropped, but only when it is empty, so no data is
  // lost.
  if (row < 0 || row >= RowCount()) return false;
  if (RowHasData(RowCount() - 1)) return false;
  rows_.pop_back();
  rows_.insert(rows_.begin() + row, BlankRow());
  // Only an insertion inside the used rows pushes a used row down; for example, used_ 3 with an
  // insertion at 1 gives 4. An insertion at or past used_ adds only a blank row.
  if (row < used_) used_ = std::min(used_ + 1, RowCount());
  Renumber();
  return true;
}

void DoklGrid::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // Erasing and appending a blank row keeps RowCount unchanged, and Renumber then closes the gap
  // in the numbers.
  rows_.erase(rows_.begin() + row);
  rows_.push_back(BlankRow());
  Renumber();
}

DoklGrid::CodeList& DoklGrid::ListOf(const std::string& file) {
  auto found = lists_.find(file);
  if (found != lists_.end()) return found->second;
  // The entry is cached even when the file is missing or unreadable; it then stays unusable, and
  // the file is not tried again until the lists are cleared.
  CodeList& list = lists_[file];
  if (!FileExistsQuiet(env_, file)) return list;
  list.table = std::make_unique<Dataset>(env_);
  list.table->SetReadOnly(true);
  if (!list.table->LoadFromFile(file) || list.table->FieldCount() == 0) return list;
  for (int r = 0; r < list.table->RecordCount(); ++r) {
    const std::string key = Trim(list.table->StringAt(r, 0));
    // emplace keeps the first record of a repeated key, so a duplicate code always finds its
    // earliest record; the keys are field 0 with the blanks around it removed.
    list.index.emplace(key, r);
    list.folded.emplace(UpperCz(key), r);
  }
  list.usable = true;
  return list;
}

DoklGrid::CodeList& DoklGrid::ListOfWord(int word) {
  std::string file = Trim(def_.Word(word).JmSCis);
  // For example, "d:\a_run\x" becomes "C:\a_run\x": only the first character is replaced, and the
  // comparison ignores case.
  if (file.size() >= 8 && UpperCz(file.substr(1, 7)) == ":\\A_RUN") file[0] = 'C';
  return ListOf(file);
}

void DoklGrid::DescribeRecord(const Dataset& table, int record, DoklCheck* result) const {
  result->line = Trim(table.StringAt(record, 0)) + " -";
  // The line reads field 0, then " -", then fields 1 to 9 each after a blank, fewer when the list
  // has fewer fields.
  for (int f = 1; f < std::min(table.FieldCount(), 10); ++f) result->line += " " + Trim(table.StringAt(record, f));
}

DoklCheck DoklGrid::Check(int word, std::string& value, char kind) {
  DoklCheck result;
  // A blank value is re-padded to its word's width and passes with an empty line, so the code-list
  // line keeps what it showed.
  if (Trim(value).empty()) {
    value = std::string(static_cast<size_t>(std::max(0, Width(word))), ' ');
    return result;
  }
  // The text as typed is kept for the error line, because FormatWord may rewrite value.
  const std::string typed = value;
  bool ok = FormatWord(env_, def_, value, word, kind);
  const DefWord& w = def_.Word(word);
  if (ok && !Trim(w.JmSCis).empty()) {
    CodeList& list = ListOfWord(word);
    // The list's own spelling first; a value typed in other case (or
    // upper-cased by its check) finds it too and takes that spelling.
    int record = -1;
    if (list.usable) {
      auto at = list.index.find(Trim(value));
      if (at != list.index.end()) {
        record = at->second;
      } else if (auto folded = list.folded.find(UpperCz(Trim(value))); folded != list.folded.end()) {
        record = folded->second;
      }
    }
    if (record < 0) {
      ok = false;
    } else {
      const Dataset& t = *list.table;
      // The cell takes the code list's own spelling, padded to TD.
      value = PadRight(t.StringAt(record, 0), w.TD);
      DescribeRecord(t, record, &result);
      if (w.IP == 'P' || w.IP == 'N' || w.IP == 'K') {
        // For example, with UlozZ 2, UlozDo 5 and IndUlozP 2, code-list fields 2 and 3 fill words
        // 5 and 6. A target that is the checked word itself, or that lies outside the list's
        // fields or the definition's words, is skipped.
        for (int n = 0; n < w.IndUlozP; ++n) {
          const int from = w.UlozZ + n;  // 1-based field of the code list
          const int to = w.UlozDo + n;   // word of the record
          if (to == word || from < 1 || from > t.FieldCount() || to < 1 || to > def_.PSl) continue;
          result.associated.emplace_back(to, PadRight(t.StringAt(record, from - 1), Width(to)));
        }
      }
    }
  }
  result.ok = ok;
  if (!ok) {
    // The too-wide message is used only for a word whose TMS starts with 'N' and whose value is
    // longer than TD; every other failure gets the not-in-list message.
    const bool tooWide = !w.TMS.empty() && w.TMS[0] == 'N' && static_cast<int>(value.size()) > w.TD;
    result.line = ShownValue(Trim(typed)) + (tooWide ? std::string(kDoklTooWide) + std::to_string(w.TD) + " znaku) !"
                                                     : std::string(kDoklNotInList));
    result.lineError = true;
  }
  return result;
}

namespace {

// The parts of a compound key joined so that no two keys run together.
std::string JoinedKey(const std::vector<std::string>& parts) {
  std::string key;
  // The length prefix keeps keys apart: ["ab","c"] gives "2:ab1:c" and ["a","bc"] gives "1:a2:bc".
  for (const std::string& part : parts) key += std::to_string(part.size()) + ":" + part;
  return key;
}

}  // namespace

DoklCheck DoklGrid::CheckKey(int word, const std::vector<std::string>& keys, std::string_view shown) {
  DoklCheck result;
  CodeList& list = ListOfWord(word);
  const size_t width = keys.size();
  int found = -1;
  // A key of no parts, or with more parts than the list has fields, cannot match and falls through
  // to the not-found line.
  if (list.usable && width >= 1 && width <= static_cast<size_t>(list.table->FieldCount())) {
    const Dataset& t = *list.table;
    auto index = list.compound.find(width);
    if (index == list.compound.end()) {
      index = list.compound.emplace(width, std::unordered_map<std::string, int>()).first;
      index->second.reserve(static_cast<size_t>(t.RecordCount()));
      std::vector<std::string> parts(width);
      for (int r = 0; r < t.RecordCount(); ++r) {
        // Each list field is trimmed and upper-cased in the same way as the typed parts below, so
        // blanks and case do not count; emplace keeps the first record of a repeated key.
        for (size_t f = 0; f < width; ++f) parts[f] = UpperCz(Trim(t.StringAt(r, static_cast<int>(f))));
        index->second.emplace(JoinedKey(parts), r);
      }
    }
    std::vector<std::string> parts(width);
    for (size_t f = 0; f < width; ++f) parts[f] = UpperCz(Trim(keys[f]));
    auto at = index->second.find(JoinedKey(parts));
    if (at != index->second.end()) found = at->second;
  }
  if (found < 0) {
    result.ok = false;
    result.line = ShownValue(Trim(shown)) + std::string(kDoklNotInList);
    result.lineError = true;
    return result;
  }
  // Unlike Check, nothing goes into associated and no cell is rewritten.
  DescribeRecord(*list.table, found, &result);
  return result;
}

double DoklGrid::ColumnSum(int col) const {
  double sum = 0;
  // Only the used rows are added, because rows past used_ are blank; at() rejects a column outside
  // the row.
  for (int r = 0; r < used_; ++r) sum += TextToReal(rows_[static_cast<size_t>(r)].at(static_cast<size_t>(col)));
  return sum;
}

// The header view is a single row whose columns are the header words.
int DoklGridView::RowCount() const { return header_ ? 1 : grid_.RowCount(); }
int DoklGridView::ColumnCount() const { return header_ ? grid_.HeaderCount() : grid_.ItemCount(); }

std::string DoklGridView::ColumnTitle(int col) const {
  return grid_.Title(header_ ? grid_.HeaderWord(col) : grid_.ItemWord(col));
}

int DoklGridView::ColumnChars(int col) const {
  const int word = header_ ? grid_.HeaderWord(col) : grid_.ItemWord(col);
  // The column is as wide as the wider of the word's width and its title.
  return std::max(grid_.Width(word), static_cast<int>(grid_.Title(word).size()));
}

std::string DoklGridView::CellText(int row, int col) const {
  const DoklGrid& grid = grid_;  // read only: the used rows stay as they are
  return header_ ? grid.Header(col) : grid.Cell(row, col);
}

bool DoklGridView::SetCell(int row, int col, std::string_view text) {
  // Item column 0 holds the row number and cannot be edited; text equal to the cell returns false
  // without calling typed.
  if (readOnly || (!header_ && col == 0)) return false;
  std::string& cell = header_ ? grid_.Header(col) : grid_.Cell(row, col);
  if (cell == text) return false;
  // before is set ahead of the overwrite so that typed can see the old value; writing through the
  // non-const Cell marks the row as used.
  before = cell;
  cell = std::string(text);
  if (typed) typed(row, col);
  return true;
}

bool DoklGridView::RightAligned(int col) const {
  const int word = header_ ? grid_.HeaderWord(col) : grid_.ItemWord(col);
  // This is the same 'N' test on TMS that Check uses for numbers too wide for their word.
  return !grid_.Def().Word(word).TMS.empty() && grid_.Def().Word(word).TMS[0] == 'N';
}

}  // namespace orvo
