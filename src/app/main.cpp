// Kalvirotexen: builds the program and runs it.

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "common/uniform_random_source.h"
#include "qtshell/logo.h"
#include "qtshell/program_font.h"
#include "qtshell/qt_clock.h"
#include "qtshell/quit_on_signals.h"

namespace {

bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

QtMessageHandler g_qtMessageHandler = nullptr;

// Qt aborts when the display it is given cannot be opened (a DISPLAY left over from a
// closed session, say): leave with a plain message and exit code 1 instead of a core dump.
void StartUpMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (g_qtMessageHandler != nullptr) g_qtMessageHandler(type, context, message);
  if (type != QtFatalMsg) return;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::fprintf(stderr,
               "kalvirotexen: the display could not be opened (DISPLAY=%s, WAYLAND_DISPLAY=%s).\n"
               "Start it from a graphical session, or under a virtual display such as Xvfb.\n",
               display != nullptr ? display : "", wayland != nullptr ? wayland : "");
  std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before Qt takes its own options out of the argument list.
  const std::string firstArgument = argc > 1 ? argv[1] : "";

  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kalvirotexen: no display found (neither DISPLAY nor WAYLAND_DISPLAY is "
                 "set).\n"
                 "It is a desktop program: start it from a graphical session, or under a "
                 "virtual display such as Xvfb.\n");
    return 1;
  }

  QtClock clock;
  UniformRandomSource random(static_cast<std::uint32_t>(clock.TickCountMs()));

  g_qtMessageHandler = qInstallMessageHandler(StartUpMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(g_qtMessageHandler);
  application.setApplicationName(QStringLiteral("Kalvirotexen"));
  // A Wayland desktop knows a program's windows by this name alone (X11 desktops by the
  // window class, "Kalvirotexen"): it must be the desktop entry's, or the windows get no icon
  // and a taskbar entry of their own instead of the menu entry's.
  QGuiApplication::setDesktopFileName(QStringLiteral(KX_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());
  application.setQuitOnLastWindowClosed(false);
  QuitOnTerminationSignals();
  ApplyProgramFont(application);

  ProgramOptions options;
  options.firstArgument = firstArgument;
  options.random = &random;
  options.clock = &clock;
  Program program(std::move(options));
  program.Start();
  return application.exec();
}
