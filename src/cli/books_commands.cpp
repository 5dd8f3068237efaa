// The books' commands: the closes of the menu "Uzaverka" and one operation
// of the processing object at a time. Each logs in as the main window does
// and passes the guard of the menu item it stands for.
#include <ostream>
#include <sstream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/accounting/month_close.h"
#include "core/accounting/tables.h"
#include "core/accounting/uct_proc.h"
#include "core/app/batch_commands.h"
#include "core/app/main_window.h"
#include "core/app/session.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/shell/run_values.h"
#include "core/data/dataset.h"
#include "core/sys/copy.h"
#include "core/sys/encoding.h"
#include "core/sys/file_write.h"
#include "core/sys/files.h"
#include "core/sys/text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/program.h"
#include "core/sys/termination.h"

namespace orvo::cli {

namespace {

// Logs in, reads the organisation and the period, and checks the guard of
// the menu item `action`; a refusal is said, as the rights check says it.
int Enter(BatchContext& ctx, MenuAction action) {
  // Returns kBatchUsage when no root is given, kBatchFailed when the given root does not resolve,
  // and kBatchRefused for a failed login or a closed guard. Otherwise it leaves the session with
  // its root, user, init file and loaded period in place before the menu model judges the action.
  Session& session = ctx.session;
  if (ctx.dataRoot.empty()) {
    ctx.err << "orvo-batch: no data root: give --root DATA-ROOT or set ORVO_DATA_ROOT\n";
    return kBatchUsage;
  }
  std::string root = ResolveDataRoot(ctx.env, ctx.dataRoot);
  if (root.empty()) {
    ctx.err << "orvo-batch: the data root " << Cp1250ToUtf8(ctx.dataRoot) << " was not found\n";
    return kBatchFailed;
  }
  SetDataRoot(session, root);
  if (!BatchLogIn(session, {ctx.user, ctx.password})) return kBatchRefused;
  ReadInitFile(session);
  ConfigureMainPeriodModel(session);
  LoadPeriod(session);
  MainWindowModel menu(session);
  if (!menu.Allowed(action)) {
    // The box is shown only for an action without a menu entry or one guarded by role; other
    // guards refuse here without a message.
    if (!MenuEntryOf(action) || MenuEntryOf(action)->guard == MenuGuard::Role) {
      ErrorBox(ctx.env, "Pro tuto oblast nemate opravneni !");
    }
    return kBatchRefused;
  }
  return kBatchOk;
}

template <typename Run>
int Guard(Run run) {
  try {
    return run();
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

int CloseMonth(BatchContext& ctx, const Args& args) {
  int rc = Enter(ctx, MenuAction::UzavMes);
  if (rc != kBatchOk) return rc;
  Session& session = ctx.session;
  // A declined or failed confirmation ends the command before the close window is built.
  if (!ConfirmMonthClose(session)) return kBatchFailed;
  TUctMesU window(session, session.engine);
  // FormShow fills the window's fields first; --to then overrides Edit2, and Edit1 is copied
  // before Proved runs. The printed line therefore pairs that copy with CurrentPeriod as it stands
  // after Proved.
  window.FormShow();
  if (args.Has("--to")) window.Edit2 = args.Value("--to");
  const std::string from = window.Edit1;
  if (!window.Proved()) return kBatchFailed;
  WriteText(ctx.out, "Uzavreno " + from + ", ucetni obdobi: " + session.CurrentPeriod + "\n");
  return kBatchOk;
}

int CloseYear(BatchContext& ctx) {
  int rc = Enter(ctx, MenuAction::RocUzav);
  if (rc != kBatchOk) return rc;
  Session& session = ctx.session;
  // Outside month 01 this is a refusal with kBatchFailed, not a usage error, and nothing is
  // changed.
  if (session.PeriodMonth != "01") {
    ctx.err << "orvo-batch close year: only in month 01 (the period is "
            << Cp1250ToUtf8(session.CurrentPeriod) << ")\n";
    return kBatchFailed;
  }
  if (!RocUzav(session, session.engine)) return kBatchFailed;
  WriteText(ctx.out, "Upraven stav " + session.PeriodYear + "00\n");
  return kBatchOk;
}

// A table as separated text: the field names, then one line per record,
// values trimmed, ";" between them, quoted where they hold ";" or a quote;
// Windows-1250 with CR LF like the system's other text files.
std::string TableCsv(const Dataset& ds) {
  // A value without ";", a quote, CR or LF is written as is. Otherwise each quote is doubled and
  // the whole is enclosed: a"b;c becomes "a""b;c".
  auto field = [](std::string value) {
    if (value.find_first_of(";\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    return quoted + "\"";
  };
  std::string text;
  for (int f = 0; f < ds.FieldCount(); ++f) text += (f ? ";" : "") + field(ds.Field(f).name);
  text += "\r\n";
  for (int r = 0; r < ds.RecordCount(); ++r) {
    // Record values are trimmed before quoting; the field names in the heading line are not.
    for (int f = 0; f < ds.FieldCount(); ++f) text += (f ? ";" : "") + field(Trim(ds.StringAt(r, f)));
    text += "\r\n";
  }
  return text;
}

int Table(BatchContext& ctx, const std::vector<std::string>& w, const std::string& outArg) {
  struct View {
    const char* word;
    BooksTable table;
    MenuAction action;
  };
  static const View views[] = {{"stavy", BooksTable::Stavy, MenuAction::TabStavy},
                               {"obraty", BooksTable::Obraty, MenuAction::TabObraty},
                               {"range", BooksTable::ObratyOdDo, MenuAction::TabObratyOdDo},
                               {"stavy-obraty", BooksTable::StavyObraty, MenuAction::TabStavyObraty},
                               {"aktualni-stavy", BooksTable::AktStavy, MenuAction::TabAktStavy}};
  const View* view = nullptr;
  for (const View& v : views) {
    if (w[0] == v.word) view = &v;
  }
  // "range" needs exactly two more words, FROM and TO (for example range 2601 2603, three words in
  // all); every other view takes its word alone, and all of them need --out.
  const bool range = view != nullptr && view->table == BooksTable::ObratyOdDo;
  if (view == nullptr || w.size() != (range ? 3u : 1u) || outArg.empty()) {
    ctx.err << "orvo-batch table: stavy | obraty | range FROM TO | stavy-obraty | aktualni-stavy "
               "--out FILE.Cds|FILE.csv\n";
    return kBatchUsage;
  }
  // The arguments are checked before logging in, so a usage error never touches the books.
  int rc = Enter(ctx, view->action);
  if (rc != kBatchOk) return rc;
  std::string out;
  // The output path is settled before ComputeTable runs, so an unusable path stops the command
  // before any table is computed.
  if (rc = OutputFile(ctx, outArg, &out); rc != kBatchOk) return rc;
  Session& session = ctx.session;
  TableView shown = ComputeTable(session, session.engine, view->table, range ? w[1] : std::string(),
                                 range ? w[2] : std::string());
  if (!shown.ok) {
    // When the file is missing, FileExistsOrSay reports it; when it exists, the failure returns
    // with nothing said here.
    if (!FileExistsQuiet(ctx.env, shown.file)) FileExistsOrSay(ctx.env, shown.file);
    return kBatchFailed;
  }
  // UpperCz makes the extension test case-free, so out.csv and OUT.CSV both get separated text.
  // Any other extension receives the computed dataset file itself through SafeReplace.
  if (UpperCz(ExtensionOf(out)) == ".CSV") {
    Dataset ds(ctx.env);
    if (!ds.LoadFromFile(shown.file)) return kBatchFailed;
    if (!WriteFileOrAsk(ctx.env, out, TableCsv(ds))) return kBatchFailed;
  } else if (!SafeReplace(ctx.env, shown.file, out, true)) {
    return kBatchFailed;
  }
  WriteText(ctx.out, shown.heading + ": " + std::to_string(FileSizeOf(ctx.env, out)) + " B " + out + "\n");
  return kBatchOk;
}

}  // namespace

int RunTable(BatchContext& ctx) {
  Args args(ctx.args, {{"--out", true}});
  // Table reads w[0] without a check, so the empty case must end here as a usage error.
  if (!args.Ok() || args.Positional().empty()) {
    ctx.err << "orvo-batch table: stavy | obraty | range FROM TO | stavy-obraty | aktualni-stavy "
               "--out FILE.Cds|FILE.csv\n";
    return kBatchUsage;
  }
  return Guard([&] { return Table(ctx, args.Positional(), args.Value("--out")); });
}

int RunClose(BatchContext& ctx) {
  Args args(ctx.args, {{"--to", true}});
  if (!args.Ok()) {
    ctx.err << "orvo-batch close: " << Cp1250ToUtf8(args.Error()) << "\n";
    return kBatchUsage;
  }
  const auto& words = args.Positional();
  // Only "month" accepts --to; "year" with --to falls through to the usage line.
  if (words.size() == 1 && words[0] == "month") return Guard([&] { return CloseMonth(ctx, args); });
  if (words.size() == 1 && words[0] == "year" && !args.Has("--to")) {
    return Guard([&] { return CloseYear(ctx); });
  }
  ctx.err << "orvo-batch close: month [--to YYMM] | year\n";
  return kBatchUsage;
}

int RunProc(BatchContext& ctx) {
  // With no options declared, any "--name" word is an unknown option, while words such as "--5"
  // stay positional.
  Args args(ctx.args, {});
  const auto& w = args.Positional();
  if (!args.Ok() || w.empty()) {
    ctx.err << "orvo-batch proc: NAME ARGS...\n";
    return kBatchUsage;
  }
  // The words after the name: 'i' a file read, 'o' the file written, 'n'
  // a number, 'p' a period.
  struct Op {
    const char* name;
    std::string_view words;
  };
  static const Op ops[] = {{"MakeCdsFile", "oi"}, {"SortCds1", "ion"}, {"SortCds2", "iion"}, {"StOb", "io"},
                           {"ObSt", "io"},        {"StObSpoj", "iio"}, {"StNove", "iio"},    {"StSNove", "iio"},
                           {"ObOdDo", "ppo"},     {"RocniUzav", ""},   {"Oprava", "io"}};
  const Op* op = nullptr;
  for (const Op& o : ops) {
    if (w[0] == o.name) op = &o;
  }
  // The word count must match the pattern exactly: SortCds2 with pattern "iion" needs five words,
  // its name and four arguments.
  if (op == nullptr || w.size() != op->words.size() + 1) {
    ctx.err << "orvo-batch proc: one of MakeCdsFile JmS JmSD | SortCds1 JmS1 JmS2 NumKey | SortCds2 JmS1 JmSD JmS2 NumKey | "
               "StOb JmSSt JmSOb | ObSt JmSOb JmSSt | StObSpoj JmSSt JmSOb JmSSpoj | "
               "StNove JmSSt JmSOb JmSStN | StSNove JmSSt JmSOb JmSStN | ObOdDo Obd1 Obd2 JmSObN | "
               "RocniUzav | Oprava JmsN JmSO\n";
    return kBatchUsage;
  }
  return Guard([&] {
    // The operations write balance files: the roles that close may run them.
    int rc = Enter(ctx, MenuAction::UzavMes);
    if (rc != kBatchOk) return rc;
    // The words with the files as logical paths; the written one checked
    // before anything is read.
    std::vector<std::string> a = w;
    // 'n' and 'p' words are passed on as typed, and only 'i' and 'o' words are replaced. The words
    // are resolved left to right, so the first unusable output path returns at once.
    for (size_t i = 1; i < w.size(); ++i) {
      const char kind = op->words[i - 1];
      if (kind == 'i') a[i] = InputFile(ctx, w[i]);
      if (kind == 'o' && (rc = OutputFile(ctx, w[i], &a[i])) != kBatchOk) return rc;
    }
    TUctProc proc(ctx.session, ctx.session.engine);
    const std::string name = w[0];
    bool ok = true;
    if (name == "MakeCdsFile") {
      proc.MakeCdsFile(a[1], a[2]);
    } else if (name == "SortCds1") {
      // A key count outside 1..kCisMaxKeys, including text that NumberOf does not read as a number
      // in that range, ends as kBatchUsage before any sort.
      const int keys = NumberOf(a[3]);
      if (keys < 1 || keys > kCisMaxKeys) {
        ctx.err << "orvo-batch proc SortCds1: NumKey must be 1 to 20\n";
        return kBatchUsage;
      }
      ok = proc.SortCds1(ctx.session.codeList, a[1], a[2], keys);
    } else if (name == "SortCds2") {
      const int keys = NumberOf(a[4]);
      // SortCds2 has its own bound of 200 keys, wider than the range allowed for SortCds1.
      if (keys < 1 || keys > 200) {
        ctx.err << "orvo-batch proc SortCds2: NumKey must be 1 to 200\n";
        return kBatchUsage;
      }
      ok = proc.SortCds2(a[1], a[2], a[3], keys);
    } else if (name == "StOb") {
      ok = proc.StOb(a[1], a[2]);
    } else if (name == "ObSt") {
      ok = proc.ObSt(a[1], a[2]);
    } else if (name == "StObSpoj") {
      ok = proc.StObSpoj(a[1], a[2], a[3]);
    } else if (name == "StNove") {
      ok = proc.StNove(a[1], a[2], a[3]);
    } else if (name == "StSNove") {
      ok = proc.StSNove(a[1], a[2], a[3]);
    } else if (name == "ObOdDo") {
      ok = proc.ObOdDo(a[1], a[2], a[3]);
    } else if (name == "RocniUzav") {
      ok = proc.RocniUzav();
    } else if (name == "Oprava") {
      ok = proc.Oprava(a[1], a[2]);
    }
    return ok ? kBatchOk : kBatchFailed;
  });
}

}  // namespace orvo::cli

namespace orvo::cli {

// EnterBooks and DatasetCsv expose the file's private Enter and TableCsv to the other command
// files declared in batch.h.
int EnterBooks(BatchContext& ctx, MenuAction action) { return Enter(ctx, action); }

std::string DatasetCsv(const Dataset& ds) { return TableCsv(ds); }

}  // namespace orvo::cli
