/*
 * Compares a dataset's field descriptions with a loaded definition word by word and yields the
 * first difference as text. The wrappers read the definition first, then either load the dataset
 * or open a CdsRecordStream for its layout, and show the refusal in an info box.
 */
#include "core/data/definition_fit.h"

#include "core/data/cds_file.h"
#include "core/data/cds_stream.h"
#include "core/sys/messages.h"
#include "core/sys/text.h"

namespace orvo {

namespace {

// The field a word of type `tms` makes; `sized` when its length counts.
FieldType KindOfWord(std::string_view tms, bool* sized) {
  *sized = false;
  // FL, IN, SI, WO and BO give fixed-width fields whose length is not compared; every other type,
  // DT included, expects a text field of the word's length, and ME expects a memo field.
  if (tms == "FL") return FieldType::Float;
  if (tms == "IN") return FieldType::Integer;
  if (tms == "SI") return FieldType::SmallInt;
  if (tms == "WO") return FieldType::Word;
  if (tms == "BO") return FieldType::Boolean;
  *sized = true;
  return tms == "ME" ? FieldType::Memo : FieldType::Text;
}

// `i` is the 1-based word number and field i-1 is its field; when the word has no name, the
// field's name is used.
std::string WordLabel(const LoadedDef& def, const Dataset& layout, int i) {
  std::string name = def.Word(i).FieldName;
  if (name.empty()) name = layout.Field(i - 1).name;
  return "Slovo " + std::to_string(i) + " (" + name + "): ";
}

}  // namespace

std::string DefinitionMisfit(const LoadedDef& def, const Dataset& layout) {
  // The count is checked first so the loop below never asks `layout` for a field it lacks.
  if (layout.FieldCount() != def.PSl) {
    return "Pocet slov: v definici " + std::to_string(def.PSl) + ", v souboru " +
           std::to_string(layout.FieldCount()) + ".";
  }
  for (int i = 1; i <= def.PSl; ++i) {
    const DefWord& w = def.Word(i);
    const FieldDef& f = layout.Field(i - 1);
    bool sized = false;
    const FieldType want = KindOfWord(w.TMS, &sized);
    // A DT word is the system's date text; a dataset from elsewhere may hold
    // a date field there.
    if (w.TMS == "DT" && f.type == FieldType::Date) continue;
    if (f.type != want) {
      return WordLabel(def, layout, i) + "v definici " + std::string(FieldTypeName(want)) + ", v souboru " +
             std::string(FieldTypeName(f.type)) + ".";
    }
    // Example: a word of TD 15 over a text field of size 10 reports 15 characters in the
    // definition and 10 in the file.
    if (sized && f.size != w.TD) {
      return WordLabel(def, layout, i) + "v definici " + std::to_string(w.TD) + " znaku, v souboru " +
             std::to_string(f.size) + " znaku.";
    }
  }
  return {};
}

std::string DefinitionMisfitText(std::string_view defName, std::string_view dataName, std::string_view misfit) {
  return "Definice:\r\r" + QuotedName(defName) + "\r\r     - neodpovida souboru:\r\r" + QuotedName(dataName) +
         "\r\r" + std::string(misfit) + "\r\rSoubor nebyl pouzit ani zmenen.";
}

bool FitsDefinition(Env& env, const LoadedDef& def, std::string_view defName, const Dataset& layout,
                    std::string_view dataName) {
  const std::string misfit = DefinitionMisfit(def, layout);
  if (misfit.empty()) return true;
  InfoBox(env, DefinitionMisfitText(defName, dataName, misfit), "Definice neodpovida souboru");
  return false;
}

bool FitsDefinition(Env& env, std::string_view defName, const Dataset& layout, std::string_view dataName) {
  LoadedDef def;
  if (!ReadDef(env, def, defName)) return false;
  return FitsDefinition(env, def, defName, layout, dataName);
}

bool LoadCdsFileThrough(Env& env, std::string_view name, std::string_view defName, Dataset& ds) {
  LoadedDef def;
  // The definition is read before the load, so an unusable definition leaves `ds` untouched; a
  // misfit is discarded, so nothing is stored back over the file.
  if (!ReadDef(env, def, defName)) return false;
  if (!LoadCdsFile(env, name, ds)) return false;
  if (FitsDefinition(env, def, defName, ds, name)) return true;
  ds.Discard();
  return false;
}

bool FileFitsDefinition(Env& env, std::string_view name, std::string_view defName) {
  LoadedDef def;
  if (!ReadDef(env, def, defName)) return false;
  return FileFitsDefinition(env, name, def, defName);
}

bool FileFitsDefinition(Env& env, std::string_view name, const LoadedDef& def, std::string_view defName) {
  CdsRecordStream file(env);
  if (!file.Open(name)) return false;
  return FitsDefinition(env, def, defName, file.Layout(), name);
}

}  // namespace orvo
