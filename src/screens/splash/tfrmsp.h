#pragma once

// The splash screen: shows SplashLogic. Timer1 ticks call SplashLogic::Tick and the
// returned SplashView sets the progress bar and restarts or stops the timer; on the tick
// after the full bar it opens the first working screen. The close box ends the program.

#include <memory>
#include <string>

#include "qtshell/screen_window.h"
#include "screens/splash/splash_logic.h"

class QLabel;
class QProgressBar;
class QTimer;
struct SharedFlags;

class TFRMSP final : public ScreenWindow {
  Q_OBJECT

 public:
  TFRMSP(SharedFlags& flags, Navigation& navigation, std::string firstArgument);

  // The controls, named as on the form.
  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QProgressBar* ProgressBar1;
  QLabel* Label3;
  QTimer* Timer1;

  const SplashLogic& Logic() const { return m_logic; }
  void Timer1Timer();

 private:
  void Apply(const SplashView& view);

  SplashLogic m_logic;
};
