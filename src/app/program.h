#pragma once

// The running program: the one session record, the shared flags, the shell's services and
// the eight screens, created once in start-up order and kept until the end.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/screen_id.h"

class ButtonEnterFilter;
class FocusOutline;
class Clock;
class GuideOpener;
class Messages;
class Navigator;
class RandomSource;
class SaveDialog;
class SessionLock;
class ScreenWindow;
class SessionStore;
class TFRMSP;
class UrlOpener;
struct ScreenContext;
struct SharedFlags;

struct ProgramOptions {
  // The first command-line argument, empty when there is none.
  std::string firstArgument;
  // The folder that holds Sessions.
  std::filesystem::path workingDirectory = ".";
  // The program's random source, seeded once at start-up.
  RandomSource* random = nullptr;
  // Message boxes; Qt's modal boxes when not given.
  Messages* messages = nullptr;
  // The clock; the system's, in the user's locale, when not given.
  Clock* clock = nullptr;
  // The save dialog; Qt's own file dialog when not given.
  SaveDialog* saveDialog = nullptr;
  // The lock that keeps a session open for work in one place; a lock file beside the
  // session file (QLockFile) when not given.
  SessionLock* sessionLock = nullptr;
  // Opens the guide's pages in the desktop's browser (F1); QDesktopServices when not given.
  UrlOpener* urlOpener = nullptr;
  // The folders where the guide may be, tried in order; where it is installed beside the
  // program, built beside it or installed by the package, when not given.
  std::vector<std::filesystem::path> guideFolders;
  // Ends the program; leaves the event loop with exit code 0 when not given.
  std::function<void()> terminate;
};

class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();

  // Shows the splash screen centred on the desktop; its timer is already running.
  void Start();

  ScreenWindow& Screen(ScreenId id);
  TFRMSP& Splash();
  SessionStore& Store();
  SharedFlags& Flags();
  Navigator& Navigation();

 private:
  void CreateScreens(const std::string& firstArgument);
  void Adopt(ScreenId id, std::unique_ptr<ScreenWindow> screen);

  ProgramOptions m_options;
  std::unique_ptr<Messages> m_ownMessages;
  std::unique_ptr<Clock> m_ownClock;
  std::unique_ptr<SaveDialog> m_ownSaveDialog;
  std::unique_ptr<SessionLock> m_ownSessionLock;
  std::unique_ptr<UrlOpener> m_ownUrlOpener;
  std::unique_ptr<GuideOpener> m_guide;
  std::unique_ptr<ButtonEnterFilter> m_buttonEnterFilter;
  std::unique_ptr<FocusOutline> m_focusOutline;
  std::unique_ptr<SharedFlags> m_flags;
  std::unique_ptr<SessionStore> m_store;
  std::unique_ptr<Navigator> m_navigator;
  std::unique_ptr<ScreenContext> m_context;
  std::array<std::unique_ptr<ScreenWindow>, 10> m_screens;
};
