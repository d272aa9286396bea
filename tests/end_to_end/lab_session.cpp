#include "end_to_end/lab_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "analysis/analysis_state.h"
#include "common/format_fixed.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/decay_analysis/tfrmda.h"
#include "screens/export/tfrmex.h"
#include "screens/photon_counter/tfrmtc.h"
#include "screens/sample_preparation/tfrmmx.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "screens/stock_solution/tfrmms.h"
#include "screens/supervisor/tfrmsu.h"
#include "session/session_store.h"
#include "shell/shared_flags.h"
#include "support/counted_decays.h"
#include "support/golden_section.h"
#include "support/test_program.h"

namespace {

std::string Name(const QObject* control) {
  return control->objectName().toStdString();
}

// Where a person clicks: on the round or square mark of a radio button or check box (a
// short caption leaves the middle of a wide one empty), in the middle of anything else.
QPoint ClickPoint(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  if (qobject_cast<QRadioButton*>(button) != nullptr)
    return button->style()
        ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button)
        .center();
  if (qobject_cast<QCheckBox*>(button) != nullptr)
    return button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
  return button->rect().center();
}

void Click(QAbstractButton* button) {
  ASSERT_TRUE(button->isEnabled())
      << Name(button) << " \"" << button->text().toStdString() << "\" is disabled";
  QTest::mouseClick(button, Qt::LeftButton, {}, ClickPoint(button));
}

// Ticks a check box or chooses a radio button, unless it already is.
void SetTicked(QAbstractButton* button, bool ticked) {
  if (button->isChecked() != ticked) Click(button);
  EXPECT_EQ(button->isChecked(), ticked) << Name(button);
}

// Clicks into the entry, replaces its text by typing, and ends with Enter when `enter`.
void Type(QLineEdit* entry, const std::string& text, bool enter = false) {
  ASSERT_TRUE(entry->isEnabled()) << Name(entry) << " is disabled";
  QTest::mouseClick(entry, Qt::LeftButton);
  entry->selectAll();
  QTest::keyClick(entry, Qt::Key_Delete);
  QTest::keyClicks(entry, QString::fromStdString(text));
  if (enter) QTest::keyClick(entry, Qt::Key_Return);
}

void Enter(QLineEdit* entry, const std::string& text) {
  Type(entry, text, true);
}

// Picks an item of a pick-only list with the arrow keys, as a student does on a list that
// has the focus.
void Choose(QComboBox* list, int item) {
  ASSERT_TRUE(list->isEnabled()) << Name(list) << " is disabled";
  list->setFocus();
  for (int step = 0; step < list->count() && list->currentIndex() < item; ++step)
    QTest::keyClick(list, Qt::Key_Down);
  for (int step = 0; step < list->count() && list->currentIndex() > item; ++step)
    QTest::keyClick(list, Qt::Key_Up);
  ASSERT_EQ(list->currentIndex(), item) << Name(list);
}

