/*
 * Builds a map from konto numbers to names out of the year's Konta.Cds list and the customer and
 * supplier lists, and writes those names into posting records whose name word is empty.
 * ReadKontoNames reads the three lists in that order; because it inserts with emplace, a number
 * found in an earlier list keeps that earlier name. FillKontoNames walks a posting dataset with
 * the map. DoplKonto holds a file guard on one posting file, loads it through the posting
 * definition and rewrites it with ReplacePostingFile, using FillKontoNames as the edit step.
 * DoplKontoPostings does the same for the current posting file, first archiving it when
 * ArchiveNeededByTime asks for it.
 */
#include "core/accounting/konto_names.h"

#include "core/accounting/posting_rewrite.h"
#include "core/data/cds_file.h"
#include "core/data/definition_fit.h"
#include "core/shell/archiving.h"
#include "core/shell/file_names.h"
#include "core/shell/period.h"
#include "core/sys/file_guard.h"
#include "core/sys/copy.h"
#include "core/sys/files.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Truncates to `width` characters only when width is positive, then trims trailing blanks. For
// example, "Novak Jan" with width 5 gives "Novak", and with width 0 it only loses trailing blanks.
std::string Cut(std::string text, int width) {
  if (width > 0 && static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
  return TrimRight(text);
}

}  // namespace

KontoNames ReadKontoNames(RunValues& run, bool* complete) {
  Env& env = run.env;
  LoadPeriod(run);
  KontoNames names;
  if (complete != nullptr) *complete = false;
  const std::string konta = AppDir(run, "Cisel") + "\\" + run.PeriodYear + "Konta.Cds";
  const std::string customers = CustomerListFile(run);
  const std::string suppliers = SupplierListFile(run);
  // All three lists must exist before any is read. The first missing one is reported by
  // FileExistsOrSay, and an empty map comes back with *complete still false.
  for (const std::string& file : {konta, customers, suppliers}) {
    if (!FileExistsOrSay(env, file)) return names;
  }
  Dataset list(env);
  list.SetReadOnly(true);
  if (!LoadCdsFile(env, konta, list) || list.FieldCount() < 2) return names;
  // The width of the name word in Konta.Cds also bounds the customer and supplier names, so every
  // name in the map fits that word.
  const int width = list.Field(1).size;
  for (int r = 0; r < list.RecordCount(); ++r) {
    names.emplace(Trim(list.StringAt(r, 0)), TrimRight(list.StringAt(r, 1)));
  }
  Dataset odber(env);
  odber.SetReadOnly(true);
  // A list that fails to load ends the read. The names gathered so far are returned with *complete
  // left false.
  if (!LoadCdsFile(env, customers, odber)) return names;
  for (int r = 0; r < odber.RecordCount(); ++r) {
    // A customer name is fields 4 and 5 joined by a blank. A missing field counts as empty, and
    // Cut then trims the blank left over.
    const std::string a = odber.FieldCount() > 4 ? TrimRight(odber.StringAt(r, 4)) : std::string();
    const std::string b = odber.FieldCount() > 5 ? TrimRight(odber.StringAt(r, 5)) : std::string();
    names.emplace(Trim(odber.StringAt(r, 0)), Cut(a + " " + b, width));
  }
  Dataset dodav(env);
  dodav.SetReadOnly(true);
  if (!LoadCdsFile(env, suppliers, dodav)) return names;
  for (int r = 0; r < dodav.RecordCount(); ++r) {
    const std::string a = dodav.FieldCount() > 1 ? dodav.StringAt(r, 1) : std::string();
    names.emplace(Trim(dodav.StringAt(r, 0)), Cut(a, width));
  }
  // Reached only when all three lists loaded, so `complete` tells callers the map is whole.
  if (complete != nullptr) *complete = true;
  return names;
}

int FillKontoNames(const KontoNames& names, Dataset& postings) {
  // An empty map, or a posting layout without the name word, leaves the dataset untouched and
  // returns 0.
  if (names.empty() || postings.FieldCount() <= kKontoNameWord) return 0;
  const int width = postings.Field(kKontoNameWord).size;
  int filled = 0;
  for (postings.First(); !postings.Eof(); postings.Next()) {
    const std::string konto = Trim(postings.AsString(kKontoWord));
    // Rows without a konto, or with a name already present, are passed over, so existing names are
    // never replaced.
    if (konto.empty() || !Trim(postings.AsString(kKontoNameWord)).empty()) continue;
    auto it = names.find(konto);
    if (it == names.end() || it->second.empty()) continue;
    postings.Edit();
    postings.SetAsString(kKontoNameWord, Cut(it->second, width));
    postings.Post();
    ++filled;
  }
  return filled;
}

bool DoplKonto(RunValues& run, std::string_view jmS, int* filled) {
  Env& env = run.env;
  if (filled != nullptr) *filled = 0;
  if (!FileExistsOrSay(env, jmS)) return false;
  FileGuard guard(env, jmS);
  if (!guard.Held()) return false;
  const KontoNames names = ReadKontoNames(run);
  Dataset in(env);
  if (!LoadCdsFileThrough(env, jmS, PostingDefFile(run), in)) return false;
  // One keep flag per record, all set, so the rewrite drops no posting.
  std::vector<char> keep(static_cast<size_t>(in.RecordCount()), 1);
  int count = 0;
  // `count` is set only inside the callback, so it stays 0 unless ReplacePostingFile calls it.
  const bool ok = ReplacePostingFile(env, jmS, in, keep, {}, [&](Dataset& out) { count = FillKontoNames(names, out); }, "Doplneni nazvu kont");
  if (filled != nullptr) *filled = count;
  return ok;
}

bool DoplKontoPostings(RunValues& run, int* filled) {
  Env& env = run.env;
  if (filled != nullptr) *filled = 0;
  const std::string posting = PostingFile(run);
  if (!FileExistsOrSay(env, posting)) return false;
  FileGuard guard(env, posting);
  if (!guard.Held()) return false;
  // When an archive is due and fails, the posting file is left unchanged.
  if (ArchiveNeededByTime(env, posting, ArchiveDir(run)) &&
      !ArchiveDataFile(env, posting, ArchiveDir(run))) {
    return false;
  }
  return DoplKonto(run, posting, filled);
}

}  // namespace orvo
