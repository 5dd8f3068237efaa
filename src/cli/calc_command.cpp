// `orvo-batch calc`: the cost calculation computed as "  Proved" of the
// calculation window computes it, at the chosen organisational level, after
// the login and the guard of the menu item "Vypocet".
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/app/batch_commands.h"
#include "core/app/main_menu.h"
#include "core/app/session.h"
#include "core/reports/calculation.h"
#include "core/sys/copy.h"
#include "core/sys/termination.h"

namespace orvo::cli {

namespace {

constexpr const char* kCalcUsage = "orvo-batch calc DEF --level podnik|zavod|sprava|stredisko [--out FILE]\n";

// The --level word's index in kLevels is cast to StatementLevel, so "sprava" gives the value 2. A
// missing --level yields an empty string, which matches no level and leads to the usage line.
int Compute(BatchContext& ctx, const Args& args) {
  const auto& words = args.Positional();
  static const char* const kLevels[] = {"podnik", "zavod", "sprava", "stredisko"};
  CalculationRequest request;
  bool levelOk = false;
  for (int i = 0; i < 4; ++i) {
    if (args.Value("--level") == kLevels[i]) {
      request.level = static_cast<StatementLevel>(i);
      levelOk = true;
    }
  }
  if (!levelOk || words.size() != 1) {
    ctx.err << kCalcUsage;
    return kBatchUsage;
  }
  // Login and the guard come only after the words are known to be well-formed.
  int rc = EnterBooks(ctx, MenuAction::Kalkulace);
  if (rc != kBatchOk) return rc;
  request.defFile = DefinitionFile(ctx, words[0]);
  std::string out;
  if (args.Has("--out")) {
    rc = OutputFile(ctx, args.Value("--out"), &out);
    if (rc != kBatchOk) return rc;
  }
  Session& session = ctx.session;
  CalculationResult result = RunCalculation(session, session.engine, request);
  // The notes are written before the result is judged, so a failed calculation still shows them.
  for (const std::string& note : result.notes) WriteText(ctx.out, note + "\n");
  if (!result.ok) return kBatchFailed;
  // A calculation that reports success but yields no pages still counts as failed.
  if (result.pages == 0) return kBatchFailed;
  // With --out the report is copied to the given path and the summary names that copy; otherwise
  // it names the report file itself.
  if (!out.empty() && !SafeReplace(ctx.env, result.reportFile, out, true)) return kBatchFailed;
  WriteText(ctx.out, CalculationSummary(result, out.empty() ? result.reportFile : out) + "\n");
  return kBatchOk;
}

}  // namespace

int RunCalc(BatchContext& ctx) {
  Args args(ctx.args, {{"--level", true}, {"--out", true}});
  if (!args.Ok() || args.Positional().empty()) {
    ctx.err << kCalcUsage;
    return kBatchUsage;
  }
  // A Termination raised during the login, the guard or the calculation ends the command as
  // kBatchEnded.
  try {
    return Compute(ctx, args);
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

}  // namespace orvo::cli
