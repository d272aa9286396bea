/*
 * Puts the photon counter screen into words for a screen reader. ReadDisplayInWords turns the
 * situation and the analyser into one sentence for the display, plus the cursor's text on its own.
 * PhotonCounterTexts builds a name and a description for each keyboard part through the small
 * Texts collector. The order of its Add calls is the reading order, and it follows the order of
 * PhotonCounterControl. A group gets one entry per item, told apart by the item's position.
 * PhotonCounterLogic stores both results in its view.
 */
#include "screens/photon_counter/photon_counter_reading.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/format_fixed.h"
#include "instrument/component_tables.h"

namespace {

using Control = PhotonCounterControl;

// The scales as a student says them; the buttons read "Log", "100", "1k", ...
constexpr std::array<const char*, kMcaScaleCount> kScaleWords = {"log",
                                                                 "linear to 100 counts",
                                                                 "linear to 1,000 counts",
                                                                 "linear to 10,000 counts",
                                                                 "linear to 100,000 counts",
                                                                 "linear to 1,000,000 counts"};

// Exactly 1 takes the singular. 0, like every other count, reads "counts", as in "0 counts".
std::string Counts(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " count" : " counts");
}

// "prompt of measurement 3", or "Prompt of measurement 3" to begin a sentence.
enum class Start { Lower, Capital };
// Prompt and decay come from the situation, and the number is the record's 1-based measurement.
std::string MeasurementWords(const PhotonCounterSituation& situation, Start start = Start::Lower) {
  const bool capital = start == Start::Capital;
  const char* kind =
      situation.prompt ? (capital ? "Prompt" : "prompt") : (capital ? "Decay" : "decay");
  return kind + std::string(" of measurement ") + std::to_string(situation.measurement);
}

std::string Whole(double value) {
  return FormatFixed(value, 0, 0);
}

// A movement indicator: blinking while its value travels, green once it is there.
std::string Movement(bool moving, double now, double target, std::string_view unit) {
  // While moving, the text names the target. Once the value is there, it names the current value,
  // so the indicator never reads out a value in between.
  if (moving) return "Moving to " + Whole(target) + " " + std::string(unit);
  return "At " + Whole(now) + " " + std::string(unit);
}

std::string TemperatureRange(const InstrumentSettings& s) {
  // Equal limits mean the session fixes one temperature, so no range is offered.
  if (s.temperatureMin == s.temperatureMax)
    return "Held at " + std::to_string(s.temperatureMin) + " °C in this session";
  return "Whole degrees from " + std::to_string(s.temperatureMin) + " to " +
         std::to_string(s.temperatureMax) + " °C; the sample then moves there at 0.1 °C a second";
}

// "50ns" as it is said: "50 ns".
std::string Spaced(std::string_view nanoseconds) {
  constexpr std::string_view kUnit = "ns";
  // Strips a trailing "ns" before adding the spaced unit, so "100ns" becomes "100 ns". Text
  // without the suffix still gets the unit: "50" becomes "50 ns".
  if (nanoseconds.ends_with(kUnit)) nanoseconds.remove_suffix(kUnit.size());
  return std::string(nanoseconds) + " ns";
}

class Texts {
 public:
  void Add(Control control, std::string name, std::string description = {}) {
    // A control that stands alone is part {control, 0}, matching the default choice of
    // PhotonCounterPart.
    m_texts.push_back({{control, 0}, {std::move(name), std::move(description)}});
  }
  // A group's choices, each named by `nameOf` its item.
  template <std::size_t N, typename Name>
  void AddChoices(Control control, const std::array<const char*, N>& items, Name nameOf) {
    // The part's choice is the item's position from 0. Bandpass item "4" at position 2 becomes
    // {ExcitationBandpass, 2} with the name "Excitation bandpass 4 nm".
    for (std::size_t i = 0; i < N; ++i)
      m_texts.push_back({{control, static_cast<int>(i)}, {nameOf(std::string(items[i])), {}}});
  }
  // Moves the collected texts out, leaving this collector with no entries of its own.
  AccessibleTexts<PhotonCounterPart> Take() { return std::move(m_texts); }

 private:
  AccessibleTexts<PhotonCounterPart> m_texts;
};

// `controls` is expected in the order wavelength, indicator, bandpass, filter and shutter, which
// matches the reading order of both frames.
void AddMonochromator(Texts& texts, std::string_view side, const MonochromatorSettings& m,
                      std::array<Control, 5> controls) {
  const std::string name(side);
  // Wavelengths are kept in tenths of a nanometre, so each is divided by 10 before it is read out
  // in nm.
  texts.Add(controls[0], name + " wavelength, nm",
            "Whole numbers from " + Whole(kLowestWavelength / 10.0) + " to " +
                Whole(kHighestWavelength / 10.0) +
                "; the monochromator then moves there at 10 nm a second");
  texts.Add(controls[1], name + " movement indicator",
            Movement(m.moving, m.wavelengthNow / 10.0, m.wavelengthTarget / 10.0, "nm"));
  texts.AddChoices(controls[2], kBandpassItems,
                   [&name](const std::string& nm) { return name + " bandpass " + nm + " nm"; });
  texts.Add(controls[3], name + " filter");
  texts.Add(controls[4], name + " shutter open");
}

}  // namespace

