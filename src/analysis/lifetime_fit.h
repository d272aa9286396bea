#pragma once

class Messages;
struct AnalysisState;

inline constexpr const char* kInvalidTimeCalibrationMessage = "Invalid time calibration.";
inline constexpr const char* kInvalidLifetimeEstimateMessage = "Invalid lifetime estimate.";
inline constexpr const char* kNoPromptAboveBackgroundMessage =
    "The prompt has no counts above its background inside the decay range, so there is "
    "nothing to fit.";

// "Analyse": fits DecayBackground + Amplitude x (corrected prompt convolved with
// exp(-t / LifetimeEstimate)) to the decay over the decay range. The lifetime is the
// student's estimate; the amplitude makes the model's area equal the data's area above
// background. Writes Fitted and Residual over the decay range and 0.0 outside it,
// ChiSquared, FitAvailable and what the fit ran with (FittedWith), and returns true.
//
// With a calibration or estimate out of range, or a prompt that leaves the model no area,
// it shows a message, changes nothing and returns false. The markers must be in order.
bool RunLifetimeFit(AnalysisState& state, Messages& messages);

// "Auto": a first lifetime from the decay alone, the time from its peak until about
// 1 - 1/e of the counts from the peak on have arrived, clamped to 0.1..100 ns. Writes
// only LifetimeEstimate and returns true; with a calibration out of range it shows a
// message, changes nothing and returns false.
bool EstimateLifetime(AnalysisState& state, Messages& messages);

// Once a marker, the calibration or the estimate is no longer what the last fit ran with,
// that fit cannot be saved: saving waits for the next successful fit, even if the values
// are put back meanwhile. Run after every operation that may change them.
void ForgetOutdatedFit(AnalysisState& state);
