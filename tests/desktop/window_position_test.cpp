// Under a window manager every screen has a frame around its client area. A screen that is
// moved, by the user or by the program, hands its place on to the next one.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "qtshell/screen_window.h"
#include "screens/splash/tfrmsp.h"
#include "shell/navigator.h"
#include "support/fakes.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"
#include "x_session.h"

namespace {

constexpr ScreenId kScreens[] = {
    kSplashScreen,     kSessionControlScreen, kStockSolutionScreen, kPhotonCounterScreen,
    kSupervisorScreen, kDecayAnalysisScreen,  kExportScreen,        kSamplePreparationScreen};

std::string Text(QPoint point) {
  return std::to_string(point.x()) + "," + std::to_string(point.y());
}

// Moves the visible screen's frame by an offset, the way a user or the program does it.
using MoveBy = std::function<void(ScreenWindow& screen, QPoint offset)>;

void MoveFromTheProgram(ScreenWindow& screen, QPoint offset) {
  screen.setGeometry(screen.geometry().translated(offset));
}

// Drags the window by its title bar with the mouse, through the window manager.
void DragWithTheMouse(ScreenWindow& screen, QPoint offset) {
  // Any title bar is more than 8 pixels high.
  const QPoint grip(screen.geometry().left() + 100, screen.geometry().top() - 8);
  const QPoint halfway = grip + offset / 2;
  const QPoint end = grip + offset;
  const auto number = [](int n) { return QString::number(n); };
  QProcess::execute(
      QStringLiteral("xdotool"),
      {QStringLiteral("mousemove"), number(grip.x()), number(grip.y()), QStringLiteral("mousedown"),
       QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.05"),
       QStringLiteral("mousemove"), number(halfway.x()), number(halfway.y()),
       QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mousemove"),
       number(end.x()), number(end.y()), QStringLiteral("sleep"), QStringLiteral("0.05"),
       QStringLiteral("mouseup"), QStringLiteral("1")});
}

struct MoveCase {
  const char* name;
  MoveBy moveBy;
  const char* needs;  // a program the case needs besides the display, or null
};

void PrintTo(const MoveCase& moveCase, std::ostream* out) {
  *out << moveCase.name;
}

class WindowPosition : public ::testing::TestWithParam<MoveCase> {
 protected:
  void SetUp() override {
    const XSession* session = XSession::Current();
    if (session == nullptr || !session->Missing().empty())
      GTEST_SKIP() << (session != nullptr ? session->Missing() : "no X session");
    if (GetParam().needs != nullptr && !IsInstalled(GetParam().needs))
      GTEST_SKIP() << GetParam().needs << " is not installed";
    program = std::make_unique<Program>(TestProgramOptions(dir.Path(), random, &messages));
    program->Start();
  }

  ScreenWindow& Visible() {
    for (const ScreenId id : kScreens)
      if (program->Screen(id).isVisible()) return program->Screen(id);
    ADD_FAILURE() << "no screen is visible";
    return program->Screen(kSplashScreen);
  }

  // Where the shown screen's client area stands once the window manager has placed it. Every
  // screen has the same frame, so two screens at the same client place have their frames at
  // the same place too. (Qt's idea of the frame of a window shown again can lag behind.)
  static QPoint Place(ScreenWindow& screen) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // Settled when two looks a moment apart agree.
    QPoint place = screen.geometry().topLeft();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const QPoint before = place;
      QTest::qWait(20);
      place = screen.geometry().topLeft();
      return place == before;
    }));
    return place;
  }

  // Shows screen n and expects it where the visible screen was.
  void Switch(int n) {
    const QPoint before = Place(Visible());
    program->Navigation().ShowScreen(n);
    const QPoint after = Place(Visible());
    EXPECT_EQ(after, before) << "screen " << n << " opened at " << Text(after)
                             << ", the last one stood at " << Text(before);
  }

  void Move(QPoint offset) {
    ScreenWindow& screen = Visible();
    const QPoint target = Place(screen) + offset;
    GetParam().moveBy(screen, offset);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.geometry().topLeft() == target; }))
        << "moved to " << Text(screen.geometry().topLeft()) << ", not " << Text(target);
  }

  TempWorkDir dir;
  ScriptedRandom random;
  FakeMessages messages;
  std::unique_ptr<Program> program;
};

TEST_P(WindowPosition, EveryScreenOpensWhereTheLastOneStood) {
  TFRMSP& splash = program->Splash();
  const QPoint splashPlace = Place(splash);
  while (splash.Timer1->isActive()) splash.Timer1Timer();
  EXPECT_EQ(Place(Visible()), splashPlace);

  // Most screens are shown once before the first move, so that later switches place windows
  // that have had a frame and lost it on hiding; the photon counter and the decay analysis
  // open for the first time after a move.
  for (const int n :
       {kStockSolutionScreen, kSamplePreparationScreen, kExportScreen, kSessionControlScreen})
    Switch(n);
  Move(QPoint(-120, -90));
  for (const int n : {kStockSolutionScreen, kSessionControlScreen, kPhotonCounterScreen,
                      kSamplePreparationScreen, kSessionControlScreen, kSessionControlScreen})
    Switch(n);
  Move(QPoint(150, 110));
  for (const int n : {kSamplePreparationScreen, kDecayAnalysisScreen, kExportScreen,
                      kStockSolutionScreen, kSessionControlScreen})
    Switch(n);
}

INSTANTIATE_TEST_SUITE_P(
    MovedOrDragged, WindowPosition,
    ::testing::Values(MoveCase{"MovedByTheProgram", MoveFromTheProgram, nullptr},
                      MoveCase{"DraggedWithTheMouse", DragWithTheMouse, "xdotool"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
