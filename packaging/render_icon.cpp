// Renders the program's icon from the splash logo's badge, so that the menu shows the same
// picture as the splash screen and the program's windows.
//
// Usage: kx_render_icon SIZE FILE.png

#include <cstdio>
#include <cstdlib>

#include <QImage>
#include <QString>

#include "qtshell/logo.h"

int main(int argc, char* argv[]) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: kx_render_icon SIZE FILE.png  (SIZE 16 to 1024)\n");
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[2]);
  if (!PaintProgramIcon(size).save(file, "PNG")) {
    std::fprintf(stderr, "kx_render_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
