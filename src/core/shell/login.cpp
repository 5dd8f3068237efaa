/*
 * Logs users in against the plain image of the access file and answers rights and role checks from
 * the session. CheckLogin fills UserName, UserRole and the bar-delimited UserRights. EvaluateLogin
 * reads the file, lets the master name count only while the enable file exists, and on success
 * tells the file system and the change recorder who writes. HoldsRight searches UserRights for
 * "|right|", so the leading bar that CheckLogin sets is what lets the first role match.
 */
#include "core/shell/login.h"

#include "core/shell/change_recorder.h"

#include <vector>

#include "core/shell/access_file.h"
#include "core/shell/file_names.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"

namespace orvo {

bool RoleAdmitted(std::string_view role) {
  for (std::string_view r : {"Admin", "Sprav", "Prohl", "AdmCis", "AdmDef", "Obraty", "Stavy"}) {
    if (role == r) return true;
  }
  return false;
}

bool ReservedUserName(std::string_view name) {
  return name == kMasterUser || name == kMasterUserName;
}

void CheckLogin(RunValues& session, std::string_view plainImage, std::string_view name,
                std::string_view password) {
  // Returns before any record is read, so the password is ignored here. Whether the master login
  // is enabled is checked only by EvaluateLogin.
  if (name == kMasterUser) {
    session.UserName = std::string(kMasterUserName);
    session.UserRole = "Admin";
    session.MasterLogin = true;
    return;
  }
  session.MasterLogin = false;
  session.UserName = std::string(name);
  session.UserRole.clear();
  // Each matching role is appended with a trailing bar. Roles Sprav then Obraty give
  // "|Sprav|Obraty|".
  session.UserRights = "|";
  for (const AccessRecord& r : ParseAccessImage(plainImage)) {
    if (r.name != name) continue;
    // A record whose password does not match adds nothing. A later match overwrites UserRole, so
    // the last one gives the role.
    if (r.password == password) {
      session.UserRole = r.role;
      session.UserRights += r.role + "|";
    }
  }
}

std::string MasterLoginFile() { return "C:\\A_Run\\PristPr\\MasterLogin.On"; }

bool MasterLoginEnabled(Env& env) { return FileExistsQuiet(env, MasterLoginFile()); }

int SetMasterLogin(Env& env, bool on) {
  // Turning it off when the file is absent returns kIoOk without erasing anything.
  if (!on) return MasterLoginEnabled(env) ? EraseFile(env, MasterLoginFile()) : kIoOk;
  MakeDirPath(env, DirectoryOf(MasterLoginFile()));
  return env.fs.WriteWhole(MasterLoginFile(), "Kor_Kor\r\n");
}

bool EvaluateLogin(RunValues& session, std::string_view name, std::string_view password) {
  std::string image = ReadAccessFile(session.env, AccessFileName());
  if (name == kMasterUser && !MasterLoginEnabled(session.env)) {
    // Not enabled: the name is looked up like any other, and no stored
    // record may carry it.
    CheckLogin(session, AccessHead(), "", "");
    // CheckLogin left the name empty, so the typed name is put back, with the role as CheckLogin
    // left it.
    session.UserName = std::string(name);
  } else {
    CheckLogin(session, image, name, password);
  }
  if (session.UserRole.empty()) {
    InfoBox(session.env, "Chybne zadane jmeno nebo heslo !");
    return false;
  }
  // A writer that has to wait for this one is told who it is.
  session.env.fs.SetWriterName(session.UserName);
  // And the change record says who changed the books.
  if (ChangeRecorder* recorder = RecorderOf(session.env)) recorder->SetUser(session.UserName, session.UserRole);
  return true;
}

bool HoldsRight(const RunValues& session, std::initializer_list<std::string_view> rights) {
  if (session.MasterLogin) return true;
  // A stored "Admin" right passes every check, whatever rights are named.
  if (session.UserRights.find("|Admin|") != std::string::npos) return true;
  for (std::string_view r : rights) {
    if (session.UserRights.find("|" + std::string(r) + "|") != std::string::npos) return true;
  }
  return false;
}

bool HasRight(RunValues& session, std::initializer_list<std::string_view> rights) {
  if (HoldsRight(session, rights)) return true;
  ErrorBox(session.env, "Pro tuto oblast nemate opravneni !");
  return false;
}

bool HasRole(const RunValues& session, std::initializer_list<std::string_view> roles) {
  for (std::string_view r : roles) {
    if (session.UserRole == r) return true;
  }
  return false;
}

}  // namespace orvo
