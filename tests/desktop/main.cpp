// The tests that need a real window system: the program's windows on an X display under a
// window manager, and the built program started as a user starts it. They bring their own
// display (Xvfb) and window manager (openbox) and skip themselves where either is missing.

#include <gtest/gtest.h>

#include <QApplication>

#include "qtshell/program_font.h"
#include "x_session.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The session outlives the application: Qt must let go of the display before it ends.
  XSession session;
  qputenv("QT_QPA_PLATFORM", session.Display().empty() ? "offscreen" : "xcb");
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);
  return RUN_ALL_TESTS();
}
