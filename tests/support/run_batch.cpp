/*
 * Runs the orvo-batch executable as a child process for the command-line tests and collects its
 * exit code and output. SpawnProcess turns the argument and environment strings into the
 * null-terminated arrays that posix_spawnp needs. It also redirects the three standard streams and
 * starts the child in a new session. RunBatch puts ORVO_BATCH_EXE in front of the arguments, sends
 * both output streams to files in a temporary directory, waits for the child and reads the files
 * back. DemoAdminPassword then picks the Admin password out of that captured output.
 */
#include "support/run_batch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "support/scratch.h"
#include "support/host_file.h"

// The process environment, copied so that the child inherits everything the test process has.
extern char** environ;

namespace orvo::test {

namespace {

std::string Slurp(const std::string& path) { return ReadHostFile(path); }

}  // namespace

pid_t SpawnProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                   const std::string& outPath, const std::string& errPath) {
  // The strings are copied because posix_spawnp takes non-const char*, and these copies must live
  // until the spawn call returns.
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  // Extra entries are added after the inherited ones, not merged with them.
  envStrings.insert(envStrings.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = outPath.empty() ? "/dev/null" : outPath;
  const std::string err = errPath.empty() ? "/dev/null" : errPath;
  // O_TRUNC clears anything left in the file by an earlier run.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // With standard input on /dev/null, the child reads end-of-file instead of waiting for input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // A session of its own: no controlling terminal, so orvo-batch never
  // stops to ask for a password on the terminal the tests run in.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  // posix_spawnp reports failure through its return value, so pid is set back to -1 for the
  // caller.
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

BatchResult RunBatch(const std::vector<std::string>& args,
                     const std::vector<std::string>& environment) {
  TempDir tmp;
  const std::string outPath = tmp.path() + "/out";
  const std::string errPath = tmp.path() + "/err";
  std::vector<std::string> argv{ORVO_BATCH_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  BatchResult r;
  const pid_t pid = SpawnProcess(argv, environment, outPath, errPath);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit gives the child's status; a child killed by a signal gives 128 plus the signal
    // number, so SIGKILL (9) gives 137. If the spawn failed, exitCode stays -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  r.out = Slurp(outPath);
  r.err = Slurp(errPath);
  return r;
}

std::string DemoAdminPassword(const BatchResult& demo) {
  const std::string marker = "Uzivatel: Admin   Heslo: ";
  const size_t at = demo.out.find(marker);
  if (at == std::string::npos) return {};
  const std::string rest = demo.out.substr(at + marker.size());
  // The password runs from the end of the marker up to the next newline, or to the end of the
  // output if no newline follows; "Heslo: abc\n" gives "abc".
  return rest.substr(0, rest.find('\n'));
}

}  // namespace orvo::test
