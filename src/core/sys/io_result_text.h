// An I/O result code in words, for the messages that report a failed read or
// write with its code: "Chyba:  112" alone does not tell a user that the
// disk is full, or that another workstation holds or changed the file.
#pragma once

#include <string>

namespace orvo {

// The words for a DOS I/O result (dosfs.h): "disk je plny" for 112, "soubor
// prave zapisuje jina stanice" for 32, ...; empty for 0 and for a code
// without words.
std::string IoResultText(int code);

// The code as the messages print it after "Chyba:" (right-aligned in `width`)
// followed by its words in brackets, when it has any: "  112 (disk je plny)".
std::string IoResultCode(int code, int width = 5);

}  // namespace orvo
