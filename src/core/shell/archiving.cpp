/*
 * Copies the balance and posting files into rotating generations. One routine serves both the
 * start-up path and the menu path, which differ only in the NeedTest that decides whether a file
 * needs a new generation. A Notice is shown for the whole run, and its destructor hides it even
 * when archiving ends the application by throwing.
 */
#include "core/shell/archiving.h"

#include <string_view>

#include "core/data/cds_stream.h"
#include "core/shell/change_record.h"
#include "core/shell/file_names.h"
#include "core/sys/copy.h"

namespace orvo {

namespace {

using NeedTest = bool (*)(Env&, std::string_view, std::string_view);

// The notice goes away also when the archiving ends the application.
class Notice {
 public:
  Notice(Env& env, std::string_view text) : env_(env) { env_.ui.ShowNotice(text); }
  ~Notice() { env_.ui.HideNotice(); }
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

 private:
  Env& env_;
};

std::vector<std::string> Archive(RunValues& session, NeedTest needed) {
  Env& env = session.env;
  std::vector<std::string> archived;
  Notice notice(env, "Orvo:  Prebiha archivace databasi !");
  // Helper files are copied from the application's PomSoub directory to the local one before any
  // data file is archived.
  CopyDirFiles(env, "*.*", AppDir(session, "PomSoub"), LocalAppDir("PomSoub"), 2);
  std::string dir = ArchiveDir(session);
  std::string balance = BalanceFile(session);
  std::string postings = PostingFile(session);
  for (const std::string& file : {balance, postings}) {
    // The file is added to the result only when the test asks for a generation and ArchiveDataFile
    // actually made one.
    if (needed(env, file, dir) && ArchiveDataFile(env, file, dir)) {
      archived.push_back(file);
    }
  }
  // The change record goes along with a new generation: a year's file
  // removed from the data root is still here, and verify names it.
  for (int year : archived.empty() ? std::vector<int>() : ChangeLogYears(env, session.DataRoot)) {
    // This runs only when at least one data file got a generation, because otherwise the list of
    // years is left empty.
    CopyFile(env, ChangeLogFile(session.DataRoot, year), ArchivedChangeLogFile(session.DataRoot, year), false);
  }
  // The pause happens while the notice is still shown, since the notice is hidden only when
  // Archive returns.
  env.clock.Sleep(1000);
  return archived;
}

}  // namespace

std::string ArchiveDir(const RunValues& session) { return AppDir(session, "Archiv"); }


bool ArchiveDataFile(Env& env, std::string_view file, std::string_view dir) {
  // ArchiveRotate calls this check on each copy to decide whether the copy counts as a good
  // generation.
  return ArchiveRotate(env, file, dir, kArchiveGenerations, [&env](std::string_view copy, std::string* why) {
    return CdsFileIsSound(env, copy, why);
  });
}

std::vector<std::string> ArchiveAtStart(RunValues& session) {
  return Archive(session, &ArchiveNeededByDate);
}

std::vector<std::string> ArchFile(RunValues& session) {
  return Archive(session, &ArchiveNeededByTime);
}

}  // namespace orvo
