// Where a document handed to the user's word processor is kept: the user's
// documents directory, never the work directory that closing empties.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sys/dosfs.h"

namespace orvo {

// The host directory of exported documents: $XDG_DOCUMENTS_DIR/Orvo, the
// documents directory of ~/.config/user-dirs.dirs, or ~/Documents/Orvo.
std::string UserDocumentsDir();

// A host path in UserDocumentsDir (created when missing) for a document
// named `fileName` that no file holds yet: "W_Denik.Rtf", then
// "W_Denik_2.Rtf", ... Nothing when the directory cannot be made.
std::optional<std::string> NewUserDocumentPath(std::string_view fileName);

// Writes the bytes as a new document there; its host path, or nothing.
std::optional<std::string> WriteUserDocument(std::string_view fileName, std::string_view bytes);

// The directories the program empties when it closes, in that order:
// C:\A_Run\Sestavy and C:\A_Run\Work.
std::vector<std::string> EmptiedAtClosing();
// Whether a logical path lies in one of them.
bool IsEmptiedAtClosing(const DosFs& fs, std::string_view logicalPath);

// UserDocumentsDir as a logical directory: created when missing and given
// a drive letter of its own when no mapped drive holds it. Nothing when it
// cannot be made.
std::optional<std::string> UserDocumentsLogicalDir(DosFs& fs);

// Where a copy or export of a file goes by default: the file's own
// directory, unless the program empties that one when it closes; then the
// user's documents directory. Empty when that cannot be made.
std::string ExportDirFor(DosFs& fs, std::string_view logicalFile);

}  // namespace orvo
