/*
 * Checks, state by state, which controls EnabledControlsOf enables for each PanelMode, comparing
 * the whole EnabledControls aggregate in its field order. In Reset no control is enabled.
 */
#include "screens/photon_counter/panel_mode.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelMode, EachStateEnablesItsControls) {
  struct Case {
    PanelMode mode;
    EnabledControls enabled;
  };
  const Case cases[] = {
      {PanelMode::Reset, {}},
      {PanelMode::Ready, {true, false, false, true, false, false, true}},
      {PanelMode::View, {false, false, false, true, false, false, true}},
      {PanelMode::Loaded, {false, true, true, true, true, true, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnabledControlsOf(c.mode), c.enabled) << static_cast<int>(c.mode);
}

}  // namespace
