/*
 * Parses a fixed-column text definition into a LoadedDef. Each line of at least 72 characters is
 * counted; a "ZS" line in columns 71-72 only widens the gap before the next word, and every other
 * counted line becomes a word whose TP follows from the previous word's TP and TD plus that gap.
 * ParseDef only reports problems in a DefParse; ReadDef adds the file checks and message boxes,
 * and ends the application by throwing Termination when the record grows too long.
 */
#include "core/data/definition.h"

#include <algorithm>

#include "core/sys/files.h"
#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Lines shorter than this are skipped entirely: they are not counted, not kept and not numbered in
// messages.
constexpr size_t kCountedLine = 72;
constexpr const char* kUnusableCaption = "Soubor nelze pouzit pro dalsi operace";

// Columns `from` .. `to` (1-based, inclusive) of a line, as far as it reaches.
std::string_view Columns(std::string_view line, size_t from, size_t to) {
  // `from` is 1-based and callers pass at least 1; for example Columns("ABCDE", 4, 9) is substr(3,
  // min(9,5)-4+1) = "DE".
  if (from > line.size()) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

// Numeric columns keep only their digits and minus signs; what remains is
// converted, and anything that is not then a plain integer reads as 0.
int ColumnNumber(std::string_view column) {
  // Examples: " -15 " reads -15, "1-2" reads 0 because of the inner minus, and "-" or "abc" read
  // 0.
  std::string kept;
  for (char c : column) {
    if ((c >= '0' && c <= '9') || c == '-') kept += c;
  }
  size_t i = 0;
  bool negative = false;
  if (!kept.empty() && kept[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i >= kept.size()) return 0;
  int value = 0;
  for (; i < kept.size(); ++i) {
    if (kept[i] == '-') return 0;
    // This stops before value * 10 can overflow an int, so any number longer than ten digits reads
    // 0.
    if (value > 100000000) return 0;
    value = value * 10 + (kept[i] - '0');
  }
  return negative ? -value : value;
}

// Lines end at CR LF, LF or a lone CR; a final line without an ending counts.
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      fn(text.substr(at));
      return;
    }
    // Returning false from `fn` stops the walk; the final line without an ending is passed at 302,
    // where the return value does not matter.
    if (!fn(text.substr(at, end - at))) return;
    at = end + 1;
    // CR LF is one ending, while LF CR counts as two and yields an empty line between them.
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
}

}  // namespace

// The callback never stops the walk, so empty lines are kept too; the views point into `text`,
// which must outlive the result.
std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

void LoadedDef::Clear() {
  PSl = 0;
  RecLen = 0;
  HeaderCount = 0;
  ItemCount = 0;
  HasMemo = false;
  KeyList.fill(0);
  DefLines.clear();
  words.clear();
}

int LoadedDef::KeyCount() const {
  int n = 0;
  while (n < kMaxDefWords && KeyList[static_cast<size_t>(n)] != 0) ++n;
  return n;
}

// Example: "12. Kod" has its full stop at index 2, so the name starts at index 4 and is "Kod",
// trimmed and taken from at most 25 characters.
std::string FieldNameOf(std::string_view tns1) {
  size_t dot = tns1.find('.');
  // 0-based start: two places after the full stop, or the second character.
  size_t start = dot == std::string_view::npos ? 1 : dot + 2;
  if (start >= tns1.size()) return std::string();
  return Trim(tns1.substr(start, 25));
}

