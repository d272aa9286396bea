#pragma once

// The figures the guide's text rounds off, measured with the program's own model on the
// session the guide's pictures come from, and written as a page of the guide
// (figures.md), so that the text's "about half an hour" can be checked against this build.

#include <filesystem>
#include <string>

#include "analysis/analysis_state.h"
#include "end_to_end/lab_session.h"

struct SessionRecord;

// What the scripted session recorded and fitted.
struct GuideRun {
  MeasurementLog log;
  AnalysisState fitted;  // the analysis as its last fit left it
  float trueLifetime = 0.0f;
};

// The page: the count rates of the guide's settings and of others for the unquenched
// sample of `record` in each built-in system, the recording of `run` and the chi-squared
// about its best lifetime.
std::string FiguresPage(const SessionRecord& record, const GuideRun& run);
