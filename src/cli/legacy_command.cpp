// orvo-batch legacy codelists | balances | postings [--yes]: the menu "Dos"
// without windows. Logs in as the main window does (role Admin), runs the
// conversion and prints every file converted and every file skipped with
// the reason. Existing files are replaced only with --yes.
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "core/accounting/legacy_conversion.h"
#include "core/app/batch_commands.h"
#include "core/app/main_window.h"
#include "core/app/session.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/sys/encoding.h"
#include "core/sys/messages.h"
#include "core/sys/program.h"
#include "core/sys/termination.h"

namespace orvo::cli {

namespace {

// Printed for a wrong or missing word, after the parse error when there is one.
constexpr const char* kUsage = "orvo-batch legacy: codelists | balances | postings [--yes]\n";

// Logs in and passes the guard of the chosen menu item, then checks that the legacy data directory
// can be used, before any conversion starts.
int Convert(BatchContext& ctx, MenuAction action) {
  Session& session = ctx.session;
  int rc = EnterBooks(ctx, action);
  if (rc != kBatchOk) return rc;
  if (!LegacyDataDirUsable(session)) return kBatchFailed;
  LegacyConversion conversion(session, session.engine, session.codeList);
  conversion.quiet = true;
  // The menu action chooses the conversion: code lists, balances, or by default postings.
  const ConversionSummary summary = action == MenuAction::DosPrevCis     ? conversion.CodeLists()
                                    : action == MenuAction::DosPrevStavy ? conversion.Balances()
                                                                         : conversion.Postings();
  for (const auto& [from, to] : summary.converted) WriteText(ctx.out, "Prevedeno: " + from + " -> " + to + "\n");
  for (const auto& [file, why] : summary.skipped) WriteText(ctx.out, "Preskoceno: " + file + " (" + why + ")\n");
  // A declined run is a failure of its own, told apart from files converted or skipped.
  if (summary.declined) {
    ctx.err << "orvo-batch legacy: nothing converted; existing files are replaced only with --yes\n";
    return kBatchFailed;
  }
  // Success needs at least one converted file and no skipped one; a run that converts nothing also
  // returns 1.
  return summary.skipped.empty() && !summary.converted.empty() ? kBatchOk : kBatchFailed;
}

}  // namespace

// Takes exactly one word and no options; --yes never reaches here, because main takes it from the
// words.
int RunLegacy(BatchContext& ctx) {
  Args args(ctx.args, {});
  const auto& w = args.Positional();
  MenuAction action = MenuAction::None;
  if (args.Ok() && w.size() == 1) {
    if (w[0] == "codelists") action = MenuAction::DosPrevCis;
    if (w[0] == "balances") action = MenuAction::DosPrevStavy;
    if (w[0] == "postings") action = MenuAction::DosPrevObraty;
  }
  if (action == MenuAction::None) {
    // The parse error is printed only when parsing failed; an unknown word gets just the usage
    // line.
    if (!args.Ok()) ctx.err << "orvo-batch legacy: " << Cp1250ToUtf8(args.Error()) << "\n";
    ctx.err << kUsage;
    return kBatchUsage;
  }
  try {
    return Convert(ctx, action);
  } catch (const Termination&) {
    // A Termination raised during login or conversion becomes kBatchEnded, which main reports as a
    // failure.
    return kBatchEnded;
  }
}

}  // namespace orvo::cli
