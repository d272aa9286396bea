// The program (store, flags, navigation, the eight logics) and its services, bound for
// JavaScript: `new core.Program(services, options)`. The services are JavaScript objects,
// as the tests' fakes are C++ ones; see web/src/core.d.ts.

#include <emscripten/bind.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/clock.h"
#include "common/messages.h"
#include "common/save_dialog.h"
#include "screens/decay_analysis/decay_analysis_logic.h"
#include "screens/export/export_logic.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "screens/sample_preparation/sample_logic.h"
#include "screens/session_control/session_control_logic.h"
#include "screens/splash/splash_logic.h"
#include "screens/stock_solution/stock_solution_logic.h"
#include "screens/supervisor/supervisor_logic.h"
#include "session/session_codec.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/shared_flags.h"
#include "web/js_value.h"
#include "web/web_program.h"

// Takes the services object as a raw handle and the default as 1 for Yes, 0 for No. It returns
// nonzero for Yes.
extern "C" int kx_ask_yes_no(emscripten::EM_VAL services, const char* text, int defaultAnswer);

namespace {

// The services object the page hands in, as the core's message boxes, save dialog and clock.
class JsServices final : public Messages, public SaveDialog, public Clock {
 public:
  // Holds the page's object for as long as the program lives. Every service call below goes
  // through it.
  explicit JsServices(val services) : m_services(std::move(services)) {}

  void ShowInfo(const std::string& text) override { m_services.call<void>("showInfo", text); }
  // Waits, through ASYNCIFY, for an answer the page gives as a promise.
  bool AskYesNo(const std::string& text, DefaultAnswer defaultAnswer) override {
    // as_handle passes the same JavaScript object across the C boundary. Yes and No become 1 and 0
    // here, and a nonzero result is read as Yes.
    return kx_ask_yes_no(m_services.as_handle(), text.c_str(),
                         defaultAnswer == DefaultAnswer::Yes ? 1 : 0) != 0;
  }
  std::optional<std::filesystem::path> AskSavePath(const SaveFileRequest& request) override {
    // The page is asked for a name built from the default name, extension and filter. The path it
    // returns lies in the module's file system.
    const auto path = m_services.call<std::string>("saveFileName", request.defaultName,
                                                   request.defaultExtension, request.filterName);
    // An empty name from the page means no file was chosen, and the core receives that as no path.
    if (path.empty()) return std::nullopt;
    return std::filesystem::path(path);
  }
  std::uint64_t TickCountMs() const override {
    // Date.now gives milliseconds since the epoch as a double, which is truncated into the
    // unsigned count. This clock is the browser's own, not a service of the page.
    return static_cast<std::uint64_t>(val::global("Date").call<double>("now"));
  }
  std::string LocalDateTimeText() const override {
    // The text comes from the page, so its format is whatever the page produces.
    return m_services.call<std::string>("localDateTimeText");
  }

  void ScreenShown(int id) const {
    // The only callback here that may be missing. Without onShowScreen, screen changes simply go
    // unreported.
    if (Has("onShowScreen")) m_services.call<void>("onShowScreen", id);
  }
  void Terminate() const {
    // Without terminate, ending the program makes no call on the page.
    if (Has("terminate")) m_services.call<void>("terminate");
  }

 private:
  // A property the page did not define reads as undefined. That lets onShowScreen and terminate be
  // left out.
  bool Has(const char* name) const { return !m_services[name].isUndefined(); }

  val m_services;
};

// Turns the page's plain options object into the program's options. Any property left out keeps
// its default.
WebProgramOptions OptionsOf(const val& options) {
  WebProgramOptions result;
  // Options may be omitted entirely or passed as null, and both give the defaults.
  if (options.isUndefined() || options.isNull()) return result;
  if (!options["firstArgument"].isUndefined())
    result.firstArgument = options["firstArgument"].as<std::string>();
  if (!options["seed"].isUndefined())
    result.seed = static_cast<std::uint32_t>(options["seed"].as<double>());
  if (!options["workingDirectory"].isUndefined())
    result.workingDirectory = options["workingDirectory"].as<std::string>();
  return result;
}

class JsProgram {
 public:
  // m_services is passed three times, as the message boxes, the save dialog and the clock. The two
  // lambdas capture this, so screen changes and termination go back through the same services
  // object.
  JsProgram(val services, val options)
      : m_services(std::move(services)),
        m_program(
            {m_services, m_services, m_services, [this](int id) { m_services.ScreenShown(id); },
             [this] { m_services.Terminate(); }},
            OptionsOf(options)) {}

