/*
 * Implements the batch commands on top of the dialog models the windows use. Each public entry
 * wraps its work in Guarded, which logs in through BatchLogIn and turns a Termination raised while
 * logging in or running into kBatchEnded. PeriodCommand and UsersCommand load their dialog, change
 * fields through it and store through Close or SavePeriod, so an entry is checked exactly as on
 * screen. Install may write the access file itself before logging in. users restore skips Guarded
 * because its login is checked against the backup file.
 */
#include "core/app/batch_commands.h"

#include <functional>

#include "core/output/print_settings.h"
#include "core/shell/archiving.h"
#include "core/shell/change_recorder.h"
#include "core/shell/file_names.h"
#include "core/shell/layout.h"
#include "core/shell/login.h"
#include "core/shell/period.h"
#include "core/shell/period_dialog.h"
#include "core/shell/rights_admin.h"
#include "core/shell/access_file.h"
#include "core/shell/init_file.h"
#include "core/sys/copy.h"
#include "core/sys/dates.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/text_lines.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// Role checks of the menu refuse without a word; on the command line a
// refusal needs saying, so it says what the rights check says.
int Refuse(Session& session) {
  ErrorBox(session.env, "Pro tuto oblast nemate opravneni !");
  return kBatchRefused;
}

// A failed login returns kBatchRefused without running the command; the try covers both login and
// command, so a message that ends the application in either yields kBatchEnded instead of
// propagating.
int Guarded(Session& session, const BatchCredentials& credentials,
            const std::function<int()>& command) {
  try {
    if (!BatchLogIn(session, credentials)) return kBatchRefused;
    return command();
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

int PeriodCommand(Session& session, const std::vector<std::string>& args, std::ostream& out) {
  std::string verb = args.empty() ? "show" : args[0];
  // No arguments means show. Only set takes a value: "set 2401" passes, "set" alone or "show x"
  // returns kBatchUsage.
  size_t expected = verb == "set" ? 2 : 1;
  if (args.size() > expected || (verb == "set" && args.size() != 2)) return kBatchUsage;
  if (verb == "show") {
    // Show has no role check, so any admitted user may read the period.
    LoadPeriod(session);
    out << session.CurrentPeriod << "\n";
    return kBatchOk;
  }
  if (verb != "set" && verb != "prev" && verb != "next") return kBatchUsage;
  if (!HasRole(session, {"Admin", "Sprav", "AdmDef"})) return Refuse(session);
  PeriodDialogModel dialog(session);
  // A period set where none is kept yet has nothing to read first.
  if (verb != "set" || FileExistsQuiet(session.env, PeriodFileName(session))) dialog.Show();
  bool saved;
  if (verb == "set") {
    dialog.SetField(args[1]);
    // LeaveField runs the dialog's check of the entry; a rejected entry fails here before anything
    // is stored.
    if (!dialog.LeaveField()) return kBatchFailed;
    saved = dialog.Close();
  } else {
    if (verb == "prev") dialog.Previous();
    else dialog.Next();
    // prev and next are stored through SavePeriod rather than the dialog's Close.
    saved = SavePeriod(session);
  }
  if (!saved) return kBatchFailed;
  // The period is reloaded so that the printed value is the one read back from the file.
  LoadPeriod(session);
  out << session.CurrentPeriod << "\n";
  return kBatchOk;
}

int UsersCommand(Session& session, const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty()) return kBatchUsage;
  const std::string& verb = args[0];
  // Each verb is accepted only with its exact argument count, and master only with on or off.
  bool known = (verb == "list" && args.size() == 1) || (verb == "add" && args.size() == 4) ||
               (verb == "remove" && args.size() == 2) ||
               (verb == "master" && args.size() == 2 && (args[1] == "on" || args[1] == "off"));
  if (!known) return kBatchUsage;
  // The role is checked after the usage check, so a malformed command gets kBatchUsage even from a
  // non-administrator.
  if (session.UserRole != "Admin") return Refuse(session);
  if (verb == "master") {
    if (SetMasterLogin(session.env, args[1] == "on") != kIoOk) {
      ErrorBox(session.env, "Nepodarilo se zalozit soubor:\r\r     " + MasterLoginFile());
      return kBatchFailed;
    }
    out << "Kor_Kor: " << (MasterLoginEnabled(session.env) ? "povolen" : "zakazan") << "\n";
    return kBatchOk;
  }
  // Show loads the current table and RecordsToStore gives its rows. list prints from them and
  // returns without Close, so it writes nothing.
  RightsAdminModel admin(session);
  admin.Show();
  std::vector<AccessRecord> records = admin.RecordsToStore();
  if (verb == "list") {
    for (const auto& r : records) out << r.name << "\t" << r.role << "\n";
    return kBatchOk;
  }
  if (verb == "add") {
    // The new record goes into the first row after the existing ones; a full table of kRows rows
    // is refused.
    int row = static_cast<int>(records.size());
    if (row >= RightsAdminModel::kRows) {
      ErrorBox(session.env, "Tabulka pristupovych prav je plna !", RightsAdminModel::kCaption);
      return kBatchFailed;
    }
    // A blank name is a usage error rather than an empty record.
    if (AllBlanks(args[1])) return kBatchUsage;
    admin.SetCell(row, 0, args[1]);
    admin.SetCell(row, 1, args[2]);
    admin.SetCell(row, 2, args[3]);
  } else {
    std::string name = Trim(args[1]);
    bool found = false;
    // Rows are walked from the end so that RemoveRow does not shift rows still to be checked.
    // Every record whose name equals the trimmed name is removed.
    for (int row = static_cast<int>(records.size()) - 1; row >= 0; --row) {
      if (records[row].name == name) {
        admin.RemoveRow(row);
        found = true;
      }
    }
    if (!found) {
      ErrorBox(session.env, "Uzivatel " + name + " nebyl nalezen !", RightsAdminModel::kCaption);
      return kBatchFailed;
    }
  }
  // Close stores the changed table; its failure becomes kBatchFailed.
  return admin.Close() ? kBatchOk : kBatchFailed;
}

// `users restore`: the previous version of the access file back in its
// place. The current file may be damaged, so the administrator logs in
// against the previous version itself.
int RestoreAccessFile(Session& session, const BatchCredentials& credentials, std::ostream& out) {
  Env& env = session.env;
  const std::string file = AccessFileName();
  const std::string backup = AccessBackupName(file);
  if (!FileExistsOrSay(env, backup)) return kBatchFailed;
  std::string image = ReadAccessFile(env, backup);
  // An empty UserRole after CheckLogin means the name and password matched no record of the
  // backup.
  CheckLogin(session, image, Trim(credentials.user), credentials.password);
  if (session.UserRole.empty()) {
    InfoBox(env, "Chybne zadane jmeno nebo heslo !");
    return kBatchRefused;
  }
  if (session.UserRole != "Admin") return Refuse(session);
  // The recorder gets the user before the copy, so the restore is recorded under that
  // administrator.
  if (ChangeRecorder* recorder = RecorderOf(env)) recorder->SetUser(session.UserName, session.UserRole);
  if (CopyFile(env, backup, file, false) != 0) return kBatchFailed;
  // The restored file gets the read-only and hidden attributes again.
  env.fs.SetAttributes(file, kAttrReadOnly | kAttrHidden);
  out << file << "\n";
  return kBatchOk;
}

}  // namespace

