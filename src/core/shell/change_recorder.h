// The writer of the change record (change_record.h). Installed on the file
// system as its witness, it sees every replacement of a file of the books
// while the file's change lock is held and the new file is durable, and
// appends the record under the lock of the year's file; when the record
// cannot be written, the file system puts the old file back. Who changes
// (user, role), through what (menu item or command) and what documents are
// told to it beforehand; a document change also leaves the records it
// replaced in a side file per posting file, so that the change can be
// undone without the archive (change_undo.h).
//
//   ChangeNoteScope note(env, postingFile, {"Ulozeni dokladu", "01 ...", ...});
//   SaveCdsFile(env, postingFile, ds);   // recorded with the note
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/change_record.h"
#include "core/sys/change_witness.h"

namespace orvo {

// What the next change of a file did, as its writer knows it.
struct ChangeNote {
  std::string kind;       // "Ulozeni dokladu", "Zruseni dokladu", "Kumulace", ...
  std::string documents;  // the identifications, or a summary
  // For a change of whole documents that can be undone: their raw
  // identifications, the number of identification words, the record size,
  // the records the change took out (as they lay, one after another) and
  // the digest of the records of these identifications it left.
  bool undoable = false;
  std::vector<std::string> ids;
  int idWords = 0;
  uint32_t stride = 0;
  std::string dropped;
  std::string afterDigest;
};

class ChangeRecorder final : public ChangeWitness {
 public:
  ChangeRecorder(Env& env, std::string dataRoot);

  void SetUser(std::string user, std::string role);
  void SetOperation(std::string operation) { operation_ = std::move(operation); }
  const std::string& Operation() const { return operation_; }
  const std::string& DataRoot() const { return dataRoot_; }

  void Note(std::string_view file, ChangeNote note);
  void Forget(std::string_view file);

  bool Watches(const std::string& hostTarget) override;
  void Before(const std::string& hostTarget) override;
  int After(const std::string& hostTarget) override;

 private:
  std::string LogicalOf(const std::string& hostTarget);
  int Append(ChangeRecord& record, const ChangeNote* note);

  Env& env_;
  std::string dataRoot_;
  std::string user_;
  std::string role_;
  std::string operation_;
  // Watched directories: logical path and host path as last resolved.
  std::vector<std::pair<std::string, std::string>> dirs_;
  std::string accessHost_;
  std::map<std::string, ChangeNote> notes_;  // by full logical path
  RecordedFileState before_;
};

// The recorder of the session's file system, or none.
ChangeRecorder* RecorderOf(Env& env);
// Puts a recorder for the session's data root on its file system.
void InstallChangeRecorder(RunValues& session);
// What the records of the following changes name as their operation.
void SetChangeOperation(RunValues& session, std::string operation);

// A note for the next change of `file`, taken back when it was not used.
class ChangeNoteScope {
 public:
  ChangeNoteScope(Env& env, std::string_view file, ChangeNote note);
  ChangeNoteScope(const ChangeNoteScope&) = delete;
  ChangeNoteScope& operator=(const ChangeNoteScope&) = delete;
  ~ChangeNoteScope();

 private:
  Env& env_;
  std::string file_;
};

// The side file of a posting file, holding what its document changes took
// out: DataRoot\LOrvo\Protokol\NAME.Prv.
std::string UndoSideFile(const std::string& dataRoot, std::string_view postingFile);
// The side entry of the record whose line is `line`, or false.
bool FindUndoEntry(Env& env, const std::string& sideFile, const std::string& line, ChangeNote* note);

// Hexadecimal text of bytes and back (false on a bad digit).
std::string HexOf(std::string_view bytes);
bool BytesOfHex(std::string_view hex, std::string* bytes);

}  // namespace orvo
