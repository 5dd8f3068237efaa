/*
 * Checks that ConsoleUi writes a repeated progress caption to its error stream only once, writes
 * it again after another message, and counts no error for an info message.
 */
#include "core/sys/console_ui.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvo::test {
namespace {

TEST(ConsoleUi, AProgressCaptionIsWrittenOnce) {
  std::ostringstream err;
  ConsoleUi ui(err, false);
  for (int month = 1; month <= 11; ++month) ui.ShowProgress("  Probiha vypocet !");
  ui.Message(MessageKind::Info, "Hotovo", "");
  ui.ShowProgress("  Probiha vypocet !");
  ui.ShowProgress("Export");
  // Eleven identical captions give one "working:" line; the same caption after the info line is
  // written again.
  EXPECT_EQ(err.str(), "working:   Probiha vypocet !\ninfo: Hotovo\nworking: Export\n");
  EXPECT_EQ(ui.ErrorCount(), 0);
}

}  // namespace
}  // namespace orvo::test