bool BatchLogIn(Session& session, const BatchCredentials& credentials) {
  if (!EvaluateLogin(session, Trim(credentials.user), credentials.password)) return false;
  // A user whose login succeeds but whose role is not admitted still gets the rights message and
  // is refused.
  if (!RoleAdmitted(session.UserRole)) {
    Refuse(session);
    return false;
  }
  return true;
}

bool WriteStartFiles(Session& session, std::ostream& out) {
  Env& env = session.env;
  if (!FileExistsQuiet(env, PeriodFileName(session))) {
    const std::string today = TodayText(env);
    // Takes characters 8-9 and then 3-4 of today's text; for a DD.MM.YYYY text, 15.03.2024 gives
    // "24 03".
    session.CurrentPeriod = today.substr(8, 2) + " " + today.substr(3, 2);
    if (!SavePeriod(session)) return false;
    out << PeriodFileName(session) << "\n";
  }
  if (!FileExistsQuiet(env, kNumRowFontFile)) {
    if (!PutPrintSettings(env, PrintSettings{})) return false;
    out << kNumRowFontFile << "\n";
  }
  return true;
}

int BatchInstall(Session& session, const BatchCredentials& credentials, std::ostream& out,
                 const InstallNames& names) {
  Env& env = session.env;
  BatchCredentials login = credentials;
  if (!FileExistsQuiet(env, AccessFileName())) {
    // The first installation on this computer: its user becomes the
    // administrator, as the demo does; without one the default file stands.
    std::string user = Trim(credentials.user);
    // The default administrator record stays when no user name is given.
    std::vector<AccessRecord> records{{"Admin", std::string(kDefaultAdminPassword), "Admin"}};
    if (!user.empty()) {
      // A reserved name, an empty password or a value that does not fit an access record is
      // refused before anything is written.
      if (ReservedUserName(user) || credentials.password.empty() || !FitsAccessRecord(user) ||
          !FitsAccessRecord(credentials.password)) {
        ErrorBox(env, "Uzivatel " + user +
                          ": prvni spravce potrebuje vlastni jmeno a neprazdne heslo !");
        return kBatchUsage;
      }
      records = {{user, credentials.password, "Admin"}};
    }
    PrepareLocalTree(env);
    MakeDirPath(env, DirectoryOf(AccessFileName()));
    if (WriteAccessFile(env, AccessFileName(), BuildAccessImage(records)) != kIoOk) {
      ErrorBox(env, "Nepodarilo se zalozit soubor:\r\r     " + AccessFileName());
      return kBatchFailed;
    }
    // The login then uses the first record just written, so Guarded logs in with it.
    login = {records[0].name, records[0].password};
  }
  return Guarded(session, login, [&] {
    // Where an access file already existed, only a user with role Admin may install.
    if (session.UserRole != "Admin") return Refuse(session);
    PrepareLocalTree(env);
    CreateApplicationTrees(session);
    out << kLocalRoot << "\n" << AppDir(session) << "\n";
    // The period model is configured before WriteStartFiles, which relies on it.
    ConfigureMainPeriodModel(session);
    if (!WriteStartFiles(session, out)) return kBatchFailed;
    // Without it the application ends at once; the placeholders say what
    // to put there (menu "Servis", the initialisation file).
    std::string init = InitFileName(session);
    if (!FileExistsQuiet(env, init)) {
      // A blank name is replaced by its placeholder text; the trailing empty line ends the file
      // with a line break.
      auto orPlaceholder = [](const std::string& name, const char* placeholder) {
        return AllBlanks(name) ? std::string(placeholder) : name;
      };
      std::string text = JoinLines({orPlaceholder(names.plant, "01 Zavod (doplnte nazev)"),
                                    orPlaceholder(names.adminUnit, "01 Sprava (doplnte nazev)"),
                                    orPlaceholder(names.costCentre, "01 Stredisko (doplnte nazev)"),
                                    ""});
      if (!WriteFileOrAsk(env, init, text)) return kBatchFailed;
      out << init << "\n";
    }
    return kBatchOk;
  });
}

int BatchPeriod(Session& session, const BatchCredentials& credentials,
                const std::vector<std::string>& args, std::ostream& out) {
  // The period model is configured before the login, so PeriodCommand reads and saves through it.
  ConfigureMainPeriodModel(session);
  return Guarded(session, credentials, [&] { return PeriodCommand(session, args, out); });
}

int BatchUsers(Session& session, const BatchCredentials& credentials,
               const std::vector<std::string>& args, std::ostream& out) {
  // Restore is handled outside Guarded, so it catches Termination itself.
  if (args.size() == 1 && args[0] == "restore") {
    try {
      return RestoreAccessFile(session, credentials, out);
    } catch (const Termination&) {
      return kBatchEnded;
    }
  }
  return Guarded(session, credentials, [&] { return UsersCommand(session, args, out); });
}

int BatchArchive(Session& session, const BatchCredentials& credentials, std::ostream& out) {
  ConfigureMainPeriodModel(session);
  return Guarded(session, credentials, [&] {
    // ArchFile performs the archiving, and each file it returns is printed on its own line.
    for (const std::string& file : ArchFile(session)) out << file << "\n";
    return kBatchOk;
  });
}

}  // namespace orvo
