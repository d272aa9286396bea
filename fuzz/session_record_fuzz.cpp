// Structured fuzzing of everything that reads a session record. An input picks one of three
// realistic records (fresh, half done, fully analysed) and overwrites chosen fields with
// arbitrary values; the record then goes through the loader and every screen's logic, the
// export report and the class summary. Nothing may read outside an array, divide by zero
// into a crash, loop without end or allocate without bound, and a loaded record must write
// back the bytes it was read from.
//
// Input layout (little-endian; a short input reads as if padded with zeros):
//   byte 0       seed record: 0 fresh, 1 half done, 2 fully analysed (modulo 3)
//   byte 1       bit 0: hand the loader only the first `cut` bytes of the file;
//                bit 1: the photon counter measures a prompt (else a decay);
//                bits 2..4: the display scale the photon counter switches to (modulo 6)
//                bits 5..6: the range of the spectra view (modulo 3)
//   byte 2       export boxes to tick: bit 0 the sample spectra, bits 1..3 the prompt,
//                decay and analysis of one measurement; bits 4..7: the decay analysis
//                steps up-downs 1..4 down (else up)
//   byte 3       that measurement, 1 + the byte modulo 10
//   bytes 4..7   cut: the length of the shortened file, modulo the image size
//   then, 7 bytes each, changes in order:
//     byte 0     field, modulo the number of fields (SessionImageFields)
//     bytes 1..2 element of the field, modulo its element count; 0xFFFF fills every element
//     bytes 3..6 value; its low bytes are the element's new bytes

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "common/uniform_random_source.h"
#include "screens/decay_analysis/decay_analysis_logic.h"
#include "screens/export/export_logic.h"
#include "screens/export/report_writer.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "screens/sample_preparation/sample_logic.h"
#include "screens/session_control/session_control_logic.h"
#include "screens/stock_solution/stock_solution_logic.h"
#include "seed_sessions.h"
#include "session/session_codec.h"
#include "session/session_store.h"
#include "shell/screen_context.h"
#include "shell/shared_flags.h"
#include "summary/stern_volmer_plot.h"
#include "summary/summary_csv.h"
#include "summary/summary_row.h"
#include "summary/summary_text.h"
#include "support/fakes.h"

