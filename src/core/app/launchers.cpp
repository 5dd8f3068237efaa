/*
 * Generates and writes the shell scripts that stand in for the installation's program files.
 * kPrograms pairs each program name with its kind. LauncherScript turns one entry into a script
 * that checks its tool is executable and then execs orvo-tabview or orvo-launch. IsOpenLauncher
 * recognises such a script by its text, and WriteLaunchers writes every script and marks it
 * executable.
 */
#include "core/app/launchers.h"

#include <sys/stat.h>

#include "core/sys/files.h"
#include "core/sys/messages.h"

namespace orvo {

namespace {

constexpr LauncherProgram kPrograms[] = {
    {"TabView.Exe", LauncherKind::TableViewer}, {"PrnOut.Exe", LauncherKind::Print},
    {"TxtView.Exe", LauncherKind::Open},        {"LinePad.Exe", LauncherKind::Open},
    {"RtfPad.Exe", LauncherKind::Open},         {"FormPad.Exe", LauncherKind::Open},
    {"PagePad.Exe", LauncherKind::Open},        {"ImgView.Exe", LauncherKind::Open},
    {"PicEdit.Exe", LauncherKind::Open},        {"MediaRun.Exe", LauncherKind::Open},
};

// A host path inside single quotes for sh.
std::string ShellQuoted(std::string_view s) {
  // Inside single quotes sh takes every character literally except the quote itself. So each quote
  // is written as '\'' (close, escaped quote, reopen), and it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : s) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::span<const LauncherProgram> InstallationPrograms() { return kPrograms; }

std::string LauncherScript(const LauncherProgram& program, std::string_view toolDir) {
  std::string dir(toolDir);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const bool viewer = program.kind == LauncherKind::TableViewer;
  const std::string tool = dir + (viewer ? "/orvo-tabview" : "/orvo-launch");
  std::string script = "#!/bin/sh\n# " + std::string(program.name) +
                       " of the Orvo installation, written by orvo-batch install.\n";
  script += "tool=" + ShellQuoted(tool) + "\n";
  // A missing or non-executable tool makes the script print a message naming the program and exit
  // with 127.
  script += "if [ ! -x \"$tool\" ]; then\n";
  script += "  echo \"" + std::string(program.name) +
            ": $tool is missing; run orvo-batch install again.\" >&2\n";
  script += "  exit 127\nfi\n";
  switch (program.kind) {
    case LauncherKind::TableViewer:
      script += "exec \"$tool\" \"$@\"\n";
      break;
    // Print and Open scripts pass the verb and the program's own name ahead of the caller's
    // arguments. The table viewer gets only the caller's arguments.
    case LauncherKind::Print:
      script += "exec \"$tool\" print " + std::string(program.name) + " \"$@\"\n";
      break;
    case LauncherKind::Open:
      script += "exec \"$tool\" open " + std::string(program.name) + " \"$@\"\n";
      break;
  }
  return script;
}

bool IsOpenLauncher(std::string_view fileText) {
  // Three features match what LauncherScript writes for an Open program: the shebang,
  // "/orvo-launch" followed by the closing quote of the quoted tool path, and the exec line with
  // "open". Print scripts also call orvo-launch but exec with "print", so they do not match.
  return fileText.starts_with("#!/bin/sh\n") && fileText.find("/orvo-launch'") != std::string_view::npos &&
         fileText.find("exec \"$tool\" open ") != std::string_view::npos;
}

std::vector<std::string> WriteLaunchers(Env& env, std::string_view programsDir,
                                        std::string_view toolDir) {
  std::vector<std::string> written;
  MakeDirPath(env, programsDir);
  for (const LauncherProgram& program : kPrograms) {
    std::string name = std::string(programsDir) + "\\" + std::string(program.name);
    int io = env.fs.WriteWhole(name, LauncherScript(program, toolDir));
    auto host = env.fs.HostPath(name);
    // A failed write, a missing host path or a failed chmod is reported and that program is
    // skipped. The remaining programs are still written.
    if (io != kIoOk || !host || ::chmod(host->c_str(), 0755) != 0) {
      ErrorBox(env, "Soubor:\r\r" + name + "\r\rse nepodarilo zapsat !");
      continue;
    }
    written.push_back(name);
  }
  return written;
}

}  // namespace orvo
