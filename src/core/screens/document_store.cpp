/*
 * Rewrites a document dataset file in one pass: it removes every record of the documents to drop,
 * keeps the rest in their order and appends the new records. Documents are recognised by an
 * identification key built from their first fields. Each rewrite is written with a change note,
 * and it keeps enough data to undo the change when that is possible. RewriteDocuments,
 * RewriteDocumentsAsking and RestoreDocuments only fill a Rewrite and hand it to RunRewrite, which
 * loads, filters, rebuilds and saves the file.
 */
#include "core/screens/document_store.h"

#include <algorithm>
#include <cstring>

#include "core/data/cds_file.h"
#include "core/data/text_slot.h"
#include "core/shell/change_recorder.h"
#include "core/sys/messages.h"
#include "core/sys/sha256.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// DocumentIdOf into a buffer that keeps its capacity from record to record;
// text words are read where they lie.
void DocumentIdInto(const Dataset& ds, int record, int idWords, std::string& id) {
  // The buffer is cleared but keeps its allocation, so the loop in RunRewrite builds one key per
  // record without new memory each time.
  id.clear();
  // Each of the first idWords fields is right-trimmed and closed by '\x1f', so fields "12 " and
  // "A" give "12\x1fA\x1f"; the closing separator keeps "1","2A" apart from "12","A".
  for (int f = 0; f < idWords && f < ds.FieldCount(); ++f) {
    if (ds.Field(f).type == FieldType::Text) {
      std::string_view v = TextSlot(ds, record, f);
      while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
      id += v;
    } else {
      id += TrimRight(ds.StringAt(record, f));
    }
    id += '\x1f';
  }
}

}  // namespace

std::string DocumentIdOf(const Dataset& ds, int record, int idWords) {
  std::string id;
  DocumentIdInto(ds, record, idWords, id);
  return id;
}

// Builds the same key as DocumentIdOf from plain values, so a record about to be written can be
// matched against the keys of records already in the file.
std::string DocumentIdOfValues(const std::vector<std::string>& values, int idWords) {
  std::string id;
  for (int f = 0; f < idWords && f < static_cast<int>(values.size()); ++f) {
    id += TrimRight(values[static_cast<size_t>(f)]);
    id += '\x1f';
  }
  return id;
}

