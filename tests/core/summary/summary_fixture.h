#pragma once

// A class of four session files for the summary's tests: one untouched, one half done, one
// with four analysed measurements of known lifetimes, and one damaged file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "summary/summary_command.h"
#include "support/class_sessions.h"

// Carl's lifetimes give tau0 / tau = 1, 3, 3, 5 at [Q] = 0, 0.01, 0.02, 0.03 mol/L: by hand
// the slope is 120 L/mol, the intercept 1.2 and R squared 0.9; against the session's
// QuenchingFactor 100 and Lifetime 5 both are 20 % high.
inline void SaveCarlsAnalyses(SessionRecord& r) {
  r.QuenchingFactor = 100.0f;
  r.Lifetime = 5.0f;
  SaveTestAnalysis(r, {1, 0.0f, 6.0f, 1.0312f, 0.0244f, 120, 900});
  SaveTestAnalysis(r, {2, 0.01f, 2.0f, 0.9876f, 0.0244f, 120, 900});
  SaveTestAnalysis(r, {3, 0.02f, 2.0f, 1.1f, 0.0244f, 118, 850});
  SaveTestAnalysis(r, {5, 0.03f, 1.2f, 1.2345f, 0.05f, 60, 400});
  r.SamplePrepared[3] = true;
}

class SummaryClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteClassSession(dir.Path(), {"ANNA", "anna-secret", "Anna Berg"});
    WriteClassSession(dir.Path(), {"BERT", "bert-secret", "Bert Olsen"}, [](SessionRecord& r) {
      r.SystemNumber = 2;
      r.StockPrepared = true;
      r.SamplePrepared[0] = r.PromptMeasured[0] = r.DecayMeasured[0] = true;
      r.SamplePrepared[1] = true;
    });
    WriteClassSession(dir.Path(), {"CARL", "carl-secret", "Carl Nyberg"}, SaveCarlsAnalyses);
    WriteFileBytes(dir.Sessions() / "DORA.qvx", std::vector<std::byte>(1000));
  }

  int Run(const std::vector<std::string>& arguments, PlotRenderer* plots = nullptr) {
    out.str({});
    err.str({});
    return RunSummary(arguments, {dir.Path(), out, err, plots, "9.9.9"});
  }

  TempWorkDir dir;
  std::ostringstream out;
  std::ostringstream err;
};
