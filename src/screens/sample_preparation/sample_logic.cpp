/*
 * Holds the sample preparation screen's state: a flask filled by timer ticks, the quencher volume
 * and strength items, and a SampleView returned from every operation. All operations read and
 * write the current measurement's slot of the session record, measurement 1 being slot 0.
 * AcceptVolume stores the volume, the items and the computed concentration. SaveAndReturn marks
 * the sample prepared and saves the session. Return and SaveAndReturn then show the session
 * control screen. Every operation ends in Finish, which refreshes the spoken texts and hands out a
 * requested focus only once.
 */
#include "screens/sample_preparation/sample_logic.h"

#include <string>

#include "common/messages.h"
#include "preparation/preparation_tables.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"

namespace {
// Passed to the flask's Tick as the largest fill it may reach.
constexpr float kLargestFill = 6.0f;
// The least volume AcceptVolume will take.
constexpr float kSmallestVolume = 1.0f;
constexpr double kNitromethaneDensity = 1127.0;   // g/L
constexpr double kNitromethaneMolarMass = 61.04;  // g/mol
constexpr double kMillilitresPerLitre = 1000.0;
constexpr const char* kVolumePrefix = "Volume = ";
// A running fill is read out once a second, so a screen reader is not flooded.
constexpr int kTicksPerReading = 1000 / kAnimationIntervalMs;
}  // namespace

// Grams of nitromethane are the density times the litres, moles are grams divided by the molar
// mass, and dividing by the filled millilitres and multiplying by 1000 gives mol per litre. For
// example, 0.000025 L undiluted gives 0.028175 g, which is 0.000462 mol, and in 5 ml that is about
// 0.0923 mol/L.
float QuencherConcentrationOf(int volumeIndex, int strengthIndex, float filledMl) {
  const double litres = QuencherVolumeLitres(volumeIndex) / QuencherStrengthDivisor(strengthIndex);
  return static_cast<float>(kNitromethaneDensity * litres / kNitromethaneMolarMass / filledMl *
                            kMillilitresPerLitre);
}

// The texts are built at once, so they read the store's record during construction.
SampleLogic::SampleLogic(SessionStore& store, Messages& messages, Navigation& navigation,
                         RandomSource& random)
    : m_store(store), m_messages(messages), m_navigation(navigation), m_random(random) {
  m_view.accessible = DescribeControls();
}

int SampleLogic::MeasurementIndex() const {
  return CurrentMeasurementOf(m_store.Record()) - 1;
}

// A reading taken now copies the current volume text into what the screen reader hears and
// restarts the count of quiet ticks. The view is copied before the focus is cleared, so only this
// view carries the focus.
SampleView SampleLogic::Finish(Reading reading) {
  if (reading == Reading::Now) {
    m_spokenVolume = m_view.volumeText;
    m_quietTicks = 0;
  }
  m_view.accessible = DescribeControls();
  const SampleView view = m_view;
  // The focus moves once, when the operation asks for it.
  m_view.focus.reset();
  return view;
}

// Empties the flask and resets every view field, including the timer flag and the enabled states,
// to their defaults.
void SampleLogic::Reset() {
  m_flask = {};
  m_view = SampleView{};
}

// An unprepared sample gets all its controls and the focus on the strength choice. A prepared one
// shows its stored items and volume and allows only Return.
SampleView SampleLogic::RefreshSampleScreen() {
  Reset();
  const SessionRecord& record = m_store.Record();
  const auto m = static_cast<std::size_t>(MeasurementIndex());
  if (!record.SamplePrepared[m]) {
    m_view.quencherChoicesEnabled = true;
    m_view.acceptVolumeEnabled = m_view.addSolventEnabled = m_view.stopAddingSolventEnabled = true;
    m_view.restartEnabled = m_view.returnEnabled = true;
    m_view.focus = SampleControl::QuencherStrength;
    return Finish();
  }
  m_view.volumeItem = CheckedIndex(record.QuencherVolumeIndex[m], 0, kQuencherVolumeCount - 1, 0);
  m_view.strengthItem =
      CheckedIndex(record.QuencherStrengthIndex[m], 0, kQuencherStrengthCount - 1, 0);
  m_view.volumeText = QuantityText(kVolumePrefix, record.SampleVolume[m]);
  m_view.returnEnabled = true;
  m_view.focus = SampleControl::Return;
  return Finish();
}

// The timer is switched on for the fill. The flask's PressAdd handles repeated presses.
SampleView SampleLogic::AddSolvent() {
  m_view.timerRunning = true;
  m_flask.PressAdd();
  return Finish();
}

SampleView SampleLogic::StopAddingSolvent() {
  m_view.timerRunning = false;
  m_flask.Stop();
  return Finish();
}

