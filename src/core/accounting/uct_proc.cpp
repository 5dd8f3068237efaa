/*
 * Accounting file operations over the engine's dataset files: turning balances into posting
 * records, summing balances and postings per key into new balances, adding net balances, gathering
 * postings of a period range, the year-end closing and writing edited records back into a stored
 * file. Sort, summation and reduction share EngineFrame, which checks the input, copies it to a
 * work file and replaces the target only after the engine succeeds. The balance computations share
 * BalanceSums, which merges balance and posting records under one padded key, and
 * Amount/ReadAmount, which format and read amounts in whole hellers. Every result is written whole
 * by SaveToFile or SafeReplace, so a refused step leaves the target as it was.
 */
#include "core/accounting/uct_proc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/data/cds_file.h"
#include "core/data/dat_proc.h"
#include "core/data/dataset_ops.h"
#include "core/data/definition_fit.h"
#include "core/data/text_slot.h"
#include "core/shell/file_names.h"
#include "core/shell/period.h"
#include "core/shell/period_keys.h"
#include "core/shell/safety_copy.h"
#include "core/sys/file_guard.h"
#include "core/sys/copy.h"
#include "core/sys/dates.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/text.h"

namespace orvo {

// Work files are named under one fixed work folder, so the operations below name them by short
// file names alone.
std::string WorkFile(std::string_view name) { return "C:\\A_Run\\Work\\" + std::string(name); }

// Stops an operation whose formatted amount is wider than its field; `where` locates the record (a
// key or a record number) within `file`.
void ReportAmountTooWide(Env& env, std::string_view text, int width, std::string_view file, std::string_view where) {
  ErrorBox(env, "Soubor:\r\r" + QuotedName(file) + "\r\r     - castka " + ShownValue(Trim(text)) +
                    " se nevejde do pole o delce " + std::to_string(width) + " znaku !\r\r" + std::string(where));
}

namespace {

// The output layout the engine operations write into their second work file.
constexpr std::string_view kOrvoorkDef = "C:\\A_Run\\Work\\Orvoork.Def";

// The text of a field of a posted record, whatever its type.
std::string_view WordOf(const Dataset& ds, int record, int field, std::string& scratch) {
  // A field position past the end of the layout gives an empty word, so a shorter record simply
  // has blank key words.
  if (field >= ds.FieldCount()) return {};
  // A text field is read in place. Other types are formatted into `scratch`, so that view holds
  // only until the next call that uses the same scratch.
  if (ds.Field(field).type == FieldType::Text) return TextSlot(ds, record, field);
  scratch = ds.StringAt(record, field);
  return scratch;
}

// `value` padded with blanks or cut to `width`, appended to `out`.
void AppendPadded(std::string& out, std::string_view value, size_t width) {
  // Example: "511" at width 5 becomes "511  "; "1234567" at width 5 becomes "12345".
  if (value.size() >= width) {
    out.append(value.substr(0, width));
  } else {
    out.append(value);
    out.append(width - value.size(), ' ');
  }
}

// An amount as the accounting writes it (RealTextRounded(width, 2, value)),
// 15 blanks below 0.005. A sum of amounts of whole hellers is formatted
// directly from its number of hellers, which gives the same text.
std::string Amount(int width, long double value) {
  // A value below half a heller gives `width` blanks, the form the files use for an empty amount.
  if (std::fabs(value) < 0.005L) return std::string(static_cast<size_t>(width), ' ');
  const long double hellers = value * 100.0L;
  const long double whole = std::round(hellers);
  // The direct path is taken only when the value is a whole number of hellers within the range
  // long long can hold; a fraction of a heller goes through RealTextRounded.
  if (std::fabs(hellers - whole) < 1e-6L && std::fabs(whole) < 1e15L) {
    const long long h = static_cast<long long>(whole);
    const unsigned long long a = static_cast<unsigned long long>(h < 0 ? -h : h);
    char buf[32];
    // Example: -3.07 gives h = -307, a = 307 and the text "-3,07"; 1250.5 gives "1250,50". The
    // sign is written separately so that a/100 and a%100 are never negative.
    int n = std::snprintf(buf, sizeof buf, "%s%llu,%02llu", h < 0 ? "-" : "", a / 100, a % 100);
    // Text wider than the field falls through to RealTextRounded, which decides how an overlong
    // value appears.
    if (n > 0 && n <= width) {
      std::string text(static_cast<size_t>(width - n), ' ');
      text.append(buf, static_cast<size_t>(n));
      return text;
    }
  }
  // Reached also for values above the long long range or with fractions of hellers.
  return RealTextRounded(width, 2, static_cast<double>(value));
}

// An amount as TextToReal reads it. The usual form - blanks, a sign, digits,
// a decimal comma or point and at most two decimals - is read directly;
// anything else goes through TextToReal.
long double ReadAmount(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  // An all-blank or empty text reads as zero, which is how a blank amount field is summed.
  if (i == n) return 0.0L;
  const bool negative = s[i] == '-';
  if (negative) ++i;
  long long whole = 0;
  int digits = 0;
  // At most 16 integer digits are read here; a 17th digit stays unread and fails the check below,
  // so such long numbers go through TextToReal.
  while (i < n && s[i] >= '0' && s[i] <= '9' && digits < 16) {
    whole = whole * 10 + (s[i++] - '0');
    ++digits;
  }
  long long fraction = 0;
  int decimals = 0;
  if (i < n && (s[i] == ',' || s[i] == '.')) {
    ++i;
    // A third decimal is read only so that the test below can see it and hand the text to
    // TextToReal.
    while (i < n && s[i] >= '0' && s[i] <= '9' && decimals < 3) {
      fraction = fraction * 10 + (s[i++] - '0');
      ++decimals;
    }
  }
  size_t end = i;
  while (end < n && s[end] == ' ') ++end;
  // Trailing text other than blanks, no digits at all, more than two decimals, or a character left
  // where a blank is expected all fall back to TextToReal. Example: "12,5x" stops at 'x' and falls
  // back.
  if (end != n || digits + decimals == 0 || decimals > 2 || (i < n && s[i] != ' ')) {
    return static_cast<long double>(TextToReal(s));
  }
  // One decimal counts tenths: "12,5" gives fraction 50 and 1250 hellers, i.e. 12.50.
  if (decimals == 1) fraction *= 10;
  const long long hellers = whole * 100 + fraction;
  return static_cast<long double>(negative ? -hellers : hellers) / 100.0L;
}

// Loads an input file after the open check, refusing it when it does not
// fit the definition `defName`; false (reported) when it cannot be used.
bool LoadInput(Env& env, std::string_view name, std::string_view defName, Dataset& ds) {
  // The open check comes first, so a file that cannot be opened is reported by name before the
  // definition is compared.
  if (!TryOpenFile(env, name)) return false;
  return LoadCdsFileThrough(env, name, defName, ds);
}

// Every record of `from` appended to the open `into`, fields by position
// (as many as both have). Text fields of equal sizes go slot by slot.
bool AppendAll(Dataset& into, Dataset& from) {
  // Fields are matched by position; extra fields of either side are ignored and stay empty in the
  // appended records.
  const int fields = std::min(into.FieldCount(), from.FieldCount());
  // The slot copy is used only when both layouts are all text and every matched field has the same
  // size; otherwise each record goes through Append, AssignField and Post.
  bool same = AllTextFields(into) && AllTextFields(from);
  for (int f = 0; same && f < fields; ++f) same = into.Field(f).size == from.Field(f).size;
  if (!same) {
    into.Last();
    for (from.First(); !from.Eof(); from.Next()) {
      into.Append();
      for (int f = 0; f < fields; ++f) into.AssignField(f, from, f);
      into.Post();
    }
    return true;
  }
  const size_t base = static_cast<size_t>(into.RecordCount());
  const size_t add = static_cast<size_t>(from.RecordCount());
  // The existing records are copied aside before PrepareLoad sizes the buffer for old plus new
  // records, and are written back after it.
  std::vector<char> head(into.RecordData(), into.RecordData() + base * into.RecordStride());
  if (!into.PrepareLoad(base + add)) return false;
  if (!head.empty()) std::memcpy(into.RecordBuffer(), head.data(), head.size());
  for (size_t r = 0; r < add; ++r) {
    char* rec = into.RecordBuffer() + (base + r) * into.RecordStride();
    // Each new record lands after the `base` old ones; fields past `fields` stay as PrepareLoad
    // left them.
    for (int f = 0; f < fields; ++f) PutTextSlot(into, rec, f, TextSlot(from, static_cast<int>(r), f));
  }
  return true;
}

// Balances summed per key (balance positions 2 to 7, padded to the widths of
// the balance layout), the keys kept in one flat buffer and found through an
// open-addressing table of entry numbers, so that a posting costs one probe
// and no allocation.
class BalanceSums {
 public:
  // The key length is the sum of the six key widths; the table starts at 1024 slots and always
  // keeps a power-of-two size, which the mask arithmetic relies on.
  explicit BalanceSums(const std::vector<size_t>& widths) : widths_(widths) {
    for (size_t w : widths_) keyLen_ += w;
    Grow(1024);
  }
  void Reserve(size_t records) {
    // Reserves room for at most 2^20 keys, however many records are announced; more keys still
    // fit, with reallocation.
    keys_.reserve(std::min<size_t>(records, 1u << 20) * keyLen_);
  }
  // Adds one record whose key words are fields[0..5] and amounts fields 6, 7
  // of `ds` (positions of that file).
  void Add(const Dataset& ds, int record, const int (&fields)[8]) {
    std::string& key = scratchKey_;
    key.clear();
    // Words are padded to the balance layout's widths, so a balance word and a posting word of
    // different stored lengths give the same key.
    for (size_t i = 0; i < 6; ++i) AppendPadded(key, WordOf(ds, record, fields[i], scratch_), widths_[i]);
    // The amounts are read immediately, because each WordOf call may overwrite the scratch text
    // the previous one returned.
    const long double md = ReadAmount(WordOf(ds, record, fields[6], scratch_));
    const long double dal = ReadAmount(WordOf(ds, record, fields[7], scratch_));
    const uint64_t h = Hash(key.data());
    size_t slot = static_cast<size_t>(h) & mask_;
    // Setting the low bit keeps a used slot's tag from ever being 0, the mark of an empty slot.
    const uint32_t tag = static_cast<uint32_t>(h >> 32) | 1u;
    // Linear probing: the first slot with an equal tag and equal key bytes takes the amounts; an
    // empty slot means the key is new.
    while (slots_[slot].tag != 0) {
      if (slots_[slot].tag == tag &&
          std::memcmp(keys_.data() + static_cast<size_t>(slots_[slot].entry) * keyLen_, key.data(), keyLen_) == 0) {
        md_[slots_[slot].entry] += md;
        dal_[slots_[slot].entry] += dal;
        return;
      }
      slot = (slot + 1) & mask_;
    }
    const uint32_t entry = static_cast<uint32_t>(md_.size());
    slots_[slot] = {tag, entry};
    keys_.append(key);
    md_.push_back(md);
    dal_.push_back(dal);
    // The table doubles once more than half its slots are used, which keeps probe chains short and
    // guarantees an empty slot ends every search.
    if (md_.size() * 2 > slots_.size()) Grow(slots_.size() * 2);
  }
  size_t Count() const { return md_.size(); }
  std::string_view Key(size_t i) const { return std::string_view(keys_.data() + i * keyLen_, keyLen_); }
  long double Md(size_t i) const { return md_[i]; }
  long double Dal(size_t i) const { return dal_[i]; }
  // Entries in ascending key order (bytes as unsigned codes).
  std::vector<uint32_t> Order() const {
    std::vector<uint32_t> order(Count());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    const char* base = keys_.data();
    const size_t len = keyLen_;
    std::sort(order.begin(), order.end(), [base, len](uint32_t a, uint32_t b) {
      // memcmp compares bytes as unsigned values, which gives the ascending order the written
      // balance file has.
      return std::memcmp(base + a * len, base + b * len, len) < 0;
    });
    return order;
  }

