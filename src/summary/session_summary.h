#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/session_record.h"
#include "summary/best_stern_volmer.h"
#include "summary/measurement_grade.h"
#include "summary/stern_volmer.h"

// What the class summary shows of one session, taken from its record. The password is
// never copied here, so no writer of the summary can show it; the texts are made safe to
// print (control characters, which a damaged or edited file may hold, become '?').

struct MeasurementProgress {
  bool samplePrepared = false;
  bool promptMeasured = false;
  bool decayMeasured = false;
  bool dataAnalysed = false;

  bool operator==(const MeasurementProgress&) const = default;
};

struct AnalysedMeasurement {
  int number = 0;                      // 1..10
  float quencherConcentration = 0.0f;  // mol/L
  float lifetime = 0.0f;               // ns
  float chiSquared = 0.0f;
  float timeCalibration = 0.0f;  // ns per channel
  std::int32_t decayLow = 0;
  std::int32_t decayHigh = 0;
  // Why the measurement is not a point of the Stern-Volmer fit; empty when it is one.
  std::string leftOut;
  // The best fit of the same data and what it says of the student's lifetime.
  MeasurementGrade grade;
};

struct SessionSummary {
  std::string reference;
  std::string student;
  std::string system;
  bool stockPrepared = false;
  std::array<MeasurementProgress, kMeasurementCount> progress{};
  std::vector<AnalysedMeasurement> analyses;  // measurements with a saved analysis
  // The constants the session hides from the student.
  float quenchingFactor = 0.0f;  // L/mol
  float lifetime = 0.0f;         // ns
  SternVolmerResult sternVolmer;
  // The same from the best fits of the measurements, with errors: the judge of the above.
  BestSternVolmerResult bestSternVolmer;
};

SessionSummary SummariseSession(const SessionRecord& record);

// The text with every control character (C0, DEL and C1) and every byte that is not part
// of a well-formed UTF-8 character replaced by '?'.
std::string PrintableText(std::string_view raw);

// The shortest text that reads back as the same value ("0.01", "nan", "-inf").
std::string ShortestNumber(float value);
std::string ShortestNumber(double value);

// A measurement number as the screens list it: "01" .. "10".
std::string MeasurementLabel(int number);

// "SPDA" for a measurement with every step done, "-" for each step not done:
// S sample prepared, P prompt measured, D decay measured, A data analysed.
std::string StepCode(const MeasurementProgress& progress);
