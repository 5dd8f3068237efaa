/*
 * Turns DOS I/O result codes into Czech words for error messages. IoResultCode joins the padded
 * number with those words so a user sees both.
 */
#include "core/sys/io_result_text.h"

#include "core/sys/dosfs.h"
#include "core/sys/numbers.h"

namespace orvo {

std::string IoResultText(int code) {
  switch (code) {
    case kIoFileNotFound: return "soubor nebyl nalezen";
    case kIoPathNotFound: return "cesta nebyla nalezena";
    case kIoAccessDenied: return "pristup odepren - soubor je jen pro cteni nebo chybi pravo";
    case 8: return "nedostatek pameti";
    case kIoInvalidDrive: return "disk neni k dispozici";
    case kIoWriteFault: return "chyba pri zapisu";
    case kIoReadFault: return "chyba pri cteni";
    case kIoSharingViolation: return "soubor prave zapisuje jina stanice";
    case kIoFileExists: return "soubor jiz existuje";
    case kIoDiskFull: return "disk je plny";
    case kIoChangedElsewhere: return "soubor mezitim zmenila jina stanice";
    case kIoLockUnsupported: return "souborovy system neumoznuje zamknout soubor";
    case kIoNotRecorded: return "zmenu nebylo mozne zapsat do protokolu zmen, zmena byla vracena";
    // No words here, so IoResultCode prints the bare number.
    default: return {};
  }
}

std::string IoResultCode(int code, int width) {
  const std::string words = IoResultText(code);
  // For example, the disk-full code with width 5 gives "  112 (disk je plny)"; an unknown code
  // gives only the padded number.
  return IntText(code, width) + (words.empty() ? std::string() : " (" + words + ")");
}

}  // namespace orvo
