// The window tests in a real X server: CTest starts each case through
// xvfb-run on a 1366 x 768 screen (tests/CMakeLists.txt), so keys, focus
// and window activation go through the X server as a user's would.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
