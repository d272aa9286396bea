/*
 * Assembles the running program. The constructor fills each unset service in ProgramOptions with a
 * Qt-backed one that it owns. It then builds the guide opener, the application-wide Enter filter,
 * the flags, the store, the navigator and the context that bundles them, and the screens last,
 * because each later object takes references to earlier ones. Start shows the splash screen.
 */
#include "app/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cassert>

#include "qtshell/accessibility.h"
#include "qtshell/button_enter_filter.h"
#include "qtshell/guide_opener.h"
#include "qtshell/qt_clock.h"
#include "qtshell/qt_messages.h"
#include "qtshell/qt_save_dialog.h"
#include "qtshell/qt_session_lock.h"
#include "qtshell/qt_url_opener.h"
#include "screens/decay_analysis/tfrmda.h"
#include "screens/export/tfrmex.h"
#include "screens/photon_counter/tfrmtc.h"
#include "screens/sample_preparation/tfrmmx.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "screens/stock_solution/tfrmms.h"
#include "screens/supervisor/tfrmsu.h"
#include "session/session_store.h"
#include "shell/guide_sections.h"
#include "shell/navigator.h"
#include "shell/screen_context.h"
#include "shell/shared_flags.h"

Program::Program(ProgramOptions options) : m_options(std::move(options)) {
  // No default is made for the random source, so the caller must supply one.
  assert(m_options.random != nullptr);
  // A missing service is created and owned here, and m_options then points at it, so the code
  // below reads every service through m_options alike.
  if (m_options.messages == nullptr) {
    m_ownMessages = std::make_unique<QtMessages>();
    m_options.messages = m_ownMessages.get();
  }
  if (m_options.clock == nullptr) {
    m_ownClock = std::make_unique<QtClock>();
    m_options.clock = m_ownClock.get();
  }
  if (m_options.saveDialog == nullptr) {
    m_ownSaveDialog = std::make_unique<QtSaveDialog>();
    m_options.saveDialog = m_ownSaveDialog.get();
  }
  if (m_options.sessionLock == nullptr) {
    m_ownSessionLock = std::make_unique<QtSessionLock>();
    m_options.sessionLock = m_ownSessionLock.get();
  }
  if (m_options.urlOpener == nullptr) {
    m_ownUrlOpener = std::make_unique<QtUrlOpener>();
    m_options.urlOpener = m_ownUrlOpener.get();
  }
  if (m_options.guideFolders.empty())
    m_options.guideFolders = DefaultGuideFolders(
        QCoreApplication::applicationDirPath().toStdString(), KX_BUILD_GUIDE_DIR);
  // A terminate the caller gives is kept; the default only leaves the event loop.
  if (!m_options.terminate) m_options.terminate = [] { QCoreApplication::exit(0); };

  m_guide = std::make_unique<GuideOpener>(*m_options.urlOpener, m_options.guideFolders);
  m_buttonEnterFilter = std::make_unique<ButtonEnterFilter>();
  // A keyboard user sees where Space and Enter act, whatever the style draws.
  m_focusOutline = std::make_unique<FocusOutline>();
  // Installed on the application object, the filter sees events for every widget of every screen.
  QCoreApplication::instance()->installEventFilter(m_buttonEnterFilter.get());

  m_flags = std::make_unique<SharedFlags>();
  m_store = std::make_unique<SessionStore>(m_options.workingDirectory, *m_options.messages,
                                           *m_options.sessionLock);
  m_navigator = std::make_unique<Navigator>(m_options.terminate);
  // The context holds references to store, flags, messages, navigator and random source, so all of
  // them must exist before this line.
  m_context = std::make_unique<ScreenContext>(
      ScreenContext{*m_store, *m_flags, *m_options.messages, *m_navigator, *m_options.random});
  // Screens come last, because they are built from the context.
  CreateScreens(m_options.firstArgument);
}

// Members are destroyed in reverse order of declaration, so the screens go before the context,
// navigator and store they were given.
Program::~Program() = default;

void Program::Adopt(ScreenId id, std::unique_ptr<ScreenWindow> screen) {
  // The window is registered and given its guide section through the reference before ownership
  // moves into the slot for its id. Moving the unique_ptr leaves the window at the same address.
  m_navigator->Register(id, *screen);
  screen->SetGuideSection(*m_guide, GuideSection(id));
  m_screens[static_cast<std::size_t>(id)] = std::move(screen);
}

void Program::CreateScreens(const std::string& firstArgument) {
  Navigator& nav = *m_navigator;
  // Creation order matters: each screen's creation step runs here.
  Adopt(kSplashScreen, std::make_unique<TFRMSP>(*m_flags, nav, firstArgument));
  Adopt(kSupervisorScreen, std::make_unique<TFRMSU>(*m_context));
  Adopt(kSessionControlScreen, std::make_unique<TFRMSC>(*m_context));
  Adopt(kStockSolutionScreen, std::make_unique<TFRMMS>(*m_context));
  Adopt(kSamplePreparationScreen, std::make_unique<TFRMMX>(*m_context));
  Adopt(kExportScreen,
        std::make_unique<TFRMEX>(*m_context, *m_options.clock, *m_options.saveDialog));
  Adopt(kPhotonCounterScreen, std::make_unique<TFRMTC>(*m_context));
  Adopt(kDecayAnalysisScreen, std::make_unique<TFRMDA>(*m_context));
}

void Program::Start() {
  ScreenWindow& splash = Screen(kSplashScreen);
  // Without a primary screen, the splash is shown where it already stands.
  if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
    const QRect area = desktop->availableGeometry();
    splash.move(area.center() - QPoint(splash.width() / 2, splash.height() / 2));
  }
  splash.show();
}

ScreenWindow& Program::Screen(ScreenId id) {
  ScreenWindow* screen = m_screens[static_cast<std::size_t>(id)].get();
  // The array has ten slots, but CreateScreens fills eight, so an id without a screen asserts
  // here.
  assert(screen != nullptr);
  return *screen;
}

TFRMSP& Program::Splash() {
  // The cast holds because CreateScreens puts a TFRMSP in this slot.
  return static_cast<TFRMSP&>(Screen(kSplashScreen));
}
SessionStore& Program::Store() {
  return *m_store;
}
SharedFlags& Program::Flags() {
  return *m_flags;
}
Navigator& Program::Navigation() {
  return *m_navigator;
}
