/*
 * Tests the whole program object: how it is built and started, the splash screen's timer-driven
 * progress bar, which screen opens after the splash, the frame and caption of each window, moving
 * between screens, and close and Enter key handling. The fixture's Make builds a Program on a
 * temporary work folder, a scripted random source, fake message boxes and a callback that only
 * counts terminations, then starts it. Tests drive the splash by calling its timer handler
 * directly through RunSplash. They compare the list from Visible with the screens expected, so a
 * one-element list asserts that exactly one window is showing.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "qtshell/screen_window.h"
#include "screens/export/tfrmex.h"
#include "screens/splash/tfrmsp.h"
#include "session/session_store.h"
#include "shell/navigator.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"

namespace {

// Visible and the frame test walk only these eight ids, so a screen missing from this list is
// never checked and never reported as visible.
constexpr ScreenId kAllScreens[] = {
    kSplashScreen,     kSessionControlScreen, kStockSolutionScreen, kPhotonCounterScreen,
    kSupervisorScreen, kDecayAnalysisScreen,  kExportScreen,        kSamplePreparationScreen};

class ProgramTest : public ::testing::Test {
 protected:
  // Start runs before the program is returned, so each test begins with the splash showing and its
  // timer already running, as the splash test checks.
  std::unique_ptr<Program> Make(const std::string& firstArgument) {
    ProgramOptions options =
        TestProgramOptions(dir.Path(), random, &messages, [this] { ++terminations; });
    options.firstArgument = firstArgument;
    auto program = std::make_unique<Program>(std::move(options));
    program->Start();
    return program;
  }

  // Runs the splash sequence to its end by calling the timer handler, as the timer would.
  static std::vector<int> RunSplash(Program& program) {
    // The loop stops as soon as a tick leaves the timer inactive. The value after that last tick
    // is still recorded, so the vector holds one entry per tick, including the tick that ends the
    // splash.
    std::vector<int> progress;
    TFRMSP& splash = program.Splash();
    while (splash.Timer1->isActive()) {
      splash.Timer1Timer();
      progress.push_back(splash.ProgressBar1->value());
    }
    return progress;
  }

  // Ids come back in kAllScreens order, whatever order the windows were shown in.
  static std::vector<ScreenId> Visible(Program& program) {
    std::vector<ScreenId> visible;
    for (const ScreenId id : kAllScreens)
      if (program.Screen(id).isVisible()) visible.push_back(id);
    return visible;
  }

  TempWorkDir dir;
  ScriptedRandom random;
  FakeMessages messages;
  // The termination callback only increments this count, so tests can check how often the program
  // asked to end without it actually quitting.
  int terminations = 0;
};

TEST_F(ProgramTest, EveryWindowHasTheFixedFrameAndItsCaption) {
  auto program = Make("");
  for (const ScreenId id : kAllScreens) {
    const ScreenWindow& screen = program->Screen(id);
    // Equal minimum and maximum sizes make each window fixed at 620 by 600, which cannot be
    // resized.
    EXPECT_EQ(screen.size(), QSize(620, 600)) << id;
    EXPECT_EQ(screen.minimumSize(), screen.maximumSize()) << id;
    EXPECT_FALSE(screen.windowFlags() & Qt::WindowMaximizeButtonHint) << id;
    EXPECT_TRUE(screen.windowFlags() & Qt::WindowMinimizeButtonHint) << id;
    EXPECT_FALSE(screen.windowTitle().isEmpty()) << id;
  }
  EXPECT_EQ(program->Screen(kSplashScreen).windowTitle(),
            QStringLiteral("Velqora Limited - Kalvirotexen Quenching Experiment"));
  EXPECT_EQ(program->Screen(kSessionControlScreen).windowTitle(),
            QStringLiteral("Orvex - Kalvirotexen Experiment - Session Control"));
  EXPECT_EQ(program->Screen(kSplashScreen).palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(program->Screen(kExportScreen).palette().color(QPalette::Window), QColor(0, 255, 255));
}

TEST_F(ProgramTest, SplashFillsTheBarAndOpensTheSessionControl) {
  auto program = Make("");
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kSplashScreen});
  EXPECT_TRUE(program->Splash().Timer1->isActive());
  EXPECT_EQ(program->Splash().Timer1->interval(), 100);

  // Each tick adds 2 to the bar: progress[0] is 2 and progress[49] is 100, which is what the loop
  // below checks as 2 * (i + 1).
  const auto progress = RunSplash(*program);
  // Fifty steps, then one more tick that holds the full bar.
  ASSERT_EQ(progress.size(), 51u);
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(progress[i], 2 * int(i + 1));
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kSessionControlScreen});
  // An empty first argument leaves the program out of supervisor mode.
  EXPECT_FALSE(program->Flags().SupervisorMode);
}

// Neither takes the focus, but a screen reader meets both on the program's first window: the
// logo is read by its name, the bar by its name and the value it has reached.
TEST_F(ProgramTest, TheSplashReadsItsLogoAndItsBar) {
  auto program = Make("");
  TFRMSP& splash = program->Splash();
  // One tick first, so the bar's accessible value read below is 2 rather than the value before any
  // tick.
  splash.Timer1Timer();
  QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(splash.Image1);
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(splash.ProgressBar1);
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(logo->text(QAccessible::Name), QStringLiteral("Velqora Limited logo"));
  EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Loading"));
  EXPECT_FALSE(bar->text(QAccessible::Description).isEmpty());
  ASSERT_NE(bar->valueInterface(), nullptr);
  EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 2);
}

// Notes each progress value the bar paints while the splash screen is on show.
class PaintedProgress final : public QObject {
 public:
  // Only paint events of this bar count, and only while the splash window is visible. A value
  // equal to the last one recorded is skipped, so repeated repaints of one step give one entry.
  PaintedProgress(QProgressBar& bar, const QWidget& splash) : m_bar(bar), m_splash(splash) {
    bar.installEventFilter(this);
  }
  std::vector<int> values;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_bar && event->type() == QEvent::Paint && m_splash.isVisible() &&
        (values.empty() || values.back() != m_bar.value()))
      values.push_back(m_bar.value());
    // Returning false lets the paint go ahead; the filter only watches.
    return false;
  }

 private:
  // References, so the bar and the splash window must outlive this observer.
  QProgressBar& m_bar;
  const QWidget& m_splash;
};

TEST_F(ProgramTest, TheBarPaintsEveryValueAndIsFullBeforeTheFirstScreenOpens) {
  auto program = Make("");
  TFRMSP& splash = program->Splash();
  // Only the ticks below count: the real timer now waits a day, so none slips in while the
  // window comes up.
  splash.Timer1->setInterval(24 * 60 * 60 * 1000);
  // Paint events only arrive once the window is exposed. Flushing the events here lets the first
  // paint happen before the observer below exists, so its list starts at the first tick.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  QCoreApplication::processEvents();
  PaintedProgress painted(*splash.ProgressBar1, splash);
  // The loop stops at a full bar so that the extra tick that holds it can be checked on its own
  // below. Processing events after each tick gives every value a chance to be painted before the
  // next one replaces it.
  while (splash.ProgressBar1->value() < 100 && splash.Timer1->isActive()) {
    splash.Timer1Timer();
    QCoreApplication::processEvents();
  }
  // The full bar stays on show for one more period of the timer, as every other step does:
  // painted and hidden at once, no one would ever see it.
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kSplashScreen});
  EXPECT_TRUE(splash.Timer1->isActive());
  splash.Timer1Timer();
  QCoreApplication::processEvents();
  EXPECT_FALSE(splash.Timer1->isActive());

  std::vector<int> everyValue;
  // Fifty values, 2, 4, …, 100, each painted once and in order.
  for (int value = 2; value <= 100; value += 2) everyValue.push_back(value);
  EXPECT_EQ(painted.values, everyValue);
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kSessionControlScreen});
}

TEST_F(ProgramTest, OnlyAFirstArgumentOfLowerCaseSOpensTheSupervisorScreen) {
  // Only the exact lower-case "s" opens the supervisor screen; "S" and "-s" fall back to the
  // session control. Each case builds and starts a fresh program.
  for (const auto& [argument, screen] : {std::pair{"S", kSessionControlScreen},
                                         {"-s", kSessionControlScreen},
                                         {"s", kSupervisorScreen}}) {
    auto program = Make(argument);
    RunSplash(*program);
    EXPECT_EQ(Visible(*program), std::vector<ScreenId>{screen}) << argument;
  }
}

TEST_F(ProgramTest, TheRealTimerDrivesTheSplash) {
  auto program = Make("");
  // A 1 ms interval lets the real timer finish all ticks quickly. The loop waits in 50 ms blocks
  // and gives up after 20 seconds, so a stuck splash fails the test instead of hanging it.
  program->Splash().Timer1->setInterval(1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!program->Screen(kSessionControlScreen).isVisible() &&
         std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(program->Splash().ProgressBar1->value(), 100);
  // The logic's own tick count ends at 50.
  EXPECT_EQ(program->Splash().Logic().SplashTicks(), 50);
  EXPECT_FALSE(program->Splash().Timer1->isActive());
}

TEST_F(ProgramTest, ShowScreenOutsideThreeToNineChangesNothing) {
  auto program = Make("");
  RunSplash(*program);
  // Numbers 0, 1, 2 and 10 lie outside the accepted range, so none of them hides the session
  // control or shows another screen.
  for (const int n : {0, 1, 2, 10}) program->Navigation().ShowScreen(n);
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kSessionControlScreen});
}

TEST_F(ProgramTest, AMovedWindowHandsItsPositionToTheNextScreen) {
  auto program = Make("");
  RunSplash(*program);
  const QPoint splashPlace = program->Screen(kSplashScreen).pos();
  // The first screen opens where the splash window sat.
  EXPECT_EQ(program->Screen(kSessionControlScreen).pos(), splashPlace);

  // The position is read from the window being left, so a move made by the user carries on to each
  // screen opened after it.
  program->Screen(kSessionControlScreen).move(123, 77);
  program->Navigation().ShowScreen(kStockSolutionScreen);
  EXPECT_EQ(program->Screen(kStockSolutionScreen).pos(), QPoint(123, 77));
  program->Navigation().ShowScreen(kExportScreen);
  EXPECT_EQ(program->Screen(kExportScreen).pos(), QPoint(123, 77));
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kExportScreen});
}

TEST_F(ProgramTest, TheExportScreenOpensFromTheRecordAndReturnsToTheSessionControl) {
  auto program = Make("");
  RunSplash(*program);
  // DecayMeasured is zero-based: index 3 is measurement 4, so only its decay box becomes available
  // and its prompt box stays disabled.
  program->Store().Record().DecayMeasured[3] = true;
  program->Navigation().ShowScreen(kExportScreen);
  auto* screen = qobject_cast<TFRMEX*>(&program->Screen(kExportScreen));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->CheckBox04D->isEnabled());
  EXPECT_FALSE(screen->CheckBox04P->isEnabled());
  QTest::mouseClick(screen->Button2, Qt::LeftButton);
  EXPECT_EQ(Visible(*program), std::vector<ScreenId>{kSessionControlScreen});
}

TEST_F(ProgramTest, CloseRequestOfAnyWindowEndsTheProgram) {
  auto program = Make("");
  // A close request only calls the termination callback; the window stays open, as the check below
  // shows.
  program->Screen(kSplashScreen).close();
  EXPECT_EQ(terminations, 1);
  EXPECT_TRUE(program->Screen(kSplashScreen).isVisible());  // nothing closes on its own

  RunSplash(*program);
  program->Screen(kSessionControlScreen).close();
  // The count adds up across windows, from 1 after the splash to 2 after the session control.
  EXPECT_EQ(terminations, 2);
}

TEST_F(ProgramTest, EnterOnAFocusedButtonClicksItButEnterInAnEntryDoesNot) {
  auto program = Make("s");
  RunSplash(*program);
  ScreenWindow& screen = program->Screen(kSupervisorScreen);
  // The window is made active so that key clicks reach the focused control.
  QApplication::setActiveWindow(&screen);
  auto* lastEntry = screen.findChild<QLineEdit*>(QStringLiteral("EditP8"));
  auto* generate = screen.findChild<QPushButton*>(QStringLiteral("Button1"));
  auto* exit = screen.findChild<QPushButton*>(QStringLiteral("Button2"));
  ASSERT_TRUE(lastEntry && generate && exit);

  // Enter in the last entry moves the focus onto "Generate session file" without pressing it.
  lastEntry->setFocus();
  QTest::keyClick(lastEntry, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return generate->hasFocus(); }));
  // No info message came up, which shows "Generate session file" was given the focus but not run.
  EXPECT_TRUE(messages.infos.empty());

  exit->setFocus();
  QTest::keyClick(exit, Qt::Key_Return);
  // Enter on a focused button does press it: "Exit" ends the program.
  EXPECT_EQ(terminations, 1);
}

}  // namespace
