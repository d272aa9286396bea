#pragma once

#include <array>
#include <memory>
#include <string>

#include "common/plot_display_list.h"

class Messages;
class Navigation;
class SessionStore;
struct AnalysisState;

// The controls the logic names: where the focus goes, and which control holds it when
// the decay plot is clicked.
enum class AnalysisControl {
  None,
  Button1,  // "Return"
  Button2,  // "Save and Return"
  Button3,  // "Analyse"
  Button4,  // "Auto"
  Edit1,    // background range low
  Edit2,    // background range high
  Edit3,    // time calibration
  Edit4,    // decay range low
  Edit5,    // decay range high
  Edit6,    // lifetime estimate
  UpDown1,
  UpDown2,
  UpDown3,
  UpDown4,
};

// Everything the decay analysis screen shows after an operation. The texts are those
// of the form before the first visit.
struct AnalysisView {
  std::string edit1Text;
  std::string edit2Text;
  std::string edit3Text = "0.0";
  std::string edit4Text;
  std::string edit5Text;
  std::string edit6Text = "0.0";
  // UpDown1..UpDown4.
  std::array<int, 4> upDownPositions = {1, 1, 1, 1};
  std::string labelAText = "Prompt counts = 0";  // background range
  std::string labelBText = "Decay counts = 0";
  std::string labelCText = "Prompt counts = 0";  // decay range
  std::string labelDText = "Decay counts = 0";
  std::string label11Text = "Lifetime = 0.00";
  std::string label12Text = "Chi-squared = 0.0000";
  bool button1Enabled = true;
  bool button2Enabled = true;
  // "Analyse", "Auto", the six entries and the four up-downs: all or none.
  bool editingEnabled = true;
  // Where the focus moves once, after this operation; None leaves it.
  AnalysisControl focus = AnalysisControl::None;
  PlotDisplayList decayPlot;     // PaintBox1
  PlotDisplayList residualPlot;  // PaintBox2

  bool operator==(const AnalysisView&) const = default;
};

// The decay analysis screen for the measurement chosen on the session control: the
// student sets a background and a decay range, the time calibration and a trial
// lifetime, fits the decay by reconvolution with the prompt and saves the analysis.
// An analysed measurement is only shown. What is saved always belongs to one fit: once a
// marker, the calibration or the estimate changes after a fit, saving waits for the next.
//
// Every operation returns the whole view. Operations of controls that are disabled in
// the current state change nothing, so they may be called in any order.
class DecayAnalysisLogic {
 public:
  DecayAnalysisLogic(SessionStore& store, Messages& messages, Navigation& navigation);
  ~DecayAnalysisLogic();

  // The screen's refresh: loads the current measurement and redraws; the focus goes to
  // "Return".
  AnalysisView LoadAnalysis();

  AnalysisView Button1Click();  // "Return": carry the defaults, save, session control
  AnalysisView Button2Click();  // "Save and Return"
  AnalysisView Button3Click();  // "Analyse"
  AnalysisView Button4Click();  // "Auto"

  // Edit1Exit .. Edit6Exit: the entry's text is committed as the focus moves to `focused`.
  // A change of a marker, the calibration or the estimate disables "Save and Return" until
  // the next fit; if that is where the focus went, it goes on to "Analyse".
  AnalysisView EditExit(AnalysisControl entry, const std::string& text,
                        AnalysisControl focused = AnalysisControl::None);
  // Edit1KeyPress .. Edit6KeyPress: Enter (13) commits like leaving the entry.
  AnalysisView EditKeyPress(AnalysisControl entry, char key, const std::string& text);
  // UpDown1Click .. UpDown4Click: one step up (+1) or down (-1) from the marker, within
  // 1..4096; the focus goes to the marker's entry.
  AnalysisView UpDownClick(AnalysisControl upDown, int step);
  // PaintBox1Click at x pixels from the plot's left edge, with `focused` holding the
  // focus: sets the marker of the focused range entry to the clicked column's channel;
  // with any other control focused it only redraws.
  AnalysisView PaintBox1Click(int x, AnalysisControl focused);

  const AnalysisState& State() const { return *m_state; }
  const AnalysisView& View() const { return m_view; }

 private:
  // RedrawAnalysis: plots, entries, up-downs and count labels from the state.
  void RedrawAnalysis();
  // The marker of the focused range entry to the channel of the clicked column, then a
  // redraw.
  void SetMarkerFromPlot(int x, AnalysisControl focused);
  void CommitEntry(AnalysisControl entry, const std::string& text);
  void ShowResultLabels();
  // The analysis may be saved: editable, and the last fit still matches what it ran with.
  bool SavingAllowed() const;
  void SetEnabling();
  // Ends every operation: drops a fit whose ranges, calibration or estimate have changed,
  // sets the enabling and hands out the view. `focused` holds the focus meanwhile.
  AnalysisView Finish(AnalysisControl focused = AnalysisControl::None);

  SessionStore& m_store;
  Messages& m_messages;
  Navigation& m_navigation;
  std::unique_ptr<AnalysisState> m_state;
  AnalysisView m_view;
};
