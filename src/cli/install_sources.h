// Finding and reading the installation data (share/orvo of an installation,
// or the install/ directory of the source tree a build tree was made from)
// for `install` and `demo`.
#pragma once

#include <iosfwd>
#include <string>

#include "core/app/install_data.h"

namespace orvo::cli {

// The host directory of this program; the tools of the installation
// (orvo-tabview, orvo-launch) are installed or built beside it.
std::string ProgramDirectory();

// The directory: ORVO_INSTALL_DATA when set (empty when it holds no
// manifest), else the one beside this program (InstallDataDirFor). Empty
// when there is none.
std::string InstallDataDir();

// Reads every file under the directory. False, after saying so on `err`,
// when no directory is found or it cannot be read.
bool LoadInstallSources(InstallSources* sources, std::ostream& err);

}  // namespace orvo::cli