  // Each accessor returns a pointer into m_program, which keeps ownership. The JavaScript handle
  // is usable only while this Program is alive.
  SplashLogic* Splash() { return &m_program.Splash(); }
  SupervisorLogic* Supervisor() { return &m_program.Supervisor(); }
  SessionControlLogic* SessionControl() { return &m_program.SessionControl(); }
  StockSolutionLogic* StockSolution() { return &m_program.StockSolution(); }
  SampleLogic* SamplePreparation() { return &m_program.SamplePreparation(); }
  PhotonCounterLogic* PhotonCounter() { return &m_program.PhotonCounter(); }
  DecayAnalysisLogic* DecayAnalysis() { return &m_program.DecayAnalysis(); }
  ExportLogic* Export() { return &m_program.Export(); }
  // The screen number matches the ScreenId names registered below, for example 5 for
  // PhotonCounter.
  int CurrentScreen() const { return m_program.CurrentScreen(); }
  // The in-memory record as its 663,356-byte image, and back.
  val RecordImage() {
    // The encoder writes into a span of fixed extent, so the buffer must be exactly
    // kSessionImageSize bytes.
    std::vector<std::byte> image(kSessionImageSize);
    EncodeSessionRecord(m_program.Store().Record(),
                        std::span<std::byte, kSessionImageSize>(image.data(), image.size()));
    // Copied into a Uint8Array that JavaScript owns, so the result outlives this local vector.
    return BytesCopy(image.data(), image.size());
  }
  bool SetRecordImage(const val& bytes) {
    // Decodes straight into the store's record and returns the decoder's answer.
    return DecodeSessionRecord(BytesOf(bytes), m_program.Store().Record());
  }
  val Flags() {
    const SharedFlags& v = m_program.Flags();
    // The three flags keep their C++ capitalised names as JavaScript properties.
    return JsObject().KX_FIELD(SignedIn).KX_FIELD(SupervisorMode).KX_FIELD(PromptMode);
  }

 private:
  // Declared before m_program on purpose. Members are built in declaration order, and m_program is
  // constructed with references to m_services, so m_services must already exist.
  JsServices m_services;
  WebProgram m_program;
};

bool IsValidSessionImage(const val& bytes) {
  const std::vector<std::byte> image = BytesOf(bytes);
  SessionRecord record;
  // A short image is rejected before decoding is tried. A longer one passes if its decoding
  // succeeds.
  return image.size() >= kSessionImageSize && DecodeSessionRecord(image, record);
}

val RoundTripSessionImage(const val& bytes) {
  const std::vector<std::byte> image = BytesOf(bytes);
  SessionRecord record;
  // Returns null for a short or undecodable image, in the same way IsValidSessionImage returns
  // false.
  if (image.size() < kSessionImageSize || !DecodeSessionRecord(image, record)) return val::null();
  std::vector<std::byte> out(kSessionImageSize);
  EncodeSessionRecord(record, std::span<std::byte, kSessionImageSize>(out.data(), out.size()));
  // The result is always exactly kSessionImageSize bytes, so anything past that size in the input
  // is dropped.
  return BytesCopy(out.data(), out.size());
}

}  // namespace

EMSCRIPTEN_BINDINGS(kx_program) {
  using namespace emscripten;
  // emscripten's file system starts with the file mode mask 0777, so that the files the core
  // writes (0666 less the mask, as on the desktop) could be read by nobody, the core itself
  // included. A desktop's usual mask instead.
  ::umask(022);
  // The only class with a constructor. The page builds it with `new Program(services, options)`,
  // and the logics are reached through its accessors, which allow raw pointers.
  class_<JsProgram>("Program")
      .constructor<val, val>()
      .function("splash", &JsProgram::Splash, allow_raw_pointers())
      .function("supervisor", &JsProgram::Supervisor, allow_raw_pointers())
      .function("sessionControl", &JsProgram::SessionControl, allow_raw_pointers())
      .function("stockSolution", &JsProgram::StockSolution, allow_raw_pointers())
      .function("samplePreparation", &JsProgram::SamplePreparation, allow_raw_pointers())
      .function("photonCounter", &JsProgram::PhotonCounter, allow_raw_pointers())
      .function("decayAnalysis", &JsProgram::DecayAnalysis, allow_raw_pointers())
      .function("exportScreen", &JsProgram::Export, allow_raw_pointers())
      .function("currentScreen", &JsProgram::CurrentScreen)
      .function("recordImage", &JsProgram::RecordImage)
      .function("setRecordImage", &JsProgram::SetRecordImage)
      .function("flags", &JsProgram::Flags);
  // Exposes the session image size to the page, so it can check the file size before calling the
  // functions below.
  constant("SessionFileSize", static_cast<int>(kSessionImageSize));
  function("IsValidSessionImage", &IsValidSessionImage);
  function("RoundTripSessionImage", &RoundTripSessionImage);
  // Each empty name holds its number but gets no property. So Splash is 1, SessionControl 3 and
  // SamplePreparation 9, while 0 and 2 have no name.
  RegisterEnum("ScreenId", {"", "Splash", "", "SessionControl", "StockSolution", "PhotonCounter",
                            "Supervisor", "DecayAnalysis", "Export", "SamplePreparation"});
  // No 0, Yes 1, the same numbering AskYesNo passes on.
  RegisterEnum("DefaultAnswer", {"No", "Yes"});
}
