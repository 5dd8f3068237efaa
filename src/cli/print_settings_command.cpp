// orvo-batch print-settings: shows or changes C:\A_Run\PomSoub\NumRowFont.Dat.
#include <ostream>

#include "cli/args.h"
#include "cli/batch.h"
#include "cli/file_args.h"
#include "core/output/num_row_model.h"
#include "core/output/print_settings.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/text.h"

namespace orvo::cli {

namespace {

// Joins the names of the style flags that are set, in the fixed order bold, italic, underline,
// strike-out, with one space between them. For example, bold with underline gives "bold
// underline", and no flags at all gives "plain".
std::string StyleWords(const FontChoice& f) {
  std::string s;
  auto add = [&s](bool on, const char* word) {
    if (!on) return;
    // A space goes in only before the second and later words, so the text never starts with a
    // space.
    if (!s.empty()) s += ' ';
    s += word;
  };
  add(f.bold, "bold");
  add(f.italic, "italic");
  add(f.underline, "underline");
  add(f.strikeOut, "strike-out");
  return s.empty() ? "plain" : s;
}

// Prints one line per setting. The font name is stored in Windows-1250 and is converted to UTF-8
// for the terminal. The style is shown both as words and as its numeric StyleCode.
void Show(std::ostream& out, const PrintSettings& s) {
  out << "Rows per page: " << s.PageRows << "\n"
      << "Orientation: " << NumRowModel::OrientationFieldText(s.PageOrientation) << "\n"
      << "Font: " << Cp1250ToUtf8(s.ReportFont.name) << ", " << s.ReportFont.size << "\n"
      << "Style: " << StyleWords(s.ReportFont) << " (code " << StyleCode(s.ReportFont) << ")\n"
      << "Colour: " << s.ReportFont.color << "\n";
}

// Rejects the empty string here, so an option given with an empty value fails the number check.
bool AllDigits(std::string_view s) { return !s.empty() && IsDigits(s); }

// Writes the reason and the usage line to the error stream and returns exit code 2, which every
// argument error in this command uses.
int Usage(BatchContext& ctx, std::string_view why) {
  ctx.err << "orvo-batch print-settings: " << why
          << "\nUsage: orvo-batch print-settings [show | set --rows N --orientation H|V "
             "--font NAME,SIZE]\n";
  return 2;
}

}  // namespace

int RunPrintSettings(BatchContext& ctx) {
  Env& env = ctx.env;
  // Each of the three options takes a value.
  Args args(ctx.args, {{"--rows", true}, {"--orientation", true}, {"--font", true}});
  if (!args.Ok()) return Usage(ctx, args.Error());
  const auto& words = args.Positional();
  // With no positional word the command shows the settings.
  const std::string verb = words.empty() ? "show" : words[0];
  const bool anyOption = args.Has("--rows") || args.Has("--orientation") || args.Has("--font");
  const std::string file(kNumRowFontFile);
  const bool exists = FileExistsQuiet(env, file);
  // The file is read only when it exists. The result is empty both for a missing file and for one
  // that cannot be read; `exists` tells the two cases apart below.
  auto read = exists ? ReadPrintSettingsQuiet(env) : std::nullopt;

  if (verb == "show") {
    if (words.size() > 1 || anyOption) return Usage(ctx, "show takes no arguments");
    ctx.out << "File: " << Cp1250ToUtf8(file);
    if (!exists) ctx.out << "   (missing: the defaults apply)";
    if (exists && !read) ctx.out << "   (damaged: the defaults apply)";
    ctx.out << "\n";
    Show(ctx.out, read.value_or(PrintSettings{}));
    // A damaged file exits with 1. A missing file is a normal state and exits with 0.
    return exists && !read ? 1 : 0;
  }
  if (verb != "set") return Usage(ctx, "unknown action " + verb);

  // Starts from the stored values, or the defaults, so settings whose options are not given keep
  // their current values.
  PrintSettings s = read.value_or(PrintSettings{});
  if (words.size() > 1) return Usage(ctx, "unexpected argument " + words[1]);
  if (!anyOption) return Usage(ctx, "set needs at least one option");
  // Options are applied in this fixed order, whatever their order on the command line. Any bad
  // value returns before the file is touched, because writing happens only after the loop.
  for (const char* option : {"--rows", "--orientation", "--font"}) {
    if (!args.Has(option)) continue;
    const std::string value = args.Value(option);
    if (option == std::string_view("--rows")) {
      if (!AllDigits(value)) return Usage(ctx, "--rows takes a number");
      s.PageRows = NumRowModel::RowsFromText(value);
    } else if (option == std::string_view("--orientation")) {
      // The value is trimmed and upper-cased, so " v" is accepted. V becomes landscape and H
      // becomes portrait.
      const std::string o = UpperCz(Trim(value));
      if (o != "H" && o != "V") return Usage(ctx, "--orientation takes H or V");
      s.PageOrientation = o == "V" ? kLandscape : kPortrait;
    } else {
      // The last comma splits the value, so a name may itself contain commas: "Arial, Narrow,10"
      // gives the name "Arial, Narrow" and the size "10". A comma in first place means an empty
      // name.
      const size_t comma = value.rfind(',');
      if (comma == std::string::npos || comma == 0) return Usage(ctx, "--font takes NAME,SIZE");
      const std::string size = Trim(value.substr(comma + 1));
      // The value is limited to three digits before stoi runs, so the conversion cannot overflow.
      // For example, "0" fails the lower bound and "300" fails the upper one.
      if (!AllDigits(size) || size.size() > 3 || std::stoi(size) < 1 || std::stoi(size) > 255) {
        return Usage(ctx, "--font takes a size of 1 to 255 points");
      }
      const std::string name = Trim(value.substr(0, comma));  // arguments arrive in Windows-1250
      if (name.empty() || name.size() > 100) return Usage(ctx, "--font takes a name of 1 to 100 characters");
      s.ReportFont.name = name;
      s.ReportFont.size = std::stoi(size);
    }
  }
  std::string checked;
  // OutputFile decides whether the file may be written. A nonzero result becomes the exit code.
  if (int rc = OutputFile(ctx, file, &checked); rc != 0) return rc;
  // Creates the directory first, so the write also works where the directory does not exist yet.
  MakeDirPath(env, DirectoryOf(file));
  if (!PutPrintSettings(env, s)) return 1;
  ctx.out << "File: " << Cp1250ToUtf8(file) << "\n";
  // Echoes the values as they were written.
  Show(ctx.out, s);
  return 0;
}

}  // namespace orvo::cli
