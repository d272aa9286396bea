// The built program, started as a user starts it on the test's own display: which screen its
// command line opens after the splash screen, and what closing the splash screen does.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>

#include "built_programs.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"
#include "x_session.h"

namespace {

const QString kSessionControl = QStringLiteral("Orvex - Kalvirotexen Experiment - Session Control");
const QString kSupervisor =
    QStringLiteral("Orvex - Kalvirotexen Experiment - Session File Creation");
const QString kSplash = QStringLiteral("Velqora Limited - Kalvirotexen Quenching Experiment");
const QString kWorkingScreen = QStringLiteral("Orvex - ");

constexpr auto kPatience = std::chrono::seconds(30);

// Why the test cannot run here: it needs the display (and its window manager, when
// `needsWindowManager`), and xdotool to look at it. Empty when it can.
std::string Missing(bool needsWindowManager) {
  const XSession* session = XSession::Current();
  if (session == nullptr) return "no X session";
  if (session->Display().empty() || (needsWindowManager && !session->HasWindowManager()))
    return session->Missing();
  if (!IsInstalled("xdotool")) return "xdotool is not installed";
  return {};
}

// The program in a working folder of its own, on the test's display.
std::unique_ptr<QProcess> StartProgram(const TempWorkDir& dir, const QStringList& arguments) {
  auto program = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  program->setProcessEnvironment(environment);
  program->setWorkingDirectory(QString::fromStdString(dir.Path().string()));
  program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program->start(QStringLiteral(KX_PROGRAM_PATH), arguments);
  EXPECT_TRUE(program->waitForStarted());
  return program;
}

// The captions of the windows of the running program that are on show.
QStringList ShownWindows(const QProcess& program) {
  QProcess xdotool;
  xdotool.start(
      QStringLiteral("xdotool"),
      {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
       QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"),
       QStringLiteral("."), QStringLiteral("getwindowname"), QStringLiteral("%@")});
  xdotool.waitForFinished();
  return QString::fromUtf8(xdotool.readAllStandardOutput())
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ShowsWorkingScreen(const QStringList& windows) {
  for (const QString& caption : windows)
    if (caption.startsWith(kWorkingScreen)) return true;
  return false;
}

void End(QProcess& program) {
  program.kill();
  program.waitForFinished();
}

struct ArgumentCase {
  QStringList arguments;
  QString firstScreen;
};

TEST(ProgramStart, OnlyAFirstArgumentOfExactlyLowerCaseSOpensTheSupervisorScreen) {
  if (const std::string why = Missing(false); !why.empty()) GTEST_SKIP() << why;
  const ArgumentCase cases[] = {
      {{}, kSessionControl},
      {{QStringLiteral("s")}, kSupervisor},
      {{QStringLiteral("s"), QStringLiteral("x")}, kSupervisor},
      {{QStringLiteral("x"), QStringLiteral("s")}, kSessionControl},
      {{QStringLiteral("S")}, kSessionControl},
      {{QStringLiteral("ss")}, kSessionControl},
  };
  // All at once: each shows its splash screen for five seconds.
  std::vector<std::unique_ptr<TempWorkDir>> dirs;
  std::vector<std::unique_ptr<QProcess>> programs;
  for (const ArgumentCase& c : cases) {
    dirs.push_back(std::make_unique<TempWorkDir>());
    programs.push_back(StartProgram(*dirs.back(), c.arguments));
  }
  std::vector<QStringList> shown(programs.size());
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    while (!ShowsWorkingScreen(shown[i]) && !programs[i]->waitForFinished(20) &&
           std::chrono::steady_clock::now() < deadline)
      shown[i] = ShownWindows(*programs[i]);
  }
  for (std::size_t i = 0; i < programs.size(); ++i) {
    End(*programs[i]);
    EXPECT_EQ(shown[i].join(QStringLiteral(" | ")).toStdString(),
              cases[i].firstScreen.toStdString())
        << "arguments \"" << cases[i].arguments.join(QLatin1Char(' ')).toStdString() << "\"";
  }
}

TEST(ProgramStart, ClosingTheSplashScreenEndsTheProgramBeforeAnyWorkingScreenOpens) {
  if (const std::string why = Missing(true); !why.empty()) GTEST_SKIP() << why;
  TempWorkDir dir;
  const auto program = StartProgram(dir, {});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (ShownWindows(*program) != QStringList{kSplash} && !program->waitForFinished(20) &&
         std::chrono::steady_clock::now() < deadline) {
  }
  ASSERT_EQ(ShownWindows(*program), QStringList{kSplash});

  // The close box's keyboard twin: the window manager asks the window to close.
  QProcess::execute(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                     QString::number(program->processId()), QStringLiteral("--name"), kSplash,
                     QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     QStringLiteral("key"), QStringLiteral("alt+F4")});
  bool workingScreenSeen = false;
  while (!program->waitForFinished(20) && std::chrono::steady_clock::now() < deadline)
    workingScreenSeen = workingScreenSeen || ShowsWorkingScreen(ShownWindows(*program));

