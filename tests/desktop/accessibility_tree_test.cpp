// Every screen of the real program as a screen reader meets it: through the desktop's
// accessibility bus (AT-SPI) on the test's own display, every control the keyboard reaches and
// every drawing is read with a name, and no two of one screen with the same name. The bus is
// started as a desktop session starts it (a session bus of its own, the AT-SPI bus launcher on
// it); the screens are shown one by one by kx_show_screens, and read by
// accessibility_walk.py with the system's Python. The test skips where any of them is missing.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "built_programs.h"
#include "shell/screen_id.h"
#include "support/temp_work_dir.h"
#include "x_session.h"

namespace {

// Debian's own Python, where python3-gi and gir1.2-atspi-2.0 put the reader side; another
// python3 first on the PATH may lack them.
const char* const kSystemPython = "/usr/bin/python3";
// Where Debian's at-spi2-core and other distributions put the launcher.
const char* const kBusLaunchers[] = {"/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher"};
// The walker's exit code for a missing reader side or a bus that never answered.
constexpr int kUnavailable = 77;
constexpr int kStartMs = 10000;
constexpr int kWalkMs = 30000;
// Longer than the helper waits for its window to be exposed, so it answers first.
constexpr int kShowMs = 40000;

std::string BusLauncher() {
  for (const char* launcher : kBusLaunchers)
    if (access(launcher, X_OK) == 0) return launcher;
  return {};
}

// Starts a child in a process group of its own, so that stopping it stops whatever it started
// too (the launcher starts the accessibility bus, which starts the registry). When the test
// ends without stopping it, the child is told to end as well.
void StartInOwnGroup(QProcess& process, const QString& program, const QStringList& arguments) {
  process.setChildProcessModifier([] {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
  });
  process.start(program, arguments);
}

void StopGroup(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  const pid_t group = static_cast<pid_t>(process.processId());
  ::kill(-group, SIGTERM);
  if (!process.waitForFinished(3000)) {
    ::kill(-group, SIGKILL);
    process.waitForFinished(3000);
  }
  // Whatever the child started and left behind in its group goes too.
  ::kill(-group, SIGKILL);
}

// One line of a child's output, without its newline; empty when none came in time.
std::string ReadLine(QProcess& process, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!process.canReadLine() && std::chrono::steady_clock::now() < deadline &&
         process.state() != QProcess::NotRunning)
    process.waitForReadyRead(100);
  return process.readLine().trimmed().toStdString();
}

// The desktop's accessibility bus on the test's display, with its own session bus.
class AccessibilityBus {
 public:
  explicit AccessibilityBus(const std::filesystem::path& runtimeFolder) {
    m_environment = QProcessEnvironment::systemEnvironment();
    // The buses' sockets, and Qt's runtime files, go into the test's own folder.
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                         QString::fromStdString(runtimeFolder.string()));
    m_environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    m_sessionBus.setProcessEnvironment(m_environment);
    m_sessionBus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    StartInOwnGroup(m_sessionBus, QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--print-address"),
                     QStringLiteral("--nofork")});
    const std::string address = ReadLine(m_sessionBus, kStartMs);
    if (address.empty()) {
      m_missing = "the session bus did not start";
      return;
    }
    // Without a session bus the launcher ends at once, and says nothing.
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                         QString::fromStdString(address));
    m_launcher.setProcessEnvironment(m_environment);
    // It reports the end of the bus it started, which the test brings about itself.
    m_launcher.setStandardErrorFile(QProcess::nullDevice());
    StartInOwnGroup(m_launcher, QString::fromStdString(BusLauncher()),
                    {QStringLiteral("--launch-immediately")});
    if (!m_launcher.waitForStarted(kStartMs)) m_missing = "the AT-SPI bus launcher did not start";
  }

  ~AccessibilityBus() {
    StopGroup(m_launcher);
    StopGroup(m_sessionBus);
  }

  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // Why the bus is not there; empty when it runs.
  const std::string& Missing() const { return m_missing; }
  // For the programs that speak to it.
  const QProcessEnvironment& Environment() const { return m_environment; }

 private:
  QProcessEnvironment m_environment;
  QProcess m_sessionBus;
  QProcess m_launcher;
  std::string m_missing;
};

struct WalkResult {
  int exitCode = -1;
  std::string output;
};

// The walker on the bus: the tree it printed and its verdict.
WalkResult Walk(const AccessibilityBus& bus, const QStringList& arguments) {
  QProcess walker;
  walker.setProcessEnvironment(bus.Environment());
  walker.setProcessChannelMode(QProcess::MergedChannels);
  walker.start(QString::fromLatin1(kSystemPython),
               QStringList{QStringLiteral(KX_ACCESSIBILITY_WALKER)} + arguments);
  WalkResult result;
  if (!walker.waitForFinished(kWalkMs)) {
    walker.kill();
    walker.waitForFinished();
    result.output = "the walker did not finish in time\n";
  }
  result.output += walker.readAll().toStdString();
  if (walker.exitStatus() == QProcess::NormalExit) result.exitCode = walker.exitCode();
  return result;
}

