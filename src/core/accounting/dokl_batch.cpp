#include "core/accounting/dokl_batch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/accounting/progress_scope.h"
#include "core/data/cds_file.h"
#include "core/data/definition.h"
#include "core/screens/document_store.h"
#include "core/shell/file_names.h"
#include "core/sys/file_guard.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

std::vector<std::string> SplitBar(std::string_view line) {
  std::vector<std::string> values;
  size_t from = 0;
  while (true) {
    size_t bar = line.find('|', from);
    values.emplace_back(line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  return values;
}

struct Line {
  int number = 0;  // in the file, 1-based
  std::vector<std::string> values;
};

struct Group {
  std::vector<std::string> id;
  std::vector<Line> lines;
};

}  // namespace

bool PostDocuments(TUctDokl& dokl, std::string_view text, std::string_view source, DoklBatchResult* result) {
  Env& env = dokl.Run().env;
  DoklGrid& grid = dokl.Grid();
  const int k = grid.HeaderCount();
  const int words = grid.Def().PSl;
  // Every refusal names the file and the line; a value is named by its
  // field (a heading is cut to the word's length) and shown at most 60
  // characters long.
  const std::string where = "Soubor:  " + std::string(source);
  auto fail = [&](int line, const std::string& why) {
    InfoBox(env, why, where + "   radek " + std::to_string(line));
    return false;
  };

  // Lines grouped by identification, in the order of first appearance.
  std::vector<Group> groups;
  std::unordered_map<std::string, size_t> groupOf;
  int number = 0;
  for (std::string_view raw : TextLines(text)) {
    ++number;
    std::string line(raw);
    if (Trim(line).empty()) continue;
    std::vector<std::string> values = SplitBar(line);
    if (static_cast<int>(values.size()) > words) {
      return fail(number, "Radek ma " + std::to_string(values.size()) + " udaju, zaznam jich ma " +
                              std::to_string(words) + " !");
    }
    values.resize(static_cast<size_t>(words));
    std::vector<std::string> id(values.begin(), values.begin() + k);
    for (std::string& v : id) v = Trim(v);
    std::string key;
    for (const std::string& v : id) key += v + '\x1f';
    auto [it, fresh] = groupOf.emplace(key, groups.size());
    if (fresh) groups.push_back({id, {}});
    groups[it->second].lines.push_back({number, std::move(values)});
  }
  if (groups.empty()) {
    InfoBox(env, "Soubor neobsahuje zadny doklad !", where);
    return false;
  }

  // From the next number to the rename the posting file is this run's:
  // another workstation booking at the same time waits, and neither takes
  // the other's numbers or drops the other's documents.
  FileGuard guard(env, dokl.PostingFileName());
  if (!guard.Held()) return false;

  // Empty numbers take the free numbers after the file's and the batch's
  // own; the file is read for them only when a document has no number.
  const std::string plant = PlantCode(dokl.Run());
  const bool numbering =
      k >= 1 && std::any_of(groups.begin(), groups.end(), [&](const Group& g) { return g.id[static_cast<size_t>(k - 1)].empty(); });
  int64_t free = 1;
  if (numbering) {
    const std::string next = dokl.NextNumber();
    if (next.empty()) return false;
    free = TextToInt(next);
  }
  for (const Group& g : groups) {
    if (k >= 4 && !g.id[3].empty() && g.id[2].compare(0, 2, plant) == 0 && g.id[2].size() >= 8 &&
        g.id[2].compare(6, 2, "00") == 0) {
      // A number beyond the last one is refused with its line below; here
      // it would only overflow.
      const int64_t given = TextToInt(g.id[3]);
      if (given >= 0 && given <= 99999) free = std::max(free, given + 1);
    }
  }

  std::vector<DocumentRecord> add;
  std::unordered_set<std::string> ids;
  std::vector<std::vector<std::string>> headers;
  std::vector<std::string> unbalanced;  // the captions of the documents whose sides differ
  // A typed amount of a line with a currency and a factor is in that
  // currency, as in the window: the two are checked before the amounts.
  const int colMD = dokl.ColMD();
  const int colDal = dokl.ColDal();
  std::vector<int> checkOrder;
  for (const int c : {dokl.ColMena(), dokl.ColKurz()}) {
    if (c > 0) checkOrder.push_back(c);
  }
  for (int c = 1; c < grid.ItemCount(); ++c) {
    if (std::find(checkOrder.begin(), checkOrder.end(), c) == checkOrder.end()) checkOrder.push_back(c);
  }
  for (Group& g : groups) {
    dokl.StartDocument(false);
    const int first = g.lines.front().number;
    for (int c = 0; c < k; ++c) {
      std::string value = g.id[static_cast<size_t>(c)];
      if (c == k - 1 && value.empty()) {
        if (free > 99999) return fail(first, "Neni volne cislo dokladu (posledni je 99999) !");
        value = std::to_string(free++);
      }
      if (Trim(value).empty()) return fail(first, "Chyba v identifikaci dokladu !!!");
      // The header cells get the window's check; the number is checked,
      // never loaded: the file's document is replaced.
      const std::string typed = Trim(value);
      DoklCheck check = grid.Check(grid.HeaderWord(c), value, 'C');
      if (!check.ok) {
        return fail(first, "Chybne zadany udaj - " + grid.Def().Word(grid.HeaderWord(c)).FieldName + ": " +
                               ShownValue(typed));
      }
      grid.Header(c) = value;
    }
    if (TextToInt(grid.Header(k - 1)) == 0) return fail(first, "Nebylo zadane cislo dokladu !");
    std::vector<char> used(static_cast<size_t>(grid.RowCount()), 0);
    int nextRow = 0;
    std::vector<std::pair<int, int>> rowOfLine;  // grid row, file line
    for (const Line& l : g.lines) {
      const std::string lineNo = Trim(l.values[static_cast<size_t>(k)]);
      int row = -1;
      if (lineNo.empty()) {
        while (nextRow < grid.RowCount() && used[static_cast<size_t>(nextRow)] != 0) ++nextRow;
        row = nextRow;
      } else if (lineNo.find_first_not_of("0123456789") == std::string::npos) {
        row = static_cast<int>(TextToInt(lineNo)) - 1;
      }
      if (row < 0 || row >= grid.RowCount() || used[static_cast<size_t>(row)] != 0) {
        return fail(l.number,
                    "Chybne nebo opakovane cislo radku dokladu: " + (lineNo.empty() ? "(dalsi)" : ShownValue(lineNo)));
      }
      used[static_cast<size_t>(row)] = 1;
      for (int c = 1; c < grid.ItemCount(); ++c) dokl.Put(row, c, l.values[static_cast<size_t>(k + c)]);
      for (int c : checkOrder) {
        if (Trim(grid.Cell(row, c)).empty()) continue;
        // A number column takes nothing but a number from a file: the
        // normalisation would drop the rest without a word.
        const DefWord& w = grid.Def().Word(grid.ItemWord(c));
        if (!w.TMS.empty() && w.TMS[0] == 'N' &&
            Trim(grid.Cell(row, c)).find_first_not_of("0123456789,.- ") != std::string::npos) {
          return fail(l.number, w.FieldName + ": " + ShownValue(Trim(grid.Cell(row, c))) +
                                    std::string(kDoklNotInList));
        }
        // An amount is taken as typed, so that a currency converts it.
        if (c == colMD || c == colDal) dokl.Type(row, c, std::string(grid.Cell(row, c)));
        // The check's line names the value (at most 60 characters of it) and
        // what is wrong, a number too large for its word included.
        if (!dokl.LeaveItemCell(row, c)) return fail(l.number, w.FieldName + ": " + dokl.CodeLine());
      }
      if (!grid.RowHasData(row)) return fail(l.number, "Radek dokladu neobsahuje zadny udaj !");
      rowOfLine.emplace_back(row, l.number);
    }
    const int bad = dokl.ClassCheck();
    if (bad >= 0) {
      for (const auto& [row, line] : rowOfLine) {
        if (row == bad) return fail(line, "Nebyla zadana cinnost !");
      }
      return false;
    }
    std::vector<std::string> header;
    for (int c = 0; c < k; ++c) header.push_back(grid.Header(c));
    const std::string id = DocumentIdOfValues(header, k);
    if (!ids.insert(id).second) return fail(first, "Doklad je v souboru dvakrat !");
    headers.push_back(header);
    for (DocumentRecord& r : dokl.DocumentRows()) add.push_back(std::move(r));
    dokl.RecomputeTotals();
    if (std::fabs(dokl.Debit() - dokl.Credit()) > 0.005) unbalanced.push_back(dokl.IdCaption(false));
    if (result != nullptr) result->numbers.push_back(Trim(header[static_cast<size_t>(k - 1)]));
  }

  const std::string file = dokl.PostingFileName();
  if (!dokl.MakePostingFile()) return false;
  // The posting file must fit the layout the values were checked by.
  if (!dokl.PostingsFit(file)) return false;
  ComputingProgress progress(env);
  // One pass: an existing document of a batch identification is asked
  // about at its first record, and a No leaves the file as it was.
  auto overwrite = [&](const Dataset& in, int r) {
    std::string caption = "Doklad:  ";
    for (int c = 0; c < k && c < in.FieldCount(); ++c) caption += in.StringAt(r, c) + " ";
    return AskYesNo(env, "Doklad s touto identifikaci jiz existuje ! Ma byt prepsan ?", caption);
  };
  if (!RewriteDocumentsAsking(env, file, k, ids, add, overwrite)) return false;
  if (result != nullptr) {
    result->documents = static_cast<int>(headers.size());
    result->postings = static_cast<int>(add.size());
  }
  // Saved, and then warned about, as the window warns after saving.
  for (const std::string& caption : unbalanced) InfoBox(env, "Soucty stran uctu se nerovnaji !", caption);
  // Empty again, without reading the file once more for a number to propose.
  dokl.StartDocument(false);
  return true;
}

}  // namespace orvo
