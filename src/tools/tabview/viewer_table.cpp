/*
 * Turns the viewer's parameters into a request, loads the named dataset with its optional
 * definition, and serves it to the grid as columns in a shown order. Load resets all state, reads
 * the definition and the dataset, builds columns from definition words or dataset fields, and
 * fills order_ with the file's order. Cell, Sort, Find and the exports reach records only through
 * order_ via RecordOf, so they need a successful Load first. SetCell writes into the dataset and
 * sets modified_ until Save stores the file.
 */
#include "tools/tabview/viewer_table.h"

#include <algorithm>
#include <numeric>

#include "core/sys/text_lines.h"
#include "core/data/cds_file.h"
#include "core/data/format_word.h"
#include "core/office/user_documents.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

constexpr std::string_view kViewOnlyWord = "ZOBRAZENI";
constexpr std::string_view kCaption = "TabView";

// The field types the fallback columns treat as numbers: right-aligned, trimmed on both sides and
// sorted by value.
bool NumericField(FieldType type) {
  return type == FieldType::Float || type == FieldType::Integer || type == FieldType::SmallInt ||
         type == FieldType::Word;
}

std::string CsvValue(const std::string& value) {
  // Values with the separator, a quote or a line break are quoted with each inner quote doubled;
  // e.g. a"b;c becomes "a""b;c". Any other value is returned unchanged.
  if (value.find_first_of(";\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::optional<ViewerRequest> ViewerRequestFromArgs(Env& env,
                                                   const std::vector<std::string>& args) {
  ViewerRequest request;
  // The hand-over file's lines are, in order: data file, definition file, title, heading and the
  // view-only word. Only the first two must be non-blank.
  if (args.size() == 1) {
    const std::string& handOver = args[0];
    if (!FileExistsOrSay(env, handOver)) return std::nullopt;
    int io = 0;
    auto text = env.fs.ReadWhole(handOver, &io);
    // A failed read leaves no text and so no lines, which the check below reports like a short
    // file.
    std::vector<std::string> lines = text ? SplitLines(*text) : std::vector<std::string>();
    if (lines.size() < 2 || Trim(lines[0]).empty() || Trim(lines[1]).empty()) {
      ErrorBox(env, "Predavaci soubor:\r\r" + handOver + "\r\rneobsahuje soubor dat a definice !",
               kCaption);
      return std::nullopt;
    }
    // Pads to five lines so the title, heading and view-only lines may be missing; a two-line file
    // gets them all empty. A longer file is never shortened.
    lines.resize(std::max<size_t>(lines.size(), 5));
    request.dataFile = Trim(lines[0]);
    request.defFile = Trim(lines[1]);
    request.title = lines[2];
    request.heading = lines[3];
    request.viewOnly = UpperCz(Trim(lines[4])) == kViewOnlyWord;
    return request;
  }
  if (args.size() == 2 || args.size() == 3) {
    request.dataFile = args[0];
    request.defFile = args[1];
    // A third argument other than the view-only word is accepted and ignored.
    request.viewOnly = args.size() == 3 && UpperCz(Trim(args[2])) == kViewOnlyWord;
    return request;
  }
  // Any other count, zero included, is refused with the usage text.
  ErrorBox(env,
           "Chybne parametry !\r\rTabView.Exe  DATA.Cds  DEFINICE.Def  [Zobrazeni]\r"
           "TabView.Exe  PREDAVACI_SOUBOR.Ldb",
           kCaption);
  return std::nullopt;
}

ViewerTable::ViewerTable(Env& env) : env_(env) {}

bool ViewerTable::Load(const ViewerRequest& request) {
  // Everything from an earlier load is reset, so Load can be called again for another request.
  request_ = request;
  columns_.clear();
  order_.clear();
  sortColumn_ = -1;
  modified_ = false;
  // Without its definition the table still shows, by the dataset's own
  // fields; ReadDef has said what is wrong with the definition.
  haveDef_ = !request.defFile.empty() && ReadDef(env_, def_, request.defFile);
  data_ = std::make_unique<Dataset>(env_);
  // On failure, columns and order stay empty.
  if (!LoadCdsFile(env_, request.dataFile, *data_)) return false;
  data_->SetReadOnly(request.viewOnly);
  BuildColumns();
  // order_[row] is the record shown at that row; 0, 1, 2, ... is the file's order.
  order_.resize(static_cast<size_t>(data_->RecordCount()));
  std::iota(order_.begin(), order_.end(), 0);
  return true;
}

void ViewerTable::BuildColumns() {
  if (haveDef_) {
    // With exactly as many fields as words, word i takes field i-1; otherwise each word is looked
    // up by field name, and words naming no field are skipped.
    const bool byPosition = data_->FieldCount() == def_.PSl;
    for (int i = 1; i <= def_.PSl; ++i) {
      const DefWord& w = def_.Word(i);
      int field = byPosition ? i - 1 : data_->FieldIndex(w.FieldName);
      if (field < 0) continue;
      ViewerColumn c;
      c.caption = Trim(w.Heading);
      if (c.caption.empty()) c.caption = w.FieldName;
      c.width = w.TD;
      // Only a type code starting with N makes a column numeric.
      c.numeric = !w.TMS.empty() && w.TMS[0] == 'N';
      c.field = field;
      c.word = i;
      columns_.push_back(std::move(c));
    }
  }
  // One column per dataset field when there is no definition or no word matched a field.
  if (!columns_.empty()) return;
  for (int f = 0; f < data_->FieldCount(); ++f) {
    const FieldDef& fd = data_->Field(f);
    ViewerColumn c;
    c.caption = fd.name;
    // Text fields are as wide as their size, at most 60; every other type gets 12.
    c.width = fd.type == FieldType::Text ? std::min(fd.size, 60) : 12;
    c.numeric = NumericField(fd.type);
    c.field = f;
    columns_.push_back(std::move(c));
  }
}

std::string ViewerTable::Cell(int row, int column) const {
  const ViewerColumn& c = Column(column);
  std::string value = data_->StringAt(RecordOf(row), c.field);
  // Numeric cells lose blanks on both sides, text cells only the trailing padding.
  return c.numeric ? Trim(value) : TrimRight(value);
}

void ViewerTable::Sort(int column, bool ascending) {
  sortColumn_ = column;
  if (column < 0) {
    // The file's order is rebuilt, dropping any earlier sort.
    std::iota(order_.begin(), order_.end(), 0);
    return;
  }
  // Sorting the shown order keeps the previous sort among equal values, so
  // two clicks give a sort by two columns.
  const ViewerColumn& c = Column(column);
  const size_t n = static_cast<size_t>(data_->RecordCount());
  if (c.numeric) {
    // Keys are indexed by record, not row, because the comparator gets record numbers from order_.
    // They come from the raw field strings, not the trimmed Cell text.
    std::vector<double> keys(n);
    for (size_t r = 0; r < n; ++r) keys[r] = TextToReal(data_->StringAt(static_cast<int>(r), c.field));
    // Descending swaps the operands, so equal keys still compare false and keep their relative
    // order.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
  } else {
    std::vector<std::string> keys(n);
    for (size_t r = 0; r < n; ++r) keys[r] = data_->StringAt(static_cast<int>(r), c.field);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
  }
}

std::pair<int, int> ViewerTable::Find(std::string_view text, int row, int column) const {
  const int rows = RowCount();
  const int cols = ColumnCount();
  // An empty text or an empty table finds nothing.
  if (text.empty() || rows == 0 || cols == 0) return {-1, -1};
  const std::string wanted = UpperCz(text);
  const long long cells = static_cast<long long>(rows) * cols;
  // Cells are numbered row by row as row*cols+column. A negative start is -1, so the search begins
  // at cell 0.
  long long start = (row < 0 || column < 0) ? -1 : static_cast<long long>(row) * cols + column;
  for (long long k = 1; k <= cells; ++k) {
    // With 3 rows and 2 columns, starting at (2,1), cell 5: k=1 gives 6 % 6 = 0, so (0,0). k runs
    // up to cells, so the starting cell is checked last.
    long long at = ((start + k) % cells + cells) % cells;
    int r = static_cast<int>(at / cols);
    int c = static_cast<int>(at % cols);
    if (UpperCz(Cell(r, c)).find(wanted) != std::string::npos) return {r, c};
  }
  return {-1, -1};
}

std::string ViewerTable::CopyText(const std::vector<int>& rows,
                                  const std::vector<int>& columns) const {
  std::string text;
  // Rows and columns come in the order given, repeats included; every line, the last too, ends
  // with CR LF.
  for (int r : rows) {
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += '\t';
      text += Cell(r, columns[i]);
    }
    text += "\r\n";
  }
  return text;
}

std::string ViewerTable::CsvText() const {
  std::string text;
  for (int c = 0; c < ColumnCount(); ++c) {
    if (c > 0) text += ';';
    text += CsvValue(Column(c).caption);
  }
  text += "\r\n";
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColumnCount(); ++c) {
      if (c > 0) text += ';';
      text += CsvValue(Cell(r, c));
    }
    text += "\r\n";
  }
  return text;
}