namespace {

// Turns keys into text for the change note: "12\x1fA\x1f" becomes "12 A", and several keys are
// joined with ", ".
std::string ShownIds(const std::vector<std::string>& ids) {
  std::string shown;
  for (const std::string& id : ids) {
    std::string words = id;
    for (char& c : words) {
      if (c == '\x1f') c = ' ';
    }
    if (!shown.empty()) shown += ", ";
    shown += Trim(words);
  }
  return shown;
}

bool HasMemoField(const Dataset& ds) {
  for (const FieldDef& f : ds.Fields()) {
    if (f.type == FieldType::Memo) return true;
  }
  return false;
}

// What the rewrite is asked to do, for the one pass below.
struct Rewrite {
  int idWords = 0;
  const std::unordered_set<std::string>* drop = nullptr;
  const std::vector<DocumentRecord>* add = nullptr;
  std::string_view rawAdd;  // whole records, as they lay
  std::string ask;
  std::function<bool()> confirm;
  std::function<bool(const Dataset& in, int record)> confirmEach;
  bool* declined = nullptr;
  // An undo: the records of `drop` must still digest to this, and the
  // records put back have this size.
  const std::string* expectDigest = nullptr;
  size_t rawStride = 0;
  bool* changedSince = nullptr;
  std::string kind;
  std::string documents;
};

// Loads the file read-only and marks the records to drop. It then either copies the kept records
// into a fresh dataset or appends to the loaded one, adds the new rows and saves. It returns false
// on a failed load, a refusal, a changed file or a bad layout, and the file is not written in any
// of these cases.
bool RunRewrite(Env& env, std::string_view file, const Rewrite& w) {
  if (w.declined != nullptr) *w.declined = false;
  if (w.changedSince != nullptr) *w.changedSince = false;
  Dataset in(env);
  in.SetReadOnly(true);
  if (!LoadCdsFile(env, file, in)) return false;
  const std::unordered_set<std::string>& drop = *w.drop;
  std::vector<char> keep(static_cast<size_t>(in.RecordCount()), 1);
  uint64_t kept = keep.size();
  bool asked = false;
  const size_t stride = in.RecordStride();
  const char* from = in.RecordData();
  // The records taken out, for the change record's undo.
  std::string dropped;
  Sha256 current;
  std::unordered_set<std::string> confirmed;
  std::string id;
  for (int r = 0; r < in.RecordCount(); ++r) {
    // With nothing to drop and no question left to ask, the rest of the records cannot change
    // anything, so the scan stops early.
    if (drop.empty() && (w.ask.empty() || asked)) break;
    DocumentIdInto(in, r, w.idWords, id);
    // The confirmation is asked at most once, when the first record of the document `ask` is met;
    // if that document is not in the file, nothing is asked.
    if (w.confirm && !asked && id == w.ask) {
      asked = true;
      if (!w.confirm()) {
        if (w.declined != nullptr) *w.declined = true;
        return false;
      }
    }
    if (drop.count(id) != 0) {
      // insert(...).second is true only for the first record of a document, so each document to
      // drop is confirmed once, not once per item record.
      if (w.confirmEach && confirmed.insert(id).second && !w.confirmEach(in, r)) {
        if (w.declined != nullptr) *w.declined = true;
        return false;
      }
      keep[static_cast<size_t>(r)] = 0;
      --kept;
      const std::string_view record(from + static_cast<size_t>(r) * stride, stride);
      if (w.expectDigest != nullptr) current.Update(record);
      dropped.append(record);
    }
  }
  // For an undo, the records now found under the dropped keys must match the digest taken when the
  // change was written; otherwise the file was edited since, and the undo stops.
  if (w.expectDigest != nullptr && current.HexDigest() != *w.expectDigest) {
    if (w.changedSince != nullptr) *w.changedSince = true;
    return false;
  }
  if (w.rawStride != 0 && w.rawStride != stride) {
    // The file has been given another layout since the change.
    ErrorBox(env, "Soubor " + std::string(file) + " ma od zmeny jiny tvar zaznamu, zmenu nelze vratit.");
    return false;
  }
  // The saved records must split into whole records of the current stride; with stride 0 any saved
  // records are refused.
  if (!w.rawAdd.empty() && (stride == 0 || w.rawAdd.size() % stride != 0)) {
    ErrorBox(env, "Zaznamy pro vraceni zmeny souboru " + std::string(file) + " jsou poskozene, zmenu nelze vratit.");
    return false;
  }
  const uint64_t rawCount = stride == 0 ? 0 : w.rawAdd.size() / stride;
  const bool memos = HasMemoField(in);
  Dataset out(env);
  Dataset* target = &in;
  if (kept != keep.size() || !w.rawAdd.empty()) {
    for (const FieldDef& f : in.Fields()) out.AddField(f.name, f.type, f.size, f.required);
    for (const IndexDef& i : in.Indexes()) out.AddIndex(i.name, i.fields, i.primary);
    // Room is made for the kept records and the restored raw records; the rows of `add` are
    // appended after them.
    if (!out.PrepareLoad(kept + rawCount)) return false;
    char* to = out.RecordBuffer();
    // Runs of kept records go over in one copy each.
    size_t r = 0;
    while (r < keep.size()) {
      if (keep[r] == 0) {
        ++r;
        continue;
      }
      size_t end = r;
      while (end < keep.size() && keep[end] != 0) ++end;
      std::memcpy(to, from + r * stride, (end - r) * stride);
      to += (end - r) * stride;
      r = end;
    }
    if (!w.rawAdd.empty()) std::memcpy(to, w.rawAdd.data(), w.rawAdd.size());
    out.Memos() = in.Memos();
    // The old records are let go only after the copies, because `from` points into them.
    in.Discard();
    target = &out;
  } else {
    // Nothing taken out: the new records follow the loaded ones where they lie.
    in.SetReadOnly(false);
  }
  // A change of whole documents can be undone when every record it adds
  // belongs to a document it replaced, and no memo lies outside the records.
  bool undoable = !memos && w.expectDigest == nullptr;
  // Values go in by field position; extra values past the field count are ignored and missing ones
  // leave the field as Append set it.
  for (const DocumentRecord& row : *w.add) {
    target->Append();
    for (int f = 0; f < target->FieldCount() && f < static_cast<int>(row.size()); ++f) {
      target->SetAsString(f, row[static_cast<size_t>(f)]);
    }
    target->Post();
    if (undoable && drop.count(DocumentIdOfValues(row, w.idWords)) == 0) undoable = false;
  }
  ChangeNote note;
  // For example, a call with no rows to add is noted as "Zruseni dokladu" unless the caller gave a
  // kind.
  note.kind = w.kind.empty() ? (w.add->empty() ? "Zruseni dokladu" : "Ulozeni dokladu") : w.kind;
  std::vector<std::string> ids(drop.begin(), drop.end());
  std::sort(ids.begin(), ids.end());
  note.documents = w.documents.empty() ? ShownIds(ids) : w.documents;
  if (undoable) {
    note.undoable = true;
    note.ids = ids;
    note.idWords = w.idWords;
    note.stride = static_cast<uint32_t>(stride);
    note.dropped = std::move(dropped);
    const size_t added = w.add->size();
    // The digest covers only the records just appended, which are the last `added` records;
    // RestoreDocuments later checks that these still match.
    note.afterDigest = Sha256Hex(std::string_view(
        target->RecordData() + (static_cast<size_t>(target->RecordCount()) - added) * stride, added * stride));
  }
  ChangeNoteScope scope(env, file, std::move(note));
  return SaveCdsFile(env, file, *target);
}

}  // namespace

