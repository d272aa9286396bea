/*
 * Tests the multichannel display and the rate meter. McaDotRow and McaOffScale map a channel's
 * count to a picture row on the log or a linear scale. The fixture's Tick runs one display tick in
 * the screen's order, clearing a pending redraw before drawing and then updating the peak and
 * cursor readouts, and the tests read pixels back through Picture. Clicks and steps move the
 * cursor without drawing. RateMeterReading is checked with scripted uniform draws, and
 * RoundHalfToEven on its own.
 */
#include "instrument/acquisition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model_fixture.h"
#include "support/fakes.h"

namespace {

TEST(McaDisplay, EachScalePutsACountOnItsRow) {
  struct Case {
    std::int32_t count;
    McaScale scale;
    int row;
  };
  // On the log scale a count of 1 sits ten rows above 198 and each tenfold rise lifts it about 33
  // rows; rows are not clamped, so counts above 436573 give negative rows. Linear scales drop the
  // fraction of 198 x count / full scale: 999 on Full1k gives 197.8, so row 198 - 197 = 1, and
  // counts at or above full scale clamp to row 0.
  const Case cases[] = {
      {0, McaScale::Log, 198},
      {1, McaScale::Log, 188},
      {10, McaScale::Log, 155},
      {100, McaScale::Log, 122},
      {1000, McaScale::Log, 89},
      {10000, McaScale::Log, 55},
      {436572, McaScale::Log, 1},
      {436573, McaScale::Log, 0},
      {500000, McaScale::Log, -1},
      {2147483647, McaScale::Log, -123},
      {0, McaScale::Full100, 198},
      {50, McaScale::Full100, 99},
      {100, McaScale::Full100, 0},
      {101, McaScale::Full100, 0},
      {999, McaScale::Full1k, 1},
      {5000, McaScale::Full10k, 99},
      {1, McaScale::Full100k, 198},
      {2000000, McaScale::Full1M, 0},
      {0, McaScale::Full1M, 198},
      {2147483647, McaScale::Full1M, 0},
      // Only a damaged session file holds negative counts.
      {-5, McaScale::Log, 198},
      {-2147483647 - 1, McaScale::Full100, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(McaDotRow(c.count, c.scale), c.row)
        << c.count << " on scale " << static_cast<int>(c.scale);
}

TEST(McaDisplay, ACountAboveTheFullScaleOrAboveThePictureIsOffTheScale) {
  struct Case {
    std::int32_t count;
    McaScale scale;
    bool off;
  };
  // Off scale means above the full scale on a linear scale, or above row 0 on the log scale; a
  // negative count is not off.
  const Case cases[] = {
      {100, McaScale::Full100, false},    {101, McaScale::Full100, true},
      {1000000, McaScale::Full1M, false}, {1000001, McaScale::Full1M, true},
      {436573, McaScale::Log, false},  // on the top row
      {500000, McaScale::Log, true},      {0, McaScale::Log, false},
      {-5, McaScale::Full100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(McaOffScale(c.count, c.scale), c.off)
        << c.count << " on scale " << static_cast<int>(c.scale);
}

class AcquisitionTest : public ::testing::Test {
 protected:
  // One tick's drawing, as the screen's tick runs it.
  void Tick(bool promptMode = true) {
    // A pending full redraw clears the picture before this tick draws on it; the peak and cursor
    // readouts come after drawing.
    mca.ClearIfPending();
    mca.Draw(promptMode);
    mca.FindPeak();
    mca.ReadCursor();
  }
  PlotColour At(int x, int y) const { return mca.Picture().At(x, y); }

  Acquisition mca;
};

TEST_F(AcquisitionTest, ATickDrawsLinesAndDotsAndLeavesTheTopRowsAlone) {
  mca.Memory()[0] = 1;          // column 1, row 188
  mca.Memory()[4095] = 100000;  // column 512, row 198 - 176 = 22
  mca.StepCursor(+20);          // channel 21: column 3
  Tick(true);
  EXPECT_EQ(At(1, 188), kPlotBlue);
  EXPECT_EQ(At(1, 198), kPlotBlue);  // the seven empty channels of the column
  EXPECT_EQ(At(1, 187), kPlotWhite);
  EXPECT_EQ(At(512, 22), kPlotBlue);
  // The cursor column is black from row 2 to 197, and its neighbour stays white.
  for (const int row : {2, 100, 197}) {
    EXPECT_EQ(At(3, row), kPlotBlack) << row;
    EXPECT_EQ(At(2, row), kPlotWhite) << row;
  }
  // Row 198 of the cursor column keeps its channels' dot.
  EXPECT_EQ(At(3, 198), kPlotBlue);
  // The frame columns and the two rows the lines stop short of are only cleared.
  for (const int row : {0, 50, 199}) {
    EXPECT_EQ(At(0, row), kPlotWhite);
    EXPECT_EQ(At(513, row), kPlotWhite);
  }

  // A decay draws red.
  mca.RequestRedraw();
  // RequestRedraw makes this tick clear first, so the same channels redraw red in decay mode.
  Tick(false);
  EXPECT_EQ(At(1, 188), kPlotRed);
  EXPECT_EQ(At(1, 198), kPlotRed);
}

TEST_F(AcquisitionTest, ADotOnRowZeroStaysUntilTheNextFullRedraw) {
  mca.Memory()[8] = 436573;  // column 2, row 0
  Tick();
  EXPECT_EQ(At(2, 0), kPlotBlue);
  mca.Memory()[8] = 600000;  // above the picture now
  // An ordinary tick leaves row 0 as it was, so the old dot outlives its count.
  Tick();
  EXPECT_EQ(At(2, 0), kPlotBlue);
  // Clear empties the memory and asks for a full redraw, so the next tick wipes row 0 and draws
  // the zero counts on row 198.
  mca.Clear();
  Tick();
  EXPECT_EQ(At(2, 0), kPlotWhite);
  EXPECT_EQ(At(2, 198), kPlotBlue);

  // On a linear scale a channel above the full scale is drawn on row 0.
  mca.Memory()[8] = 150;
  mca.SelectScale(McaScale::Full100);
  Tick();
  EXPECT_EQ(At(2, 0), kPlotBlue);
  EXPECT_EQ(At(2, 198), kPlotBlue);
}

TEST_F(AcquisitionTest, TheCursorFollowsClicksAndItsArrowsWithinTheWindow) {
  mca.Memory()[7] = 5;
  mca.Memory()[4095] = 9;
  struct Case {
    int x;     // click, pixels from the left edge
    int step;  // or up-down step when x < -1
    int channel;
    const char* counts;
  };
  // A click at x picks channel 8x, held to 8..4096: x 0 and 1 both give 8, 100 gives 800, 513
  // gives 4096. Steps move one channel and stop at 4096.
  const Case cases[] = {
      {0, 0, 8, "5"},     {513, 0, 4096, "9"}, {-2, +1, 4096, "9"},
      {100, 0, 800, "0"}, {-2, -1, 799, "0"},  {1, 0, 8, "5"},
  };
  for (const Case& c : cases) {
    if (c.x >= -1)
      mca.ClickDisplay(c.x);
    else
      mca.StepCursor(c.step);
    EXPECT_EQ(mca.CursorChannel(), c.channel) << c.x;
    EXPECT_EQ(mca.Readouts().cursorArrows, c.channel) << c.x;
    EXPECT_EQ(mca.Readouts().cursorChannel, std::to_string(c.channel)) << c.x;
    EXPECT_EQ(mca.Readouts().cursorCount, c.counts) << c.x;
  }
  mca.ClickDisplay(0);
  mca.StepCursor(-1);
  // Stepping below channel 1 holds at 1.
  mca.StepCursor(-100);
  EXPECT_EQ(mca.CursorChannel(), 1);
  // Neither moves the picture: only a tick draws.
  EXPECT_TRUE(mca.RedrawPending());
}

TEST_F(AcquisitionTest, ThePeakGoesToTheFirstOfEqualMaximaAndKeepsItsTitle) {
  // Channels 50 and 100 tie at 7; the first wins.
  mca.Memory()[99] = 7;
  mca.Memory()[49] = 7;
  Tick();
  EXPECT_EQ(mca.Readouts().peak, "50 / 7");
  mca.Memory()[9] = 7;  // an earlier channel that only equals it later
  Tick();
  EXPECT_EQ(mca.Readouts().peak, "50 / 7");
  // A strictly larger count moves the peak.
  mca.Memory()[2999] = 8;
  Tick();
  EXPECT_EQ(mca.Readouts().peak, "3000 / 8");
  mca.Clear();
  Tick();
  // With every channel empty the peak falls to channel 1 with 0 counts.
  EXPECT_EQ(mca.Readouts().peak, "1 / 0");
  EXPECT_EQ(mca.PeakChannel(), 1);
}

TEST_F(AcquisitionTest, ResetKeepsTheCursorsArrowsWhereTheyStood) {
  mca.ClickDisplay(40);
  mca.StartStop();
  mca.SelectScale(McaScale::Full1k);
  // Reset stops counting, returns to the log scale and sets the cursor channel to 1, but the
  // arrows stay at 320 from the click at 40, and the next step goes on from 320.
  mca.Reset();
  EXPECT_FALSE(mca.Counting());
  EXPECT_EQ(mca.Scale(), McaScale::Log);
  EXPECT_EQ(mca.CursorChannel(), 1);
  EXPECT_EQ(mca.Readouts().cursorChannel, "1");
  EXPECT_EQ(mca.Readouts().cursorArrows, 320);
  mca.StepCursor(+1);
  EXPECT_EQ(mca.CursorChannel(), 321);
}

TEST(RateMeter, ReadsItsSourceWithNoiseRoundedHalfToEven) {
  auto record = MakeSampleRecord();
  PhotonCountingModel model;
  InstrumentSettings s = OpenSettings(kLed310, 1000, 310);
  model.SetUpSample(true, *record);
  model.ModelRebuild(s, true);
  // Detector: 100000 photons and 200 dark counts a second; window: 100200 and 10.
  struct Case {
    int source;
    bool lampOn;
    int kHz;
    double u;
    std::int64_t reading;
    int draws;
  };
  // Lamp start reads the lamp frequency x 1000 with no draw, and 0 with the lamp off. The detector
  // sources fit (u - 0.5) x sqrt(rate): sqrt(100200) is about 316.54, so u = 0.5 adds nothing,
  // 0.75 adds 79.1, and 0 takes 158.3, giving 100041.7, rounded to 100042.
  const Case cases[] = {
      {kRateMeterOff, true, 1000, 0.9, 0, 0},
      {kRateMeterLampStart, true, 1000, 0.9, 1000000, 0},
      {kRateMeterLampStart, false, 1000, 0.9, 0, 0},
      {kRateMeterLampStart, true, 5000, 0.9, 5000000, 0},
      {kRateMeterPmtStop, true, 1000, 0.5, 100200, 1},
      {kRateMeterPmtStop, true, 1000, 0.75, 100279, 1},  // + 0.25 x 316.54
      {kRateMeterPmtStop, true, 1000, 0.0, 100042, 1},   // - 0.5 x 316.54
      {kRateMeterTacOut, true, 1000, 0.5, 100210, 1},
  };
  for (const Case& c : cases) {
    InstrumentSettings shown = s;
    shown.rateMeterSource = c.source;
    shown.lampOn = c.lampOn;
    shown.lampFrequency = c.kHz;
    ScriptedRandom random({c.u});
    EXPECT_EQ(RateMeterReading(shown, model, random), c.reading) << c.source << " " << c.u;
    EXPECT_EQ(random.drawsTaken, c.draws) << c.source;
  }

  struct Rounding {
    double value;
    std::int64_t rounded;
  };
  // Halves go to the even neighbour, a value beyond int64 holds at its largest, and NaN gives 0.
  const Rounding roundings[] = {{2.5, 2},
                                {3.5, 4},
                                {-2.5, -2},
                                {2.4999, 2},
                                {2.5001, 3},
                                {-0.5, 0},
                                {1.0e300, std::numeric_limits<std::int64_t>::max()},
                                {std::nan(""), 0}};
  for (const Rounding& r : roundings) EXPECT_EQ(RoundHalfToEven(r.value), r.rounded) << r.value;
}

}  // namespace
