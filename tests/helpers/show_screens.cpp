// The screens of the real program on request, for the desktop test that reads them through
// the desktop's accessibility bus. Started as
//   kx_show_screens WORKDIR [s]
// it writes the session ABC (password "secret") into WORKDIR's Sessions folder, builds the
// program on WORKDIR with its accessibility always on, and shows the splash screen with its timer
// stopped. Each line "show N" on its standard input shows screen N: the first one after the
// splash ends the splash and, unless the program runs in supervisor mode ("s"), signs in as
// ABC. It answers each line with one line on its standard output:
//   shown N CAPTION   screen N is on show and exposed, its window titled CAPTION
//   error TEXT        it is not
// and ends at the end of its input. Message boxes are recorded, not shown, and go to its
// standard error.

#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/program.h"
#include "qtshell/program_font.h"
#include "qtshell/screen_window.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "shell/navigator.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/session_files.h"
#include "support/test_program.h"

namespace {

constexpr ScreenId kScreens[] = {
    kSplashScreen,     kSessionControlScreen, kStockSolutionScreen, kPhotonCounterScreen,
    kSupervisorScreen, kDecayAnalysisScreen,  kExportScreen,        kSamplePreparationScreen};

class ScreenShower {
 public:
  ScreenShower(const std::string& workingDirectory, const std::string& firstArgument) {
    WriteTestSession(workingDirectory);
    ProgramOptions options = TestProgramOptions(workingDirectory, m_random, &m_messages);
    options.firstArgument = firstArgument;
    m_program = std::make_unique<Program>(std::move(options));
    m_program->Start();
    // The splash stays until the first other screen is asked for.
    m_program->Splash().Timer1->stop();
  }

  // Carries out one line of input and answers it.
  void Obey(const std::string& line) {
    int n = 0;
    if (std::sscanf(line.c_str(), "show %d", &n) != 1) {
      Answer("error not understood: " + line);
      return;
    }
    if (n != kSplashScreen) {
      LeaveSplash();
      // Showing the screen already on show hides and maps its window again at once, and the
      // window system may then never expose it: the session control is on show after sign-in.
      const ScreenWindow* onShow = Visible();
      if (onShow == nullptr || Id(*onShow) != n) m_program->Navigation().ShowScreen(n);
    }
    ScreenWindow* shown = Visible();
    for (const std::string& text : m_messages.infos) std::cerr << "message: " << text << '\n';
    m_messages.infos.clear();
    if (shown == nullptr) {
      Answer("error no screen is on show");
      return;
    }
    // A loaded machine (tests running side by side) may take far longer than a person would.
    if (!QTest::qWaitForWindowExposed(shown, 30000)) {
      Answer("error the screen on show was never exposed");
      return;
    }
    const int id = Id(*shown);
    if (id != n) {
      Answer("error screen " + std::to_string(id) + " is on show, not " + std::to_string(n));
      return;
    }
    Answer("shown " + std::to_string(id) + ' ' + shown->windowTitle().toStdString());
  }

 private:
  // Ends the splash as its timer would, then signs in where the session control opened.
  void LeaveSplash() {
    TFRMSP& splash = m_program->Splash();
    if (!splash.isVisible()) return;
    do splash.Timer1Timer();
    while (splash.Timer1->isActive());
    auto& panel = static_cast<TFRMSC&>(m_program->Screen(kSessionControlScreen));
    if (!panel.isVisible()) return;
    for (const auto& [entry, text] : {std::pair<QLineEdit*, const char*>{panel.Edit1, "ABC"},
                                      std::pair<QLineEdit*, const char*>{panel.Edit2, "secret"}}) {
      entry->setFocus();
      QTest::keyClicks(entry, QString::fromLatin1(text));
      QTest::keyClick(entry, Qt::Key_Return);
    }
    if (!m_program->Flags().SignedIn) std::cerr << "not signed in\n";
  }

  ScreenWindow* Visible() {
    for (const ScreenId id : kScreens)
      if (m_program->Screen(id).isVisible()) return &m_program->Screen(id);
    return nullptr;
  }

  int Id(const ScreenWindow& window) {
    for (const ScreenId id : kScreens)
      if (&m_program->Screen(id) == &window) return id;
    return 0;
  }

  static void Answer(const std::string& line) { std::cout << line << std::endl; }

  ScriptedRandom m_random;
  FakeMessages m_messages;
  std::unique_ptr<Program> m_program;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) return 2;
  // Qt speaks to the accessibility bus only when a screen reader is said to run, or when told.
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("Kalvirotexen"));
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);
  ScreenShower shower(argv[1], argc == 3 ? argv[2] : "");

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
      input.setEnabled(false);
      QCoreApplication::exit(0);
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(count));
    // Showing a screen waits in an event loop of its own: no second line meanwhile.
    input.setEnabled(false);
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      shower.Obey(line);
    }
    input.setEnabled(true);
  });
  return application.exec();
}
