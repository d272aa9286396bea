/*
 * Builds the browser edition's program without windows. It creates the random source, the shared
 * flags, the session store, the navigator and the screen context that bundles references to them,
 * then each screen's logic in a fixed order. Each logic is given a Slot registered with the
 * navigator under its screen id. All slots share WebProgram::m_current, so showing one screen
 * replaces the previous one, and a refresh runs the logic's own redraw before telling
 * services.screenShown which screen was drawn.
 */
#include "web/web_program.h"

#include "common/uniform_random_source.h"
#include "screens/decay_analysis/decay_analysis_logic.h"
#include "screens/export/export_logic.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "screens/sample_preparation/sample_logic.h"
#include "screens/session_control/session_control_logic.h"
#include "screens/splash/splash_logic.h"
#include "screens/stock_solution/stock_solution_logic.h"
#include "screens/supervisor/supervisor_logic.h"
#include "session/session_store.h"
#include "shell/navigator.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"
#include "shell/screen_slot.h"
#include "shell/shared_flags.h"

// A screen without a window: whether it is the one shown, and its refresh. The browser has
// one page, so every screen stands in the same place.
class WebProgram::Slot final : public ScreenSlot {
 public:
  // refresh may be empty (the splash screen passes nullptr); RefreshScreen then only reports the
  // screen.
  Slot(WebProgram& program, int id, std::function<void()> refresh)
      : m_program(program), m_id(id), m_refresh(std::move(refresh)) {}

  // Visibility comes from the single shared m_current, so at most one slot reports itself visible
  // at a time.
  bool IsScreenVisible() const override { return m_program.m_current == m_id; }
  // Every screen sits at the page's origin, and MoveScreen has nowhere to move it.
  int ScreenLeft() const override { return 0; }
  int ScreenTop() const override { return 0; }
  void MoveScreen(int, int) override {}
  void HideScreen() override {
    // Only the screen that is shown clears m_current to 0, meaning none shown; hiding a screen
    // already in the background leaves the shown one alone.
    if (m_program.m_current == m_id) m_program.m_current = 0;
  }
  void ShowAndFocusScreen() override { m_program.m_current = m_id; }
  void RefreshScreen() override {
    if (m_refresh) m_refresh();
    // Runs after the logic's refresh, so the listener sees the screen already redrawn.
    if (m_program.m_services.screenShown) m_program.m_services.screenShown(m_id);
  }

 private:
  WebProgram& m_program;
  int m_id;
  std::function<void()> m_refresh;
};

// Every member built here refers to ones built before it, so the order of these steps matters; the
// logic members are declared after m_context and are therefore destroyed before it.
WebProgram::WebProgram(WebProgramServices services, WebProgramOptions options)
    : m_services(std::move(services)) {
  m_random = std::make_unique<UniformRandomSource>(options.seed);
  m_flags = std::make_unique<SharedFlags>();
  // One tab works on a session at a time: no lock file beside the session file.
  m_store = std::make_unique<SessionStore>(options.workingDirectory, m_services.messages);
  // Exit and the close box reach services.terminate only if one was supplied.
  m_navigator = std::make_unique<Navigator>([this] {
    if (m_services.terminate) m_services.terminate();
  });
  m_context = std::make_unique<ScreenContext>(
      ScreenContext{*m_store, *m_flags, m_services.messages, *m_navigator, *m_random});

  // The desktop's creation order: each screen's creation step runs here.
  Messages& messages = m_services.messages;
  // The splash and supervisor screens are adopted before their Create runs, so the navigator
  // already knows each screen when its creation step uses it.
  m_splash = std::make_unique<SplashLogic>(*m_flags, *m_navigator, options.firstArgument);
  Adopt(kSplashScreen, nullptr);
  m_splash->Create();
  m_supervisor = std::make_unique<SupervisorLogic>(*m_store, messages, *m_navigator);
  Adopt(kSupervisorScreen, [this] { m_supervisor->RefreshScreen(); });
  m_supervisor->Create();
  m_sessionControl = std::make_unique<SessionControlLogic>(*m_context);
  Adopt(kSessionControlScreen, [this] { m_sessionControl->RefreshSessionPanel(); });
  m_stockSolution =
      std::make_unique<StockSolutionLogic>(*m_store, messages, *m_navigator, *m_random);
  Adopt(kStockSolutionScreen, [this] { m_stockSolution->RefreshStockScreen(); });
  m_samplePreparation = std::make_unique<SampleLogic>(*m_store, messages, *m_navigator, *m_random);
  Adopt(kSamplePreparationScreen, [this] { m_samplePreparation->RefreshSampleScreen(); });
  // Only the export logic takes the clock and the save dialog from the services.
  m_export = std::make_unique<ExportLogic>(*m_context, m_services.clock, m_services.saveDialog);
  Adopt(kExportScreen, [this] { m_export->RefreshExportScreen(); });
  m_photonCounter = std::make_unique<PhotonCounterLogic>(*m_context);
  Adopt(kPhotonCounterScreen, [this] { m_photonCounter->RefreshScreen(); });
  m_decayAnalysis = std::make_unique<DecayAnalysisLogic>(*m_store, messages, *m_navigator);
  Adopt(kDecayAnalysisScreen, [this] { m_decayAnalysis->RefreshAnalysisScreen(); });
}

WebProgram::~WebProgram() = default;

// id indexes m_slots directly, so every screen id passed here must be below 10, the array's size.
void WebProgram::Adopt(int id, std::function<void()> refresh) {
  m_slots[id] = std::make_unique<Slot>(*this, id, std::move(refresh));
  m_navigator->Register(static_cast<ScreenId>(id), *m_slots[id]);
}