 private:
  struct Slot {
    uint32_t tag = 0;  // high bits of the hash, never 0 when used
    uint32_t entry = 0;
  };
  uint64_t Hash(const char* p) const {
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ keyLen_;
    size_t i = 0;
    for (; i + 8 <= keyLen_; i += 8) {
      uint64_t v;
      std::memcpy(&v, p + i, 8);
      h = (h ^ v) * 0xBF58476D1CE4E5B9ULL;
      h ^= h >> 31;
    }
    for (; i < keyLen_; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 0x94D049BB133111EBULL;
    h ^= h >> 29;
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 32);
  }
  // Rebuilding places every existing entry again with the new mask; entries and keys keep their
  // numbers, only the slots change.
  void Grow(size_t capacity) {
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (size_t e = 0; e < md_.size(); ++e) {
      const uint64_t h = Hash(keys_.data() + e * keyLen_);
      size_t slot = static_cast<size_t>(h) & mask_;
      while (slots_[slot].tag != 0) slot = (slot + 1) & mask_;
      slots_[slot] = {static_cast<uint32_t>(h >> 32) | 1u, static_cast<uint32_t>(e)};
    }
  }

  std::vector<size_t> widths_;
  size_t keyLen_ = 0;
  std::string keys_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  std::vector<long double> md_;
  std::vector<long double> dal_;
  std::string scratchKey_;
  std::string scratch_;
};

// In the balance layout, positions 2 to 7 are the key words and 8, 9 the debit and credit amounts.
constexpr int kBalanceKeyFields[8] = {2, 3, 4, 5, 6, 7, 8, 9};
// The same eight words in the posting layout, following the mapping StOb uses: balance words 2 to
// 6 sit at 5 to 9, words 7 to 9 at 11 to 13.
constexpr int kPostingKeyFields[8] = {5, 6, 7, 8, 9, 11, 12, 13};

}  // namespace

std::string TUctProc::DefFile(std::string_view name) const {
  // Definitions are looked up by file name in the application's DefSoub folder.
  return AppDir(run_, "DefSoub") + "\\" + std::string(name);
}

void TUctProc::MakeCdsFile(std::string_view jmS, std::string_view jmSD) {
  // The engine makes the table from these parameters. Opening and closing it once leaves an empty
  // file of that layout under `jmS`.
  cds_.params.CdsName = std::string(jmS);
  cds_.params.DefName = std::string(jmSD);
  Dataset& t = cds_.Table1();
  cds_.MakeTable(t);
  t.SetReadOnly(false);
  if (t.Open()) t.Close();
}

// The frame the engine's sort, summation and reduction share: the input
// checked and copied to the first work file, the engine run into the
// second, the result put in place crash-safe.
bool TUctProc::EngineFrame(std::string_view jmS1, std::string_view jmSD, std::string_view jmS2,
                           std::string_view work1, std::string_view work2, int op) {
  // `op` picks the engine step: 0 sorts, 1 sums, anything else reduces.
  Env& env = run_.env;
  if (!FileExistsOrSay(env, jmS1)) return false;
  const std::string w1 = WorkFile(work1);
  const std::string w2 = WorkFile(work2);
  // Work files left by an earlier run are erased, so a failing step can never hand on a stale
  // result.
  EraseFile(env, w1);
  EraseFile(env, w2);
  if (!TryOpenFile(env, jmS1)) return false;
  // The input is checked against its definition under its own name, before
  // the work copy would stand for it in the engine's messages.
  if (!FileFitsDefinition(env, jmS1, jmSD)) return false;
  if (CopyFile(env, jmS1, w1, false) != 0) return false;
  CdsParams& p = cds_.params;
  // Sort and summation get the sort block and mode; the reduction keeps whatever the parameters
  // already hold.
  if (op != 2) {
    p.SortBlock = 2000;
    p.SortMode = 2;
  }
  p.InCds = w1;
  p.OutCds = w2;
  p.InDef = std::string(jmSD);
  p.OutDef = std::string(kOrvoorkDef);
  bool ok = false;
  if (op == 0) {
    ok = SortF(cds_, true);
  } else if (op == 1) {
    TDatProc dat(env, cds_.Def());
    ok = SumF(cds_, dat);
  } else {
    ok = RedF(cds_);
  }
  if (!ok) return false;
  // The target is replaced only after the engine succeeded, from the second work file.
  return SafeReplace(env, w2, jmS2, true);
}

bool TUctProc::SortCds1(TCdsCis& cis, std::string_view jmS1, std::string_view jmS2, int numKey) {
  Env& env = run_.env;
  if (!FileExistsOrSay(env, jmS1)) return false;
  // The code-list sort works in place, so it sorts a copy: jmS1 stays as it
  // was, and jmS2 is replaced only by the whole sorted result.
  const std::string work = WorkFile("UctSort1.Cds");
  EraseFile(env, work);
  if (CopyFile(env, jmS1, work, false) != 0) return false;
  CisHandOver& h = cis.handOver();
  h.CisFileName = work;
  // The key count is capped at the number of key slots; the keys are the first CisKeyCount fields,
  // numbered from 1.
  h.CisKeyCount = std::min<int>(numKey, static_cast<int>(h.CisKeyFields.size()));
  for (int i = 0; i < h.CisKeyCount; ++i) h.CisKeyFields[static_cast<size_t>(i)] = i + 1;
  if (!cis.SortCisProc()) return false;
  return SafeReplace(env, work, jmS2, true);
}

bool TUctProc::SortCds2(std::string_view jmS1, std::string_view jmSD, std::string_view jmS2, int numKey) {
  cds_.params.PocSlov = numKey;
  // The first numKey fields (at most 200) become the sort words, numbered from 1; the count itself
  // is stored uncapped.
  for (int i = 0; i < numKey && i < 200; ++i) cds_.params.SezSlov[static_cast<size_t>(i)] = i + 1;
  return EngineFrame(jmS1, jmSD, jmS2, "UctSort21.Cds", "UctSort22.Cds", 0);
}

bool TUctProc::SortCds3(std::string_view jmS1, std::string_view jmSD, std::string_view jmS2) {
  // Unlike SortCds2, the sort words already set in the parameters are kept.
  return EngineFrame(jmS1, jmSD, jmS2, "UctSort31.Cds", "UctSort32.Cds", 0);
}

bool TUctProc::SumCds3(std::string_view jmS1, std::string_view jmSD, std::string_view jmS2) {
  return EngineFrame(jmS1, jmSD, jmS2, "UctSum1.Cds", "UctSum2.Cds", 1);
}

bool TUctProc::RedCds3(std::string_view jmS1, std::string_view jmSD, std::string_view jmS2) {
  return EngineFrame(jmS1, jmSD, jmS2, "UctRed1.Cds", "UctRed2.Cds", 2);
}

bool TUctProc::StOb(std::string_view jmSSt, std::string_view jmSOb) {
  Env& env = run_.env;
  if (!FileExistsOrSay(env, jmSSt)) return false;
  Dataset bal(env);
  // The balances are checked against UctS.Def and the output is laid out by UctO.Def, so each
  // balance becomes one posting record.
  if (!LoadInput(env, jmSSt, DefFile("UctS.Def"), bal)) return false;
  Dataset out(env);
  cds_.params.DefName = DefFile("UctO.Def");
  cds_.MakeTableVirt(out);
  const std::string today = TodayText(env);
  const size_t n = static_cast<size_t>(bal.RecordCount());
  if (!out.PrepareLoad(n)) return false;
  const bool text = AllTextFields(out);
  int doc = 1;
  int line = 0;
  std::string scratch;
  for (size_t r = 0; r < n; ++r) {
    if (++line > 500) {
      ++doc;
      line = 1;
    }
    const int rec = static_cast<int>(r);
    // In an all-text layout each value is put straight into record r's slot; a field the layout
    // lacks is skipped.
    auto put = [&](int field, std::string_view value) {
      if (field >= out.FieldCount()) return;
      if (text) {
        PutTextSlot(out, out.RecordBuffer() + r * out.RecordStride(), field, value);
      }
    };
    put(0, WordOf(bal, rec, 0, scratch));
    put(1, WordOf(bal, rec, 1, scratch));
    // Every generated record gets this fixed word, the text "Stav" at position 10 and today's date
    // at 14; words 0 and 1 are copied unchanged.
    put(2, "0000000000");
    put(3, IntTextPadded(doc, 5));
    put(4, IntTextPadded(line, 4));
    for (int i = 2; i <= 6; ++i) put(i + 3, WordOf(bal, rec, i, scratch));
    put(10, "Stav");
    for (int i = 7; i <= 9; ++i) put(i + 4, WordOf(bal, rec, i, scratch));
    put(14, today);
  }
  // With typed fields the buffer filled above is dropped, and the numbering restarts so the
  // records get the same document and line numbers as on the text path.
  if (!text) {
    // A layout with typed fields goes through the field setters.
    out.PrepareLoad(0);
    doc = 1;
    line = 0;
    for (int r = 0; r < bal.RecordCount(); ++r) {
      if (++line > 500) {
        ++doc;
        line = 1;
      }
      out.Append();
      out.SetAsString(0, bal.StringAt(r, 0));
      out.SetAsString(1, bal.StringAt(r, 1));
      out.SetAsString(2, "0000000000");
      out.SetAsString(3, IntTextPadded(doc, 5));
      out.SetAsString(4, IntTextPadded(line, 4));
      for (int i = 2; i <= 6; ++i) out.SetAsString(i + 3, bal.StringAt(r, i));
      out.SetAsString(10, "Stav");
      for (int i = 7; i <= 9; ++i) out.SetAsString(i + 4, bal.StringAt(r, i));
      out.SetAsString(14, today);
      out.Post();
    }
  }
  return out.SaveToFile(jmSOb, DataFormat::Binary);
}

// Balances (jmSSt, may be empty) plus postings (jmSOb, may be empty) summed
// per key into jmSStN, stamped with the current period.
bool TUctProc::NewBalances(std::string_view jmSSt, std::string_view jmSOb, std::string_view jmSStN) {
  Env& env = run_.env;
  // The current period is read first; its first two characters become the year and, when it is at
  // least 5 long, characters 3 to 4 become the month of every written record.
  LoadPeriod(run_);
  const std::string period = run_.CurrentPeriod;
  Dataset out(env);
  cds_.params.DefName = DefFile("UctS.Def");
  cds_.MakeTableVirt(out);
  // The layout must have all the balance words, since positions up to 9 are used below.
  if (out.FieldCount() < kBalanceWords) return false;
  std::vector<size_t> widths;
  for (int f = 2; f <= 7; ++f) widths.push_back(static_cast<size_t>(out.Field(f).size));
  BalanceSums sums(widths);
  {
    Dataset bal(env);
    Dataset post(env);
    // An empty name means that input is not used; a named file that does not fit its definition
    // stops the whole computation.
    if (!jmSSt.empty() && !LoadInput(env, jmSSt, DefFile("UctS.Def"), bal)) return false;
    if (!jmSOb.empty() && !LoadInput(env, jmSOb, DefFile("UctO.Def"), post)) return false;
    sums.Reserve(static_cast<size_t>(bal.RecordCount()) + static_cast<size_t>(post.RecordCount()));
    for (int r = 0; r < bal.RecordCount(); ++r) sums.Add(bal, r, kBalanceKeyFields);
    bal.PrepareLoad(0);
    for (int r = 0; r < post.RecordCount(); ++r) sums.Add(post, r, kPostingKeyFields);
  }
  const std::vector<uint32_t> order = sums.Order();
  size_t kept = 0;
  // A key whose debit and credit both stay below 0.0005 is omitted; counting first lets the text
  // path size the buffer exactly.
  for (uint32_t i : order) {
    if (std::fabs(sums.Md(i)) >= 0.0005L || std::fabs(sums.Dal(i)) >= 0.0005L) ++kept;
  }
  const bool text = AllTextFields(out);
  if (!out.PrepareLoad(text ? kept : 0)) return false;
  const std::string year = period.substr(0, 2);
  const std::string month = period.size() >= 5 ? period.substr(3, 2) : std::string();
  const int mdWidth = out.Field(8).size;
  const int dalWidth = out.Field(9).size;
  size_t r = 0;
  for (uint32_t i : order) {
    if (!(std::fabs(sums.Md(i)) >= 0.0005L || std::fabs(sums.Dal(i)) >= 0.0005L)) continue;
    std::string_view key = sums.Key(i);
    std::string values[kBalanceWords];
    values[0] = year;
    values[1] = month;
    size_t at = 0;
    // The padded key is cut back into its six words by the same widths it was built with.
    for (int f = 0; f < 6; ++f) {
      values[f + 2] = std::string(key.substr(at, widths[static_cast<size_t>(f)]));
      at += widths[static_cast<size_t>(f)];
    }
    values[8] = Amount(mdWidth, sums.Md(i));
    values[9] = Amount(dalWidth, sums.Dal(i));
    for (int f : {8, 9}) {
      // The location text is built only when an amount does not fit; nothing is saved then, so the
      // target stays untouched.
      if (!AmountFitsField(env, values[f], f == 8 ? mdWidth : dalWidth, jmSStN,
                           [&] { return "Klic: " + std::string(key); })) {
        return false;
      }
    }
    if (text) {
      char* rec = out.RecordBuffer() + r * out.RecordStride();
      for (int f = 0; f < kBalanceWords; ++f) PutTextSlot(out, rec, f, values[f]);
    } else {
      out.Append();
      for (int f = 0; f < kBalanceWords; ++f) out.SetAsString(f, values[f]);
      out.Post();
    }
    ++r;
  }
  return out.SaveToFile(jmSStN, DataFormat::Binary);
}

bool TUctProc::ObSt(std::string_view jmSOb, std::string_view jmSSt) {
  if (!FileExistsOrSay(run_.env, jmSOb)) return false;
  // Only postings are summed, so the new balances hold this period's movements per key.
  return NewBalances({}, jmSOb, jmSSt);
}

bool TUctProc::StObSpoj(std::string_view jmSSt, std::string_view jmSOb, std::string_view jmSSpoj) {
  Env& env = run_.env;
  const bool haveSt = FileExistsQuiet(env, jmSSt);
  // Missing inputs are not reported here; which of them exist chooses the way the joined file is
  // made.
  const bool haveOb = FileExistsQuiet(env, jmSOb);
  if (!haveSt && !haveOb) {
    // With neither file, the result is an empty file of the posting layout.
    MakeCdsFile(WorkFile("UctStObSpoj.Cds"), DefFile("UctO.Def"));
    return SafeReplace(env, WorkFile("UctStObSpoj.Cds"), jmSSpoj, true);
  }
  if (!haveSt) {
    if (!TryOpenFile(env, jmSOb)) return false;
    if (!FileFitsDefinition(env, jmSOb, DefFile("UctO.Def"))) return false;
    // Postings alone are checked against UctO.Def and copied as they are.
    return SafeReplace(env, jmSOb, jmSSpoj, true);
  }
  if (!haveOb) return StOb(jmSSt, jmSSpoj);
  if (!TryOpenFile(env, jmSOb)) return false;
  const std::string work = WorkFile("UctStObSpoj.Cds");
  // With both files, the balances are turned into posting records in a work file, the postings
  // appended after them and the whole saved to `jmSSpoj`.
  if (!StOb(jmSSt, work)) return false;
  // The postings file is checked again before it is loaded for appending.
  if (!TryOpenFile(env, jmSOb)) return false;
  Dataset joined(env);
  Dataset post(env);
  if (!joined.LoadFromFile(work) || !LoadCdsFileThrough(env, jmSOb, DefFile("UctO.Def"), post)) return false;
  if (!AppendAll(joined, post)) return false;
  return joined.SaveToFile(jmSSpoj, DataFormat::Binary);
}

bool TUctProc::StNove(std::string_view jmSSt, std::string_view jmSOb, std::string_view jmSStN) {
  Env& env = run_.env;
  const bool haveSt = FileExistsQuiet(env, jmSSt);
  const bool haveOb = FileExistsQuiet(env, jmSOb);
  if (!haveSt && !haveOb) {
    // With neither file, the result is an empty balance file.
    MakeCdsFile(WorkFile("UctStNove2.Cds"), DefFile("UctS.Def"));
    return SafeReplace(env, WorkFile("UctStNove2.Cds"), jmSStN, true);
  }
  if (!haveOb) {
    if (!TryOpenFile(env, jmSSt)) return false;
    if (!FileFitsDefinition(env, jmSSt, DefFile("UctS.Def"))) return false;
    // Without postings the balances carry over unchanged once they fit UctS.Def.
    return SafeReplace(env, jmSSt, jmSStN, true);
  }
  // Postings are summed with the balances when they exist, otherwise alone.
  return NewBalances(haveSt ? jmSSt : std::string_view(), jmSOb, jmSStN);
}

bool TUctProc::StSNove(std::string_view jmSSt, std::string_view jmSOb, std::string_view jmSStN) {
  Env& env = run_.env;
  const std::string netDef = DefFile("UctSS.Def");
  if (!FileExistsOrSay(env, netDef)) return false;
  const std::string work = WorkFile("UctStSNove1.Cds");
  // New balances are computed into a work file first; the net layout must have one more field than
  // that file.
  if (!StNove(jmSSt, jmSOb, work)) return false;
  Dataset in(env);
  if (!in.LoadFromFile(work)) return false;
  Dataset out(env);
  cds_.params.DefName = netDef;
  cds_.MakeTableVirt(out);
  const int n = in.FieldCount();
  if (n < 2 || out.FieldCount() <= n) return false;
  for (int r = 0; r < in.RecordCount(); ++r) {
    out.Append();
    for (int f = 0; f < n; ++f) out.SetAsString(f, in.StringAt(r, f));
    // The net is the second-to-last amount minus the last: debit 100,00 and credit 30,00 give
    // 70,00, credit larger gives a negative net.
    const long double net = static_cast<long double>(TextToReal(in.StringAt(r, n - 2))) -
                            static_cast<long double>(TextToReal(in.StringAt(r, n - 1)));
    const std::string zustatek = Amount(out.Field(n).size, net);
    if (!AmountFitsField(env, zustatek, out.Field(n).size, jmSStN, [&] { return "Zaznam " + std::to_string(r + 1); })) {
      return false;
    }
    out.SetAsString(n, zustatek);
    out.Post();
  }
  return out.SaveToFile(jmSStN, DataFormat::Binary);
}

bool TUctProc::ObOdDo(std::string_view obd1, std::string_view obd2, std::string_view jmSObN) {
  Env& env = run_.env;
  Dataset out(env);
  const std::string postingDef = DefFile("UctO.Def");
  cds_.params.DefName = postingDef;
  cds_.MakeTableVirt(out);
  LoadedDef def;
  // The definition is read once and each period's file is checked against it before its records
  // are appended.
  if (!ReadDef(env, def, postingDef)) return false;
  // Every year 00-99: a two-digit year is valid whatever the century.
  for (int yy = 0; yy <= 99; ++yy) {
    for (int mm = 1; mm <= 20; ++mm) {
      const std::string key = TwoDigits(yy) + TwoDigits(mm);
      // Keys are compared as "yymm" text, so `obd1` and `obd2` must be given in the same
      // four-character form; a key outside the range is skipped, and so is any period with no
      // file.
      if (key < obd1 || key > obd2) continue;
      const std::string file = PostingFile(run_, key);
      if (!FileExistsQuiet(env, file)) continue;
      Dataset post(env);
      if (!TryOpenFile(env, file) || !LoadCdsFile(env, file, post)) return false;
      if (!FitsDefinition(env, def, postingDef, post, file)) return false;
      if (!AppendAll(out, post)) return false;
      // Events are processed after each file, so the window stays responsive over a long range.
      env.ui.ProcessEvents();
    }
  }
  return out.SaveToFile(jmSObN, DataFormat::Binary);
}

bool TUctProc::RocniUzav() {
  Env& env = run_.env;
  const std::string file = BalanceFile(run_);
  if (!FileExistsQuiet(env, file)) return false;
  // The balance file stays locked from reading to saving; when it is held elsewhere nothing is
  // done.
  FileGuard guard(env, file);
  if (!guard.Held()) return false;
  if (!TryOpenFile(env, file)) return false;
  Dataset in(env);
  if (!LoadCdsFileThrough(env, file, DefFile("UctS.Def"), in)) return false;
  Dataset out(env);
  cds_.params.DefName = DefFile("UctS.Def");
  cds_.MakeTableVirt(out);
  const int n = std::min(in.FieldCount(), out.FieldCount());
  // Fewer fields than the balance layout needs stops the closing before anything is changed.
  if (n < kBalanceWords) return false;
  for (int r = 0; r < in.RecordCount(); ++r) {
    const std::string account = in.StringAt(r, 5);
    // Result accounts (classes 5 to 9 and anything sorting after "5") go.
    if (!account.empty() && static_cast<unsigned char>(account[0]) >= '5') continue;
    const long double net = static_cast<long double>(TextToReal(in.StringAt(r, n - 2))) -
                            static_cast<long double>(TextToReal(in.StringAt(r, n - 1)));
    // A balance whose net is within half a heller of zero is dropped.
    if (std::fabs(net) <= 0.005L) continue;
    out.Append();
    for (int f = 0; f < n - 2; ++f) out.SetAsString(f, in.StringAt(r, f));
    for (int f : {n - 2, n - 1}) {
      // The net lands on one side only: debit 500,00 and credit 200,00 become debit 300,00 with a
      // blank credit; a negative net becomes a credit.
      const long double side = (f == n - 2) == (net >= 0) ? std::fabs(net) : 0.0L;
      const std::string text = Amount(out.Field(f).size, side);
      if (!AmountFitsField(env, text, out.Field(f).size, file, [&] { return "Zaznam " + std::to_string(r + 1); })) {
        return false;
      }
      out.SetAsString(f, text);
    }
    out.Post();
  }
  // The stored file is replaced only by the complete new one, after a safety
  // copy of the old.
  LocalSafetyCopy(env, file);
  return out.SaveToFile(file, DataFormat::Binary);
}

bool TUctProc::Oprava(std::string_view jmsN, std::string_view jmSO) {
  Env& env = run_.env;
  // Both files must exist; the stored one is locked until it has been rewritten.
  if (!FileExistsOrSay(env, jmsN)) return false;
  if (!FileExistsOrSay(env, jmSO)) return false;
  FileGuard guard(env, jmSO);
  if (!guard.Held()) return false;
  if (!TryOpenFile(env, jmSO)) return false;
  Dataset edited(env);
  Dataset stored(env);
  if (!edited.LoadFromFile(jmsN) || !stored.LoadFromFile(jmSO)) return false;
  // The stored file keeps its structure: an empty table of its own fields
  // receives the edited records, and replaces the file when complete.
  Dataset out(env);
  for (const FieldDef& f : stored.Fields()) out.AddField(f.name, f.type, f.size, f.required);
  for (const IndexDef& i : stored.Indexes()) out.AddIndex(i.name, i.fields, i.primary);
  // The stored records are released once its fields and indexes have been copied; only the
  // structure is needed.
  stored.PrepareLoad(0);
  if (!out.CreateDataSet()) return false;
  // Edited records are matched to the stored fields by position; fields beyond the shorter layout
  // are left out.
  const int fields = std::min(edited.FieldCount(), out.FieldCount());
  for (edited.First(); !edited.Eof(); edited.Next()) {
    out.Append();
    for (int f = 0; f < fields; ++f) out.AssignField(f, edited, f);
    out.Post();
  }
  LocalSafetyCopy(env, jmSO);
  return out.SaveToFile(jmSO, DataFormat::Binary);
}

}  // namespace orvo
