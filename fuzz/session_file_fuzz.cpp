// Feeds arbitrary bytes to the session loader and to the logic that reads a loaded record
// first: nothing may read outside an array, and a loaded record must write back the bytes
// it was read from.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "screens/session_control/workflow_panel.h"
#include "session/session_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Short inputs are grown to a whole record, so the fuzzer spends its time on values, not
  // on the size check; the raw input still goes through the size check first.
  auto record = std::make_unique<SessionRecord>();
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  if (DecodeSessionRecord(std::span(bytes, size), *record) != (size >= kSessionImageSize))
    std::abort();

  std::vector<std::byte> image(kSessionImageSize);
  std::memcpy(image.data(), data, std::min(size, kSessionImageSize));
  if (!DecodeSessionRecord(image, *record)) std::abort();

  std::vector<std::byte> written(kSessionImageSize);
  EncodeSessionRecord(*record, std::span<std::byte, kSessionImageSize>(written));
  if (written != image) std::abort();

  for (const bool signedIn : {false, true}) (void)WorkflowPanelState(signedIn, *record);
  return 0;
}
