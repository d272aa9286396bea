#pragma once

struct AnalysisState;
struct SessionRecord;
class SessionStore;

// How the analysis screen reads and writes the session record. Measurement m is the
// record's CurrentMeasurement.

// Fills the state for measurement m: its prompt and decay, and either its saved analysis
// (shown read-only) or, when it is not analysed yet, the markers and calibration carried
// from the last visit with no estimate and no fit, ready for editing. Markers that are out
// of order or outside 1..4096 (a damaged file) read as 1, 2, 3, 4.
void LoadAnalysis(AnalysisState& state, const SessionRecord& record);

// Carries the markers and the calibration to the next visit and saves the session file.
void StoreAnalysisDefaults(const AnalysisState& state, SessionStore& store);

// Stores the analysis of measurement m as it stands (markers, calibration, estimate as
// the lifetime, chi-squared, the fitted curve and residuals of all 4096 channels), marks
// it analysed, then carries the defaults and saves.
void SaveAnalysis(const AnalysisState& state, SessionStore& store);