bool RewriteDocuments(Env& env, std::string_view file, int idWords, const std::unordered_set<std::string>& drop,
                      const std::vector<DocumentRecord>& add, const std::string& ask,
                      const std::function<bool()>& confirm, bool* declined) {
  Rewrite w;
  w.idWords = idWords;
  w.drop = &drop;
  w.add = &add;
  w.ask = ask;
  w.confirm = confirm;
  w.declined = declined;
  return RunRewrite(env, file, w);
}

bool RewriteDocumentsAsking(Env& env, std::string_view file, int idWords,
                            const std::unordered_set<std::string>& drop, const std::vector<DocumentRecord>& add,
                            const std::function<bool(const Dataset& in, int record)>& confirmEach,
                            bool* declined) {
  Rewrite w;
  w.idWords = idWords;
  w.drop = &drop;
  w.add = &add;
  w.confirmEach = confirmEach;
  w.declined = declined;
  return RunRewrite(env, file, w);
}

bool RestoreDocuments(Env& env, std::string_view file, const ChangeNote& undo, const std::string& documents,
                      bool* changedSince) {
  const std::unordered_set<std::string> drop(undo.ids.begin(), undo.ids.end());
  const std::vector<DocumentRecord> none;
  Rewrite w;
  w.idWords = undo.idWords;
  w.drop = &drop;
  w.add = &none;
  w.rawAdd = undo.dropped;
  // A stored stride of 0 becomes 1, so that the layout check in RunRewrite is not skipped.
  w.rawStride = undo.stride == 0 ? 1 : undo.stride;
  w.expectDigest = &undo.afterDigest;
  w.changedSince = changedSince;
  w.kind = "Vraceni zmeny";
  w.documents = documents;
  return RunRewrite(env, file, w);
}

}  // namespace orvo
