#include "shell/splash_logic.h"

#include "shell/navigation.h"
#include "shell/shared_flags.h"

namespace {
constexpr int kLastTick = 50;
}

SplashLogic::SplashLogic(SharedFlags& flags, Navigation& navigation, std::string firstArgument)
    : m_flags(flags), m_navigation(navigation), m_firstArgument(std::move(firstArgument)) {}

SplashView SplashLogic::Create() {
  m_ticks = 0;
  m_progress = 0;
  m_firstScreenOpened = false;
  m_flags = SharedFlags{};
  return {m_progress, true};
}

SplashView SplashLogic::Tick() {
  // The sequence is over once the first working screen is open; a stray tick changes
  // nothing and the progress bar never passes 100.
  if (m_ticks >= kLastTick) return {m_progress, false};

  ++m_ticks;
  m_progress = 2 * m_ticks;
  if (m_ticks == 30) m_flags.SupervisorMode = m_firstArgument == "s";
  if (m_ticks == 40) m_flags.SignedIn = false;
  // The first working screen opens only after this tick's bar is on show: it hides the
  // splash screen, which would never show the bar full.
  return {m_progress, m_ticks < kLastTick, m_ticks == kLastTick};
}

void SplashLogic::OpenFirstScreen() {
  if (m_ticks != kLastTick || m_firstScreenOpened) return;
  m_firstScreenOpened = true;
  m_navigation.ShowScreen(m_flags.SupervisorMode ? kSupervisorScreen : kSessionControlScreen);
}
