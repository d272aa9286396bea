/*
 * Maps each panel mode to the controls it enables. Every flag starts off, so Reset enables none,
 * View only Return and the cursor, and Loaded all but Load Sample.
 */
#include "screens/photon_counter/panel_mode.h"

EnabledControls EnabledControlsOf(PanelMode mode) {
  EnabledControls enabled;
  switch (mode) {
    case PanelMode::Reset:
      break;
    case PanelMode::Ready:
      enabled.loadSample = enabled.returnToSessionControl = enabled.cursor = true;
      break;
    case PanelMode::View:
      enabled.returnToSessionControl = enabled.cursor = true;
      break;
    case PanelMode::Loaded:
      enabled.startStop = enabled.clear = enabled.returnToSessionControl = true;
      enabled.saveAndReturn = enabled.settings = enabled.cursor = true;
      break;
  }
  return enabled;
}
