#include "shell/guide_sections.h"

std::string GuideSection(ScreenId id) {
  // Each page and anchor must be one the guide's Markdown gives; the guide's check reads
  // them from here.
  switch (id) {
    case kSplashScreen:
      return kGuideIndexPage;
    case kSessionControlScreen:
      return "experiment.html#session-control";
    case kStockSolutionScreen:
      return "experiment.html#stock-solution";
    case kSamplePreparationScreen:
      return "experiment.html#quenched-samples";
    case kPhotonCounterScreen:
      return "photon-counter.html#photon-counter";
    case kDecayAnalysisScreen:
      return "analysis.html#decay-analysis";
    case kExportScreen:
      return "report.html#export";
    case kSupervisorScreen:
      return "supervisors.html#creating-sessions";
  }
  return kGuideIndexPage;
}
