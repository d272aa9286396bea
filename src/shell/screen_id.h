#pragma once

// Screen numbers. 2 is not used; the splash (1) is shown only at start-up.
enum ScreenId : int {
  kSplashScreen = 1,
  kSessionControlScreen = 3,
  kStockSolutionScreen = 4,
  kPhotonCounterScreen = 5,
  kSupervisorScreen = 6,
  kDecayAnalysisScreen = 7,
  kExportScreen = 8,
  kSamplePreparationScreen = 9,
};
