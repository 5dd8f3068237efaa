/*
 * Decides what the text editor shows for the "Definicni soubory" and editor menu items: its file,
 * whether it uses rich text, and where its open dialog starts. The Prepare functions fill the
 * editor before it opens, and AfterDefinitionEditor runs once it has closed.
 */
#include "core/app/desk_menu.h"

#include "core/shell/file_names.h"
#include "core/shell/init_file.h"

namespace orvo {

std::string DefinitionFileOf(const Session& session, MenuAction action) {
  switch (action) {
    case MenuAction::DefInic: return InitFileName(session);
    case MenuAction::DefVysl: return AppDir(session, "DefSoub") + "\\VykZVysl.Def";
    case MenuAction::DefRozv: return AppDir(session, "DefSoub") + "\\VykZRozv.Def";
    default: return {};
  }
}

void PrepareDefinitionEditor(const Session& session, MenuAction action, TVEText& editor) {
  editor.VETextFile = DefinitionFileOf(session, action);
  editor.VETextRich = false;
  // The open dialog starts in PomSoub for the initialisation file and in DefSoub for the two
  // statement definitions.
  editor.VETextInitialDir = AppDir(session, action == MenuAction::DefInic ? "PomSoub" : "DefSoub");
}

void PrepareOwnEditor(const Session& session, MenuAction action, TVEText& editor) {
  editor.VETextFile.clear();
  editor.VETextRich = action == MenuAction::EditRt;
  editor.VETextInitialDir = AppDir(session);
}

void AfterDefinitionEditor(Session& session, MenuAction action) {
  if (action == MenuAction::DefInic) ReadInitFile(session);
}

}  // namespace orvo