DisplayReading ReadDisplayInWords(const PhotonCounterSituation& situation,
                                  const Acquisition& analyser, int rateMeterSource,
                                  std::int64_t rate) {
  // The display sentence can read, for example, "Decay of measurement 2, counting. Peak 120 counts
  // in channel 40. Cursor on channel 10: 3 counts. Scale: log."
  std::string display = MeasurementWords(situation, Start::Capital);
  if (situation.mode == PanelMode::View) display += ", as stored";
  if (situation.counting) display += ", counting";
  display += ". ";
  // A peak of 0 or less means the memory is empty, so no peak channel is named.
  if (analyser.PeakCount() <= 0) {
    display += "No counts.";
  } else {
    display += "Peak " + Counts(analyser.PeakCount()) + " in channel " +
               std::to_string(analyser.PeakChannel());
    display += McaOffScale(analyser.PeakCount(), analyser.Scale()) ? ", off the scale." : ".";
  }
  DisplayReading reading;
  // The cursor part is kept on its own because the cursor arrows read only it. It is also added to
  // the display sentence.
  reading.cursor = "Cursor on channel " + std::to_string(analyser.CursorChannel()) + ": " +
                   Counts(analyser.CursorCount());
  display += " " + reading.cursor + ".";
  display +=
      " Scale: " + std::string(kScaleWords[static_cast<std::size_t>(analyser.Scale())]) + ".";
  // The rate appears only in Loaded, where Tick keeps it. The source is 1-based, so source 3
  // selects item 2 of kRateMeterItems, "PMT/Stop".
  if (situation.mode == PanelMode::Loaded && rateMeterSource != kRateMeterOff) {
    const auto source = static_cast<std::size_t>(
        CheckedIndex(rateMeterSource, 1, kRateMeterSourceCount, kRateMeterOff) - 1);
    display += " Rate meter, " + std::string(kRateMeterItems[source]) + ": " +
               std::to_string(rate) + " Hz.";
  }
  reading.display = std::move(display);
  return reading;
}

AccessibleTexts<PhotonCounterPart> PhotonCounterTexts(const InstrumentSettings& settings,
                                                      const PhotonCounterSituation& situation,
                                                      const DisplayReading& reading) {
  const std::string measurement = MeasurementWords(situation);
  const bool loaded = situation.mode == PanelMode::Loaded;
  Texts texts;
  texts.Add(Control::LoadSample, "Load the sample for the " + measurement,
            "Makes the panel and the counting available");
  // The wording follows the button's caption, which Finish sets from the same counting state.
  if (situation.counting)
    texts.Add(Control::StartStop, "Stop counting", "The counts stay in the memory");
  else
    texts.Add(Control::StartStop, "Start counting", "Adds counts every tenth of a second");
  texts.Add(Control::Clear, "Clear the counts", "Empties the memory; counting goes on if it is on");
  texts.Add(Control::Return, "Return to the session control",
            loaded ? "Keeps the panel's settings; the counts are not saved" : "");
  texts.Add(Control::SaveAndReturn, "Save the " + measurement + " and return",
            "Stores the counts and the panel's settings");
  texts.Add(Control::Display, "MCA display", reading.display);
  // The scale choices use the spoken words instead of the button labels, giving "Display scale:
  // linear to 1,000 counts" for item 2.
  texts.AddChoices(Control::DisplayScale, kScaleWords,
                   [](const std::string& scale) { return "Display scale: " + scale; });

  AddMonochromator(
      texts, "Excitation", settings.excitation,
      {Control::ExcitationWavelength, Control::ExcitationIndicator, Control::ExcitationBandpass,
       Control::ExcitationFilter, Control::ExcitationShutter});
  AddMonochromator(texts, "Emission", settings.emission,
                   {Control::EmissionWavelength, Control::EmissionIndicator,
                    Control::EmissionBandpass, Control::EmissionFilter, Control::EmissionShutter});

  texts.AddChoices(Control::TacRange, kTacRangeItems,
                   [](const std::string& range) { return "TAC range " + Spaced(range); });
  texts.AddChoices(Control::Multiplier, kMultiplierItems,
                   [](const std::string& factor) { return "Multiplier " + factor; });
  texts.AddChoices(Control::DelaySide, kDelaySideItems,
                   [](const std::string& line) { return "Delay cables in the " + line + " line"; });
  texts.AddChoices(Control::DelayCables, kDelayLineItems,
                   [](const std::string& ns) { return "Delay cable " + ns + " ns in"; });
  texts.Add(Control::Detector, "Detector");
  texts.Add(Control::DetectorOn, "Detector on");
  texts.Add(Control::Lamp, "Lamp");
  texts.Add(Control::LampOn, "Lamp on");
  // The limits come from the lamp currently selected, so this text changes when the lamp list
  // changes.
  texts.Add(Control::LampFrequency, "Lamp frequency, kHz",
            "From " + std::to_string(LampTable::MinFrequency(settings.lamp)) + " to " +
                std::to_string(LampTable::MaxFrequency(settings.lamp)) + " kHz for this lamp");

  // Both arrows carry the cursor's reading, so either one, once focused, tells where the cursor
  // now is.
  texts.Add(Control::CursorLeft, "Cursor one channel left", reading.cursor);
  texts.Add(Control::CursorRight, "Cursor one channel right", reading.cursor);
  texts.Add(Control::RateMeterSource, "Rate meter input");
  texts.Add(Control::Temperature, "Sample temperature, °C", TemperatureRange(settings));
  texts.Add(Control::TemperatureIndicator, "Temperature movement indicator",
            Movement(settings.temperatureMoving, settings.temperatureNow / 100.0,
                     settings.temperatureTarget / 100.0, "°C"));
  return texts.Take();
}