  EXPECT_EQ(program->state(), QProcess::NotRunning);
  EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program->exitCode(), 0);
  EXPECT_FALSE(workingScreenSeen);
  if (program->state() != QProcess::NotRunning) End(*program);
}

// The splash screen's window id on the test's display, once it is on show; empty when it
// did not come up in time.
QString SplashWindow(QProcess& program) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (ShownWindows(program) != QStringList{kSplash} && !program.waitForFinished(20) &&
         std::chrono::steady_clock::now() < deadline) {
  }
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(program.processId()),
                 QStringLiteral("--name"), kSplash});
  xdotool.waitForFinished();
  return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

TEST(ProgramStart, WithNeitherADisplayNorAWaylandSocketItNamesBothAndEnds) {
  TempWorkDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
  program.start(QStringLiteral(KX_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_EQ(program.readAllStandardError().toStdString(),
            "kalvirotexen: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "It is a desktop program: start it from a graphical session, or under a virtual "
            "display such as Xvfb.\n");
}

// The window class is what an X11 desktop matches the menu entry's StartupWMClass against;
// the icon is the menu entry's own, at the sizes it is installed in.
TEST(ProgramStart, ItsWindowsCarryTheMenuEntrysClassAndIcon) {
  if (const std::string why = Missing(false); !why.empty()) GTEST_SKIP() << why;
  if (!IsInstalled("xprop")) GTEST_SKIP() << "xprop is not installed";
  TempWorkDir dir;
  const auto program = StartProgram(dir, {});
  const QString window = SplashWindow(*program);
  ASSERT_FALSE(window.isEmpty());
  QProcess xprop;
  // xprop shows the first 32 kB of a property unless told more; the three icons take 330 kB.
  xprop.start(
      QStringLiteral("xprop"),
      {QStringLiteral("-len"), QStringLiteral("1000000"), QStringLiteral("-id"), window,
       QStringLiteral("-notype"), QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_ICON")});
  xprop.waitForFinished();
  End(*program);
  const QString properties = QString::fromUtf8(xprop.readAllStandardOutput());
  EXPECT_TRUE(
      properties.startsWith(QStringLiteral("WM_CLASS = \"kalvirotexen\", \"Kalvirotexen\"\n")))
      << properties.left(200).toStdString();
  for (const char* size : {"Icon (48 x 48):", "Icon (128 x 128):", "Icon (256 x 256):"})
    EXPECT_TRUE(properties.contains(QLatin1String(size))) << size;
}

// A desktop session that ends, or a "kill" from a terminal, stops the program as "Exit" does:
// the signed-in session's lock goes with it instead of staying for the next PC to ask about.
TEST(ProgramStart, ATerminationSignalEndsTheProgramAndGivesUpTheSession) {
  if (const std::string why = Missing(true); !why.empty()) GTEST_SKIP() << why;
  TempWorkDir dir;
  WriteTestSession(dir.Path());
  const auto program = StartProgram(dir, {});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (ShownWindows(*program) != QStringList{kSessionControl} && !program->waitForFinished(50) &&
         std::chrono::steady_clock::now() < deadline) {
  }
  ASSERT_EQ(ShownWindows(*program), QStringList{kSessionControl});
  const auto xdotool = [](const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
  };
  xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
           QString::number(program->processId()), QStringLiteral("--name"), kSessionControl,
           QStringLiteral("windowactivate"), QStringLiteral("--sync")});
  // "type" takes every word after it as text, so each step is a command of its own.
  for (const char* step : {"ABC", "Return", "secret", "Return"}) {
    const QString word = QString::fromLatin1(step);
    xdotool(
        {word == QStringLiteral("Return") ? QStringLiteral("key") : QStringLiteral("type"), word});
  }
  const std::filesystem::path lock = dir.Sessions() / "ABC.qvx.lock";
  while (!std::filesystem::exists(lock) && std::chrono::steady_clock::now() < deadline)
    program->waitForFinished(50);
  ASSERT_TRUE(std::filesystem::exists(lock));

  program->terminate();  // SIGTERM
  EXPECT_TRUE(program->waitForFinished(10000));
  EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program->exitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(lock));
  if (program->state() != QProcess::NotRunning) End(*program);
}

}  // namespace
