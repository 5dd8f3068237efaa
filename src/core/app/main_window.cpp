/*
 * Runs the main window's start, menu commands and closing through MainWindowModel, which works on
 * the session it shares with the rest of the program. Create sets the data root that Show then
 * prepares directories under. AfterLogin checks the logged-in user and the disk before work
 * begins. Each menu command passes Allowed before Perform runs it, and CloseQuery clears the
 * working directories. A condition that must stop the program shows its message and throws
 * Termination. handOverWritten_ records that Show wrote the viewer disk file, so the destructor
 * erases it when CloseQuery has not.
 */
#include "core/app/main_window.h"

#include "core/accounting/legacy_conversion.h"
#include "core/accounting/month_close.h"
#include "core/accounting/tables.h"
#include "core/app/code_list_menu.h"
#include "core/app/launchers.h"
#include "core/app/transfer_menu.h"
#include "core/office/user_documents.h"
#include "core/shell/archiving.h"
#include "core/shell/change_recorder.h"
#include "core/shell/file_names.h"
#include "core/shell/init_file.h"
#include "core/shell/layout.h"
#include "core/shell/login.h"
#include "core/shell/period.h"
#include "core/shell/table_viewer.h"
#include "core/sys/copy.h"
#include "core/sys/dates.h"
#include "core/sys/desktop_opener.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/program.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo {

std::unique_ptr<InstanceLock> TakeInstanceLock(Env& env, bool* refused) {
  *refused = false;
  int io = 0;
  // Only a sharing violation counts as another running instance. Any other failure returns null
  // with refused left false, and the caller decides what to do.
  auto lock = env.fs.TryLock(kInstanceLockFile, &io);
  if (!lock && io == kIoSharingViolation) {
    *refused = true;
    InfoBox(env, "Program je jiz na tomto pocitaci spusten !", "Jmeno programu:  Orvo.Exe");
  }
  return lock;
}

std::string MainCaption(int dpi) {
  std::string caption = std::string(kProductName) + Blanks(44) + "Verze 1.5    01.03.2016";
  if (dpi >= 96) caption = ShortenBlankRuns(caption, 10);
  return caption;
}

void MainWindowModel::Create(const std::vector<std::string>& args) {
  Env& env = session_.env;
  if (!CheckStartDate(env)) throw Termination("system date");
  // args[0] is the data root parameter; without it the program stops after the message.
  if (args.empty()) {
    InfoBox(env, "Nedostatecny pocet parametru", "Orvo");
    throw Termination("no data root given");
  }
  std::string root = ResolveDataRoot(env, args[0]);
  if (root.empty()) {
    // Nothing could be found for the parameter; going on would put the
    // application tree somewhere relative to the current directory.
    ErrorBox(env, "Adresar s daty:\r\r\"" + args[0] +
                      "\"\r\r     - nebyl nalezen !\r\rProgram bude ukoncen.");
    throw Termination("data root not found");
  }
  SetDataRoot(session_, root);
  // Cleared again in AfterLogin once a user is admitted.
  firstActivation_ = true;
}

void MainWindowModel::Show() {
  Env& env = session_.env;
  // The local tree and directories are prepared before the viewer disk file is written and the
  // directory changes into the application tree.
  PrepareLocalTree(env);
  PrepareDirectories(session_);
  WriteViewerDiskFile(session_);
  // Set right after the write, so the destructor erases the file even if a later step throws.
  handOverWritten_ = true;
  env.fs.ChangeDir(AppDir(session_));
  ReadInitFile(session_);
  ConfigureMainPeriodModel(session_);
  const std::string local = LocalAppDir("PomSoub") + "\\UctObd.Txt";
  // The shared period overview is copied locally only when no local copy exists, so an existing
  // local copy is kept.
  if (!FileExistsOrSay(env, local) && FileExistsOrSay(env, PeriodOverviewName(session_))) {
    CopyFile(env, PeriodOverviewName(session_), local, false);
  }
  LoadPeriod(session_);
}

void MainWindowModel::AfterLogin() {
  Env& env = session_.env;
  // The Dos menu's visibility is fixed here at the first login; Allowed checks the current role
  // again for each Dos item.
  dosVisible_ = session_.UserRole == "Admin";
  if (!RoleAdmitted(session_.UserRole)) throw Termination("role not admitted");
  firstActivation_ = false;
  ArchiveAtStart(session_);
  env.ui.ProcessEvents();
  // Free space is measured on the drive named by the data root's first character, or on C when the
  // root is empty.
  if (DiskFreeBytes(env, session_.DataRoot.empty() ? 'C' : session_.DataRoot[0]) <
      kMinimumFreeBytes) {
    ErrorBox(env, "Na disku \"" + UpperCz(session_.DataRoot) +
                      "\" je mene nez 500 MB volneho mista !\r\rProgram bude ukoncen.");
    throw Termination("too little free space");
  }
  InfoBox(env,
          "Prihlasen:     " + session_.UserName + "\r\rStatus:           " + session_.UserRole +
              "\r\rLokalni disk:  C:\rPracovni disk:  " + UpperCz(session_.DataRoot),
          "Aplikace spustena");
  // From here on the working directory is the application's Data directory.
  env.fs.ChangeDir(AppDir(session_, "Data"));
}

