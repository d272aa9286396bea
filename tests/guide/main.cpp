// The guide's pictures, taken from the program itself: a scripted session of the whole
// program on a private X display (Xvfb, as the desktop tests start it; Qt's offscreen
// platform where Xvfb is missing), each screen grabbed in the state the guide describes.
//
//   kx_guide_pictures --out FOLDER --figures FILE --report FILE [gtest options]
//
// FOLDER receives the pictures, --figures the Markdown page of the figures the guide rounds
// off, --report the report the session exports.
// A step that goes wrong fails the session, and the guide is not built.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/x_session.h"
#include "guide/guide_pictures.h"
#include "qtshell/program_font.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0) SetPictureFolder(argv[i + 1]);
    if (std::strcmp(argv[i], "--figures") == 0) SetFiguresPage(argv[i + 1]);
    if (std::strcmp(argv[i], "--report") == 0) SetReportCopy(argv[i + 1]);
  }
  if (!GTEST_FLAG_GET(list_tests) &&
      (PictureFolder().empty() || FiguresPageFile().empty() || ReportCopy().empty())) {
    std::fprintf(stderr, "usage: %s --out FOLDER --figures FILE --report FILE\n", argv[0]);
    return 2;
  }

  // The session outlives the application: Qt must let go of the display before it ends.
  XSession session;
  qputenv("QT_QPA_PLATFORM", session.Display().empty() ? "offscreen" : "xcb");
  const std::string where = session.Display().empty() ? "offscreen: " + session.Missing()
                                                      : "on the X display " + session.Display();
  std::printf("The guide's pictures, taken %s\n", where.c_str());
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);
  return RUN_ALL_TESTS();
}
