// Temporary files beside the files they replace. A file is replaced by
// writing the whole new content into a temporary file in the same directory
// and renaming that over it. The name "~NAME.SPACE.PID.RANDOM.tmp" says
// which file it stands in for and which program made it: SPACE names the
// computer and its process-id space, so that several workstations on one
// data root never take each other's names, and the file is created new, so
// that a writer only ever writes, renames or removes its own. What a
// program which ended half-way (a crash, a kill) left behind is removed the
// next time that file is written: at once when it is this computer's and
// its program is gone, after a day when it is another computer's.
#pragma once

#include <string>
#include <string_view>

#include "core/sys/dosfs.h"

namespace orvo {

// A name for a new temporary file of `target`, not yet created:
// "C:\Work\T.Cds" -> "C:\Work\~T.Cds.host-4026531836.4711.5f3a9c21.tmp".
std::string TemporaryBeside(const DosFs& fs, std::string_view target);
// The same for a host path ("/srv/d/T.Cds" -> "/srv/d/~T.Cds.host-....tmp").
std::string TemporaryBesideHost(const std::string& hostTarget);

// Creates a temporary file of `target` that did not exist before (open for
// writing) and puts its logical name into `name`; on a failure the file is
// not open and `*io` says why.
DosFile CreateTemporaryBeside(DosFs& fs, std::string_view target, std::string* name, int* io);

// Removes the temporary files of `target` that nobody will finish: this
// computer's whose program has ended, and any older than a day.
void RemoveStaleTemporaries(DosFs& fs, std::string_view target);

}  // namespace orvo
