// The overviews of the menu "Prehledy" without windows: the journal, the
// general ledger, the balance developments and the saldo-konto. Each logs
// in and passes its menu item's guard, computes what the window's
// "  Proved" computes (the result dataset where the window writes it) and,
// with --out, writes the report too: .Ses as the browser's "  Sestava I"
// with the window's headings, .pdf through the graphic print of that
// report, .csv of the result dataset, .xlsx of the result dataset as the
// browser's "  Excel" writes it.
#include <cstdlib>
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/app/batch_commands.h"
#include "core/app/main_menu.h"
#include "core/accounting/uct_proc.h"
#include "core/app/session.h"
#include "core/data/dataset.h"
#include "core/data/definition.h"
#include "core/output/print_settings.h"
#include "core/reports/balance_development.h"
#include "core/reports/change_audit.h"
#include "core/reports/general_ledger_window.h"
#include "core/reports/journal.h"
#include "core/reports/overview_browser.h"
#include "core/reports/saldo_konto.h"
#include "core/screens/cds_excel.h"
#include "core/screens/report_batch.h"
#include "core/sys/copy.h"
#include "core/sys/encoding.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo::cli {

namespace {

// What the browser would be shown: the result, its layout, the headings and
// the columns subtotalled.
struct Shown {
  // Logical path of the result dataset that WriteOut loads and counts.
  std::string file;
  // Definition used for the report layout and for the workbook.
  std::string def;
  // First heading of the .Ses report, taken from OverviewHeading1 by every overview.
  std::string heading1;
  // Second heading; it also starts the count line that WriteOut prints.
  std::string heading2;
  // Passed to the report job as --sum-cols only when not empty.
  std::string sumCols;  // "2,3" or empty
};

// The result dataset as the browser's "  Excel" writes it; the workbook
// replaces the file only once it is complete.
int WriteWorkbook(BatchContext& ctx, const Dataset& ds, const Shown& shown, const std::string& out) {
  // The workbook is written to the host path, so an unmapped drive is a usage error, reported
  // before the definition is read.
  auto host = ctx.env.fs.HostPath(out);
  if (!host) {
    ctx.err << "orvo-batch: the drive of " << Cp1250ToUtf8(out) << " is not mapped\n";
    return kBatchUsage;
  }
  LoadedDef def;
  // The definition is read for each workbook, and the report font comes from the stored print
  // settings.
  if (!ReadDef(ctx.env, def, shown.def)) return kBatchFailed;
  const PrintSettings settings = StoredPrintSettings(ctx.env);
  if (!XlsxFromDataset(ctx.env, ds, def, shown.file, shown.def, settings.ReportFont, *host).written) {
    return kBatchFailed;
  }
  return kBatchOk;
}

// The logical path of --out into `out` (empty without it), checked before
// anything is computed: a kind of file the overviews do not write is a
// wrong argument, a file the user may not write is refused.
int OutArgument(BatchContext& ctx, const Args& args, std::string* out) {
  // Cleared first, so an empty out means "no --out" to WriteOut.
  out->clear();
  if (!args.Has("--out")) return kBatchOk;
  // The write check comes before the extension check, so a refused target returns its refusal code
  // even when its extension is also wrong.
  if (int rc = OutputFile(ctx, args.Value("--out"), out); rc != kBatchOk) return rc;
  const std::string ext = UpperCz(ExtensionOf(*out));
  // Compared in upper case, so "x.pdf" and "X.PDF" are taken alike; any other extension returns 2.
  if (ext != ".CSV" && ext != ".SES" && ext != ".PDF" && ext != ".XLSX") {
    ctx.err << "orvo-batch: --out takes FILE.Ses, FILE.pdf, FILE.csv or FILE.xlsx\n";
    return kBatchUsage;
  }
  return kBatchOk;
}

// The result shown, and written to `out` (from OutArgument) when given.
int WriteOut(BatchContext& ctx, const Shown& shown, const std::string& out) {
  // The result is always loaded and counted, as in "HEADING2: 42 radku FILE", and written further
  // only when out is not empty.
  Env& env = ctx.env;
  Dataset ds(env);
  if (!ds.LoadFromFile(shown.file)) return kBatchFailed;
  const int records = ds.RecordCount();
  WriteText(ctx.out, shown.heading2 + ": " + std::to_string(records) + " radku " + shown.file + "\n");
  if (out.empty()) return kBatchOk;
  const std::string ext = UpperCz(ExtensionOf(out));
  if (ext == ".CSV") {
    // The CSV text of the whole dataset is written in one call; a failure returns 1.
    if (!WriteFileOrAsk(env, out, DatasetCsv(ds))) return kBatchFailed;
  } else if (ext == ".SES" || ext == ".PDF") {
    ds.PrepareLoad(0);
    // A .Ses target is written directly; for a PDF the report is first written to a fixed work
    // file and then rendered from it to out.
    const std::string ses = ext == ".SES" ? out : std::string("C:\\A_Run\\Work\\OrvoorkPrint.Ses");
    // The same arguments a report job takes: result, definition, target and both headings.
    std::vector<std::string> args{shown.file, shown.def, ses, "--heading1", shown.heading1, "--heading2",
                                  shown.heading2};
    if (!shown.sumCols.empty()) args.insert(args.end(), {"--sum-cols", shown.sumCols});
    ReportJob job;
    std::string error;
    if (!ParseReportArgs(args, &job, &error)) {
      ctx.err << "orvo-batch: " << Cp1250ToUtf8(error) << "\n";
      return kBatchFailed;
    }
    // An empty result gives no report and is a failure with its own message, unlike a report job
    // that fails for other reasons.
    switch (RunReportJob(ctx.session.engine, job)) {
      case ReportJobResult::Written: break;
      case ReportJobResult::EmptyTable:
        ctx.err << "orvo-batch: " << Cp1250ToUtf8(shown.file) << " holds no records; no report is made\n";
        return kBatchFailed;
      case ReportJobResult::Failed: return kBatchFailed;
    }
    if (ext == ".PDF") {
#ifdef ORVO_BATCH_WITH_QT
      // A context whose only two words are the work report and the PDF target, sharing everything
      // else with the caller.
      BatchContext pdf{ctx.env, ctx.session, ctx.out, ctx.err, {ses, out}, ctx.user, ctx.password, ctx.dataRoot,
                       ctx.yes};
      if (int rc = RunSesToPdf(pdf); rc != 0) return rc;
#else
      ctx.err << "orvo-batch: this build writes no PDF\n";
      return kBatchFailed;
#endif
    }
  } else {
    // The only extension left after OutArgument's check is .XLSX.
    if (int rc = WriteWorkbook(ctx, ds, shown, out); rc != kBatchOk) return rc;
  }
  // Every written file ends with a line giving its size in bytes, as in "2048 B D:\x.csv".
  WriteText(ctx.out, std::to_string(FileSizeOf(env, out)) + " B " + out + "\n");
  return kBatchOk;
}

// Turns a Termination raised inside the run into kBatchEnded; other exceptions go on to main.
template <typename Run>
int Guarded(Run run) {
  try {
    return run();
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

// Prints the reason, which may be empty, and the command's usage line from Commands(); a name not
// found prints nothing but still returns kBatchUsage.
int Usage(BatchContext& ctx, const char* command, const std::string& why) {
  for (const Command& c : Commands()) {
    if (std::string_view(c.name) == command) {
      ctx.err << "orvo-batch " << command << ": " << Cp1250ToUtf8(why) << "\nusage: orvo-batch " << c.usage << "\n";
    }
  }
  return kBatchUsage;
}

// Without --level the level is left as the caller set it and the result is true; with it,
// LedgerLevelOf decides both.
bool LevelArg(const Args& args, LedgerLevel* level) {
  if (!args.Has("--level")) return true;
  return LedgerLevelOf(args.Value("--level"), level);
}

}  // namespace

// The journal takes no words and only --out; the login and guard come before --out, whose write
// check needs the login's rights.
int RunJournal(BatchContext& ctx) {
  Args args(ctx.args, {{"--out", true}});
  if (!args.Ok() || !args.Positional().empty()) return Usage(ctx, "journal", args.Error());
  return Guarded([&] {
    if (int rc = EnterBooks(ctx, MenuAction::PrehUctDenik); rc != kBatchOk) return rc;
    std::string out;
    if (int rc = OutArgument(ctx, args, &out); rc != kBatchOk) return rc;
    Session& s = ctx.session;
    // ComputeJournal writes kJournalFile, which WriteOut then loads, laid out by the UctO.Def that
    // TUctProc names.
    if (!ComputeJournal(s, s.engine)) return kBatchFailed;
    TUctProc proc(s, s.engine);
    return WriteOut(ctx, {std::string(kJournalFile), proc.DefFile("UctO.Def"), OverviewHeading1(ctx.env), JournalHeading2(s), ""},
                    out);
  });
}

int RunLedger(BatchContext& ctx) {
  Args args(ctx.args, {{"--level", true}, {"--activities", false}, {"--from-january", false}, {"--digits", true},
                       {"--out", true}});
  LedgerLevel level = LedgerLevel::Podnik;
  if (!args.Ok() || !args.Positional().empty()) return Usage(ctx, "ledger", args.Error());
  // The ledger needs --level even though level starts as Podnik; a missing or unknown level gives
  // the same usage message.
  if (!args.Has("--level") || !LevelArg(args, &level)) return Usage(ctx, "ledger", "--level podnik|zavod|sprava|stredisko");
  return Guarded([&] {
    if (int rc = EnterBooks(ctx, MenuAction::PrehHlKniha); rc != kBatchOk) return rc;
    std::string out;
    if (int rc = OutArgument(ctx, args, &out); rc != kBatchOk) return rc;
    Session& s = ctx.session;
    TUctHlKn w(s, s.engine, s.scrHandOver);
    // FormShow runs first and the fields are set after it, so the command's values, not the
    // form's, are the ones Proved uses.
    w.FormShow();
    w.level = level;
    w.CB1 = args.Has("--activities");
    w.CB2 = args.Has("--from-january");
    // Without --digits the ledger uses "6".
    w.Edit1 = args.Value("--digits", "6");
    if (!w.Proved()) return kBatchFailed;
    return WriteOut(ctx, {std::string(kLedgerFile), std::string(kOverviewDef), OverviewHeading1(ctx.env), w.Heading2(), ""},
                    out);
  });
}

int RunDevelopment(BatchContext& ctx) {
  Args args(ctx.args, {{"--from", true}, {"--to", true}, {"--level", true}, {"--activities", false},
                       {"--accounts", false}, {"--digits", true}, {"--out", true}});
  const auto& w = args.Positional();
  LedgerLevel level = LedgerLevel::Podnik;
  // Exactly one word, accounts or activities, choosing what the development is of.
  if (!args.Ok() || w.size() != 1 || (w[0] != "accounts" && w[0] != "activities")) {
    return Usage(ctx, "development", args.Error());
  }
  const bool accounts = w[0] == "accounts";
  if (!args.Has("--from") || !args.Has("--to")) return Usage(ctx, "development", "--from and --to are needed");
  if (!LevelArg(args, &level)) return Usage(ctx, "development", "--level podnik|zavod|sprava|stredisko");
  // The breakdown is by the other code: activities of accounts, accounts of activities.
  if (args.Has(accounts ? "--accounts" : "--activities")) {
    return Usage(ctx, "development", accounts ? "the accounts' breakdown is --activities"
                                              : "the activities' breakdown is --accounts");
  }
  return Guarded([&] {
    // Each kind passes the guard of its own menu item.
    if (int rc = EnterBooks(ctx, accounts ? MenuAction::VyvojStUc : MenuAction::VyvojStCn); rc != kBatchOk) return rc;
    std::string out;
    if (int rc = OutArgument(ctx, args, &out); rc != kBatchOk) return rc;
    Session& s = ctx.session;
    TUctVyvoj dev(accounts ? DevelopmentKind::Accounts : DevelopmentKind::Activities, s, s.engine, s.scrHandOver);
    dev.FormShow();
    dev.Edit1 = args.Value("--from");
    dev.Edit2 = args.Value("--to");
    dev.level = level;
    // The breakdown box is set from the flag of the other code, checked above.
    dev.CB1 = args.Has(accounts ? "--activities" : "--accounts");
    // Without --digits, Edit3 keeps what FormShow left in it.
    if (args.Has("--digits")) dev.Edit3 = args.Value("--digits");
    if (!dev.Proved()) return kBatchFailed;
    // The result file comes from the window itself, since it differs by kind.
    return WriteOut(ctx, {dev.OutputFile(), std::string(kOverviewDef), OverviewHeading1(ctx.env), dev.Heading2(), ""},
                    out);
  });
}

int RunSaldo(BatchContext& ctx) {
  Args args(ctx.args, {{"--from", true}, {"--to", true}, {"--konto-ucet", false}, {"--by-intdokl", false},
                       {"--out", true}});
  if (!args.Ok() || !args.Positional().empty()) return Usage(ctx, "saldo", args.Error());
  if (!args.Has("--from") || !args.Has("--to")) return Usage(ctx, "saldo", "--from and --to are needed");
  return Guarded([&] {
    if (int rc = EnterBooks(ctx, MenuAction::SaldoKonto); rc != kBatchOk) return rc;
    std::string out;
    if (int rc = OutArgument(ctx, args, &out); rc != kBatchOk) return rc;
    Session& s = ctx.session;
    TUctSaldo saldo(s, s.engine, s.scrHandOver);
    saldo.Edit1 = args.Value("--from");
    saldo.Edit2 = args.Value("--to");
    // RUK is on unless --konto-ucet is given; --by-intdokl sets CBDokl.
    saldo.RUK = !args.Has("--konto-ucet");
    saldo.CBDokl = args.Has("--by-intdokl");
    if (!saldo.Proved()) return kBatchFailed;
    // Only the saldo report subtotals, on columns 2 and 3.
    return WriteOut(ctx, {std::string(kSaldoFile), std::string(kSaldoDef), OverviewHeading1(ctx.env), saldo.Heading2(), "2,3"},
                    out);
  });
}

// The change record: verify, list and undo, each behind the guard of
// "Servis" > "Protokol zmen".
int RunAudit(BatchContext& ctx) {
  // The first word is the subcommand and the rest is parsed by that subcommand's options; no words
  // at all end in the final usage message.
  const std::string what = ctx.args.empty() ? std::string() : ctx.args[0];
  const std::vector<std::string> rest(ctx.args.begin() + (ctx.args.empty() ? 0 : 1), ctx.args.end());
  if (what == "verify") {
    Args args(rest, {{"--year", true}});
    if (!args.Ok() || !args.Positional().empty()) return Usage(ctx, "audit", args.Error());
    // atoi gives 0 for text that is not a number, and the range check turns that away; without
    // --year, 0 is passed to VerifyChangeRecord.
    const int year = args.Has("--year") ? std::atoi(args.Value("--year").c_str()) : 0;
    // A two-digit year such as "24" is below 1900 and is a usage error.
    if (args.Has("--year") && (year < 1900 || year > 9999)) return Usage(ctx, "audit", "--year takes YYYY");
    return Guarded([&] {
      if (int rc = EnterBooks(ctx, MenuAction::ProtZmen); rc != kBatchOk) return rc;
      const std::vector<std::string> findings = VerifyChangeRecord(ctx.env, ctx.session.DataRoot, year);
      for (const std::string& f : findings) WriteText(ctx.out, f + "\n");
      // Each finding is printed on its own line; any finding makes the exit code 1.
      if (findings.empty()) WriteText(ctx.out, "Protokol zmen je v poradku.\n");
      return findings.empty() ? kBatchOk : kBatchFailed;
    });
  }
  if (what == "list") {
    Args args(rest, {{"--from", true}, {"--to", true}, {"--user", true}, {"--file", true}, {"--document", true},
                     {"--out", true}});
    if (!args.Ok() || !args.Positional().empty()) return Usage(ctx, "audit", args.Error());
    ChangeLogFilter filter{args.Value("--from"), args.Value("--to"), args.Value("--user"), args.Value("--file"),
                           args.Value("--document")};
    std::string why;
    // The filter is checked before the login, so a bad filter is a usage error that never touches
    // the books.
    if (!CheckChangeLogFilter(filter, &why)) return Usage(ctx, "audit", why);
    return Guarded([&] {
      if (int rc = EnterBooks(ctx, MenuAction::ProtZmen); rc != kBatchOk) return rc;
      std::string out;
      if (args.Has("--out")) {
        if (int rc = OutputFile(ctx, args.Value("--out"), &out); rc != kBatchOk) return rc;
        const std::string ext = UpperCz(ExtensionOf(out));
        // The audit list writes only .csv or .xlsx, checked after the write check and the login.
        if (ext != ".CSV" && ext != ".XLSX") return Usage(ctx, "audit", "--out takes FILE.csv or FILE.xlsx");
      }
      const std::vector<ChangeRecord> records = ListChangeRecords(ctx.env, ctx.session.DataRoot, filter);
      if (out.empty()) {
        for (const ChangeRecord& r : records) {
          // One line per record: "YEAR/LINE DATE TIME USER (ROLE, COMPUTER) OPERATION: KIND FILE",
          // plus " - DOCUMENTS" when it has any.
          WriteText(ctx.out, std::to_string(r.year) + "/" + std::to_string(r.line) + " " + r.date + " " + r.time + " " +
                                 r.user + " (" + r.role + ", " + r.computer + ") " + r.operation + ": " + r.kind + " " +
                                 r.file + (r.documents.empty() ? std::string() : " - " + r.documents) + "\n");
        }
        return kBatchOk;
      }
      // The records are first written as the change table, which WriteOut then loads and writes
      // like any overview's result.
      if (!WriteChangeTable(ctx.env, records)) return kBatchFailed;
      Shown shown{kChangeTableFile, kChangeTableDef, OverviewHeading1(ctx.env), kChangeHeading2, {}};
      return WriteOut(ctx, shown, out);
    });
  }
  if (what == "undo") {
    Args args(rest, {{"--year", true}});
    if (!args.Ok() || args.Positional().size() != 1) return Usage(ctx, "audit", args.Error());
    const int line = std::atoi(args.Positional()[0].c_str());
    if (line < 1) return Usage(ctx, "audit", "LINE is a line number of the year's record");
    return Guarded([&] {
      if (int rc = EnterBooks(ctx, MenuAction::ProtZmen); rc != kBatchOk) return rc;
      // Without --year, the year is the clock's current year, read only after the login.
      const int year = args.Has("--year") ? std::atoi(args.Value("--year").c_str()) : ctx.env.clock.Now().year;
      return UndoChange(ctx.session, year, line) ? kBatchOk : kBatchFailed;
    });
  }
  // An unknown or missing subcommand gets this reason with the audit usage.
  return Usage(ctx, "audit", "verify, list or undo");
}

}  // namespace orvo::cli
