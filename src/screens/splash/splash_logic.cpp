#include "screens/splash/splash_logic.h"

#include "shell/navigation.h"
#include "shell/shared_flags.h"

namespace {
constexpr int kLastTick = 50;
}

AccessibleTexts<SplashControl> SplashTexts() {
  return {
      {SplashControl::MakerLogo, {"Velqora Limited logo", {}}},
      {SplashControl::Loading,
       {"Loading", "The program starts; in about five seconds the first working screen opens."}},
  };
}

SplashLogic::SplashLogic(SharedFlags& flags, Navigation& navigation, std::string firstArgument)
    : m_flags(flags), m_navigation(navigation), m_firstArgument(std::move(firstArgument)) {}

SplashView SplashLogic::Create() {
  m_ticks = 0;
  m_progress = 0;
  m_firstScreenDue = false;
  m_firstScreenOpened = false;
  m_flags = SharedFlags{};
  return {m_progress, true};
}

SplashView SplashLogic::Tick() {
  // After the last step the timer ticks once more: the full bar has then been on show for
  // a period, like every other step, and the first working screen is due. That screen
  // hides the splash screen at once, so opening it with the last step would never let the
  // full bar be seen. Any later tick changes nothing; the bar never passes 100.
  if (m_ticks >= kLastTick) {
    const bool due = !m_firstScreenDue;
    m_firstScreenDue = true;
    return {m_progress, false, due};
  }

  ++m_ticks;
  m_progress = 2 * m_ticks;
  if (m_ticks == 30) m_flags.SupervisorMode = m_firstArgument == "s";
  if (m_ticks == 40) m_flags.SignedIn = false;
  return {m_progress, true};
}

void SplashLogic::OpenFirstScreen() {
  if (!m_firstScreenDue || m_firstScreenOpened) return;
  m_firstScreenOpened = true;
  m_navigation.ShowScreen(m_flags.SupervisorMode ? kSupervisorScreen : kSessionControlScreen);
}