std::string MainWindowModel::PlantLabel() const { return "Zavod:      " + session_.PlantName; }

std::string MainWindowModel::AdminUnitLabel() const {
  return "Sprava:     " + session_.AdminUnitName;
}

std::string MainWindowModel::CostCentreLabel() const {
  return "Stredisko:  " + session_.CostCentreName;
}

std::string MainWindowModel::PeriodLabel() const {
  return "Ucetni obdobi: " + session_.CurrentPeriod;
}

std::string MainWindowModel::BackgroundPicture() const {
  std::string name = BackgroundPictureName(session_);
  return session_.env.fs.FileExists(name) ? name : std::string();
}

bool MainWindowModel::Allowed(MenuAction action) {
  // A command of orvo-batch keeps its own name in the change record.
  if (session_.Operation.rfind("orvo-batch", 0) != 0) SetChangeOperation(session_, MenuPathOf(action));
  // The "Dos" menu stays as the first login made it; its items ask the
  // role of whoever is logged in now.
  if (action == MenuAction::DosPrevCis || action == MenuAction::DosPrevStavy ||
      action == MenuAction::DosPrevObraty) {
    if (session_.UserRole == "Admin") return true;
    ErrorBox(session_.env, "Pro tuto oblast nemate opravneni !");
    return false;
  }
  const MenuEntry* entry = MenuEntryOf(action);
  // Actions without a menu row, such as Datum, and unguarded rows are always allowed.
  if (entry == nullptr || entry->guard == MenuGuard::None) return true;
  const auto& n = entry->names;
  if (entry->guard == MenuGuard::Role) {
    for (std::string_view role : n) {
      // Empty slots are skipped, so an empty UserRole never matches the unused third slot of a
      // list like Admin, Sprav.
      if (!role.empty() && session_.UserRole == role) return true;
    }
    return false;
  }
  // The names fill the slots from the front, so the first empty slot ends the list. Sprav, AdmDef
  // calls HasRight with two names.
  if (n[1].empty()) return HasRight(session_, {n[0]});
  if (n[2].empty()) return HasRight(session_, {n[0], n[1]});
  return HasRight(session_, {n[0], n[1], n[2]});
}

bool MainWindowModel::NeedsWindow(MenuAction action) {
  switch (action) {
    case MenuAction::NObdobi:
    case MenuAction::TabObratyOdDo:
    case MenuAction::ObnovaDat:
    case MenuAction::UzavMes:
    case MenuAction::DataStavy:
    case MenuAction::PrehUctDenik:
    case MenuAction::PrehHlKniha:
    case MenuAction::VyvojStUc:
    case MenuAction::VyvojStCn:
    case MenuAction::SaldoKonto:
    case MenuAction::DataObraty:
    case MenuAction::ProgClose:
    case MenuAction::VykVysl:
    case MenuAction::VykRozv:
    case MenuAction::VykVol:
    case MenuAction::Kalkulace:
    case MenuAction::DataKalk:
    case MenuAction::AutPrev:
    case MenuAction::ProtZmen:
      return true;
    default:
      return false;
  }
}

void MainWindowModel::RunProgramOf(std::string_view exe, bool withDataDir, bool wait) {
  // The program lives in ProgramsDir. withDataDir passes the application directory; otherwise an
  // empty string is passed.
  RunProgram(session_.env, session_.ProgramsDir + "\\" + std::string(exe),
             withDataDir ? AppDir(session_) : std::string(), wait);
}

// The program file is read first. If it is an open launcher and no desktop opener is found, the
// program is not run and the user is told. For EditAt and EditRt the openOwnEditor callback, when
// set, opens the built-in editor instead. A file that cannot be read, and any other program, is
// run as it stands.
void MainWindowModel::RunToolOf(MenuAction action, std::string_view exe, bool withDataDir, bool wait) {
  Env& env = session_.env;
  const std::string program = session_.ProgramsDir + "\\" + std::string(exe);
  int io = 0;
  const std::optional<std::string> text = env.fs.ReadWhole(program, &io);
  if (text && IsOpenLauncher(*text)) {
    const HostProgram opener = DesktopOpener();
    if (opener.found.empty()) {
      const bool ownEditor = action == MenuAction::EditAt || action == MenuAction::EditRt;
      ErrorBox(env,
               "Soubor:  " + program + "\r\rProgram \"" + opener.wanted +
                   "\", kterym se soubory otviraji, nebyl nalezen !" +
                   (ownEditor ? "\r\rTextove soubory otevre textovy editor programu Orvo."
                              : "\r\rNainstalujte xdg-utils nebo nastavte promennou ORVO_OPENER."),
               "Program nelze spustit");
      if (ownEditor && openOwnEditor) openOwnEditor(action);
      return;
    }
  }
  RunProgramOf(exe, withDataDir, wait);
}

