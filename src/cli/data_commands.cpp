// Definitions and dataset files from the command line.
#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/app/session.h"
#include "core/data/cds_dump.h"
#include "core/data/cds_proc.h"
#include "core/data/dataset.h"
#include "core/data/def_view.h"
#include "core/data/definition.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/termination.h"

namespace orvo::cli {

namespace {

// Writes the optional error line and then the usage line to the error stream, and returns 2, the
// exit code for wrong arguments; an empty error prints only the usage line.
int Usage(BatchContext& ctx, const char* usage, const std::string& error = {}) {
  if (!error.empty()) ctx.err << "orvo-batch: " << error << "\n";
  ctx.err << "orvo-batch: usage: orvo-batch " << usage << "\n";
  return 2;
}

// One usage text for every cds verb, printed whenever a verb, its word count or an option does not
// fit.
constexpr const char* kCdsUsage =
    "cds dump FILE | cds from-text DEF TEXT OUT.Cds | cds to-xml FILE [--utf8] | "
    "cds from-xml FILE | cds def FILE DEF";

}  // namespace

// Accepts exactly the two words "show DEF": the definition is read into the session's def,
// rendered as text to the output stream, and a failed read returns 1.
int RunDef(BatchContext& ctx) {
  Args args(ctx.args, {});
  const auto& a = args.Positional();
  if (!args.Ok() || a.size() != 2 || a[0] != "show") return Usage(ctx, "def show DEF", args.Error());
  LoadedDef& def = ctx.session.def;
  if (!ReadDef(ctx.env, def, InputFile(ctx, a[1]))) return 1;
  WriteText(ctx.out, RenderDef(def));
  return 0;
}

int RunCds(BatchContext& ctx) {
  Args args(ctx.args, {{"--utf8"}});
  const auto& a = args.Positional();
  const std::string verb = a.empty() ? "" : a[0];
  const bool utf8 = args.Has("--utf8");
  TCdsProc& engine = ctx.session.engine;
  // A misplaced --utf8 gets its own message only when the words parsed; a parse error is reported
  // on the next line instead.
  if (args.Ok() && utf8 && verb != "to-xml") return Usage(ctx, kCdsUsage, "--utf8 belongs to to-xml");
  if (!args.Ok()) return Usage(ctx, kCdsUsage, args.Error());
  if (verb == "dump" && a.size() == 2) {
    Dataset ds(ctx.env);
    if (!ds.LoadFromFile(InputFile(ctx, a[1]))) return 1;
    WriteText(ctx.out, DumpDataset(ds));
    return 0;
  }
  if (verb == "from-text" && a.size() == 4) {
    std::string out;
    // The target passes OutputFile before the text file is read, so a refused or protected OUT
    // returns its exit code with nothing read or built.
    if (int rc = OutputFile(ctx, a[3], &out); rc != 0) return rc;
    // The text is UTF-8, as a user writes it; named like every other file.
    const std::string textFile = InputFile(ctx, a[2]);
    int io = 0;
    auto text = ctx.env.fs.ReadWhole(textFile, &io);
    if (!text) {
      ctx.err << "orvo-batch: cannot read " << Cp1250ToUtf8(a[2]) << "\n";
      return 1;
    }
    // The table is made beside the target and takes its place only when
    // whole: a wrong definition or a bad line leaves the old file as it was.
    std::string dir = DirectoryOf(ctx.env.fs.FullPath(out));
    // The temporary table sits in the target's own directory, so putting it in place is a replace
    // or rename within one directory.
    std::string made = dir + "\\~orvo-from-text.Cds";
    std::string error;
    // The UTF-8 text is turned into CP1250 here, and the table built from it is written to the
    // temporary file, not to OUT.
    bool ok = DatasetFromText(engine, InputFile(ctx, a[1]), Utf8ToCp1250(*text), made, &error);
    int placed = kIoOk;
    if (ok) {
      // An existing target is replaced by the new file; a missing one is created by renaming it.
      placed = ctx.env.fs.FileExists(out) ? ctx.env.fs.ReplaceWith(made, out)
                                          : ctx.env.fs.Rename(made, out);
    }
    // Either failure removes the temporary file; when building succeeded and only placing failed,
    // the message becomes "cannot write OUT".
    if (!ok || placed != kIoOk) {
      ctx.env.fs.Remove(made);
      if (ok) error = "cannot write " + out;
      ctx.err << "orvo-batch: " << Cp1250ToUtf8(a[2]) << ": " << Cp1250ToUtf8(error) << "\n";
      return 1;
    }
    return 0;
  }
  if ((verb == "to-xml" || verb == "from-xml") && a.size() == 2) {
    // The file written is the other form beside the one named.
    const std::string file = InputFile(ctx, a[1]);
    // The name of the other form of the named file; empty when FILE is neither a .Cds nor an .Xml
    // file, which is a usage error.
    const std::string written = TCdsProc::CdsXmlTarget(file);
    if (written.empty()) return Usage(ctx, kCdsUsage, "FILE is a .Cds or .Xml file");
    std::string target;
    if (int rc = OutputFile(ctx, written, &target); rc != 0) return rc;
    // Mode 1 only for to-xml with --utf8; to-xml without it and every from-xml pass 2.
    engine.CdsXml(file, verb == "to-xml" && utf8 ? 1 : 2);
    return 0;
  }
  if (verb == "def" && a.size() == 3) {
    std::string def;
    if (int rc = OutputFile(ctx, a[2], &def); rc != 0) return rc;
    // CdsDef takes both names from engine.params, so the input table and the checked definition
    // target are set before the call.
    engine.params.CdsName = InputFile(ctx, a[1]);
    engine.params.DefName = def;
    engine.CdsDef();
    return 0;
  }
  // Any other verb, or a known verb with the wrong number of words, ends here.
  return Usage(ctx, kCdsUsage);
}

}  // namespace orvo::cli
