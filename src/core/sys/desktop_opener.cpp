/*
 * Finds the host programs that open and print files. An environment variable names each one,
 * falling back to xdg-open or lp. The name is then resolved to an executable path the way a shell
 * searches PATH, and an empty result means it was not found.
 */
#include "core/sys/desktop_opener.h"

#include <unistd.h>

#include <cstdlib>

namespace orvo {

namespace {

HostProgram Chosen(const char* variable, const char* fallback) {
  const char* chosen = std::getenv(variable);
  HostProgram p;
  p.wanted = (chosen != nullptr && *chosen != '\0') ? chosen : fallback;
  p.found = FindExecutable(p.wanted);
  return p;
}

}  // namespace

std::string FindExecutable(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) {
    return access(program.c_str(), X_OK) == 0 ? program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start);
    // An empty PATH entry means the current directory. "/usr/bin::/bin" tries "./prog" second, and
    // the <= bound lets a trailing colon add a final "." entry.
    if (candidate.empty()) candidate = ".";
    candidate += "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

HostProgram DesktopOpener() { return Chosen("ORVO_OPENER", "xdg-open"); }
HostProgram PrintCommand() { return Chosen("ORVO_PRINT_COMMAND", "lp"); }

}  // namespace orvo
