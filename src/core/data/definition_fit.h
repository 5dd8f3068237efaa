// Whether a dataset file has the fields of the definition it is read and
// written through. The books address their words by position, so a posting
// or balance file made with another definition (a word more or less, a
// length or a type changed) would be read shifted or cut, and written back
// damaged. A file fits when it has as many fields as the definition has
// words, and each field is of the kind and length its word makes:
// MakeTable's text field of the word's length (memo for ME; the field types
// CdsDef names - FL, IN, SI, WO, BO - and DT for a date field too). Only the
// field descriptions are compared, never a record.
#pragma once

#include <string>
#include <string_view>

#include "core/data/dataset.h"
#include "core/data/definition.h"
#include "core/sys/env.h"

namespace orvo {

// Empty when `layout`'s fields fit `def`; otherwise the first difference in
// words ("Slovo 13 (MD): v definici 0 znaku, v souboru 15 znaku.").
std::string DefinitionMisfit(const LoadedDef& def, const Dataset& layout);

// The refusal, naming the definition, the data file and the difference.
std::string DefinitionMisfitText(std::string_view defName, std::string_view dataName, std::string_view misfit);

// Checks `layout` (the fields of the file `dataName`) against `def` (read
// from `defName`); a misfit is reported and false.
bool FitsDefinition(Env& env, const LoadedDef& def, std::string_view defName, const Dataset& layout,
                    std::string_view dataName);
// The same with the definition read from `defName` (a missing or unusable
// definition is reported by ReadDef and is no fit).
bool FitsDefinition(Env& env, std::string_view defName, const Dataset& layout, std::string_view dataName);

// Loads the dataset file `name` (LoadCdsFile) and refuses it, closed, when
// it does not fit the definition `defName`.
bool LoadCdsFileThrough(Env& env, std::string_view name, std::string_view defName, Dataset& ds);
// Whether the existing file `name` fits `defName`, from its field
// descriptions alone (a binary file is not read beyond them). A missing,
// damaged or unfitting file is reported and false.
bool FileFitsDefinition(Env& env, std::string_view name, std::string_view defName);
// The same against a definition already read from `defName`.
bool FileFitsDefinition(Env& env, std::string_view name, const LoadedDef& def, std::string_view defName);

}  // namespace orvo
