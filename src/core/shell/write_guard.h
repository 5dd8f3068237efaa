// Who may write which file through an output argument of orvo-batch (every
// file a command is told to write: --out, the output words of cds, sort,
// sum, reduce, append, restruct, import, report, xlsx, convert, proc, ...):
// the same rights the menu asks for the same data. A file inside the
// installation's trees (DataRoot\LOrvo, C:\A_Run) needs the right "Sprav",
// except the work files and reports (C:\A_Run\Work, \Sestavy) and the print
// settings that every user's windows write; the access-rights directory
// needs "Admin", and the files the rights administration keeps there (the
// access file, its previous version, the support switch) are never written
// through an output argument, not even by an administrator; a file carrying
// the read-only attribute is never written. Outside the trees nothing is
// asked. Where the file lies is decided on the host with every link on the
// way resolved, so a link cannot lead a write into the books.
#pragma once

#include <string_view>

#include "core/shell/run_values.h"

namespace orvo {

enum class WriteCheck {
  Allowed,
  NoRight,    // the rights check said "Pro tuto oblast nemate opravneni !"
  Protected,  // read-only, or kept by the rights administration; said with its name
};

// Checks before a command writes `target` (a logical path) and says why
// when it may not.
WriteCheck CheckDataWrite(RunValues& session, std::string_view target);

}  // namespace orvo
