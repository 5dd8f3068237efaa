/*
 * Drives a statement window. FormShow fills the edit fields from the run's period and print
 * settings, then loads the definition named in DefName. DefSoub and Edit1Exit change that name, by
 * file dialog or by typing, and each then calls GetDefSoub, which reads the definition, sets
 * Label1 and writes the output definition from a template. Proved runs the statement over the
 * Edit2..Edit3 period with the page rows and reloads the definition. Zobr and Tab then show the
 * result in the report window or in the table viewer.
 */
#include "core/reports/statement_window.h"

#include "core/shell/file_names.h"
#include "core/shell/table_viewer.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/text.h"

namespace orvo {

void TUctVykZ::FormShow() {
  Edit1 = "  " + DefName;
  Edit2 = run_.PeriodYear + run_.PeriodMonth;
  Edit3 = Edit2;
  GetPrintSettings(run_.env, print_);
  Edit4 = std::to_string(print_.PageRows);
  // Cleared first so that a blank DefName leaves no definition from an earlier showing for Tab to
  // take its title from.
  definition_.reset();
  Label1.clear();
  if (!Trim(DefName).empty()) GetDefSoub();
}

bool TUctVykZ::GetDefSoub() {
  definition_ = ReadStatementDefinition(run_.env, DefName);
  if (!definition_) {
    Label1.clear();
    return false;
  }
  // More than one column selects the second prefix; e.g. 2 columns give "Vykaz II:  " followed by
  // the definition's title.
  Label1 = (definition_->columns > 1 ? "Vykaz II:  " : "Vykaz I:  ") + definition_->title;
  int io = 0;
  const std::string templateFile = AppDir(run_, "DefSoub") + "\\Vykaz.Def";
  // A missing template still returns true, because the definition itself was read; only the output
  // definition file is not written.
  if (!FileExistsOrSay(run_.env, templateFile)) return true;
  std::optional<std::string> templateText = run_.env.fs.ReadWhole(templateFile, &io);
  if (templateText) {
    MakeDirPath(run_.env, DirectoryOf(kStatementOutputDef));
    WriteFileOrAsk(run_.env, kStatementOutputDef, OutputDefinitionText(*templateText, level, *definition_));
  }
  return true;
}

bool TUctVykZ::DefSoub() {
  FileDialogRequest request;
  request.title = "Definicni soubor";
  request.startDir = AppDir(run_, "DefSoub");
  request.filter = "Vykazy - zdroje (VykZ*.Def)|VykZ*.Def";
  std::optional<std::string> chosen = run_.env.ui.OpenFileDialog(request);
  if (!chosen || Trim(*chosen).empty()) return false;
  DefName = *chosen;
  Edit1 = "  " + DefName;
  GetDefSoub();
  return true;
}

bool TUctVykZ::Edit1Exit() {
  const std::string name = Trim(Edit1);
  if (name.empty()) return true;
  const std::string upper = UpperCz(name);
  // After upper-casing, the name must contain both "\VYKZ" and ".DEF", anywhere in the path; a
  // name failing either check keeps the old DefName.
  if (upper.find("\\VYKZ") == std::string::npos || upper.find(".DEF") == std::string::npos) {
    ErrorBox(run_.env, std::string(kBadDefinitionName) + "\r\r" + "Soubor:  " + name);
    return false;
  }
  DefName = name;
  Edit1 = "  " + DefName;
  GetDefSoub();
  return true;
}

void TUctVykZ::PocRad() {
  if (showPrintSettings) showPrintSettings();
  Edit4 = std::to_string(print_.PageRows);
}

bool TUctVykZ::Proved() {
  StatementRequest request;
  request.defFile = DefName;
  request.level = level;
  request.source = source;
  request.from = Trim(Edit2);
  request.to = Trim(Edit3);
  request.pageRows = print_.PageRows;
  last_ = RunStatement(run_, cds_, request);
  if (last_.ok) {
    InfoBox(run_.env, StatementSummary(last_, last_.reportFile), "Vykazy:  " + DefName);
    // Only a successful run reloads the definition; a failed one leaves Label1 and the output
    // definition as they were.
    GetDefSoub();
  }
  return last_.ok;
}

void TUctVykZ::Zobr() {
  vyst_.VystToolDir = AppDir(run_, "Programy");
  vyst_.VystFile = ReportFile();
  if (showReport) showReport(vyst_);
}

void TUctVykZ::Tab() {
  const std::string title = definition_ ? definition_->title : std::string();
  ShowInTableViewer(run_, DatasetFile(), kStatementOutputDef, "Orvo - Vykazy", title);
}

}  // namespace orvo
