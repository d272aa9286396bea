#pragma once

#include "session/session_record.h"

// The sections of the export report the student ticked: the sample spectra, and for each
// measurement (element m - 1) its prompt, its decay and its analysis.
struct ExportSelection {
  bool sampleSpectra = false;
  PerMeasurement<bool> prompt{};
  PerMeasurement<bool> decay{};
  PerMeasurement<bool> analysis{};

  bool operator==(const ExportSelection&) const = default;
};
