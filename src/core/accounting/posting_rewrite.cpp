/*
 * Rewrites a posting file in one pass. CopyKeptPostings builds a closed dataset with the same
 * fields and indexes as the loaded one and copies the kept records into it. ReplacePostingFile
 * wraps that copy with a change note, appends the new rows, lets the caller touch the table and
 * saves it under the file's name. The loaded dataset is discarded once its records are copied, so
 * callers must not use it afterwards.
 */
#include "core/accounting/posting_rewrite.h"

#include <algorithm>
#include <cstring>

#include "core/data/cds_file.h"
#include "core/shell/change_recorder.h"
#include "core/sys/text.h"

namespace orvo {

bool CopyKeptPostings(const Dataset& in, const std::vector<char>& keep, Dataset& out) {
  const size_t count = static_cast<size_t>(in.RecordCount());
  size_t kept = 0;
  // Records past the end of keep count as dropped, here and in the copy loop alike, so out is
  // prepared for exactly the records copied.
  for (size_t r = 0; r < count && r < keep.size(); ++r) kept += keep[r] != 0 ? 1 : 0;
  for (const FieldDef& f : in.Fields()) out.AddField(f.name, f.type, f.size, f.required);
  for (const IndexDef& i : in.Indexes()) out.AddIndex(i.name, i.fields, i.primary);
  if (!out.PrepareLoad(kept)) return false;
  const size_t stride = in.RecordStride();
  char* to = out.RecordBuffer();
  const char* from = in.RecordData();
  // Runs of kept records go over in one copy each.
  size_t r = 0;
  while (r < count) {
    if (r >= keep.size() || keep[r] == 0) {
      ++r;
      continue;
    }
    // For keep {1,1,0,1}, records 0 and 1 go over in one memcpy, record 2 is skipped and record 3
    // goes over in a second memcpy.
    size_t end = r;
    while (end < count && end < keep.size() && keep[end] != 0) ++end;
    std::memcpy(to, from + r * stride, (end - r) * stride);
    to += (end - r) * stride;
    r = end;
  }
  out.Memos() = in.Memos();
  return true;
}

bool ReplacePostingFile(Env& env, std::string_view file, Dataset& in, const std::vector<char>& keep,
                        const std::vector<std::vector<std::string>>& add,
                        const std::function<void(Dataset& out)>& finish, std::string_view kind) {
  // The change record gets a summary, not every document of the run.
  const auto dropped = static_cast<uint64_t>(std::count(keep.begin(), keep.end(), 0));
  // With three zeros in keep and two rows in add, the summary counts 3 dropped and 2 added, then
  // names the first and last added rows through idOf.
  std::string summary = "zruseno " + std::to_string(dropped) + " zaznamu, pridano " + std::to_string(add.size()) + " zaznamu";
  auto idOf = [](const std::vector<std::string>& row) {
    std::string id;
    // The first four values of a row, trimmed and joined by single blanks, identify its document
    // in the summary.
    for (size_t f = 0; f < row.size() && f < 4; ++f) id += (f == 0 ? "" : " ") + Trim(row[f]);
    return id;
  };
  if (!add.empty()) summary += ", od " + idOf(add.front()) + " do " + idOf(add.back());
  ChangeNote change;
  change.kind = std::string(kind);
  change.documents = summary;
  ChangeNoteScope note(env, file, std::move(change));
  Dataset out(env);
  if (!CopyKeptPostings(in, keep, out)) return false;
  // in is discarded only after its records are copied; a failed copy returns with in still loaded.
  in.Discard();
  for (const std::vector<std::string>& row : add) {
    out.Append();
    const int n = std::min(out.FieldCount(), static_cast<int>(row.size()));
    for (int f = 0; f < n; ++f) {
      // An empty string leaves the field as Append made it, and values beyond the field count are
      // ignored.
      if (!row[static_cast<size_t>(f)].empty()) out.SetAsString(f, row[static_cast<size_t>(f)]);
    }
    out.Post();
  }
  if (finish) finish(out);
  return SaveCdsFile(env, file, out);
}

}  // namespace orvo
