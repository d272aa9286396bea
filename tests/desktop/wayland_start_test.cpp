// The built program on a Wayland desktop, with no X display to fall back on: it runs on Qt's
// Wayland platform and names its windows after its desktop entry, which is how a Wayland
// desktop finds the entry's name and icon for them. The desktop is a headless Weston of the
// test's own; the test skips where Weston or Qt's Wayland plugin is missing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <QLibraryInfo>
#include <QProcess>
#include <QStringList>

#include "built_programs.h"
#include "support/temp_work_dir.h"
#include "x_session.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(30);

// A headless Weston on a socket in a runtime folder of its own.
class WestonSession {
 public:
  WestonSession() {
    std::filesystem::permissions(m_runtime.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--socket=") + QString::fromLatin1(kSocket),
                    QStringLiteral("--idle-time=0")});
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(m_runtime.Path() / kSocket) && !m_weston.waitForFinished(20) &&
           std::chrono::steady_clock::now() < deadline) {
    }
  }
  ~WestonSession() {
    m_weston.terminate();
    if (!m_weston.waitForFinished(5000)) m_weston.kill();
    m_weston.waitForFinished();
  }
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  bool Runs() const { return std::filesystem::exists(m_runtime.Path() / kSocket); }
  QString RuntimeFolder() const { return QString::fromStdString(m_runtime.Path().string()); }
  static constexpr const char* kSocket = "kx-wayland-0";

 private:
  TempWorkDir m_runtime{false};
  QProcess m_weston;
};

bool HasQtWaylandPlugin() {
  const std::filesystem::path plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  return std::filesystem::exists(plugins / "platforms" / "libqwayland-generic.so");
}

TEST(WaylandStart, TheProgramRunsNativelyAndItsWindowsNameItsDesktopEntry) {
  if (!IsInstalled("weston")) GTEST_SKIP() << "weston is not installed";
  if (!HasQtWaylandPlugin()) GTEST_SKIP() << "Qt's Wayland plugin (qt6-wayland) is not installed";
  WestonSession weston;
  ASSERT_TRUE(weston.Runs()) << "weston did not start";

  // As a Wayland desktop session starts it: no X display, nothing that picks a platform but
  // the session type. The client's side of the protocol is logged on standard error.
  TempWorkDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.RuntimeFolder());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"),
                     QString::fromLatin1(WestonSession::kSocket));
  environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
  environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
  program.start(QStringLiteral(KX_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForStarted());

  // The splash screen is the first window: its title, then its application id.
  QString log;
  const QString appId = QStringLiteral(".set_app_id(");
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!log.contains(appId) && std::chrono::steady_clock::now() < deadline &&
         program.state() == QProcess::Running) {
    program.waitForReadyRead(100);
    log += QString::fromUtf8(program.readAllStandardError());
  }
  program.kill();
  program.waitForFinished();
  log += QString::fromUtf8(program.readAllStandardError());

  EXPECT_TRUE(log.contains(
      QStringLiteral(".set_title(\"Velqora Limited - Kalvirotexen Quenching Experiment\")")))
      << log.right(2000).toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(".set_app_id(\"org.kalvirotexen.Kalvirotexen\")")))
      << log.right(2000).toStdString();
}

}  // namespace
