/*
 * Writes a whole file and, after each failure, asks yes or no with the code and the file name. It
 * repeats until the write succeeds or the user declines.
 */
#include "core/sys/file_write.h"

#include <string>

#include "core/sys/io_result_text.h"
#include "core/sys/messages.h"
#include "core/sys/numbers.h"

namespace orvo {

bool WriteFileOrAsk(Env& env, std::string_view name, std::string_view bytes) {
  for (;;) {
    int io = env.fs.WriteWhole(name, bytes);
    if (io == kIoOk) return true;
    std::string question = "Chyba:" + IoResultCode(io) + "\r\rProgram nemuze zalozit Soubor: \r     " +
                           std::string(name) + "\r\rChceme opakovat pokus o zalozeni Souboru ?";
    if (!AskYesNo(env, question)) return false;
  }
}

}  // namespace orvo