void MainWindowModel::Perform(MenuAction action) {
  const std::string defDir = AppDir(session_, "DefSoub");
  switch (action) {
    case MenuAction::TabStavy:
      ShowTable(session_, session_.engine, BooksTable::Stavy);
      break;
    case MenuAction::TabObraty:
      ShowTable(session_, session_.engine, BooksTable::Obraty);
      break;
    case MenuAction::TabStavyObraty:
      ShowTable(session_, session_.engine, BooksTable::StavyObraty);
      break;
    case MenuAction::TabAktStavy:
      ShowTable(session_, session_.engine, BooksTable::AktStavy);
      break;
    case MenuAction::ArchFile:
      ArchFile(session_);
      break;
    case MenuAction::DosPrevCis:
      DosPrevCis(session_, session_.engine, session_.codeList);
      break;
    case MenuAction::DosPrevStavy:
      DosPrevStavy(session_, session_.engine, session_.codeList);
      break;
    case MenuAction::DosPrevObraty:
      DosPrevObraty(session_, session_.engine, session_.codeList);
      break;
    case MenuAction::KumPexo:
    case MenuAction::KumRamu:
    case MenuAction::KumSramu:
    case MenuAction::KumKolo:
    case MenuAction::KumMzd:
    case MenuAction::KumVintZav:
    case MenuAction::KumVintStr: {
      KumItem item = KumItem::Pexo;
      // An action without a KumItem does nothing. The summary is shown only when the accumulation
      // reports it is done.
      if (!KumItemOfAction(action, &item)) break;
      const KumOutcome outcome = Accumulate(session_, session_.engine, item);
      if (outcome.done) InfoBox(session_.env, KumSummary(outcome, PostingFile(session_)), "Kumulace");
      break;
    }
    case MenuAction::RocUzav:
      RocUzav(session_, session_.engine);
      break;
    case MenuAction::AUcty:
      AUcty(session_, session_.codeList);
      break;
    case MenuAction::ACinn:
      ACinn(session_, session_.codeList);
      break;
    case MenuAction::AKonta:
      AKonta(session_, session_.codeList);
      break;
    case MenuAction::AMjCinn:
      AMjCinn(session_, session_.codeList);
      break;
    case MenuAction::ACM:
      ACM(session_, session_.codeList);
      break;
    case MenuAction::AOdDoKonto:
      AOdDoKonto(session_, session_.codeList);
      break;
    case MenuAction::EditAt:
      RunToolOf(action, "LinePad.Exe", true, false);
      break;
    case MenuAction::EditRt:
      RunToolOf(action, "FormPad.Exe", true, false);
      break;
    case MenuAction::EditRv:
      RunToolOf(action, "PagePad.Exe", true, false);
      break;
    case MenuAction::EditIm:
      RunToolOf(action, "PicEdit.Exe", true, false);
      break;
    case MenuAction::ProhlObr:
      // The image viewer is the only program run with waiting, and it gets no application
      // directory.
      RunToolOf(action, "ImgView.Exe", false, true);
      break;
    case MenuAction::PrehrMedii:
      RunToolOf(action, "MediaRun.Exe", false, false);
      break;
    default:
      // The accounting functions, the text editor and
      // the desk utilities join here as they arrive.
      break;
  }
}

bool MainWindowModel::CloseQuery() {
  Env& env = session_.env;
  if (!AskYesNo(env, "Ukoncit program ?", "Orvo")) return false;
  // All older files are erased in every directory before all files are. A directory that cannot be
  // entered is skipped, so nothing is erased in whatever directory happens to be current.
  const std::vector<std::string> dirs = EmptiedAtClosing();
  for (const std::string& dir : dirs) {
    if (env.fs.ChangeDir(dir) == kIoOk) EraseOlderFiles(env, "*.*");
  }
  for (const std::string& dir : dirs) {
    if (env.fs.ChangeDir(dir) == kIoOk) EraseAllFiles(env, "*.*");
  }
  EraseViewerDiskFile(env);
  // Cleared so the destructor does not erase the file a second time.
  handOverWritten_ = false;
  return true;
}

MainWindowModel::~MainWindowModel() {
  if (!handOverWritten_) return;
  try {
    EraseViewerDiskFile(session_.env);
  } catch (...) {
    // Nothing may leave a destructor; the file is only a hint for the viewer.
  }
}

}  // namespace orvo
