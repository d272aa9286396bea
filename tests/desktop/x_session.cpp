/*
 * Starts a private X display under Xvfb and then an openbox window manager on it, both as child
 * processes, and stops the window manager before the server on destruction. The constructor tries
 * openbox only when Xvfb reported a display number. Each start step leaves its pid at 0 and a
 * reason in m_missing when it fails. A file-level pointer exposes the live session through
 * Current().
 */
#include "x_session.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set last in the constructor and cleared first in the destructor, so Current() is null outside a
// session's lifetime.
const XSession* g_current = nullptr;

constexpr int kStartTimeoutMs = 10000;

// Starts a program with no input and no output. The child is killed when this process
// ends, however it ends, so no display outlives a crashed test.
pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent pid was taken before fork: if the parent already died before prctl took effect, the
  // death signal would never come, so the child quits.
  if (getppid() != parent) _exit(1);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t pid) {
  // Pid 0 means nothing was started; kill would read it as the whole process group.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Waiting reaps the child so no zombie stays behind.
  waitpid(pid, nullptr, 0);
}

}  // namespace

bool IsInstalled(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH gives an empty stream, so the answer is false.
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

XSession::XSession() {
  StartDisplay();
  if (!m_display.empty()) StartWindowManager();
  g_current = this;
}

XSession::~XSession() {
  g_current = nullptr;
  Stop(m_windowManager);
  Stop(m_server);
}

const XSession* XSession::Current() {
  return g_current;
}

void XSession::StartDisplay() {
  if (!IsInstalled("Xvfb")) {
    m_missing = "Xvfb is not installed";
    return;
  }
  // Xvfb picks a free display number itself and writes it to this pipe once it accepts
  // connections.
  int ends[2];
  if (pipe(ends) != 0) {
    m_missing = "no pipe to start Xvfb";
    return;
  }
  m_server = Spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp"});
  // Without this close, a crashed Xvfb would never give end of file, and the read loop would only
  // stop at the timeout.
  close(ends[1]);
  std::string number;
  pollfd ready{ends[0], POLLIN, 0};
  char c = 0;
  // Reads one character at a time until newline, end of file or 10 s of silence; "99\n" gives
  // ":99".
  while (poll(&ready, 1, kStartTimeoutMs) > 0 && read(ends[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(ends[0]);
  if (number.empty()) {
    m_missing = "Xvfb did not start";
    Stop(m_server);
    m_server = 0;
    return;
  }
  m_display = ":" + number;
  setenv("DISPLAY", m_display.c_str(), 1);
}

void XSession::StartWindowManager() {
  if (!IsInstalled("openbox")) {
    m_missing = "openbox is not installed";
    return;
  }
  // openbox runs its start-up command once it manages the display.
  const std::filesystem::path ready =
      std::filesystem::temp_directory_path() / ("kx-openbox-ready-" + std::to_string(getpid()));
  // The pid-named file keeps parallel test runs apart; removing it first keeps a stale file from
  // passing as ready.
  std::filesystem::remove(ready);
  m_windowManager = Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.string()});
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!std::filesystem::exists(ready)) {
    m_missing = "openbox did not start";
    Stop(m_windowManager);
    m_windowManager = 0;
    return;
  }
  std::filesystem::remove(ready);
}
