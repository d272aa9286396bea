#include "screens/export/export_logic.h"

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

}  // namespace

ExportLogic::ExportLogic(ScreenContext& context, Clock& clock, SaveDialog& saveDialog)
    : m_context(context), m_clock(clock), m_saveDialog(saveDialog) {}

ExportView ExportLogic::RefreshExportScreen() {
  const SessionRecord& record = m_context.store.Record();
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
  const ExportView view = m_view;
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
