/*
 * A window that runs the cost calculation. FormShow, DefSoub and Edit1Exit set DefName, and each
 * reloads through GetDefSoub, which keeps the parsed definition in definition_, shows its title
 * and rewrites KalkulP.Def from the Kalkul.Def template for the current level. Proved calls
 * RunCalculation, keeps the result in last_ and shows its notes and summary in one box. Zobr and
 * Tab then open the report and the dataset.
 */
#include "core/reports/calculation_window.h"

#include "core/reports/statement_window.h"
#include "core/shell/file_names.h"
#include "core/shell/table_viewer.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/text.h"

namespace orvo {

void TUctKalk::FormShow() {
  Edit1 = "  " + DefName;
  // Cleared first so that a blank name leaves no earlier definition behind for Tab's title.
  definition_.reset();
  Label1 = std::string(kCalculationLabel);
  if (!Trim(DefName).empty()) GetDefSoub();
}

bool TUctKalk::GetDefSoub() {
  definition_ = ReadCalculationDefinition(run_.env, DefName);
  // The read has already shown its message, so only the label goes back to the default text.
  if (!definition_) {
    Label1 = std::string(kCalculationLabel);
    return false;
  }
  Label1 = TrimLeft(definition_->title);
  const std::string templateFile = AppDir(run_, "DefSoub") + "\\Kalkul.Def";
  // Without the template, the definition still counts as read and only KalkulP.Def stays as it
  // was.
  if (!FileExistsOrSay(run_.env, templateFile)) return true;
  int io = 0;
  std::optional<std::string> templateText = run_.env.fs.ReadWhole(templateFile, &io);
  if (templateText) {
    MakeDirPath(run_.env, DirectoryOf(kCalculationOutputDef));
    WriteFileOrAsk(run_.env, kCalculationOutputDef, CalculationOutputDefinitionText(*templateText, level));
  }
  return true;
}

bool TUctKalk::DefSoub() {
  FileDialogRequest request;
  request.title = "Definicni soubor";
  request.startDir = AppDir(run_, "DefSoub");
  request.filter = "Kalkulace - zdroje (KalkZ*.Def)|KalkZ*.Def";
  std::optional<std::string> chosen = run_.env.ui.OpenFileDialog(request);
  if (!chosen || Trim(*chosen).empty()) return false;
  DefName = *chosen;
  Edit1 = "  " + DefName;
  GetDefSoub();
  return true;
}

bool TUctKalk::Edit1Exit() {
  const std::string name = Trim(Edit1);
  if (name.empty()) return true;
  const std::string upper = UpperCz(name);
  // The name must contain \KALKZ and .DEF somewhere, ignoring case. A name without them is still
  // taken and read after the warning; only the returned value is false.
  const bool wellNamed = upper.find("\\KALKZ") != std::string::npos && upper.find(".DEF") != std::string::npos;
  if (!wellNamed) InfoBox(run_.env, std::string(kBadDefinitionName), "Soubor:  " + name);
  DefName = name;
  Edit1 = "  " + DefName;
  GetDefSoub();
  return wellNamed;
}

bool TUctKalk::Proved() {
  CalculationRequest request;
  request.defFile = DefName;
  request.level = level;
  last_ = RunCalculation(run_, cds_, request);
  // The notes and what was made, in one box.
  std::string text;
  for (const std::string& note : last_.notes) text += note + "\r";
  // The summary is added only when pages were printed, after an empty line when notes come first.
  if (last_.ok && last_.pages > 0) text += (text.empty() ? "" : "\r") + CalculationSummary(last_, last_.reportFile);
  if (!text.empty()) InfoBox(run_.env, text, "Kalkulace:  " + DefName);
  // After each computed run, the definition is read again and KalkulP.Def is rewritten.
  if (last_.ok) GetDefSoub();
  return last_.ok;
}

void TUctKalk::Zobr() {
  vyst_.VystToolDir = AppDir(run_, "Programy");
  vyst_.VystFile = ReportFile();
  if (showReport) showReport(vyst_);
}

void TUctKalk::Tab() {
  const std::string title = definition_ ? definition_->title : std::string();
  ShowInTableViewer(run_, DatasetFile(), kCalculationOutputDef, "Orvo - Kalkulace", title);
}

}  // namespace orvo