// The number after "= " or ": " in a label such as "Volume = 4.9" or "Rate: 7512".
double NumberIn(const QLabel* label) {
  const QString text = label->text();
  const int at = std::max(text.lastIndexOf(QLatin1Char('=')), text.lastIndexOf(QLatin1Char(':')));
  bool ok = false;
  const double value = text.mid(at + 1).trimmed().toDouble(&ok);
  EXPECT_TRUE(ok) << Name(label) << " reads \"" << text.toStdString() << '"';
  return value;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Fills as a careful student does: "Add" pressed three times (0.4 a tick), "Stop" within
// about a tick of the mark, then "Add" once more (0.1 a tick) up to the mark and "Stop".
template <typename Tick>
void FillTo(QPushButton* add, QPushButton* stop, const QLabel* reading, double mark, Tick tick) {
  for (int press = 0; press < 3; ++press) Click(add);
  for (int ticks = 0; NumberIn(reading) < mark - 0.7; ++ticks) {
    ASSERT_LT(ticks, 1000) << Name(reading) << " stays at " << reading->text().toStdString();
    tick();
  }
  Click(stop);
  Click(add);
  for (int ticks = 0; NumberIn(reading) < mark; ++ticks) {
    ASSERT_LT(ticks, 1000) << Name(reading) << " stays at " << reading->text().toStdString();
    tick();
  }
  Click(stop);
}

std::int64_t Total(const Histogram& counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

// The ranges a student reads off the decay plot (see RangesAsAStudentReadsThem): the
// decay range ends at about three lifetimes. The fit weights each channel by 1 / its count,
// so the sparse channels of a longer tail would pull the lifetime low while adding little
// to its precision.
void RangesFromPlots(const AnalysisState& state, MeasurementLog& log) {
  const StudentRanges ranges = RangesAsAStudentReadsThem(state.Prompt, state.Decay);
  log.backgroundLow = ranges.backgroundLow;
  log.backgroundHigh = ranges.backgroundHigh;
  log.decayLow = ranges.decayLow;
  log.decayHigh = ranges.decayHigh;
}

// Back on the workflow panel, the step shows as done and can only be viewed.
void ExpectStepDone(const QCheckBox* box, const QPushButton* go, const QPushButton* view) {
  EXPECT_TRUE(box->isChecked()) << Name(box) << " \"" << box->text().toStdString() << '"';
  EXPECT_FALSE(go->isEnabled()) << Name(go);
  EXPECT_TRUE(view->isEnabled()) << Name(view);
}

template <typename Screen>
Screen* VisibleScreen(Program& program, ScreenId id) {
  ScreenWindow& window = program.Screen(id);
  if (!window.isVisible()) {
    ADD_FAILURE() << "screen " << id << " is not the one shown";
    return nullptr;
  }
  // The window manager activates the window that opens; offscreen, the test does.
  QApplication::setActiveWindow(&window);
  return static_cast<Screen*>(&window);
}

}  // namespace

LabSession::LabSession(const std::filesystem::path& workingDirectory,
                       const std::string& firstArgument, std::uint32_t seed)
    : m_random(seed) {
  ProgramOptions options =
      TestProgramOptions(workingDirectory, m_random, &m_messages, [this] { ++m_terminations; });
  options.firstArgument = firstArgument;
  options.clock = &m_clock;
  options.saveDialog = &m_saveDialog;
  m_program = std::make_unique<Program>(std::move(options));
  m_program->Start();
  TFRMSP& splash = m_program->Splash();
  while (splash.Timer1->isActive()) splash.Timer1Timer();
}

LabSession::~LabSession() = default;

const SessionRecord& LabSession::Record() {
  return m_program->Store().Record();
}

void LabSession::CreateSession(const std::string& reference, const std::string& password,
                               const std::string& student, int systemRow) {
  auto* su = VisibleScreen<TFRMSU>(*m_program, kSupervisorScreen);
  ASSERT_NE(su, nullptr);
  Type(su->EditT1, reference);
  Type(su->EditT2, password);
  Type(su->EditT3, student);
  Choose(su->ComboBox1, systemRow - 1);
  Click(su->Button1);
  ASSERT_EQ(m_messages.infos, std::vector<std::string>{"Session file created."});
  m_messages.infos.clear();
}

void LabSession::SignIn(const std::string& reference, const std::string& password) {
  auto* sc = VisibleScreen<TFRMSC>(*m_program, kSessionControlScreen);
  ASSERT_NE(sc, nullptr);
  Enter(sc->Edit1, reference);
  Pause(LabMoment::PasswordAsked);
  Enter(sc->Edit2, password);
  ASSERT_TRUE(m_program->Flags().SignedIn)
      << "messages: " << testing::PrintToString(m_messages.infos);
  EXPECT_EQ(sc->Edit3->text().toStdString(), Record().StudentNames.Text());
}

void LabSession::PrepareStock() {
  auto* sc = VisibleScreen<TFRMSC>(*m_program, kSessionControlScreen);
  ASSERT_NE(sc, nullptr);
  Click(sc->Button1G);
  auto* ms = VisibleScreen<TFRMMS>(*m_program, kStockSolutionScreen);
  ASSERT_NE(ms, nullptr);
  const auto tick = [ms] { ms->Timer1Timer(); };
  FillTo(ms->Button1a, ms->Button1b, ms->Label1a, 10.0, tick);  // mg
  Click(ms->Button1);
  Choose(ms->ComboBox2a, 1);  // "10 ml"
  FillTo(ms->Button2a, ms->Button2b, ms->Label2b, 10.0, tick);
  Click(ms->Button2);
  Choose(ms->ComboBox3a, 3);  // "100 µl"
  Choose(ms->ComboBox3b, 1);  // "10 ml"
  FillTo(ms->Button3a, ms->Button3b, ms->Label3c, 10.0, tick);
  Click(ms->Button3);
  Pause(LabMoment::StockSpectra);
  Click(ms->ButtonM4);  // "Save and Return"
  ASSERT_TRUE(sc->isVisible());
  EXPECT_TRUE(Record().StockPrepared);
  ExpectStepDone(sc->CheckBox1, sc->Button1G, sc->Button1V);
  EXPECT_GT(Record().StockConcentration, 0.0f);
}

TFRMSC& LabSession::Panel() {
  return static_cast<TFRMSC&>(m_program->Screen(kSessionControlScreen));
}

template <typename Screen>
Screen* LabSession::OpenStep(int measurement, QPushButton* TFRMSC::*button, ScreenId id) {
  if (VisibleScreen<TFRMSC>(*m_program, kSessionControlScreen) == nullptr) return nullptr;
  Choose(Panel().ComboBox1, measurement - 1);
  if (Record().CurrentMeasurement != measurement) {
    ADD_FAILURE() << "the panel selects measurement " << Record().CurrentMeasurement;
    return nullptr;
  }
  Click(Panel().*button);
  return VisibleScreen<Screen>(*m_program, id);
}

void LabSession::PrepareSample(int measurement, int strength, int volumeItem) {
  auto* mx = OpenStep<TFRMMX>(measurement, &TFRMSC::Button2G, kSamplePreparationScreen);
  ASSERT_NE(mx, nullptr);
  TFRMSC* sc = &Panel();
  Choose(mx->ComboBox3b, strength);
  Choose(mx->ComboBox3a, volumeItem);
  FillTo(mx->Button3a, mx->Button3b, mx->Label3c, 5.0, [mx] { mx->Timer1Timer(); });
  Click(mx->Button3);
  Pause(LabMoment::SampleFilled);
  Click(mx->ButtonM4);  // "Save and Return"
  ASSERT_TRUE(sc->isVisible());
  EXPECT_TRUE(Record().SamplePrepared[static_cast<std::size_t>(measurement - 1)]);
  ExpectStepDone(sc->CheckBox2, sc->Button2G, sc->Button2V);
}

// List items: lamp 5 "LED-360"; bandpasses 1, 2, 3, 5 for 2, 4, 8, 32 nm; filters 0
// "None", 2 "ND 1.0"; ranges 0, 1 for 50 and 100 ns; cable 4 for 16 ns.
CounterSettings ClassSettings(bool prompt) {
  return {.lamp = 5,
          .frequency = "1000",
          .excitation = "360",
          .excitationBandpass = 3,
          .excitationFilter = 2,
          .emission = prompt ? "360" : "400",
          .emissionBandpass = prompt ? 1 : 5,
          .emissionFilter = 0,
          .range = 0,
          .multiplier = 0,
          .startSide = true,
          .cable = 4,
          .channelWidth = kChannelWidthText};
}

CounterSettings GuideSettings(bool prompt) {
  return {.lamp = 5,
          .frequency = "1000",
          .excitation = "360",
          .excitationBandpass = 2,
          .excitationFilter = 0,
          .emission = prompt ? "360" : "400",
          .emissionBandpass = 3,
          .emissionFilter = prompt ? 2 : 0,
          .range = 1,
          .multiplier = 0,
          .startSide = false,
          .cable = -1,
          .channelWidth = "0.02264"};
}

namespace {

// The panel set as `settings` say, the shutters open, the detector and the lamp on and the
// rate meter reading what reaches the window.
void SetUpCounter(TFRMTC& tc, const CounterSettings& settings) {
  Choose(tc.ComboBox4, settings.lamp);
  Enter(tc.Edit3, settings.frequency);
  Enter(tc.Edit1, settings.excitation);
  SetTicked(tc.Rg1Button[static_cast<std::size_t>(settings.excitationBandpass)], true);
  Choose(tc.ComboBox1, settings.excitationFilter);
  Enter(tc.Edit2, settings.emission);
  SetTicked(tc.Rg2Button[static_cast<std::size_t>(settings.emissionBandpass)], true);
  Choose(tc.ComboBox2, settings.emissionFilter);
  Choose(tc.ComboBox3, 0);  // detector "Standard"
  SetTicked(tc.Rg3Button[static_cast<std::size_t>(settings.range)], true);
  SetTicked(tc.Rg4Button[static_cast<std::size_t>(settings.multiplier)], true);
  SetTicked(tc.Rg5Button[settings.startSide ? 0 : 1], true);
  for (std::size_t cable = 0; cable < tc.CG1Box.size(); ++cable)
    SetTicked(tc.CG1Box[cable], static_cast<int>(cable) == settings.cable);
  for (QCheckBox* box : {tc.CheckBox1, tc.CheckBox2, tc.CheckBox3, tc.CheckBox4})
    SetTicked(box, true);   // both shutters open, detector and lamp on
  Choose(tc.ComboBox5, 3);  // rate meter "TAC-out"
}

// The panel as the photon counter opens it after `stored` were saved.
void ExpectPanelShows(const TFRMTC& tc, const CounterSettings& stored) {
  EXPECT_EQ(tc.ComboBox4->currentIndex(), stored.lamp);
  EXPECT_EQ(tc.Edit1->text().toStdString(), stored.excitation);
  EXPECT_EQ(tc.Edit2->text().toStdString(), stored.emission);
  EXPECT_EQ(tc.ComboBox2->currentIndex(), stored.emissionFilter);
  EXPECT_TRUE(tc.Rg3Button[static_cast<std::size_t>(stored.range)]->isChecked());
  EXPECT_TRUE(tc.Rg5Button[stored.startSide ? 0 : 1]->isChecked());
  for (std::size_t cable = 0; cable < tc.CG1Box.size(); ++cable)
    EXPECT_EQ(tc.CG1Box[cable]->isChecked(), static_cast<int>(cable) == stored.cable) << cable;
  EXPECT_TRUE(tc.CheckBox1->isChecked() && tc.CheckBox2->isChecked() && tc.CheckBox3->isChecked() &&
              tc.CheckBox4->isChecked());
}

std::int32_t Peak(const Histogram& counts) {
  return *std::max_element(counts.begin(), counts.end());
}

}  // namespace

void LabSession::Measure(int measurement, bool prompt, std::int64_t counts, MeasurementLog& log) {
  Measure(measurement, prompt, ClassSettings(prompt), RecordingGoal{counts, 0, 0}, log);
}

void LabSession::Measure(int measurement, bool prompt, const CounterSettings& settings,
                         const RecordingGoal& goal, MeasurementLog& log) {
  auto* tc = OpenStep<TFRMTC>(measurement, prompt ? &TFRMSC::Button3G : &TFRMSC::Button4G,
                              kPhotonCounterScreen);
  ASSERT_NE(tc, nullptr);
  TFRMSC* sc = &Panel();
  // The panel opens with the settings stored by the last measurement.
  if (m_stored) ExpectPanelShows(*tc, *m_stored);
  Click(tc->Button1);  // "Load Sample"
  Pause(LabMoment::CounterLoaded);
  SetUpCounter(*tc, settings);
  if (testing::Test::HasFatalFailure()) return;

  // The monochromators travel 1 nm a tick; wait until both have arrived.
  const QString excitation = QStringLiteral("Wavelength: ") + QLatin1String(settings.excitation);
  const QString emission = QStringLiteral("Wavelength: ") + QLatin1String(settings.emission);
  for (int ticks = 0; tc->Label02->text() != excitation || tc->Label05->text() != emission;
       ++ticks) {
    ASSERT_LT(ticks, 1000) << "the monochromators stay at " << tc->Label02->text().toStdString()
                           << " and " << tc->Label05->text().toStdString();
    tc->Timer1Timer();
  }
  tc->Timer1Timer();
  const double countsPerPulse = NumberIn(tc->Label19) / kPulsesPerSecond;
  (prompt ? log.promptCountsPerPulse : log.decayCountsPerPulse) = countsPerPulse;
  // Real instruments keep the window's counts below 5 % of the pulses, or the first
  // photon of a pulse hides the later ones.
  ASSERT_LT(countsPerPulse, 0.05) << "pile-up: " << tc->Label19->text().toStdString();
  ASSERT_GT(countsPerPulse, 0.0) << "no counts arrive";
  Pause(LabMoment::CounterSet);
  // A tick is a tenth of a second of pulses; twice the expected ticks is plenty, and a
  // fault that starves the window fails here rather than after minutes of ticks.
  const double tickLimit = goal.tickLimit > 0 ? goal.tickLimit
                                              : 2.0 * static_cast<double>(goal.total) /
                                                        (countsPerPulse * kPulsesPerSecond / 10.0) +
                                                    10.0;
  const auto reached = [&goal](const Histogram& memory) {
    return (goal.total > 0 && Total(memory) >= goal.total) ||
           (goal.peak > 0 && Peak(memory) >= goal.peak);
  };

  Click(tc->Button2);  // "Start"
  ASSERT_EQ(tc->Button2->text(), QStringLiteral("Stop"));
  int& ticks = prompt ? log.promptTicks : log.decayTicks;
  for (ticks = 0; !reached(tc->Logic().Analyser().Memory()); ++ticks) {
    ASSERT_LT(ticks, tickLimit) << "only " << Total(tc->Logic().Analyser().Memory()) << " counts, "
                                << Peak(tc->Logic().Analyser().Memory()) << " in the peak, after "
                                << ticks << " ticks at " << tc->Label19->text().toStdString();
    tc->Timer1Timer();
  }
  Pause(LabMoment::Recorded);
  Click(tc->Button2);  // "Stop"
  const Histogram recorded = tc->Logic().Analyser().Memory();
  Click(tc->Button5);  // "Save and Return"
  ASSERT_TRUE(sc->isVisible());
  m_stored = settings;
  const auto m = static_cast<std::size_t>(measurement - 1);
  EXPECT_TRUE(prompt ? Record().PromptMeasured[m] : Record().DecayMeasured[m]);
  if (prompt)
    ExpectStepDone(sc->CheckBox3, sc->Button3G, sc->Button3V);
  else
    ExpectStepDone(sc->CheckBox4, sc->Button4G, sc->Button4V);
  EXPECT_EQ(prompt ? Record().PromptCounts[m] : Record().DecayCounts[m], recorded)
      << "the saved histogram differs from the one on the screen";
}

void LabSession::Analyse(int measurement, MeasurementLog& log, const std::string& channelWidth) {
  auto* da = OpenStep<TFRMDA>(measurement, &TFRMSC::Button5G, kDecayAnalysisScreen);
  ASSERT_NE(da, nullptr);
  TFRMSC* sc = &Panel();
  {
    const QLineEdit* offered[] = {da->Edit1, da->Edit2, da->Edit4, da->Edit5};
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(offered[i]->text().toStdString(), m_lastRanges[i])
          << Name(offered[i]) << " offers another range than the last analysis saved";
    EXPECT_EQ(da->Edit3->text().toStdString(), m_lastCalibration) << "the offered calibration";
  }

  Enter(da->Edit3, channelWidth);
  EXPECT_EQ(da->Edit3->text().toStdString(), channelWidth);
  RangesFromPlots(da->Logic().State(), log);
  // The screen offers the ranges of the last visit; with the same instrument settings the
  // background and the start of the decay range stay, only the decay's end moves.
  const bool carried = da->Edit1->text() != QStringLiteral("1");
  if (carried) {
    log.backgroundLow = da->Edit1->text().toInt();
    log.backgroundHigh = da->Edit2->text().toInt();
    log.decayLow = da->Edit4->text().toInt();
  }
  const std::pair<QLineEdit*, std::int32_t> ranges[] = {{da->Edit1, log.backgroundLow},
                                                        {da->Edit2, log.backgroundHigh},
                                                        {da->Edit4, log.decayLow},
                                                        {da->Edit5, log.decayHigh}};
  for (const auto& range : ranges)
    if (!carried || range.first == da->Edit5) Enter(range.first, std::to_string(range.second));
  for (const auto& range : ranges)
    ASSERT_EQ(range.first->text().toStdString(), std::to_string(range.second)) << Name(range.first);

  Click(da->Button4);  // "Auto"
  bool ok = false;
  log.autoEstimate = da->Edit6->text().toDouble(&ok);
  ASSERT_TRUE(ok && log.autoEstimate > 0.0) << "Auto gave " << da->Edit6->text().toStdString();

  // The estimate entry keeps four decimals, so the search stops at 0.0001 ns. The
  // chi-squared is read from its label, as the student reads it: its four decimals move
  // the best lifetime by about 0.05 %, far less than the counting noise.
  log.fits = 0;
  const auto chiSquaredAt = [&](double lifetime) {
    Enter(da->Edit6, Fixed(lifetime, 4));
    Click(da->Button3);  // "Analyse"
    ++log.fits;
    return NumberIn(da->Label12);
  };
  const double best =
      GoldenSectionMinimum(chiSquaredAt, 0.5 * log.autoEstimate, 2.0 * log.autoEstimate, 1e-4);
  chiSquaredAt(best);
  log.bestEstimate = Fixed(best, 4);
  log.lifetimeLabel = da->Label11->text().toStdString();
  log.chiSquaredLabel = da->Label12->text().toStdString();
  ASSERT_TRUE(m_messages.infos.empty()) << testing::PrintToString(m_messages.infos);
  Pause(LabMoment::Fitted);
  Click(da->Button2);  // "Save and Return"
  ASSERT_TRUE(sc->isVisible());
  for (std::size_t i = 0; i < 4; ++i) m_lastRanges[i] = std::to_string(ranges[i].second);
  m_lastCalibration = channelWidth;
  EXPECT_TRUE(Record().DataAnalysed[static_cast<std::size_t>(measurement - 1)]);
  ExpectStepDone(sc->CheckBox5, sc->Button5G, sc->Button5V);
}

void LabSession::Review(int measurement) {
  const auto m = static_cast<std::size_t>(measurement - 1);
  for (const bool prompt : {true, false}) {
    auto* tc = OpenStep<TFRMTC>(measurement, prompt ? &TFRMSC::Button3V : &TFRMSC::Button4V,
                                kPhotonCounterScreen);
    ASSERT_NE(tc, nullptr);
    tc->Timer1Timer();
    EXPECT_EQ(tc->Logic().Analyser().Memory(),
              prompt ? Record().PromptCounts[m] : Record().DecayCounts[m])
        << (prompt ? "prompt" : "decay") << " view";
    EXPECT_FALSE(tc->Button1->isEnabled() || tc->Button2->isEnabled() || tc->Button5->isEnabled());
    Click(tc->Button4);  // "Return"
  }
  auto* da = OpenStep<TFRMDA>(measurement, &TFRMSC::Button5V, kDecayAnalysisScreen);
  ASSERT_NE(da, nullptr);
  EXPECT_EQ(da->Label11->text().toStdString(),
            "Lifetime = " + FormatFixed(Record().AnalysisLifetime[m], 4, 2));
  EXPECT_EQ(da->Label12->text().toStdString(),
            "Chi-squared = " + FormatFixed(Record().AnalysisChiSquared[m], 6, 4));
  EXPECT_EQ(da->Edit5->text().toStdString(), std::to_string(Record().AnalysisDecayHigh[m]));
  EXPECT_FALSE(da->Button2->isEnabled() || da->Button3->isEnabled() || da->Edit6->isEnabled());
  Click(da->Button1);  // "Return"
  EXPECT_TRUE(Panel().isVisible());
}

void LabSession::Export(const std::filesystem::path& path) {
  auto* sc = VisibleScreen<TFRMSC>(*m_program, kSessionControlScreen);
  ASSERT_NE(sc, nullptr);
  Click(sc->ButtonM1);
  auto* ex = VisibleScreen<TFRMEX>(*m_program, kExportScreen);
  ASSERT_NE(ex, nullptr);
  Click(ex->ButtonA);  // "Select all"
  Pause(LabMoment::ExportTicked);
  m_saveDialog.answer = path;
  Click(ex->Button1);  // "Export"
  Click(ex->Button2);  // "Return"
  ASSERT_TRUE(sc->isVisible());
}
