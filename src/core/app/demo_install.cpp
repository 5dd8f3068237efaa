/*
 * Runs the batch installation and the demo setup; both print the path of each file they create on
 * the output stream. Each one checks all installation data before anything is written.
 * BatchInstallWithData runs BatchInstall and then the data step. BatchDemo reads the plant list,
 * may create the access file with one Admin user, and logs in. It then prepares the trees and
 * start files, installs the data, and writes a demo year and transfers for every plant. A
 * Termination raised inside the install steps becomes kBatchEnded.
 */
#include "core/app/demo_install.h"

#include "core/accounting/demo_transfers.h"
#include "core/accounting/demo_year.h"
#include "core/shell/access_file.h"
#include "core/shell/file_names.h"
#include "core/sys/file_write.h"
#include "core/shell/init_file.h"
#include "core/shell/layout.h"
#include "core/shell/period.h"
#include "core/sys/text_lines.h"
#include "core/data/definition.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// The created paths are printed whether InstallData succeeds or not, so files written before a
// failure still show in the output.
int InstallTail(Session& session, const InstallSources& sources, InstallScope scope,
                std::ostream& out) {
  try {
    std::vector<std::string> created;
    bool ok = InstallData(session, sources, scope, &created);
    for (const std::string& file : created) out << file << "\n";
    return ok ? kBatchOk : kBatchFailed;
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

}  // namespace

int BatchInstallWithData(Session& session, const BatchCredentials& credentials,
                         const InstallSources& sources, std::ostream& out,
                         const InstallNames& names) {
  // Checked first, so that faulty data leaves nothing behind.
  if (!CheckInstallData(session.env, sources, InstallScope::Install)) return kBatchFailed;
  // A non-ok code from BatchInstall is returned unchanged, and no data are installed after it.
  int rc = BatchInstall(session, credentials, out, names);
  if (rc != kBatchOk) return rc;
  return InstallTail(session, sources, InstallScope::Install, out);
}

bool ParseDemoPlants(std::string_view utf8, std::vector<DemoPlant>* plants, InstallFault* fault) {
  plants->clear();
  int n = 0;
  for (std::string_view raw : TextLines(utf8)) {
    ++n;
    std::string line(raw);
    // CR LF line ends are accepted by dropping the CR before trimming and splitting.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    // Blank lines, and lines whose trimmed text starts with "#", are notes and are skipped.
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> f;
    size_t start = 0;
    // Each pass takes the text up to the next bar. The pass that finds no bar takes the rest and
    // stops. So "a|b|c|d" gives four fields, and a line with no bar gives one field, which is a
    // fault.
    for (size_t bar = line.find('|'); ; bar = line.find('|', start)) {
      f.push_back(Utf8ToCp1250(Trim(line.substr(start, bar == std::string::npos ? bar : bar - start))));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    // The Windows-1250 check runs on the whole raw line. A line with four fields but an
    // unconvertible character gets the same fault text.
    if (f.size() != 4 || !Utf8FitsCp1250(line)) {
      *fault = {std::string(kDemoPlants), n, "Radek nema ctyri udaje oddelene znakem |"};
      return false;
    }
    plants->push_back({f[0], f[1], f[2], f[3]});
  }
  if (plants->empty()) {
    *fault = {std::string(kDemoPlants), 0, "Soubor neobsahuje zadny zavod"};
    return false;
  }
  return true;
}

int BatchDemo(Session& session, const BatchCredentials& credentials, const InstallSources& sources,
              const DemoOptions& options, std::ostream& out) {
  Env& env = session.env;
  if (!CheckInstallData(env, sources, InstallScope::Demo)) return kBatchFailed;
  std::vector<DemoPlant> plants;
  InstallFault fault;
  auto plantsText = sources.files.find(std::string(kDemoPlants));
  // A missing plant list sets its fault here. The combined test below then reports it without
  // trying to parse anything.
  if (plantsText == sources.files.end()) {
    fault = {std::string(kDemoPlants), 0, "Soubor chybi"};
  }
  if (plantsText == sources.files.end() || !ParseDemoPlants(plantsText->second, &plants, &fault)) {
    // The message shows the file, then the line only when it is known, then the problem, then
    // where the sources were read from.
    ErrorBox(env,
             Utf8ToCp1250(fault.file) + (fault.line > 0 ? ", radek " + std::to_string(fault.line) : "") +
                 ":\r" + fault.problem + "\r\r" + Utf8ToCp1250(sources.origin),
             "Chyba v instalacnich datech");
    return kBatchFailed;
  }
  // options.plant counts from 1. With three plants, 1 to 3 are accepted and 2 selects plants[1].
  // Any other value is a usage error, returned before anything is written.
  if (options.plant < 1 || options.plant > static_cast<int>(plants.size())) return kBatchUsage;
  const DemoPlant& plant = plants[static_cast<size_t>(options.plant - 1)];

  try {
    BatchCredentials login = credentials;
    bool madeUser = false;
    // When no access file exists, one is made with a single Admin user whose password comes from
    // the options, and that user logs in instead of the given credentials. An empty password, or
    // one that does not fit the access record, is a usage error.
    if (!FileExistsQuiet(env, AccessFileName())) {
      if (options.newPassword.empty() || !FitsAccessRecord(options.newPassword)) {
        return kBatchUsage;
      }
      PrepareLocalTree(env);
      std::string image = BuildAccessImage({{"Admin", options.newPassword, "Admin"}});
      if (WriteAccessFile(env, AccessFileName(), image) != kIoOk) return kBatchFailed;
      login = {"Admin", options.newPassword};
      madeUser = true;
    }
    if (!BatchLogIn(session, login)) return kBatchRefused;
    // Only role Admin may set up the demo, even when the login itself succeeds.
    if (session.UserRole != "Admin") {
      ErrorBox(env, "Pro tuto oblast nemate opravneni !");
      return kBatchRefused;
    }

    PrepareLocalTree(env);
    CreateApplicationTrees(session);
    ConfigureMainPeriodModel(session);
    if (!WriteStartFiles(session, out)) return kBatchFailed;
    std::string init = InitFileName(session);
    // The initialisation file is written only when missing, one line each: plant, administrative
    // unit, cost centre and legacy directory. An existing file is kept.
    if (!FileExistsQuiet(env, init)) {
      std::string text = JoinLines({plant.plant, plant.adminUnit, plant.costCentre, plant.legacyDir});
      if (!WriteFileOrAsk(env, init, text)) return kBatchFailed;
      out << init << "\n";
    }
    int rc = InstallTail(session, sources, InstallScope::Demo, out);
    // A failed or ended data install stops before any demo books are written.
    if (rc != kBatchOk) return rc;
    // A year of books of all three plants, closed month by month.
    std::vector<DemoUnit> units;
    for (const DemoPlant& p : plants) {
      // Each demo unit takes the first two characters of the plant's first three fields. A shorter
      // value is taken whole.
      units.push_back({p.plant.substr(0, 2), p.adminUnit.substr(0, 2), p.costCentre.substr(0, 2)});
    }
    for (const std::string& file : WriteDemoYear(session, session.engine, units)) out << file << "\n";
    for (const std::string& file : WriteDemoTransfers(session, session.engine, units)) out << file << "\n";
    if (options.writeTools) {
      for (const std::string& file : options.writeTools()) out << file << "\n";
    }

    // The period and the initialisation file are read after all writing, so the summary below
    // shows the session as the new files define it.
    LoadPeriod(session);
    ReadInitFile(session);
    out << "\n";
    out << "Zavod:      " << session.PlantName << "\n";
    out << "Sprava:     " << session.AdminUnitName << "\n";
    out << "Stredisko:  " << session.CostCentreName << "\n";
    out << "Ucetni obdobi: " << session.CurrentPeriod << "\n";
    // The password is printed only for the user created in this run.
    if (madeUser) {
      out << "Uzivatel: Admin   Heslo: " << options.newPassword << "\n";
    } else {
      out << "Uzivatele: beze zmeny (" << AccessFileName() << ")\n";
    }
    return kBatchOk;
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

}  // namespace orvo
