#pragma once

#include <string>

#include "shell/accessible_text.h"

class Navigation;
struct SharedFlags;

// What the splash screen shows that a screen reader reads: the maker's logo and the bar that
// fills while the program starts. Neither takes the keyboard focus.
enum class SplashControl { MakerLogo, Loading };

// What a screen reader reads for them.
AccessibleTexts<SplashControl> SplashTexts();

// What the splash screen shows after each step.
struct SplashView {
  int progress = 0;           // 0..100
  bool timerRunning = false;  // the 100 ms timer
  // The full bar has been on show for one tick: OpenFirstScreen.
  bool firstScreenDue = false;
  // The same at every step: the bar's value is read as it fills.
  AccessibleTexts<SplashControl> accessible = SplashTexts();
  bool operator==(const SplashView&) const = default;
};

// The start-up sequence behind the splash screen: 50 ticks of 100 ms fill the progress
// bar; at tick 30 the first command-line argument decides supervisor mode, at 40 the
// sign-in is cleared, and one tick after 50, with the bar full, the first working screen
// opens.
class SplashLogic {
 public:
  // `firstArgument` is the program's first command-line argument, empty when there is none.
  SplashLogic(SharedFlags& flags, Navigation& navigation, std::string firstArgument);

  // The creation step: counter at 0, the three flags false, the timer started.
  SplashView Create();
  // One tick of the timer.
  SplashView Tick();
  // Once the first screen is due: the supervisor screen in supervisor mode, the session
  // control otherwise. Only once; at any other time nothing.
  void OpenFirstScreen();

  int SplashTicks() const { return m_ticks; }

 private:
  SharedFlags& m_flags;
  Navigation& m_navigation;
  std::string m_firstArgument;
  int m_ticks = 0;
  int m_progress = 0;
  bool m_firstScreenDue = false;
  bool m_firstScreenOpened = false;
};
