// How long the session file takes to encode, decode, save and load: every "Save and
// Return" and every sign-in pays for one of these.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/messages.h"
#include "session/session_codec.h"
#include "session/session_store.h"

namespace {

// Drops every message and answers every question with no, so no store call waits for a reply.
class SilentMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
};

void BM_EncodeSessionRecord(benchmark::State& state) {
  auto record = std::make_unique<SessionRecord>();
  ResetSessionData(*record);
  // One buffer of exactly kSessionImageSize bytes is reused by every pass, viewed as a fixed-size
  // span.
  std::vector<std::byte> image(kSessionImageSize);
  for (auto _ : state) {
    EncodeSessionRecord(*record, std::span<std::byte, kSessionImageSize>(image));
    benchmark::DoNotOptimize(image.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSessionImageSize));
}
BENCHMARK(BM_EncodeSessionRecord);

void BM_DecodeSessionRecord(benchmark::State& state) {
  auto record = std::make_unique<SessionRecord>();
  // Every byte of the image is 1; the decode's result is kept whatever it is, so the time covers
  // the path this input takes.
  std::vector<std::byte> image(kSessionImageSize, std::byte{1});
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeSessionRecord(image, *record));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSessionImageSize));
}
BENCHMARK(BM_DecodeSessionRecord);

// Each pass saves the record under the reference BENCH, then loads it back: one full round trip
// through the Sessions folder, which must exist before the store saves into it.
void BM_SaveAndLoadSessionFile(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kx-bench-session";
  std::filesystem::create_directories(dir / "Sessions");
  SilentMessages messages;
  SessionStore store(dir, messages);
  ResetSessionData(store.Record());
  store.Record().SessionReference.SetText("BENCH");
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.SaveSessionFile());
    benchmark::DoNotOptimize(store.LoadSessionFile("BENCH"));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAndLoadSessionFile)->Unit(benchmark::kMillisecond);

}  // namespace
