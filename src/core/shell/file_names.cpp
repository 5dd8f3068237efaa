/*
 * Builds the logical DOS paths of the application's files from the session's data root, plant name
 * and period. Data file names join a period key, the two-character plant code and a fixed suffix
 * under DataRoot\LOrvo\Data, and every varying part passes through NamePart, so it cannot lead out
 * of that directory. The variants that take a period report a malformed one before building the
 * name. The session variants reload the period and the initialisation file, then use
 * CurrentPeriod.
 */
#include "core/shell/file_names.h"

#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/shell/period_keys.h"
#include "core/sys/messages.h"

namespace orvo {

namespace {

// A five-character "YY MM" loses the character at index 2, so "24 05" becomes "2405". Any other
// length is kept as given. NamePart then replaces separators and control characters.
std::string KeyOf(std::string_view period) {
  std::string key(period);
  if (key.size() == 5) key.erase(2, 1);
  return NamePart(key);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "YY MM" or "YYMM", digits only: what may go into a data file's name.
bool PeriodFitsName(std::string_view period) {
  // The five-character form needs the space exactly at index 2 and a digit on each side. "24 05"
  // fits, while "24-05" and "2405 " do not.
  if (period.size() == 5 && period[2] == ' ') {
    return IsDigit(period[0]) && IsDigit(period[1]) && IsDigit(period[3]) && IsDigit(period[4]);
  }
  return period.size() == 4 && IsDigit(period[0]) && IsDigit(period[1]) && IsDigit(period[2]) &&
         IsDigit(period[3]);
}

void CheckPeriodForName(const RunValues& session, std::string_view period) {
  // The malformed period is only reported. Nothing is returned, and the caller goes on to build
  // the name.
  if (!PeriodFitsName(period)) {
    ErrorBox(session.env, "Chybne zadane obdobie: " + std::string(period),
             "Provedte prednostne opravu !");
  }
}

// A balance file is keyed by PrevPeriodKey of the period rather than by the period itself, so it
// shares no key with that period's posting file.
std::string BalanceName(const RunValues& session, std::string_view period) {
  return AppDir(session, "Data") + "\\" + NamePart(PrevPeriodKey(period)) + PlantCode(session) +
         "UctS.Cds";
}

// Worked example: period "24 05" with PlantName "AB..." gives DataRoot\LOrvo\Data\2405ABUctO.Cds.
std::string PostingName(const RunValues& session, std::string_view period) {
  return AppDir(session, "Data") + "\\" + KeyOf(period) + PlantCode(session) + "UctO.Cds";
}

}  // namespace

// A fixed local path, independent of DataRoot.
std::string AccessFileName() { return "C:\\A_Run\\PristPr\\LOrv.H"; }

std::string AppDir(const RunValues& session, std::string_view sub) {
  std::string dir = session.DataRoot + "\\LOrvo";
  if (!sub.empty()) dir += "\\" + std::string(sub);
  return dir;
}

std::string LocalAppDir(std::string_view sub) {
  std::string dir(kLocalAppDir);
  if (!sub.empty()) dir += "\\" + std::string(sub);
  return dir;
}

std::string InitFileName(const RunValues& session) {
  return AppDir(session, "PomSoub") + "\\UctInic.TXT";
}

std::string BackgroundPictureName(const RunValues& session) {
  return AppDir(session, "PomSoub") + "\\Orvo.Jpg";
}

std::string PeriodOverviewName(const RunValues& session) {
  return AppDir(session, "PomSoub") + "\\UctObd.Txt";
}

// substr(0, 2) never throws at position 0. A shorter PlantName is taken whole, and an empty one
// gives an empty code.
std::string PlantCode(const RunValues& session) { return NamePart(session.PlantName.substr(0, 2)); }

std::string NamePart(std::string_view text) {
  std::string part(text);
  for (char& c : part) {
    // The cast to unsigned char keeps bytes of 128 and above, which are negative as signed char.
    // Only codes 0 to 31 and the three separators are replaced.
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
  }
  return part;
}

std::string BalanceFile(const RunValues& session, std::string_view period) {
  CheckPeriodForName(session, period);
  return BalanceName(session, period);
}

std::string PostingFile(const RunValues& session, std::string_view period) {
  CheckPeriodForName(session, period);
  return PostingName(session, period);
}

// Nothing here checks CurrentPeriod; a malformed period in the period file is left to LoadPeriod
// to report.
std::string BalanceFile(RunValues& session) {
  LoadPeriod(session);
  ReadInitFile(session);
  return BalanceName(session, session.CurrentPeriod);
}

std::string PostingFile(RunValues& session) {
  LoadPeriod(session);
  ReadInitFile(session);
  return PostingName(session, session.CurrentPeriod);
}

std::string OdDoKontoFile(const RunValues& session) {
  return AppDir(session, "Cisel") + "\\OdDoKonto.Cds";
}

std::string MJCinnFile(const RunValues& session) { return AppDir(session, "Cisel") + "\\MJCinn.Cds"; }

std::string CMFile(const RunValues& session) { return AppDir(session, "Cisel") + "\\CM.Cds"; }

std::string KalkMnFile(const RunValues& session) { return AppDir(session, "Data") + "\\KalkMn.Cds"; }

std::string PostingDefFile(const RunValues& session) { return AppDir(session, "DefSoub") + "\\UctO.Def"; }

std::string BalanceDefFile(const RunValues& session) { return AppDir(session, "DefSoub") + "\\UctS.Def"; }

std::string DocumentListDef(const RunValues& session, std::string_view name) {
  return AppDir(session, "PomSoub") + "\\" + std::string(name);
}

std::string CustomerListFile(const RunValues& session) {
  return session.DataRoot + "\\LPexo\\Cisel\\Odber.Cds";
}

std::string SupplierListFile(const RunValues& session) {
  return session.DataRoot + "\\LPexo\\Cisel\\Dodav.Cds";
}

// Takes the period without CheckPeriodForName; its key still passes through NamePart.
std::string PexoTransferFile(const RunValues& session, std::string_view period) {
  return session.DataRoot + "\\LPexo\\Prevody\\" + KeyOf(period) + "PexoUctPr.Cds";
}

}  // namespace orvo