namespace {

using Image = std::vector<std::byte>;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Compared as memory: the comparison of std::vector, built with the fuzzer's comparison
// tracing, reported each of the 663,356 bytes to it and took a fifth of the time of an input.
// (Bytes, not records: a NaN is not equal to itself.)
bool SameBytes(const Image& a, const Image& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

Image Encode(const SessionRecord& record) {
  Image image(kSessionImageSize);
  EncodeSessionRecord(record, std::span<std::byte, kSessionImageSize>(image));
  return image;
}

struct Fixture {
  Fixture() {
    for (int seed = 0; seed < kSeedSessionCount; ++seed)
      seeds[static_cast<std::size_t>(seed)] =
          Encode(*MakeSeedSession(static_cast<SeedSession>(seed)));
    std::string pattern = (std::filesystem::temp_directory_path() / "kx-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    workDir = pattern;
    std::filesystem::create_directory(workDir / "Sessions");
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);
  }

  std::array<Image, kSeedSessionCount> seeds;
  const std::vector<SessionImageField> fields = SessionImageFields();
  // Holds Sessions/FUZZ.qvx, the file the loader reads. The screens save nowhere (see
  // OfflineScreens), so a mutated reference never leaves files behind.
  std::filesystem::path workDir;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool AtEnd() const { return m_pos >= m_size; }
  std::uint32_t Next(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i, ++m_pos)
      if (m_pos < m_size) value |= static_cast<std::uint32_t>(m_data[m_pos]) << (8 * i);
    return value;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

void ApplyChange(const SessionImageField& field, std::uint32_t element, std::uint32_t value,
                 Image& image) {
  const auto write = [&](std::size_t index) {
    std::memcpy(image.data() + field.offset + index * field.elementSize, &value, field.elementSize);
  };
  if (element == 0xFFFF) {
    for (std::size_t i = 0; i < field.count; ++i) write(i);
  } else {
    write(element % field.count);
  }
}

void RunLoader(const Image& file, SessionRecord& loaded) {
  const std::filesystem::path path = TheFixture().workDir / "Sessions" / "FUZZ.qvx";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    Check(static_cast<bool>(out));
  }
  FakeMessages messages;
  SessionStore store(TheFixture().workDir, messages);
  store.Record() = loaded;
  const bool whole = file.size() >= kSessionImageSize;
  Check(store.LoadSessionFile(kSeedReference) == whole);
  // A short file leaves the record as it was.
  if (!whole) {
    Check(SameBytes(Encode(store.Record()), Encode(loaded)));
    return;
  }
  loaded = store.Record();

  // Signing in reads the file again and compares its reference and password.
  SharedFlags flags;
  FakeNavigation navigation;
  UniformRandomSource random(1);
  ScreenContext context{store, flags, messages, navigation, random};
  SessionControlLogic signIn(context);
  signIn.RefreshSessionPanel();
  signIn.SubmitReference(kSeedReference);
  signIn.SubmitPassword(kSeedPassword);
  flags.SignedIn = true;
  signIn.RefreshSessionPanel();
  for (int position = 0; position < kMeasurementCount; ++position) {
    signIn.SelectMeasurement(position);
    signIn.ShowMeasurementState(position + 1);
  }
}

void RunPreparation(const SessionRecord& record, SpectraRange range) {
  OfflineScreens s(record);
  StockSolutionLogic stock(s.store, s.messages, s.navigation, s.random);
  stock.RefreshStockScreen();
  stock.SelectRange(range);
  for (const int column : {0, 301, 700}) stock.ClickPlot(column);
  stock.StepCursor(-1);
  (void)StockConcentrationOf(record);

  SampleLogic sample(s.store, s.messages, s.navigation, s.random);
  sample.RefreshSampleScreen();
}

// One tick, after the settings, cursor and scale changes: a tick rebuilds the model, counts
// and draws, which is where the photon counter spends its time, and a second one would
// take the same paths again at twice the cost.
void RunPhotonCounter(const SessionRecord& record, bool prompt, int scale) {
  OfflineScreens s(record);
  s.flags.PromptMode = prompt;
  PhotonCounterLogic counter(s.context);
  PhotonCounterView view = counter.RefreshScreen();
  if (view.enabled.loadSample) view = counter.LoadSample();
  if (view.enabled.startStop) view = counter.StartOrStop();
  if (view.enabled.settings) counter.SetDelayLine(6, true);
  counter.StepCursor(-1);
  counter.ClickDisplay(600);
  counter.SetScale(scale);
  counter.Tick(true);
  if (view.enabled.saveAndReturn) counter.SaveAndReturn();
}

void RunDecayAnalysis(const SessionRecord& record, std::uint32_t directions) {
  OfflineScreens s(record);
  DecayAnalysisLogic analysis(s.store, s.messages, s.navigation);
  AnalysisView view = analysis.RefreshAnalysisScreen();
  if (!view.editingEnabled) return;
  // One step of each marker, in the direction the input gives: each step redraws the plot.
  const RangeMarker markers[] = {RangeMarker::BackgroundLow, RangeMarker::BackgroundHigh,
                                 RangeMarker::DecayLow, RangeMarker::DecayHigh};
  for (std::size_t i = 0; i < std::size(markers); ++i)
    analysis.StepMarker(markers[i], (directions >> i & 1u) != 0 ? -1 : 1);
  analysis.SetMarkerFromPlot(200, AnalysisControl::DecayHigh);
  analysis.SetMarkerFromPlot(-5, AnalysisControl::BackgroundLow);
  analysis.AutoEstimateLifetime();
  view = analysis.Analyse();
  if (view.saveEnabled) analysis.SaveAndReturn();
}

// Takes what it is given and keeps nothing: the report's bytes are not checked here, and
// growing a string of them cost more than writing them.
class DiscardingBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Ticks at most four boxes: a report of every section would only repeat the same lines for
// each measurement, at a hundredfold cost. `image` is the record's encoded bytes.
void RunExport(const SessionRecord& record, const Image& image, std::uint32_t boxes,
               int measurement) {
  OfflineScreens s(record);
  FakeClock clock;
  FakeSaveDialog saveDialog;
  ExportLogic exporter(s.context, clock, saveDialog);
  exporter.RefreshExportScreen();
  if (boxes & 1u) exporter.BoxClicked(kSampleSpectraBox, true);
  for (const ExportSection section :
       {ExportSection::Prompt, ExportSection::Decay, ExportSection::Analysis})
    if (boxes >> (1 + static_cast<int>(section)) & 1u)
      exporter.BoxClicked(ExportBox(measurement, section), true);
  DiscardingBuffer discard;
  std::ostream report(&discard);
  WriteReport(report, record, exporter.Selection(), clock.LocalDateTimeText());
  Check(static_cast<bool>(report));
  // The export screen only reads the record.
  Check(SameBytes(Encode(s.store.Record()), image));
}

void RunSummary(const SessionRecord& record) {
  std::vector<SummaryRow> rows(1);
  rows[0].fileName = "FUZZ.qvx";
  rows[0].state = SessionFileState::Read;
  rows[0].size = kSessionImageSize;
  rows[0].session = SummariseSession(record);
  (void)FormatSummaryText(rows);
  (void)FormatSummaryCsv(rows);
  (void)MakeSternVolmerPlot(*rows[0].session);
}

}  // namespace

// Builds the seed records (about five seconds) before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheFixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& fixture = TheFixture();
  InputReader in(data, size);
  const std::size_t seed = in.Next(1) % kSeedSessionCount;
  const std::uint32_t options = in.Next(1);
  const std::uint32_t exportBoxes = in.Next(1);
  const int exportMeasurement = 1 + static_cast<int>(in.Next(1) % kMeasurementCount);
  const std::uint32_t cut = in.Next(4);

  Image image = fixture.seeds[seed];
  while (!in.AtEnd()) {
    const SessionImageField& field = fixture.fields[in.Next(1) % fixture.fields.size()];
    const std::uint32_t element = in.Next(2);
    ApplyChange(field, element, in.Next(4), image);
  }

  auto record = std::make_unique<SessionRecord>();
  if (options & 1u) {
    // A shortened file: the loader refuses it and keeps the record it had, here the whole
    // image decoded. Decoding and encoding again gives back every byte, reserved ones
    // included.
    Check(DecodeSessionRecord(image, *record));
    Check(SameBytes(Encode(*record), image));
    const Image shortFile(image.begin(), image.begin() + cut % kSessionImageSize);
    RunLoader(shortFile, *record);
    return 0;
  }
  // Loading the file and saving the record again gives back every byte, reserved ones
  // included.
  RunLoader(image, *record);
  Check(SameBytes(Encode(*record), image));

  RunPreparation(*record, static_cast<SpectraRange>((options >> 5 & 3u) % kSpectraRangeCount));
  RunPhotonCounter(*record, (options & 2u) != 0,
                   static_cast<int>(options >> 2 & 7u) % kMcaScaleCount);
  RunDecayAnalysis(*record, exportBoxes >> 4);
  RunExport(*record, image, exportBoxes, exportMeasurement);
  RunSummary(*record);
  return 0;
}
