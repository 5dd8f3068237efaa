#include "core/shell/run_values.h"

#include "core/shell/change_recorder.h"

namespace orvo {

void SetDataRoot(RunValues& session, std::string_view dataRoot) {
  session.DataRoot = std::string(dataRoot);
  session.ProgramsDir = session.DataRoot + "\\LOrvo\\Programy";
  // Every change of the books on this data root is recorded from now on.
  InstallChangeRecorder(session);
}

}  // namespace orvo
