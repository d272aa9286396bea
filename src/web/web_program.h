#pragma once

// The running program of the browser edition: the one session record, the shared flags, the
// navigator and the eight screens' logic, created once in the desktop's order and kept until
// the end, without a window. The browser's views reach each logic through it; the node test
// and the native program that writes the reference files drive it the same way.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Clock;
class DecayAnalysisLogic;
class ExportLogic;
class Messages;
class Navigator;
class PhotonCounterLogic;
class RandomSource;
class SampleLogic;
class SaveDialog;
class SessionControlLogic;
class SessionStore;
class SplashLogic;
class StockSolutionLogic;
class SupervisorLogic;
struct ScreenContext;
struct SharedFlags;

struct WebProgramServices {
  Messages& messages;
  SaveDialog& saveDialog;
  Clock& clock;
  // Told the screen shown (a ScreenId) after its refresh; reads only.
  std::function<void(int)> screenShown;
  // "Exit" and the close box.
  std::function<void()> terminate;
};

struct WebProgramOptions {
  // The first command-line argument: "s" starts the supervisor screen.
  std::string firstArgument;
  std::uint32_t seed = 0;
  // The folder that holds Sessions.
  std::filesystem::path workingDirectory = "/work";
};

class WebProgram {
 public:
  WebProgram(WebProgramServices services, WebProgramOptions options);
  ~WebProgram();
  WebProgram(const WebProgram&) = delete;
  WebProgram& operator=(const WebProgram&) = delete;

  SplashLogic& Splash() { return *m_splash; }
  SupervisorLogic& Supervisor() { return *m_supervisor; }
  SessionControlLogic& SessionControl() { return *m_sessionControl; }
  StockSolutionLogic& StockSolution() { return *m_stockSolution; }
  SampleLogic& SamplePreparation() { return *m_samplePreparation; }
  PhotonCounterLogic& PhotonCounter() { return *m_photonCounter; }
  DecayAnalysisLogic& DecayAnalysis() { return *m_decayAnalysis; }
  ExportLogic& Export() { return *m_export; }

  // The screen shown now; the splash screen (1) from the start.
  int CurrentScreen() const { return m_current; }
  SharedFlags& Flags() { return *m_flags; }
  SessionStore& Store() { return *m_store; }

 private:
  class Slot;
  void Adopt(int id, std::function<void()> refresh);

  WebProgramServices m_services;
  std::unique_ptr<RandomSource> m_random;
  std::unique_ptr<SharedFlags> m_flags;
  std::unique_ptr<SessionStore> m_store;
  std::unique_ptr<Navigator> m_navigator;
  std::unique_ptr<ScreenContext> m_context;
  std::unique_ptr<Slot> m_slots[10];
  int m_current = 1;
  std::unique_ptr<SplashLogic> m_splash;
  std::unique_ptr<SupervisorLogic> m_supervisor;
  std::unique_ptr<SessionControlLogic> m_sessionControl;
  std::unique_ptr<StockSolutionLogic> m_stockSolution;
  std::unique_ptr<SampleLogic> m_samplePreparation;
  std::unique_ptr<ExportLogic> m_export;
  std::unique_ptr<PhotonCounterLogic> m_photonCounter;
  std::unique_ptr<DecayAnalysisLogic> m_decayAnalysis;
};
