// The host programs the installation's document tools hand a file to: the
// desktop's opener (ORVO_OPENER, else xdg-open) and the print command
// (ORVO_PRINT_COMMAND, else lp), looked up on PATH as the tools look them up.
#pragma once

#include <string>

namespace orvo {

struct HostProgram {
  std::string wanted;  // the name asked for
  std::string found;   // its path; empty when there is no such program
};

HostProgram DesktopOpener();
HostProgram PrintCommand();

// The executable a name stands for: a name with "/" as it is, otherwise the
// first match on PATH. Empty when there is none.
std::string FindExecutable(const std::string& program);

}  // namespace orvo
