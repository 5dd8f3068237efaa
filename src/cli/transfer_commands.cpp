// The commands of the menu "Prevody": the accumulations of the sibling
// systems' transfer files, the konto-name completion and the automatic
// transfers. Each logs in as the main window does and passes the guard of
// the menu item it stands for; a question the menu asks is answered by
// --yes, and without it the command refuses.
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/accounting/accumulation.h"
#include "core/accounting/auto_transfer.h"
#include "core/accounting/konto_names.h"
#include "core/app/batch_commands.h"
#include "core/app/main_window.h"
#include "core/app/session.h"
#include "core/app/transfer_menu.h"
#include "core/shell/file_names.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/sys/encoding.h"
#include "core/sys/program.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo::cli {

namespace {

constexpr const char* kAccumulateUsage =
    "orvo-batch accumulate: pexo|ramu|sramu|kolo|mzdy|vint-zavod|vint-stredisko [FILE] [--yes]\n";

// Returns kBatchOk once the session may act as the given menu item; each command returns any other
// code unchanged and does nothing more.
int Enter(BatchContext& ctx, MenuAction action) { return EnterBooks(ctx, action); }

// The positional words are the item word and an optional transfer file. They are checked before
// logging in, so a wrong word never touches the session.
int Accumulation(BatchContext& ctx, const Args& args) {
  const auto& w = args.Positional();
  KumItem item = KumItem::Pexo;
  if (w.empty() || w.size() > 2 || !KumItemByName(w[0], &item)) {
    ctx.err << kAccumulateUsage;
    return kBatchUsage;
  }
  int rc = Enter(ctx, ActionOfKumItem(item));
  if (rc != kBatchOk) return rc;
  Session& session = ctx.session;
  std::string file;
  // A file given with a path goes through InputFile. A bare name such as 2403A1KoloUctPr.Cds is
  // joined to the item's folder instead: DataRoot\LPexo\Prevody for Pexo, the application's
  // Prevody folder for the others.
  if (w.size() == 2) {
    file = InputFile(ctx, w[1]);
    // A bare name is looked for where the dialog opens.
    if (w[1].find_first_of("\\/:") == std::string::npos) {
      file = (item == KumItem::Pexo ? session.DataRoot + "\\LPexo\\Prevody" : AppDir(session, "Prevody")) +
             "\\" + w[1];
    }
  } else if (item != KumItem::Pexo) {
    ctx.err << "orvo-batch accumulate " << w[0] << ": give the transfer FILE (the menu asks for it)\n";
    return kBatchUsage;
  }
  const bool yes = ctx.yes;
  int handEntered = 0;
  // Accumulate calls the callback only when hand-entered postings would be dropped. Recording the
  // count lets the refusal below be told apart from failures that Accumulate has already reported
  // in its own message box.
  KumOutcome outcome = Accumulate(session, session.engine, item, file, [&](int count) {
    handEntered = count;
    return yes;
  });
  if (!outcome.done) {
    if (handEntered > 0 && !yes) {
      ctx.err << "orvo-batch accumulate: " << handEntered
              << " postings of hand-entered documents (source 00) would be dropped; nothing changed, "
                 "give --yes to go on\n";
    }
    return kBatchFailed;
  }
  WriteText(ctx.out, KumSummary(outcome, PostingFile(session)) + "\n");
  return kBatchOk;
}

// The completion runs in every accumulation; alone it asks what they ask.
int Konta(BatchContext& ctx) {
  int rc = Enter(ctx, MenuAction::KumPexo);
  if (rc != kBatchOk) return rc;
  int filled = 0;
  if (!DoplKontoPostings(ctx.session, &filled)) return kBatchFailed;
  WriteText(ctx.out, "Doplneno nazvu kont: " + std::to_string(filled) + " v " + PostingFile(ctx.session) + "\n");
  return kBatchOk;
}

constexpr const char* kAutoUsage =
    "orvo-batch auto-transfer: DEF --source current|month YYMM|turnovers [--id ID] [--yes]\n";

int AutoTransfer(BatchContext& ctx, const Args& args) {
  const auto& w = args.Positional();
  const std::string source = args.Value("--source", "current");
  AutRequest request;
  // --source defaults to current. current and turnovers take only DEF; month also takes the
  // period, as in "auto-transfer X.Def --source month 2403".
  if (source == "current" && w.size() == 1) {
    request.source = AutSource::Current;
  } else if (source == "turnovers" && w.size() == 1) {
    request.source = AutSource::Turnovers;
  } else if (source == "month" && w.size() == 2) {
    request.source = AutSource::Month;
    request.period = w[1];
  } else {
    ctx.err << kAutoUsage;
    return kBatchUsage;
  }
  int rc = Enter(ctx, MenuAction::AutPrev);
  if (rc != kBatchOk) return rc;
  Session& session = ctx.session;
  request.defFile = InputFile(ctx, w[0]);
  // A bare name is looked for where the dialog opens.
  if (w[0].find_first_of("\\/:") == std::string::npos) {
    request.defFile = AppDir(session, "DefSoub") + "\\" + w[0];
  }
  // Without --id this uses the same identification the dialog proposes, UnitKey followed by 9901.
  request.id = args.Has("--id") ? args.Value("--id") : session.UnitKey + "9901";
  const bool yes = ctx.yes;
  int foreign = 0;
  // The call is qualified so that it reaches the core routine and not this namespace's batch entry
  // of the same name.
  AutOutcome outcome = orvo::RunAutoTransfer(session, session.engine, request, [&](int count) {
    foreign = count;
    return yes;
  });
  if (!outcome.done) {
    if (foreign > 0 && !yes) {
      ctx.err << "orvo-batch auto-transfer: " << foreign
              << " postings under the identification were not written by a transfer; nothing changed, "
                 "give --yes to replace them\n";
    }
    return kBatchFailed;
  }
  WriteText(ctx.out, AutSummary(request.id, outcome, PostingFile(session)) + "\n");
  return kBatchOk;
}

// A Termination thrown anywhere inside the command becomes kBatchEnded. Every other exception
// passes through.
template <typename Run>
int Guard(Run run) {
  try {
    return run();
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

}  // namespace

// The command declares no options of its own. The item word and file are checked inside
// Accumulation.
int RunAccumulate(BatchContext& ctx) {
  Args args(ctx.args, {});
  if (!args.Ok()) {
    ctx.err << kAccumulateUsage;
    return kBatchUsage;
  }
  return Guard([&] { return Accumulation(ctx, args); });
}

int RunKonta(BatchContext& ctx) {
  Args args(ctx.args, {});
  // The only accepted form is the single word complete.
  if (!args.Ok() || args.Positional().size() != 1 || args.Positional()[0] != "complete") {
    ctx.err << "orvo-batch konta: complete\n";
    return kBatchUsage;
  }
  return Guard([&] { return Konta(ctx); });
}

int RunAutoTransfer(BatchContext& ctx) {
  // --source and --id are declared as options that carry values. Only the presence of DEF is
  // checked here; AutoTransfer checks the word count for each source.
  Args args(ctx.args, {{"--source", true}, {"--id", true}});
  if (!args.Ok() || args.Positional().empty()) {
    ctx.err << kAutoUsage;
    return kBatchUsage;
  }
  return Guard([&] { return AutoTransfer(ctx, args); });
}

}  // namespace orvo::cli