bool ViewerTable::SaveCsv(std::string_view logicalPath) {
  // Any status but kIoOk is reported with the path and gives false.
  int io = env_.fs.WriteWhole(logicalPath, CsvText());
  if (io == kIoOk) return true;
  ErrorBox(env_, "Soubor:\r\r" + std::string(logicalPath) + "\r\rse nepodarilo zapsat !", kCaption);
  return false;
}

std::string ViewerTable::DefaultCsvPath() {
  const std::string dir = ExportDirFor(env_.fs, request_.dataFile);
  if (dir.empty()) return {};
  std::string name = FileNameOf(request_.dataFile);
  const std::string extension = ExtensionOf(name);
  // Drops as many trailing characters as the extension has before ".csv" is added.
  name.resize(name.size() - extension.size());
  return dir + "\\" + name + ".csv";
}

bool ViewerTable::MayReplace(std::string_view logicalPath) {
  // Nothing is asked when no file is there.
  if (!FileExistsQuiet(env_, logicalPath)) return true;
  return AskYesNo(env_, "Soubor:\r\r" + std::string(logicalPath) + "\r\rjiz existuje. Ma byt prepsan ?", kCaption);
}

bool ViewerTable::SetCell(int row, int column, std::string_view value) {
  // A refused edit changes nothing and leaves modified_ as it was.
  if (request_.viewOnly || data_->ReadOnly()) return false;
  const ViewerColumn& c = Column(column);
  std::string normalised(value);
  // With a definition word, FormatWord may rewrite the value in place and can refuse it. Fallback
  // columns, word 0, store the text as typed.
  if (haveDef_ && c.word > 0 && !FormatWord(env_, def_, normalised, c.word, 'X')) return false;
  // Rows index the shown order, so the cursor steps from the first record to the record shown at
  // that row.
  data_->First();
  data_->MoveBy(RecordOf(row));
  data_->SetAsString(c.field, normalised);
  data_->Post();
  modified_ = true;
  return true;
}

bool ViewerTable::Save() {
  // On failure modified_ stays set, so the changes can still be stored.
  if (!SaveCdsFile(env_, request_.dataFile, *data_)) return false;
  modified_ = false;
  return true;
}

}  // namespace orvo
