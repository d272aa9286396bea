#pragma once

#include <array>

#include "screens/export/export_selection.h"
#include "shell/accessible_text.h"
#include "shell/focus.h"

class Clock;
class SaveDialog;
struct ScreenContext;

// The screen's check boxes in their order: the sample box, then prompt, decay and analysis
// of measurement 1, of measurement 2, and so on.
enum class ExportSection { Prompt, Decay, Analysis };
inline constexpr int kExportBoxCount = 1 + 3 * kMeasurementCount;
inline constexpr int kSampleSpectraBox = 0;
constexpr int ExportBox(int measurement, ExportSection section) {
  return 1 + 3 * (measurement - 1) + static_cast<int>(section);
}

struct ExportBoxState {
  bool enabled = false;
  bool ticked = false;

  bool operator==(const ExportBoxState&) const = default;
};

// The controls of the screen: the 31 boxes first, numbered as ExportBox numbers them (the
// sample box is 0), then the buttons. Each visit starts with the focus on the sample box, the
// first section to choose (or on "Export" while no section can be chosen); left to Qt, a
// window shown again gives the focus back to the control that last had it, "Return", and the
// next Space would leave the screen.
enum class ExportControl : int {
  SampleSpectra = kSampleSpectraBox,
  SelectAll = kExportBoxCount,
  ClearAll,
  Export,
  Return,
};
constexpr ExportControl SectionBox(int box) {
  return static_cast<ExportControl>(box);
}

// Everything the export screen shows: its 31 check boxes, where the focus goes and what a
// screen reader reads for each control (a box says what it exports and whether it can be
// chosen).
struct ExportView {
  std::array<ExportBoxState, kExportBoxCount> boxes{};
  Focus<ExportControl> focus;
  AccessibleTexts<ExportControl> accessible;

  bool operator==(const ExportView&) const = default;
};

// What a screen reader reads for every control, in reading order, with the boxes as they are.
AccessibleTexts<ExportControl> ExportTexts(
    const std::array<ExportBoxState, kExportBoxCount>& boxes);

// The export screen without its window. A section can be ticked only once its data has been
// saved; "Export" asks for a file and writes the ticked sections to it. The screen reads the
// session record and never changes it.
class ExportLogic {
 public:
  ExportLogic(ScreenContext& context, Clock& clock, SaveDialog& saveDialog);

  // Every box unticked, and enabled only where the record holds its section's data.
  ExportView RefreshExportScreen();
  // "Select all" and "Clear all": tick or untick every enabled box.
  ExportView SelectAll();
  ExportView ClearAll();
  // The student ticked or unticked a box; a disabled box stays unticked.
  ExportView BoxClicked(int box, bool ticked);
  // "Export": asks for a file name and writes the report of the ticked sections. Cancelling
  // writes nothing; a report that cannot be written is reported, and the ticks stay.
  ExportView ExportReport();
  // "Return" to the session control screen.
  void ReturnToSessionControl();

  // The sections ticked now.
  ExportSelection Selection() const;
  const ExportView& View() const { return m_view; }

 private:
  ExportView SetAllEnabled(bool ticked);
  // The view as the operation leaves it; the focus moves once, when the operation asks.
  ExportView Finish();

  ScreenContext& m_context;
  Clock& m_clock;
  SaveDialog& m_saveDialog;
  ExportView m_view;
};
