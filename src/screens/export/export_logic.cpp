/*
 * Keeps the export screen's view: an enabled and a ticked flag per check box, a focus that is used
 * once, and the screen-reader texts. RefreshExportScreen rebuilds the boxes from the session
 * record, the tick operations change only enabled boxes, and ExportReport asks for a path and
 * writes the ticked sections. Every operation that returns a view ends in Finish, which rebuilds
 * the texts from the boxes, returns a copy and then clears the stored focus.
 */
#include "screens/export/export_logic.h"

#include <string>

#include "common/clock.h"
#include "common/messages.h"
#include "common/save_dialog.h"
#include "screens/export/report_writer.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"

namespace {

// The filter lists the reports written before, so a name already taken can be seen.
const SaveFileRequest kReportFile{"export", ".txt", "Text file (.txt)", "*.txt"};

// A box read as what it exports, its caption last so that the caption is part of its name,
// and described by whether its section can be chosen and what it holds.
AccessibleText BoxText(const std::string& section, const std::string& caption,
                       const ExportBoxState& box, const std::string& holds,
                       const std::string& missing) {
  // The name puts the caption in parentheses after what the box exports, e.g. "Decay of
  // measurement 3 (Decay 3)"; the description opens with "Available:" or "Not available:" by the
  // box's enabled flag.
  return {section + " (" + caption + ")",
          box.enabled ? "Available: " + holds + "." : "Not available: " + missing + "."};
}

}  // namespace

AccessibleTexts<ExportControl> ExportTexts(
    const std::array<ExportBoxState, kExportBoxCount>& boxes) {
  const auto box = [&boxes](int i) { return boxes[static_cast<std::size_t>(i)]; };
  // The sample box, "Select all" and "Clear all" stand on the screen's first row, so they are read
  // first, in that order.
  AccessibleTexts<ExportControl> texts = {
      {ExportControl::SampleSpectra,
       BoxText("Sample spectra", "Sample preparation", box(kSampleSpectraBox),
               "the absorption and fluorescence spectra, 200 to 800 nm",
               "the stock solution is not prepared yet")},
      {ExportControl::SelectAll, {"Select all sections", "Ticks every available section."}},
      {ExportControl::ClearAll, {"Clear all sections", "Unticks every section."}},
  };
  // Row by row, as the boxes stand on the screen.
  for (int n = 1; n <= kMeasurementCount; ++n) {
    const std::string number = std::to_string(n);
    const std::string ofN = " of measurement " + number;
    // Finds the box index from the measurement and section, e.g. n = 2 and Decay give 1 + 3 * 1 +
    // 1 = 5, and appends its text under SectionBox(5).
    const auto add = [&](ExportSection section, const std::string& kind, const std::string& holds,
                         const std::string& missing) {
      const int i = ExportBox(n, section);
      texts.emplace_back(SectionBox(i),
                         BoxText(kind + ofN, kind + " " + number, box(i), holds, missing));
    };
    const std::string counts = "its counts in channels 1 to 4095";
    add(ExportSection::Prompt, "Prompt", counts, "the prompt" + ofN + " is not saved yet");
    add(ExportSection::Decay, "Decay", counts, "the decay" + ofN + " is not saved yet");
    add(ExportSection::Analysis, "Analysis",
        "the fitted curve and the residuals over the decay range",
        "measurement " + number + " is not analysed yet");
  }
  texts.push_back({ExportControl::Export,
                   {"Export", "Asks for a file name and writes the ticked sections to it."}});
  texts.push_back({ExportControl::Return, {"Return to the session control", {}}});
  return texts;
}

ExportLogic::ExportLogic(ScreenContext& context, Clock& clock, SaveDialog& saveDialog)
    : m_context(context), m_clock(clock), m_saveDialog(saveDialog) {
  // Texts are built at construction so the controls have names before the first refresh; every box
  // then starts disabled and reads "Not available".
  m_view.accessible = ExportTexts(m_view.boxes);
}

ExportView ExportLogic::RefreshExportScreen() {
  const SessionRecord& record = m_context.store.Record();
  // Starting from an empty view unticks every box on each visit, so ticks from an earlier visit
  // are not kept.
  m_view = ExportView{};
  m_view.boxes[kSampleSpectraBox].enabled = record.StockPrepared;
  for (int n = 1; n <= kMeasurementCount; ++n) {
    const auto m = static_cast<std::size_t>(n - 1);
    m_view.boxes[ExportBox(n, ExportSection::Prompt)].enabled = record.PromptMeasured[m];
    m_view.boxes[ExportBox(n, ExportSection::Decay)].enabled = record.DecayMeasured[m];
    m_view.boxes[ExportBox(n, ExportSection::Analysis)].enabled = record.DataAnalysed[m];
  }
  m_view.focus = m_view.boxes[kSampleSpectraBox].enabled ? ExportControl::SampleSpectra
                                                         : ExportControl::Export;
  return Finish();
}

ExportView ExportLogic::Finish() {
  m_view.accessible = ExportTexts(m_view.boxes);
  const ExportView view = m_view;
  // Clearing the focus after the copy means only the view that asked for a focus carries it; later
  // views leave the focus where the student put it.
  m_view.focus = std::nullopt;
  return view;
}

ExportView ExportLogic::SetAllEnabled(bool ticked) {
  for (ExportBoxState& box : m_view.boxes)
    if (box.enabled) box.ticked = ticked;
  return Finish();
}

ExportView ExportLogic::SelectAll() {
  return SetAllEnabled(true);
}
ExportView ExportLogic::ClearAll() {
  return SetAllEnabled(false);
}

ExportView ExportLogic::BoxClicked(int box, bool ticked) {
  // An index outside 0..kExportBoxCount - 1 changes nothing, but the current view is still
  // returned.
  if (box < 0 || box >= kExportBoxCount) return Finish();
  ExportBoxState& state = m_view.boxes[static_cast<std::size_t>(box)];
  if (state.enabled) state.ticked = ticked;
  return Finish();
}

ExportSelection ExportLogic::Selection() const {
  ExportSelection selection;
  selection.sampleSpectra = m_view.boxes[kSampleSpectraBox].ticked;
  for (int n = 1; n <= kMeasurementCount; ++n) {
    const auto m = static_cast<std::size_t>(n - 1);
    selection.prompt[m] = m_view.boxes[ExportBox(n, ExportSection::Prompt)].ticked;
    selection.decay[m] = m_view.boxes[ExportBox(n, ExportSection::Decay)].ticked;
    selection.analysis[m] = m_view.boxes[ExportBox(n, ExportSection::Analysis)].ticked;
  }
  return selection;
}

ExportView ExportLogic::ExportReport() {
  const auto path = m_saveDialog.AskSavePath(kReportFile);
  // A cancelled dialog gives no path, so nothing is written and no message is shown.
  if (!path) return Finish();
  // Without the message a report that was never written would look exactly like one that
  // was: the screen shows nothing on success.
  if (!WriteReportFile(*path, m_context.store.Record(), Selection(), m_clock.LocalDateTimeText()))
    m_context.messages.ShowInfo("File creation failed.");
  return Finish();
}

void ExportLogic::ReturnToSessionControl() {
  m_context.navigation.ShowScreen(kSessionControlScreen);
}