// The walker's output: the tree it printed, then its verdict from the line that begins with
// the window's caption in quotes.
std::size_t VerdictStart(const std::string& output) {
  const std::size_t summary = output.rfind("\n\"");
  return summary == std::string::npos ? 0 : summary + 1;
}
std::string Tree(const std::string& output) {
  return output.substr(0, VerdictStart(output));
}
std::string Verdict(const std::string& output) {
  return output.substr(VerdictStart(output));
}

// The real program in a working folder of its own, showing its screens on request.
class ScreenShower {
 public:
  ScreenShower(const AccessibilityBus& bus, const TempWorkDir& dir, const char* mode) {
    QProcessEnvironment environment = bus.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::fromStdString(dir.Path().string())};
    if (*mode != '\0') arguments << QString::fromLatin1(mode);
    StartInOwnGroup(m_process, QStringLiteral(KX_SHOW_SCREENS), arguments);
    m_process.waitForStarted(kStartMs);
  }

  ~ScreenShower() {
    // The end of its input ends it; a program that hangs is stopped.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) StopGroup(m_process);
  }

  ScreenShower(const ScreenShower&) = delete;
  ScreenShower& operator=(const ScreenShower&) = delete;

  qint64 ProcessId() const { return m_process.processId(); }

  // Shows screen `id`; its window's caption, or empty with `problem` set.
  std::string Show(int id, std::string& problem) {
    m_process.write(QByteArray("show ") + QByteArray::number(id) + '\n');
    const std::string reply = ReadLine(m_process, kShowMs);
    const std::string shown = "shown " + std::to_string(id) + ' ';
    if (reply.rfind(shown, 0) == 0) return reply.substr(shown.size());
    problem = reply.empty() ? "no answer from the program" : reply;
    return {};
  }

 private:
  QProcess m_process;
};

struct ScreenCase {
  const char* name;
  ScreenId id;
  const char* mode;  // the program's first argument: "s" for the supervisor's screen
};

void PrintTo(const ScreenCase& screenCase, std::ostream* out) {
  *out << screenCase.name;
}

const ScreenCase kScreenCases[] = {
    {"Splash", kSplashScreen, ""},
    {"SessionControl", kSessionControlScreen, ""},
    {"StockSolution", kStockSolutionScreen, ""},
    {"SamplePreparation", kSamplePreparationScreen, ""},
    {"PhotonCounter", kPhotonCounterScreen, ""},
    {"DecayAnalysis", kDecayAnalysisScreen, ""},
    {"Export", kExportScreen, ""},
    {"Supervisor", kSupervisorScreen, "s"},
};

class AccessibilityTree : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    const XSession* session = XSession::Current();
    if (session == nullptr || session->Display().empty())
      GTEST_SKIP() << (session != nullptr ? session->Missing() : "no X session");
    if (!IsInstalled("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not installed";
    if (BusLauncher().empty()) GTEST_SKIP() << "the AT-SPI bus launcher (at-spi2-core) is missing";
    if (access(kSystemPython, X_OK) != 0) GTEST_SKIP() << kSystemPython << " is missing";
  }
};

TEST_P(AccessibilityTree, EveryControlIsReadWithANameOfItsOwn) {
  const ScreenCase& screen = GetParam();
  TempWorkDir dir;
  const std::filesystem::path runtime = dir.Path() / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

  AccessibilityBus bus(runtime);
  if (!bus.Missing().empty()) GTEST_SKIP() << bus.Missing();
  const WalkResult ready = Walk(bus, {QStringLiteral("--ready"), QStringLiteral("5")});
  if (ready.exitCode == kUnavailable) GTEST_SKIP() << ready.output;
  ASSERT_EQ(ready.exitCode, 0) << ready.output;

  ScreenShower program(bus, dir, screen.mode);
  std::string problem;
  const std::string caption = program.Show(screen.id, problem);
  ASSERT_FALSE(caption.empty()) << "screen " << screen.id << ": " << problem;

  const WalkResult walk = Walk(bus, {QString::number(program.ProcessId()),
                                     QString::fromStdString(caption), QStringLiteral("10")});
  std::cout << Tree(walk.output);
  ASSERT_TRUE(walk.exitCode == 0 || walk.exitCode == 1) << walk.output;
  EXPECT_EQ(walk.exitCode, 0) << Verdict(walk.output);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, AccessibilityTree, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
