/*
 * Holds the state of the RTF/TXT editor window: the current text as UTF-8, its rich form when
 * VETextRich is set, and a snapshot of what was last loaded or saved (text, rich text and raw
 * bytes). Reading decodes RTF or Windows-1250 text into that state, and edits set the modified
 * mark. Saving writes the loaded bytes back unchanged when the content equals the snapshot;
 * otherwise it writes fresh RTF or CRLF Windows-1250 text. Commands that would discard changes
 * call AskSave first. Exports go through ConvertDocument, and the open file is refused as a
 * target.
 */
#include "core/desk/text_editor.h"

#include "core/desk/document_conversion.h"
#include "core/office/document_writers.h"
#include "core/office/user_documents.h"
#include "core/shell/file_names.h"
#include "core/sys/dosfs.h"
#include "core/sys/encoding.h"
#include "core/sys/files.h"
#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"
#include "core/sys/ui.h"

namespace orvo {

namespace {

// Drops only a CR that comes before an LF, so "a\r\nb" becomes "a\nb" while a lone CR stays.
std::string WithoutCr(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
}

// Puts a CR before every LF for writing. The reserve allows one extra byte per 16.
std::string WithCrLf(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

RtfFormat EditorFont() { return RtfFormat{}; }

TVEText::TVEText(Env& env, Office& office) : env_(env), office_(office) {}

// The window always starts read-only. When a file is named and missing, it is first created empty
// and opening is disabled. When no file is named, the name is reset to kNoFileName and opening is
// allowed.
bool TVEText::Show() {
  open_ = true;
  text_.clear();
  loadedText_.clear();
  loadedBytes_.clear();
  caption_ = std::string(kEditorCaption);
  modified_ = false;
  readOnly_ = true;
  if (!VETextFile.empty() && VETextFile != kNoFileName) {
    canOpen_ = false;
    if (!FileExistsOrSay(env_, VETextFile)) {
      const int rc = env_.fs.WriteWhole(VETextFile, "");
      if (rc != kIoOk) {
        InfoBox(env_, "Novy soubor nelze vytvorit ! -Chyba:" + IoResultCode(rc, 6), VETextFile);
        open_ = false;
        return false;
      }
    }
    // A failed read closes the window again; ReadInto has already shown the error.
    if (!ReadInto(VETextFile)) {
      open_ = false;
      return false;
    }
    env_.fs.SetAttributes(VETextFile, kAttrArchive);
    caption_ = "  " + VETextFile + "  -Zobrazeni/Editace (Rtf/Txt)";
  } else {
    VETextFile = std::string(kNoFileName);
    canOpen_ = true;
  }
  return true;
}

// On success it replaces the text, the rich text and the whole snapshot together, so Unchanged()
// holds right after loading. Bytes that do not look like RTF are read as Windows-1250 plain text
// in the editor font.
bool TVEText::ReadInto(const std::string& file) {
  int rc = kIoOk;
  std::optional<std::string> bytes = env_.fs.ReadWhole(file, &rc);
  if (!bytes) {
    InfoBox(env_, "Soubor nelze precist ! -Chyba:" + IoResultCode(rc, 6), file);
    return false;
  }
  if (VETextRich) {
    rich_ = LooksLikeRtf(*bytes) ? ReadRtf(*bytes) : RtfFromPlain(Cp1250ToUtf8(*bytes), EditorFont());
    // A closing paragraph mark leaves no empty last line.
    if (rich_.paragraphs.size() > 1 && rich_.paragraphs.back().runs.empty()) rich_.paragraphs.pop_back();
    // The plain text is derived from the rich form so that the two stay in step.
    text_ = RtfPlain(rich_);
  } else {
    rich_ = RtfText{};
    // Without rich mode the bytes are decoded and each CRLF pair is reduced to LF.
    text_ = WithoutCr(Cp1250ToUtf8(*bytes));
  }
  loadedText_ = text_;
  loadedRich_ = rich_;
  loadedBytes_ = std::move(*bytes);
  modified_ = false;
  return true;
}

// With ask set, a refused save keeps the window open. Otherwise everything is reset, including
// VETextRich back to true and the initial directory, so the next Show starts from the defaults.
bool TVEText::Close(bool ask) {
  if (ask && open_ && !AskSave(true)) return false;
  open_ = false;
  VETextRich = true;
  VETextInitialDir.clear();
  modified_ = false;
  readOnly_ = true;
  VETextFile = std::string(kNoFileName);
  text_.clear();
  loadedText_.clear();
  loadedBytes_.clear();
  rich_ = loadedRich_ = RtfText{};
  caption_ = std::string(kEditorCaption);
  return true;
}

// Does nothing while read-only or when the text is unchanged. In rich mode the whole rich text is
// rebuilt in one format: that of the first run of the first paragraph, or the editor font when
// that paragraph has no runs.
void TVEText::Edit(std::string utf8) {
  if (readOnly_ || utf8 == text_) return;
  if (VETextRich) {
    const RtfParagraph& first = rich_.paragraphs.front();
    rich_ = RtfFromPlain(utf8, first.runs.empty() ? EditorFont() : first.runs.front().format);
  }
  text_ = std::move(utf8);
  modified_ = true;
}

// Keeps text_ derived from the new rich text, so plain views and exports see the edit.
void TVEText::EditRich(RtfText text) {
  if (readOnly_ || text == rich_) return;
  rich_ = std::move(text);
  text_ = RtfPlain(rich_);
  modified_ = true;
}

void TVEText::Enable() { readOnly_ = false; }

// The modified mark is dropped only after the user has saved or declined to save.
bool TVEText::Disable() {
  if (!AskSave()) return false;
  readOnly_ = true;
  modified_ = false;
  return true;
}

// Clearing a nonempty text counts as a modification, so a later AskSave will ask about it.
bool TVEText::New() {
  if (!AskSave()) return false;
  if (!text_.empty()) modified_ = true;
  text_.clear();
  rich_ = RtfText{};
  return true;
}

bool TVEText::CloseText() {
  if (!AskSave()) return false;
  text_.clear();
  rich_ = RtfText{};
  modified_ = false;
  return true;
}

// After AskSave the changes have been saved or declined, so the mark is cleared even if the dialog
// is then cancelled.
bool TVEText::OpenFile() {
  if (!AskSave()) return false;
  modified_ = false;
  const std::optional<std::string> name =
      env_.ui.OpenFileDialog({"Otevrit", VETextInitialDir, std::string(kEditorFilter), {}});
  if (!name || name->empty()) return false;
  return Load(*name);
}

bool TVEText::Load(const std::string& file) {
  if (!ReadInto(file)) return false;
  VETextFile = file;
  caption_ = "  -Zobrazeni/Editace (Rtf/Txt)  " + file;
  env_.fs.SetAttributes(file, kAttrArchive);
  return true;
}

std::string TVEText::WindowsText() const { return WithCrLf(Utf8ToCp1250(text_)); }

// Compares in the mode in use: the rich text against the loaded rich text, otherwise the plain
// text against the loaded plain text.
bool TVEText::Unchanged() const { return VETextRich ? rich_ == loadedRich_ : text_ == loadedText_; }

// Unchanged content gives back the exact bytes that were read, so saving an untouched file keeps
// its encoding and formatting.
std::string TVEText::FileBytes() const {
  if (Unchanged()) return loadedBytes_;
  if (VETextRich) return WriteRtf(rich_);
  return WindowsText();
}

// After a successful write the snapshot moves to what was written, so Unchanged() holds again.
bool TVEText::SaveTo(const std::string& file) {
  // Rich text holds every character; a plain Windows-1250 file does not.
  if (!VETextRich && !Utf8FitsCp1250(text_) &&
      !AskYesNo(env_,
                "Text obsahuje znaky, ktere soubor v kodu Windows-1250 neudrzi; budou ulozeny jako \"?\"."
                "\r\rMa byt soubor presto ulozen ?",
                file)) {
    return false;
  }
  const std::string bytes = FileBytes();
  const int rc = env_.fs.WriteWhole(file, bytes);
  if (rc != kIoOk) {
    InfoBox(env_, "Soubor nelze ulozit ! -Chyba:" + IoResultCode(rc, 6), file);
    return false;
  }
  modified_ = false;
  loadedText_ = text_;
  loadedRich_ = rich_;
  loadedBytes_ = bytes;
  return true;
}

bool TVEText::Save() {
  // A window with no real file name saves through the Save As dialog instead.
  if (VETextFile.empty() || VETextFile == kNoFileName) return SaveAs();
  if (!SaveTo(VETextFile)) return false;
  env_.ui.ShowInformation("Informace", VETextFile, kSavedText, 1000, true);
  return true;
}

bool TVEText::SaveAs() {
  // A report shown from the work directories is saved where the user keeps
  // documents: closing the program empties those directories.
  std::string dir = VETextInitialDir;
  // For example, a report opened from a directory emptied at closing is offered the user's
  // documents directory. If that directory cannot be made, the original directory is kept.
  if (dir.empty() || IsEmptiedAtClosing(env_.fs, dir + "\\")) dir = UserDocumentsLogicalDir(env_.fs).value_or(dir);
  const std::optional<std::string> chosen =
      env_.ui.SaveFileDialog({"Ulozit jako", dir, std::string(kEditorFilter), {}});
  if (!chosen || chosen->empty()) return false;
  const std::string name = *chosen;
  if (!SaveTo(name)) return false;
  VETextFile = name;
  caption_ = "  " + name + "  -Zobrazeni/Editace (Rtf/Txt)";
  env_.ui.ShowInformation("Informace", VETextFile, kSavedText, 2000, true);
  return true;
}

// Returns true when nothing is modified or the user answers no. On yes it returns Save's result,
// so a failed or cancelled save stops the calling command. When closing, the file name goes into
// the question text rather than the caption.
bool TVEText::AskSave(bool closing) {
  if (!modified_) return true;
  const bool yes = closing ? AskYesNo(env_, VETextFile + "\r\r" + std::string(kChangedQuestion))
                           : AskYesNo(env_, kChangedQuestion, VETextFile);
  return !yes || Save();
}

// The dialog suggests the current name without its extension, in the file's export directory. The
// chosen name is then forced to the format's extension; for example, "a.txt" with extension "rtf"
// becomes "a.rtf".
bool TVEText::Convert(EditorFormat format) {
  const EditorFormatInfo& info = FormatInfo(format);
  const std::string ext(info.extension);
  const std::optional<std::string> name = env_.ui.SaveFileDialog(
      {"Ulozit do jinych formatu", VETextFile == kNoFileName ? std::string() : ExportDirFor(env_.fs, VETextFile),
       ext + " soubory|*." + ext,
       ChangeExtension(FileNameOf(VETextFile), "")});
  if (!name || name->empty()) return false;
  return ConvertTo(format, ChangeExtension(*name, "." + ext));
}

bool TVEText::ConvertTo(EditorFormat format, const std::string& target) {
  // Writing onto the open file would overwrite it behind the editor, so that target is refused.
  if (VETextFile != kNoFileName && SamePath(target, VETextFile)) {
    InfoBox(env_, "Cilovy soubor je prave upravovany soubor, zvolte jine jmeno !", target);
    return false;
  }
  // A rich text converted into rich text keeps its formatting.
  const std::string rtf = VETextRich && format == EditorFormat::Rtf ? FileBytes() : std::string();
  return ConvertDocument(env_, office_, WindowsText(), format, target, rtf);
}

bool TVEText::ShowInWord(const FontChoice& font) {
  const std::string name = VETextFile.empty() ? std::string(kNoFileName) : VETextFile;
  // The document handed to the word processor is named after the file's base name, with a W_
  // prefix, inside the work directory.
  const TextDocument document{WindowsText(), font, std::string(kWorkDir) + "\\W_" + BaseName(name) + ".Rtf"};
  // Failed leaves the switch and reaches the general failure message, which names the file.
  switch (office_.ShowText(env_, document)) {
    case OfficeResult::Done:
      return true;
    case OfficeResult::CannotDo:
      InfoBox(env_, kNoWordProcessor);
      return false;
    case OfficeResult::Failed:
      break;
  }
  InfoBox(env_, kWordFailed, name);
  return false;
}

}  // namespace orvo
