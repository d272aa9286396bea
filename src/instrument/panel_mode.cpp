/*
 * Maps each screen state to its enabled controls, starting from all disabled: Reset enables
 * nothing, and Loaded enables everything but "Load Sample".
 */
#include "instrument/panel_mode.h"

EnabledControls EnabledControlsOf(PanelMode mode) {
  EnabledControls enabled;
  switch (mode) {
    case PanelMode::Reset:
      break;
    case PanelMode::Ready:
      enabled.button1 = enabled.button4 = enabled.upDown1 = true;
      break;
    case PanelMode::View:
      enabled.button4 = enabled.upDown1 = true;
      break;
    case PanelMode::Loaded:
      enabled.button2 = enabled.button3 = enabled.button4 = enabled.button5 = true;
      enabled.settings = enabled.upDown1 = true;
      break;
  }
  return enabled;
}