DefParse ParseDef(std::string_view text, LoadedDef& def) {
  def.Clear();
  DefParse result;
  // `gap` collects ZS lengths for the next word only; prevTP starts at 1, so the first word's TP
  // is 1 plus any gap.
  int gap = 0;
  int prevTP = 1;
  int prevTD = 0;
  int counted = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (line.size() < kCountedLine) return true;
    ++counted;
    if (counted > kMaxDefLines) {
      result.problem = DefProblem::TooManyLines;
      return false;
    }
    // DefLines keeps ZS lines and a line with a negative length too; on failure the whole def is
    // cleared at 417.
    def.DefLines.emplace_back(line.substr(0, std::min<size_t>(80, line.size())));
    std::string tms(Columns(line, 71, 72));
    int td = ColumnNumber(Columns(line, 1, 3));
    if (td < 0) {
      result.problem = DefProblem::NegativeLength;
      result.line = counted;
      return false;
    }
    if (tms == "ZS") {
      gap += td;
      return true;
    }
    DefWord w;
    // The 1-based word number, advanced only for lines that become words.
    const int n = ++def.PSl;
    if (tms == "ME") def.HasMemo = true;
    if (line.size() > 85) {
      // line[85] is column 86; with "@" there, the name comes from columns 88-135 and only for a
      // digit 1-3 in column 87.
      if (line[85] == '@') {
        char digit = line.size() > 86 ? line[86] : ' ';
        // The decorations of the "@" form are empty in this system, so
        // digits 1-3 give the bare name and any other gives none.
        if (digit >= '1' && digit <= '3') w.JmSCis = RemoveBlanks(Columns(line, 88, 135));
      } else {
        w.JmSCis = RemoveBlanks(Columns(line, 86, 135));
      }
      // Column 78 holding P, N or K fills the three storage numbers; an 'I' there sets KeyPos
      // instead (see 408).
      char ip = line[77];
      if (ip == 'P' || ip == 'N' || ip == 'K') {
        w.IP = ip;
        w.IndUlozP = ColumnNumber(Columns(line, 79, 80));
        w.UlozZ = ColumnNumber(Columns(line, 81, 82));
        w.UlozDo = ColumnNumber(Columns(line, 83, 85));
      }
    }
    if (line.size() > 140) w.JmPole = RemoveBlanks(Columns(line, 141, 150));
    w.TD = td;
    def.RecLen += td;
    w.LineNo = counted;
    w.TNS1 = std::string(Columns(line, 5, 34));
    w.FieldName = FieldNameOf(w.TNS1);
    w.TMS = tms;
    w.SP = line.size() > 72 ? line[72] : ' ';
    // Example: with TD 10, columns 41-70 are padded to 11 characters and then cut to 11.
    std::string heading = PadRight(Columns(line, 41, 70), std::min(td, 50) + 1);
    w.Heading = heading.substr(0, static_cast<size_t>(td) + 1);
    // Parsing goes on after the limit is passed; ReadDef acts on the flag afterwards.
    if (def.RecLen > kMaxRecLen) result.recLenOver = true;
    // Example: a first word of TD 5 gets TP 1; after a ZS line of 3, the next word of TD 4 gets TP
    // 1+5+3 = 9.
    w.TP = prevTP + prevTD + gap;
    gap = 0;
    prevTP = w.TP;
    prevTD = w.TD;
    if (line.size() >= 80 && line[77] == 'I') {
      int pos = ColumnNumber(Columns(line, 79, 80));
      if (pos > 0) w.KeyPos = pos;
    }
    // When several words are marked KH, the last one wins, and the words up to it are headers.
    if (line.size() >= 76 && Columns(line, 75, 76) == "KH") def.HeaderCount = n;
    def.words.push_back(std::move(w));
    return true;
  });
  if (result.problem != DefProblem::None) {
    def.Clear();
    return result;
  }
  def.ItemCount = def.PSl - def.HeaderCount;
  // Keys are taken in KeyPos order 1, 2, … and stop at the first missing position, so positions 1,
  // 2 and 4 give two keys. Entries are 1-based word numbers, and a shared KeyPos takes the
  // earliest word.
  int keys = 0;
  for (int k = 1; k <= def.PSl; ++k) {
    auto it = std::find_if(def.words.begin(), def.words.end(),
                           [k](const DefWord& w) { return w.KeyPos == k; });
    if (it == def.words.end()) break;
    def.KeyList[static_cast<size_t>(keys++)] = static_cast<int>(it - def.words.begin()) + 1;
  }
  return result;
}

bool ReadDef(Env& env, LoadedDef& def, std::string_view name) {
  def.Clear();
  if (!FileExistsQuiet(env, name)) {
    InfoBox(env, "Soubor nebyl nalezen", name);
    return false;
  }
  // A failed open returns false without a message from this function.
  if (!TryOpenFile(env, name)) return false;
  int io = 0;
  std::optional<std::string> text = env.fs.ReadWhole(name, &io);
  if (!text) {
    ErrorBox(env, "Soubor:\r\r" + QuotedName(name) + "\r\r     - nelze precist !\r\rChyba:" +
                      IoResultCode(io));
    return false;
  }
  DefParse parsed = ParseDef(*text, def);
  switch (parsed.problem) {
    case DefProblem::None: break;
    case DefProblem::TooManyLines:
      InfoBox(env, "Soubor:\r\r" + QuotedName(name) + "\r\r     - obsahuje vice nez 200 radku !",
              kUnusableCaption);
      return false;
    case DefProblem::NegativeLength:
      InfoBox(env, "Soubor:\r\r" + QuotedName(name) + "\r\r     - zaporna delka slova na radku " +
                       std::to_string(parsed.line) + " !",
              kUnusableCaption);
      return false;
  }
  // The parsed definition stays filled in `def`, because the throw after the box leaves ReadDef
  // with it loaded.
  if (parsed.recLenOver) {
    // The definition stays loaded; the application ends as soon as control
    // gets back to it, which for us is now.
    InfoBox(env, "Veta obsahuje vice nez " + std::to_string(kMaxRecLen) + " znaku !",
            kUnusableCaption);
    throw Termination("record longer than 5000 characters: " + std::string(name));
  }
  return true;
}

}  // namespace orvo
