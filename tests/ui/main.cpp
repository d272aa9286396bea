// One QApplication on the offscreen platform for every widget test.

#include <gtest/gtest.h>

#include <QApplication>

#include "qtshell/program_font.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
