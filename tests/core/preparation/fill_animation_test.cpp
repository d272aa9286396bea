/*
 * Tests FillAnimation, which adds a quantity over ticks at a rate set by presses of Add, and
 * QuantityText, which formats the result. A press sets a stopped rate to 0.1 and doubles any other
 * rate; Stop zeroes it. Each Tick takes one random draw to scale the step and clamps the quantity
 * to the largest value it is given. Aggregate initialisation lists quantity first and rate second.
 */
#include "preparation/fill_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fakes.h"

TEST(FillAnimation, FirstPressStartsAtOneTenthAndEachFurtherPressDoubles) {
  FillAnimation fill;
  fill.PressAdd();
  EXPECT_FLOAT_EQ(fill.rate, 0.1f);
  fill.PressAdd();
  fill.PressAdd();
  EXPECT_FLOAT_EQ(fill.rate, 0.4f);
  fill.Stop();
  EXPECT_EQ(fill.rate, 0.0f);
  fill.PressAdd();
  EXPECT_FLOAT_EQ(fill.rate, 0.1f);
}

TEST(FillAnimation, RateBelowOneHundredthCountsAsStopped) {
  // A rate of 0.009 is below 0.01, so it counts as stopped and restarts at 0.1. A rate of exactly
  // 0.01 doubles to 0.02.
  FillAnimation fill{0.0f, 0.009f};
  fill.PressAdd();
  EXPECT_FLOAT_EQ(fill.rate, 0.1f);
  fill.rate = 0.01f;
  fill.PressAdd();
  EXPECT_FLOAT_EQ(fill.rate, 0.02f);
}

TEST(FillAnimation, TickAddsBetweenOnceAndOneAndAHalfTimesTheRateUpToTheLargest) {
  // Each tick adds rate × (1 + draw / 2). With a rate of 0.4, the draws 0, 0.5 and about 1 add
  // 0.4, 0.5 and about 0.6, giving 0.4, 0.9 and 1.5.
  ScriptedRandom random({0.0, 0.5, 0.999999});
  FillAnimation fill{0.0f, 0.4f};
  fill.Tick(1000.0f, random);
  EXPECT_FLOAT_EQ(fill.quantity, 0.4f);
  fill.Tick(1000.0f, random);
  EXPECT_FLOAT_EQ(fill.quantity, 0.9f);
  fill.Tick(1000.0f, random);
  EXPECT_NEAR(fill.quantity, 1.5f, 1e-5);
  EXPECT_EQ(random.drawsTaken, 3);

  // 5.9 + 0.4 would pass 6, so the quantity stops at exactly 6 and the rate is left unchanged.
  fill = {5.9f, 0.4f};
  fill.Tick(6.0f, random);
  EXPECT_EQ(fill.quantity, 6.0f);
  EXPECT_FLOAT_EQ(fill.rate, 0.4f);
}

TEST(FillAnimation, QuantityTextHasOneDecimalAndIsAtLeastThreeWide) {
  EXPECT_EQ(QuantityText("Weight = ", 0.0f), "Weight = 0.0");
  EXPECT_EQ(QuantityText("Volume = ", 12.34f), "Volume = 12.3");
  // Values over 999.9 simply widen the field. The minimum width matters only for small values.
  EXPECT_EQ(QuantityText("Weight = ", 1000.0f), "Weight = 1000.0");
}

TEST(FillAnimation, AnEndlesslyDoubledRateStillStopsAtTheLargestValue) {
  ScriptedRandom random({0.0, 0.5});
  FillAnimation fill;
  // 200 doublings of 0.1 overflow float to infinity. Ticking with an infinite rate still clamps to
  // the largest value rather than leaving infinity or NaN.
  for (int i = 0; i < 200; ++i) fill.PressAdd();
  EXPECT_TRUE(std::isinf(fill.rate));
  fill.Tick(1000.0f, random);
  EXPECT_EQ(fill.quantity, 1000.0f);
  fill.Tick(1000.0f, random);
  EXPECT_EQ(fill.quantity, 1000.0f);
}
