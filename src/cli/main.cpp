// orvo-batch [--drive L=/host/dir ...] [--yes] COMMAND [ARGS ...] [--yes]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/batch.h"
#include "core/app/batch_commands.h"
#include "core/app/session.h"
#include "core/data/dataset.h"
#include "core/sys/console_ui.h"
#include "core/sys/encoding.h"
#include "core/sys/password_prompt.h"
#include "core/sys/termination.h"

namespace {

// Lists the options, the exit codes and then each command's usage and summary in the order
// Commands() gives them.
void PrintHelp(std::ostream& out) {
  out << "orvo-batch: Orvo's operations from the command line.\n\n"
         "Usage: orvo-batch [OPTIONS] COMMAND [ARGS ...]\n\n"
         "Options:\n"
         "  --drive L=/host/dir   map drive L: to a host directory (repeatable; on top of\n"
         "                        ORVO_DRIVES, ~/.config/orvo/drives or the default C:)\n"
         "  --user NAME           log in as NAME (else ORVO_USER)\n"
         "  --password TEXT       the password (else ORVO_PASSWORD; without either, it is\n"
         "                        asked on the terminal without echo - an option on the\n"
         "                        command line can be seen by other processes)\n"
         "  --root DATA-ROOT      the data root: a drive (D:), a logical path (D:\\Firma)\n"
         "                        or a host directory (else ORVO_DATA_ROOT)\n"
         "  --yes                 answer Yes to questions (default: No); also after the\n"
         "                        command's own words\n"
         "  --help                this text\n\n"
         "Every command but paths (and install or demo on a computer without an access\n"
         "file) logs in as the application does. A file is named by a logical path\n"
         "(D:\\Firma\\x.Cds) or a path of this machine (/srv/orvo/x.Cds), alike for every\n"
         "command. Writing a file in the installation's trees needs the right the menu\n"
         "needs for it (Sprav for data), checked before the command starts, through any\n"
         "links on the way; read-only files are never replaced, and the access file\n"
         "only by users.\n\n"
         "Exit codes: 0 done (warnings go to the error stream), 1 refused or failed,\n"
         "2 wrong arguments, 3 login or rights refused.\n\n"
         "Commands:\n";
  for (const auto& c : orvo::cli::Commands()) {
    out << "  " << c.usage << "\n      " << c.summary << "\n";
  }
}

// The commands that log in by themselves (the shell's commands, which also
// create the first access file) or that need no login at all.
bool LogsInItself(const std::string& command) {
  // Exact, case-sensitive names; every command not listed gets the general login in main before it
  // runs.
  for (const char* name :
       {"paths", "install", "demo", "period", "users", "archive", "close", "proc", "table", "doc", "journal",
        "ledger", "development", "saldo", "statement", "eval", "legacy", "calc", "convert", "accumulate", "konta",
        "auto-transfer"}) {
    if (command == name) return true;
  }
  return false;
}

}  // namespace

