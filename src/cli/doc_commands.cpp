// orvo-batch doc: the accounting documents of the working period, as the
// document window ("Data" > "Obraty") enters, lists, prints and deletes them.
// Each subcommand logs in and passes the menu item's guard (right "Sprav").
#include <cmath>
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/accounting/dokl_batch.h"
#include "core/accounting/uct_dokl.h"
#include "core/app/batch_commands.h"
#include "core/app/main_window.h"
#include "core/app/session.h"
#include "core/shell/init_file.h"
#include "core/shell/period.h"
#include "core/sys/copy.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/program.h"
#include "core/sys/termination.h"
#include "core/sys/text.h"

namespace orvo::cli {

namespace {

// Printed whenever the subcommand and its word count do not match.
constexpr const char* kUsage =
    "orvo-batch doc: post FILE.csv | list | check | print YY MM UNIT NUMBER --out FILE.Ses|FILE.pdf | "
    "voucher YY MM UNIT NUMBER --out FILE.Ses|FILE.pdf | delete YY MM UNIT NUMBER [--yes]\n";

// Logs in and passes the guard of the documents' menu item; every subcommand goes through it
// before the documents are opened.
int Enter(BatchContext& ctx) { return EnterBooks(ctx, MenuAction::DataObraty); }

// An amount with two decimals, its padding trimmed away.
std::string Amount(double x) { return Trim(RealTextPlain(15, 2, x)); }

// Joins the parts of a document's key with single spaces, each part trimmed on the right; the
// first part gets no leading space.
std::string IdText(const std::vector<std::string>& id) {
  std::string text;
  for (const std::string& v : id) text += (text.empty() ? "" : " ") + TrimRight(v);
  return text;
}

// The report written by the model, copied or rendered to `out` (the
// logical path of --out, checked before the document was looked up).
int Deliver(BatchContext& ctx, std::string_view report, const std::string& out) {
  // The extension, compared in upper case, decides: .pdf is rendered from the report through
  // RunSesToPdf, and anything else gets a copy of the report file.
  if (UpperCz(ExtensionOf(out)) == ".PDF") {
#ifdef ORVO_BATCH_WITH_QT
    // A context sharing the environment, session, streams and login, whose only two words are the
    // report and the PDF target.
    BatchContext pdf{ctx.env, ctx.session, ctx.out, ctx.err, {std::string(report), out}, ctx.user, ctx.password,
                     ctx.dataRoot, ctx.yes};
    return RunSesToPdf(pdf);
#else
    ctx.err << "orvo-batch doc: this build writes no PDF; give --out FILE.Ses\n";
    return kBatchUsage;
#endif
  }
  if (CopyFile(ctx.env, report, out, true) != 0) return kBatchFailed;
  WriteText(ctx.out, std::string(report) + " -> " + out + "\n");
  return kBatchOk;
}

int Doc(BatchContext& ctx, const Args& args) {
  const auto& w = args.Positional();
  const std::string what = w.empty() ? std::string() : w[0];
  // These three take the key YY MM UNIT NUMBER; print and voucher also need --out, and delete does
  // not.
  const bool withId = what == "print" || what == "voucher" || what == "delete";
  const bool ok = (what == "post" && w.size() == 2) || ((what == "list" || what == "check") && w.size() == 1) ||
                  (withId && w.size() == 5 && (what == "delete" || args.Has("--out")));
  if (!ok) {
    ctx.err << kUsage;
    return kBatchUsage;
  }
  std::string text;
  std::string input;
  // The input is read before logging in, so a missing or unreadable file fails without entering
  // the books.
  if (what == "post") {
    input = InputFile(ctx, w[1]);
    int io = 0;
    auto read = ctx.env.fs.ReadWhole(input, &io);
    if (!read) {
      // Named as the user typed it, not by the drive letter it was given.
      const std::string typed = "Soubor:\r\r\"" + w[1] + "\"\r\r     - ";
      // An existing file that cannot be read is reported with its I/O code, or with kIoReadFault
      // when the read gave 0; a missing one is reported as not found.
      ErrorBox(ctx.env, FileExistsQuiet(ctx.env, input)
                            ? typed + "nelze precist !\r\rChyba:" + IoResultCode(io != 0 ? io : kIoReadFault)
                            : typed + "nebyl nalezen !");
      return kBatchFailed;
    }
    text = *read;
    bool high = false;
    // Converted only when some byte is 0x80 or above and the text is UTF-8 that fits CP1250; plain
    // ASCII, and text that does not fit, are posted as read.
    for (unsigned char c : text) high = high || c >= 0x80;
    if (high && Utf8FitsCp1250(text)) text = Utf8ToCp1250(text);
  }
  int rc = Enter(ctx);
  if (rc != kBatchOk) return rc;
  std::string out;
  // --out is checked after the login, whose rights it needs, and before the document is looked up
  // or written.
  if (args.Has("--out") && (rc = OutputFile(ctx, args.Value("--out"), &out)) != kBatchOk) return rc;
  Session& session = ctx.session;
  TUctDokl dokl(session, session.engine);
  // Every subcommand needs the documents opened first; a failure here returns 1.
  if (!dokl.Open()) return kBatchFailed;

  if (what == "post") {
    DoklBatchResult result;
    if (!PostDocuments(dokl, text, w[1], &result)) return kBatchFailed;
    WriteText(ctx.out, "Zauctovano dokladu: " + std::to_string(result.documents) +
                           ", radku: " + std::to_string(result.postings) + " do " + dokl.PostingFileName() + "\n");
    for (const std::string& n : result.numbers) WriteText(ctx.out, "  " + n + "\n");
    return kBatchOk;
  }
  if (what == "list" || what == "check") {
    const auto documents = dokl.Documents();
    if (!documents) return kBatchFailed;
    int shown = 0;
    for (const DoklSummary& s : *documents) {
      // Half a cent is tolerated: debit 100.00 against credit 100.004 counts as balanced, against
      // 100.01 as unbalanced.
      const bool unbalanced = std::fabs(s.debit - s.credit) > 0.005;
      // check lists only the unbalanced documents; list lists all, adding the difference to the
      // unbalanced ones.
      if (what == "check" && !unbalanced) continue;
      ++shown;
      WriteText(ctx.out, IdText(s.id) + "  radku " + std::to_string(s.rows) + "  MD " + Amount(s.debit) +
                             "  Dal " + Amount(s.credit) +
                             (unbalanced ? "  rozdil " + Amount(s.debit - s.credit) : std::string()) + "\n");
    }
    // Only check ends with a count, which may be 0.
    if (what == "check") WriteText(ctx.out, "Nevyrovnane doklady: " + std::to_string(shown) + "\n");
    return kBatchOk;
  }
  // The four words are the key of the document; a key that loads nothing returns 1 before any
  // delete or print.
  if (!dokl.LoadDocument({w[1], w[2], w[3], w[4]})) return kBatchFailed;
  if (what == "delete") {
    if (!dokl.Delete()) return kBatchFailed;
    WriteText(ctx.out, "Zrusen doklad " + w[1] + " " + w[2] + " " + w[3] + " " + w[4] + "\n");
    return kBatchOk;
  }
  if (what == "print") {
    if (!dokl.WritePrint()) return kBatchFailed;
    return Deliver(ctx, kDoklPrintFile, out);
  }
  // What remains is voucher, written and then delivered like print.
  if (!dokl.WriteVoucher()) return kBatchFailed;
  return Deliver(ctx, kDoklVoucherFile, out);
}

}  // namespace

// --out is the only option and takes a value; a Termination raised inside becomes kBatchEnded,
// which main turns into a failure.
int RunDoc(BatchContext& ctx) {
  Args args(ctx.args, {{"--out", true}});
  if (!args.Ok()) {
    ctx.err << "orvo-batch doc: " << Cp1250ToUtf8(args.Error()) << "\n" << kUsage;
    return kBatchUsage;
  }
  try {
    return Doc(ctx, args);
  } catch (const Termination&) {
    return kBatchEnded;
  }
}

}  // namespace orvo::cli
