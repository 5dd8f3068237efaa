// Runs orvo-batch as a process for the command-line tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace orvo::test {

struct BatchResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Arguments are passed as they are (no shell); `environment` entries
// ("NAME=value") are added to the child's environment.
BatchResult RunBatch(const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {});

// Starts `argv` (argv[0] looked up on the PATH) in a session of its own,
// standard input from /dev/null, output and errors into the files named
// (/dev/null when empty), and does not wait: the process id, -1 when it
// could not start.
pid_t SpawnProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::string& outPath = {}, const std::string& errPath = {});

// The password `orvo-batch demo` printed for its user Admin; empty when
// it printed none.
std::string DemoAdminPassword(const BatchResult& demo);

}  // namespace orvo::test
