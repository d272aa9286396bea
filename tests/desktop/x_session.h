#pragma once

// A private X display for the tests that need a real window system: Xvfb on a free
// display number, with openbox managing its windows. Both are child processes of the test
// and end with it, also when it crashes. Started before the QApplication, stopped after it.

#include <sys/types.h>
#include <string>

class XSession {
 public:
  // Starts Xvfb and, on it, openbox; sets DISPLAY for this process and its children. When a
  // program is missing or does not start, Missing() says so and the tests that need it skip.
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // ":N", or empty when no display runs.
  const std::string& Display() const { return m_display; }
  bool HasWindowManager() const { return m_windowManager > 0; }
  // Why the display or its window manager is not there; empty when both run.
  const std::string& Missing() const { return m_missing; }

  // The session of this test run; null before main has made one.
  static const XSession* Current();

 private:
  void StartDisplay();
  void StartWindowManager();

  std::string m_display;
  std::string m_missing;
  pid_t m_server = 0;
  pid_t m_windowManager = 0;
};

// True when `program` is an executable file in one of the PATH folders.
bool IsInstalled(const std::string& program);
