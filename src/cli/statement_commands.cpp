// The statements' commands: `eval` (the expression evaluator as the
// expression window uses it: every name is 0), `statement` (a statement
// computed as "  Proved" of the statements window computes it) and
// `statement check` (what keeps a definition from computing what its author
// meant). Each logs in as the main window does and passes the guard of the
// menu item it stands for.
#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/app/batch_commands.h"
#include "core/app/main_window.h"
#include "core/app/session.h"
#include "core/data/dataset.h"
#include "core/output/print_settings.h"
#include "core/reports/evaluator.h"
#include "core/reports/statement.h"
#include "core/shell/file_names.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/sys/copy.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/messages.h"
#include "core/sys/program.h"
#include "core/sys/text.h"
#include "core/sys/termination.h"

namespace orvo::cli {

namespace {

// Printed on every argument error of `statement`.
constexpr const char* kStatementUsage =
    "orvo-batch statement DEF --level podnik|zavod|sprava|stredisko "
    "[--source current | month YYMM | turnovers FROM TO] [--out FILE.Ses|FILE.pdf] | statement check DEF\n";

// Runs a command body. A Termination becomes kBatchEnded, and any other exception passes through.
template <typename Run>
int Guard(Run run) {
  try {
    return run();
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

}  // namespace

// A bare name, with no \, / or colon, is looked up in the application's DefSoub directory; for
// example, "VYKZVYSL.DEF" becomes that directory plus "\VYKZVYSL.DEF". Any other argument goes
// through InputFile.
std::string DefinitionFile(BatchContext& ctx, const std::string& arg) {
  if (arg.find_first_of("\\/:") == std::string::npos) return AppDir(ctx.session, "DefSoub") + "\\" + arg;
  return InputFile(ctx, arg);
}

namespace {

// The file name, upper-cased, picks the menu item whose guard EnterBooks applies. Every other
// definition counts as VykVol.
MenuAction ActionOf(const std::string& defFile) {
  const std::string name = UpperCz(FileNameOf(defFile));
  if (name == "VYKZVYSL.DEF") return MenuAction::VykVysl;
  if (name == "VYKZROZV.DEF") return MenuAction::VykRozv;
  return MenuAction::VykVol;
}

// The accounts of the chart of the working year; empty when it is missing.
std::vector<std::string> ChartAccounts(BatchContext& ctx) {
  std::vector<std::string> accounts;
  // The chart's name is the working year followed by "Ucty.Cds", in the Cisel directory.
  const std::string file = AppDir(ctx.session, "Cisel") + "\\" + ctx.session.PeriodYear + "Ucty.Cds";
  if (!FileExistsQuiet(ctx.env, file)) {
    ctx.err << "orvo-batch statement check: no chart of accounts " << Cp1250ToUtf8(file)
            << "; the accounts are not checked\n";
    return accounts;
  }
  Dataset ds(ctx.env);
  // A chart that fails to load gives an empty list without a message, unlike a missing one.
  if (!ds.LoadFromFile(file)) return accounts;
  // When there is no Ucet field, a negative index is clamped to 0, so the first column is read.
  const int f = std::max(0, ds.FieldIndex("Ucet"));
  for (int r = 0; r < ds.RecordCount(); ++r) {
    std::string account = Trim(ds.StringAt(r, f));
    if (!account.empty()) accounts.push_back(std::move(account));
  }
  return accounts;
}

int Check(BatchContext& ctx, const std::string& arg) {
  // Logs in and passes the menu item's guard before anything is read. Any other result is passed
  // on.
  int rc = EnterBooks(ctx, ActionOf(arg));
  if (rc != kBatchOk) return rc;
  const std::string defFile = DefinitionFile(ctx, arg);
  std::optional<StatementDefinition> def = ReadStatementDefinition(ctx.env, defFile);
  if (!def) return kBatchFailed;
  const std::vector<std::string> report = CheckStatementDefinition(*def, ChartAccounts(ctx));
  for (const std::string& line : report) WriteText(ctx.out, line + "\n");
  // Any line of findings means failure. Only a definition with no findings gets the confirmation
  // line.
  if (!report.empty()) return kBatchFailed;
  WriteText(ctx.out, "Definice vykazu " + defFile + " je v poradku\n");
  return kBatchOk;
}

int Compute(BatchContext& ctx, const Args& args) {
  const auto& words = args.Positional();
  static const char* const kLevels[] = {"podnik", "zavod", "sprava", "stredisko"};
  StatementRequest request;
  bool levelOk = false;
  // The index in kLevels is cast to StatementLevel, so the names must stay in the order of its
  // values 0 to 3.
  for (int i = 0; i < 4; ++i) {
    if (args.Value("--level") == kLevels[i]) {
      request.level = static_cast<StatementLevel>(i);
      levelOk = true;
    }
  }
  // `periods` counts the positional words that follow DEF: one for month and two for turnovers.
  // For example, "X.DEF --source turnovers 2401 2403" has three words, which is 1 + 2.
  const std::string source = args.Has("--source") ? args.Value("--source") : "current";
  size_t periods = 0;
  if (source == "current") {
    request.source = BalanceSource::Current;
  } else if (source == "month") {
    request.source = BalanceSource::Month;
    periods = 1;
  } else if (source == "turnovers") {
    request.source = BalanceSource::Turnovers;
    periods = 2;
  } else {
    // An unknown source clears levelOk, so it reaches the same usage error.
    levelOk = false;
  }
  if (!levelOk || words.size() != 1 + periods) {
    ctx.err << kStatementUsage;
    return kBatchUsage;
  }
  if (periods >= 1) request.from = words[1];
  if (periods == 2) request.to = words[2];
  // The login happens only after the arguments pass, so usage errors never log in.
  int rc = EnterBooks(ctx, ActionOf(words[0]));
  if (rc != kBatchOk) return rc;
  request.defFile = DefinitionFile(ctx, words[0]);
  std::string out;
  if (args.Has("--out")) {
    rc = OutputFile(ctx, args.Value("--out"), &out);
    if (rc != kBatchOk) return rc;
  }
  Session& session = ctx.session;
  // The stored settings, or the defaults where none are kept: a listing
  // only reads them.
  session.printSettings = StoredPrintSettings(ctx.env);
  request.pageRows = session.printSettings.PageRows;
  StatementResult result = RunStatement(session, session.engine, request);
  if (!result.ok) return kBatchFailed;
  // The extension is compared upper-cased, so ".pdf" also selects this path. The nested context
  // hands the computed report and OUT to RunSesToPdf as its two positional arguments, and that
  // command's nonzero code is returned.
  if (!out.empty() && UpperCz(ExtensionOf(out)) == ".PDF") {
#ifdef ORVO_BATCH_WITH_QT
    // The report through the graphic print, as the report window prints it.
    BatchContext pdf{ctx.env, ctx.session, ctx.out, ctx.err, {result.reportFile, out}, ctx.user, ctx.password,
                     ctx.dataRoot, ctx.yes};
    if (int pdfRc = RunSesToPdf(pdf); pdfRc != 0) return pdfRc;
#else
    ctx.err << "orvo-batch statement: this build writes no PDF\n";
    return kBatchFailed;
#endif
  } else if (!out.empty() && !SafeReplace(ctx.env, result.reportFile, out, true)) {
    return kBatchFailed;
  }
  // The summary names OUT, or the report file when there is no OUT.
  WriteText(ctx.out, StatementSummary(result, out.empty() ? result.reportFile : out) + "\n");
  return kBatchOk;
}

}  // namespace

int RunEval(BatchContext& ctx) {
  // Takes no options. The positional words are joined without spaces, so `eval 1 + 2` evaluates
  // "1+2".
  Args args(ctx.args, {});
  if (!args.Ok() || args.Positional().empty()) {
    ctx.err << "orvo-batch eval \"EXPRESSION\"\n";
    return kBatchUsage;
  }
  return Guard([&] {
    int rc = EnterBooks(ctx, MenuAction::None);
    if (rc != kBatchOk) return rc;
    std::string expression;
    for (const std::string& w : args.Positional()) expression += w;
    char text[64];
    // Adding 0.0L makes the argument long double for %Lg, and it also turns -0 into 0. Fifteen
    // significant digits hide binary noise: 0.1+0.2 prints 0.3.
    std::snprintf(text, sizeof text, "%.15Lg", Evaluate(expression) + 0.0L);
    WriteText(ctx.out, std::string(text) + "\n");
    return kBatchOk;
  });
}

int RunStatement(BatchContext& ctx) {
  Args args(ctx.args, {{"--level", true}, {"--source", true}, {"--out", true}});
  if (!args.Ok() || args.Positional().empty()) {
    ctx.err << kStatementUsage;
    return kBatchUsage;
  }
  const auto& words = args.Positional();
  // "check" takes exactly one definition and none of the options.
  if (words[0] == "check") {
    if (words.size() != 2 || args.Has("--level") || args.Has("--source") || args.Has("--out")) {
      ctx.err << kStatementUsage;
      return kBatchUsage;
    }
    return Guard([&] { return Check(ctx, words[1]); });
  }
  // Any other first word is the definition to compute. A Termination during the computation gives
  // kBatchEnded.
  return Guard([&] { return Compute(ctx, args); });
}

}  // namespace orvo::cli
