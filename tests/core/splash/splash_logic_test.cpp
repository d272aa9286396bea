/*
 * Checks SplashLogic, which clears the shared flags on Create and raises a progress bar one step
 * per Tick. It sets the supervisor flag from the first argument. The first screen opens only when
 * OpenFirstScreen is called after the last tick has marked it due. RunSplash drives a whole run
 * against a FakeNavigation, recording each tick's progress and every screen it was asked to show.
 */
#include <gtest/gtest.h>

#include "screens/splash/splash_logic.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"

namespace {

struct SplashRun {
  std::vector<int> progress;
  std::vector<int> shown;
  SharedFlags flags;
};

// All three flags start true, so the check after Create shows that Create clears each of them.
SplashRun RunSplash(const std::string& firstArgument, SharedFlags start = {true, true, true}) {
  SplashRun run;
  run.flags = start;
  FakeNavigation navigation;
  SplashLogic logic(run.flags, navigation, firstArgument);
  SplashView view = logic.Create();
  EXPECT_TRUE(view.timerRunning);
  EXPECT_FALSE(run.flags.SignedIn || run.flags.SupervisorMode || run.flags.PromptMode);
  // The tick that stops the timer is the only one that marks the first screen due.
  while (view.timerRunning) {
    view = logic.Tick();
    run.progress.push_back(view.progress);
    // The first screen waits for the widget, which opens it once the full bar has been seen.
    EXPECT_TRUE(navigation.shown.empty());
    EXPECT_EQ(view.firstScreenDue, !view.timerRunning);
  }
  // Calling OpenFirstScreen a second time and ticking once more must not add a second shown
  // screen.
  logic.OpenFirstScreen();
  // Stray ticks and calls after the end change nothing.
  EXPECT_EQ(logic.Tick(), (SplashView{100, false, false}));
  logic.OpenFirstScreen();
  run.shown = navigation.shown;
  return run;
}

TEST(SplashLogic, ProgressRisesByTwoToOneHundredInFiftyTicks) {
  const SplashRun run = RunSplash("");
  // Fifty steps, then one more tick that holds the full bar.
  ASSERT_EQ(run.progress.size(), 51u);
  // Tick i (counting from 1) shows 2 x i, so the fiftieth tick reaches 100.
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(run.progress[i], 2 * static_cast<int>(i + 1));
  EXPECT_EQ(run.progress.back(), 100);
}

TEST(SplashLogic, TheFullBarStaysOnShowForOneTickBeforeTheFirstScreenOpens) {
  SharedFlags flags;
  FakeNavigation navigation;
  SplashLogic logic(flags, navigation, "");
  logic.Create();
  SplashView view;
  // After fifty ticks the bar is full but the timer still runs. Calling OpenFirstScreen then shows
  // nothing, and the fifty-first tick only stops the timer without counting as a splash tick.
  for (int i = 0; i < 50; ++i) view = logic.Tick();
  EXPECT_EQ(view, (SplashView{100, true, false}));
  EXPECT_EQ(logic.SplashTicks(), 50);
  logic.OpenFirstScreen();
  EXPECT_TRUE(navigation.shown.empty());

  EXPECT_EQ(logic.Tick(), (SplashView{100, false, true}));
  EXPECT_EQ(logic.SplashTicks(), 50);
  logic.OpenFirstScreen();
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
}

TEST(SplashLogic, OnlyALowerCaseSAsFirstArgumentOpensTheSupervisorScreen) {
  // Case, a leading dash, a trailing space and doubling each fall back to screen 3; only the exact
  // "s" opens 6.
  const std::pair<const char*, int> cases[] = {{"", 3},   {"S", 3},  {"-s", 3},
                                               {"s ", 3}, {"ss", 3}, {"s", 6}};
  for (const auto& [argument, screen] : cases) {
    const SplashRun run = RunSplash(argument);
    EXPECT_EQ(run.shown, std::vector<int>{screen}) << '"' << argument << '"';
    EXPECT_EQ(run.flags.SupervisorMode, screen == 6);
  }
}

TEST(SplashLogic, FlagsChangeAtTheirTicks) {
  SharedFlags flags;
  FakeNavigation navigation;
  SplashLogic logic(flags, navigation, "s");
  logic.Create();
  // The supervisor flag is set on the thirtieth tick, not before.
  for (int i = 0; i < 29; ++i) logic.Tick();
  EXPECT_FALSE(flags.SupervisorMode);
  logic.Tick();
  EXPECT_TRUE(flags.SupervisorMode);
  flags.SignedIn = true;
  // A sign-in made mid-run is cleared again within the next ten ticks.
  for (int i = 0; i < 10; ++i) logic.Tick();
  EXPECT_FALSE(flags.SignedIn);
  // Before the last tick there is no first screen to open.
  logic.OpenFirstScreen();
  EXPECT_TRUE(navigation.shown.empty());
}

}  // namespace