// The drive map from the environment comes first, then the options up to the first word not
// starting with "-", which names the command; the login and the run come after the session is
// made.
int main(int argc, char** argv) {
  std::string mapError;
  orvo::DriveMap drives = orvo::DriveMap::FromEnvironment(&mapError);
  // A malformed drive map from the environment stops the run with 2 before any option is read.
  if (!mapError.empty()) {
    std::cerr << "orvo-batch: " << mapError << "\n";
    return 2;
  }
  bool yes = false;
  auto fromEnv = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v != nullptr ? v : "");
  };
  std::string user = fromEnv("ORVO_USER");
  std::string password = fromEnv("ORVO_PASSWORD");
  // Tracks whether the variable is set, not whether it is empty: an empty ORVO_PASSWORD counts as
  // given and prevents the prompt.
  bool passwordGiven = std::getenv("ORVO_PASSWORD") != nullptr;
  std::string root = fromEnv("ORVO_DATA_ROOT");
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      PrintHelp(std::cout);
      return 0;
    }
    if (a == "--yes") {
      yes = true;
    } else if ((a == "--user" || a == "--password" || a == "--root") && i + 1 < argc) {
      std::string& target = a == "--user" ? user : a == "--password" ? password : root;
      target = argv[++i];
      if (a == "--password") passwordGiven = true;
    } else if (a == "--drive" || a.rfind("--drive=", 0) == 0) {
      std::string mapText;
      if (a == "--drive") {
        if (i + 1 >= argc) {
          std::cerr << "orvo-batch: --drive needs L=/host/dir\n";
          return 2;
        }
        mapText = argv[++i];
      } else {
        mapText = a.substr(8);
      }
      std::string error;
      auto parsed = orvo::DriveMap::Parse(mapText, &error);
      if (!parsed) {
        std::cerr << "orvo-batch: --drive " << mapText << ": " << error << "\n";
        return 2;
      }
      // Mappings from the command line are laid over those from the environment.
      for (const auto& [letter, dir] : parsed->Drives()) drives.Map(letter, dir);
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "orvo-batch: unknown option " << a << " (see --help)\n";
      return 2;
    } else {
      // The first word that is not an option ends the options; later words, options or not, belong
      // to the command.
      break;
    }
  }
  // Options without a command print the help to the error stream and exit 2.
  if (i >= argc) {
    PrintHelp(std::cerr);
    return 2;
  }
  const std::string name = argv[i++];
  // --yes belongs to the run, wherever it stands: after the command's own
  // words it is taken as before them, and no command sees it.
  std::vector<std::string> words;
  for (; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--yes") {
      yes = true;
    } else {
      // The command's words reach it in CP1250, turned from the UTF-8 of the command line.
      words.push_back(orvo::Utf8ToCp1250(argv[i]));
    }
  }
  const orvo::cli::Command* command = nullptr;
  for (const auto& c : orvo::cli::Commands()) {
    if (name == c.name) command = &c;
  }
  if (command == nullptr) {
    std::cerr << "orvo-batch: unknown command " << name << " (see --help)\n";
    return 2;
  }

  // No password on the command line or in the environment: asked on the
  // terminal, without echo, when there is one.
  if (!passwordGiven && !user.empty() && name != "paths") {
    if (auto typed = orvo::PromptPassword("Heslo (" + user + "): ")) password = *typed;
  }

  // The UI answers questions with --yes and counts the errors reported through it, read after the
  // command returns.
  orvo::ConsoleUi ui(std::cerr, yes);
  orvo::DosFs fs(drives);
  orvo::SystemClock clock;
  orvo::Env env{ui, fs, clock};
  std::unique_ptr<orvo::Session> session = orvo::MakeSession(env);
  // The change record names the command that changed the books.
  session->Operation = "orvo-batch " + name;
  // The first word is added only when it is lowercase letters and hyphens, not starting with a
  // hyphen: "doc post x.csv" records "orvo-batch doc post", while a file argument is never added.
  if (!words.empty() && !words[0].empty() &&
      words[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos && words[0][0] != '-') {
    session->Operation += " " + words[0];  // "doc post", "close month"
  }
  // User, password and data root are turned to CP1250 like the words.
  orvo::cli::BatchContext ctx{env,
                              *session,
                              std::cout,
                              std::cerr,
                              {},
                              orvo::Utf8ToCp1250(user),
                              orvo::Utf8ToCp1250(password),
                              orvo::Utf8ToCp1250(root),
                              yes};
  ctx.args = std::move(words);
  try {
    // The same login as the windows, before anything is read or written.
    if (!LogsInItself(name) &&
        !orvo::BatchLogIn(*session, {ctx.user, ctx.password})) {
      return orvo::kBatchRefused;
    }
    int rc = command->run(ctx);
    // A message that ended the application is a failure like any other.
    if (rc == orvo::kBatchEnded) rc = orvo::kBatchFailed;
    // Any error the UI counted turns an exit code of 0 into 1.
    if (rc == 0 && ui.ErrorCount() > 0) rc = 1;
    return rc;
  } catch (const orvo::Termination& t) {
    std::cerr << "orvo-batch: ended: " << t.what() << "\n";
    return orvo::kBatchFailed;
  } catch (const orvo::FieldOutOfRange& e) {
    // A file with fewer fields than its reader expects: a fault of the
    // data, named, not of the program.
    std::cerr << "orvo-batch: " << orvo::Cp1250ToUtf8(e.what()) << "\n";
    return orvo::kBatchFailed;
  } catch (const std::exception& e) {
    std::cerr << "orvo-batch: internal error: " << e.what() << "\n";
    return 4;
  }
}