// If the flask is refused, the timer stays off and every control keeps its state, so the user can
// add more and try again.
SampleView SampleLogic::AcceptVolume() {
  m_view.timerRunning = false;
  if (!AcceptFilled(m_flask, kSmallestVolume, "You need more than 1.0 ml.", m_messages))
    return Finish();
  m_view.acceptVolumeEnabled = m_view.addSolventEnabled = m_view.stopAddingSolventEnabled = false;
  m_view.quencherChoicesEnabled = false;

  SessionRecord& record = m_store.Record();
  const auto m = static_cast<std::size_t>(MeasurementIndex());
  record.QuencherVolumeIndex[m] = m_view.volumeItem;
  record.QuencherStrengthIndex[m] = m_view.strengthItem;
  // The concentration is worked out from the same items and the flask volume that are stored here.
  record.SampleVolume[m] = m_flask.quantity;
  record.QuencherConcentration[m] =
      QuencherConcentrationOf(m_view.volumeItem, m_view.strengthItem, m_flask.quantity);
  m_view.saveAndReturnEnabled = true;
  m_view.focus = SampleControl::SaveAndReturn;
  return Finish();
}

// Unlike RefreshSampleScreen, this asks for no focus, so the focus stays where it was.
SampleView SampleLogic::Restart() {
  Reset();
  m_store.Record().QuencherConcentration[static_cast<std::size_t>(MeasurementIndex())] = 0.0f;
  m_view.quencherChoicesEnabled = true;
  m_view.acceptVolumeEnabled = m_view.addSolventEnabled = m_view.stopAddingSolventEnabled = true;
  m_view.restartEnabled = m_view.returnEnabled = true;
  return Finish();
}

// The view is finished before navigating, so it reflects this screen rather than anything the
// navigation changes.
SampleView SampleLogic::Return() {
  m_view.timerRunning = false;
  SessionRecord& record = m_store.Record();
  const auto m = static_cast<std::size_t>(MeasurementIndex());
  if (!record.SamplePrepared[m]) record.QuencherConcentration[m] = 0.0f;
  const SampleView view = Finish();
  m_navigation.ShowScreen(kSessionControlScreen);
  return view;
}

SampleView SampleLogic::SaveAndReturn() {
  m_view.timerRunning = false;
  m_store.Record().SamplePrepared[static_cast<std::size_t>(MeasurementIndex())] = true;
  m_store.SaveSessionFile();
  const SampleView view = Finish();
  m_navigation.ShowScreen(kSessionControlScreen);
  return view;
}

SampleView SampleLogic::Tick() {
  // A switched-off timer delivers no ticks. One can still come in while "OK" shows its
  // refusal, as the window stops its timer only when the operation returns; it must not
  // switch the timer back on behind the modal box.
  if (!m_view.timerRunning) return Finish();
  // The flag is off while the flask ticks and is set back on afterwards, so the view returned here
  // reports the timer running.
  m_view.timerRunning = false;
  m_flask.Tick(kLargestFill, m_random);
  m_view.volumeText = QuantityText(kVolumePrefix, m_flask.quantity);
  m_view.timerRunning = true;
  // kTicksPerReading ticks make one second. At a 100 ms interval that would be 10, so the spoken
  // volume changes every tenth tick, and Finish then resets the count.
  return Finish(++m_quietTicks >= kTicksPerReading ? Reading::Now : Reading::Later);
}

// The item is passed through CheckedIndex with the volume range and 0 before it is stored.
SampleView SampleLogic::SelectQuencherVolume(int item) {
  m_view.volumeItem = CheckedIndex(item, 0, kQuencherVolumeCount - 1, 0);
  return Finish();
}

SampleView SampleLogic::SelectQuencherStrength(int item) {
  m_view.strengthItem = CheckedIndex(item, 0, kQuencherStrengthCount - 1, 0);
  return Finish();
}

// The sample number is the slot plus 1. The volume text is m_spokenVolume, so while filling it can
// lag the display by up to a second. Return's description says the concentration is cleared only
// when the sample is not yet prepared, matching Return's own check.
AccessibleTexts<SampleControl> SampleLogic::DescribeControls() const {
  using enum SampleControl;
  const std::string sample = "sample " + std::to_string(MeasurementIndex() + 1);
  const auto m = static_cast<std::size_t>(MeasurementIndex());
  const std::string back = "Back to the session control";
  return {
      {QuencherStrength,
       {"Quencher strength",
        "For " + sample +
            ": Q is pure nitromethane, Q / 10 and Q / 100 are diluted x10 and x100 by volume "
            "in solvent"}},
      {QuencherVolume,
       {"Quencher volume",
        "The quencher pipetted into the 5 ml flask, 0 to 250 microlitres in steps of 25"}},
      {AddSolvent,
       {"Add solvent to the sample flask",
        "Fills the flask up with stock solution; each further press doubles the rate"}},
      {StopAddingSolvent,
       {"Stop adding solvent to the sample flask", "Stops filling; the volume stays"}},
      {VolumeReading,
       {"Sample flask: " + m_spokenVolume + " ml",
        "The volume filled so far, read every second while it is added"}},
      {AcceptVolume,
       {"Accept the sample volume (OK)",
        "Needs at least 1.0 ml; works out the quencher concentration of " + sample}},
      {Restart, {"Restart", "Starts " + sample + " over; its quencher concentration goes to 0"}},
      {Return,
       {"Return", m_store.Record().SamplePrepared[m]
                      ? back
                      : back + " without marking " + sample +
                            " prepared; its quencher concentration goes to 0"}},
      {SaveAndReturn,
       {"Save and Return",
        "Marks " + sample + " prepared, saves the session and goes back to the session control"}},
  };
}
