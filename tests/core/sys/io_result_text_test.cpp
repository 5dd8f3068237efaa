// I/O result codes in words beside the code, as the messages of failed
// reads and writes print them.
#include "core/sys/io_result_text.h"

#include <gtest/gtest.h>

#include "core/sys/dosfs.h"

namespace orvo::test {
namespace {

TEST(IoResultText, TheCodesAFileOperationReportsAreSaidInWords) {
  const struct {
    int code;
    const char* shown;
  } cases[] = {
      {kIoFileNotFound, "    2 (soubor nebyl nalezen)"},
      {kIoPathNotFound, "    3 (cesta nebyla nalezena)"},
      {kIoAccessDenied, "    5 (pristup odepren - soubor je jen pro cteni nebo chybi pravo)"},
      {kIoWriteFault, "   29 (chyba pri zapisu)"},
      {kIoReadFault, "   30 (chyba pri cteni)"},
      {kIoSharingViolation, "   32 (soubor prave zapisuje jina stanice)"},
      {kIoDiskFull, "  112 (disk je plny)"},
      {kIoChangedElsewhere, " 1001 (soubor mezitim zmenila jina stanice)"},
      // A code without words keeps the bare number.
      {77, "   77"},
  };
  for (const auto& c : cases) EXPECT_EQ(IoResultCode(c.code), c.shown) << c.code;
  EXPECT_EQ(IoResultCode(kIoDiskFull, 6), "   112 (disk je plny)");
  EXPECT_EQ(IoResultText(kIoOk), "");
}

}  // namespace
}  // namespace orvo::test
