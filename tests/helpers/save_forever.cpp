// The child of the killed-save test: saves a session file through the real store again and
// again, switching between two records, until it is killed. Started as
//   kx_save_forever WORKDIR IMAGE_A IMAGE_B READY_FD
// it reads both images, then closes READY_FD to tell the parent that saving begins. A
// small program of its own, because forking the test binary (large, and larger under
// AddressSanitizer) cost more than the saves it was killed in.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/messages.h"
#include "session/session_codec.h"
#include "session/session_store.h"

namespace {

class QuietMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
};

std::unique_ptr<SessionRecord> ReadRecord(const char* path) {
  std::vector<char> chars(kSessionImageSize);
  std::ifstream in(path, std::ios::binary);
  in.read(chars.data(), static_cast<std::streamsize>(chars.size()));
  auto record = std::make_unique<SessionRecord>();
  if (!in || !DecodeSessionRecord(std::as_bytes(std::span(chars)), *record)) std::exit(2);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::unique_ptr<SessionRecord> records[] = {ReadRecord(argv[2]), ReadRecord(argv[3])};
  QuietMessages messages;
  SessionStore store(argv[1], messages);
  ::close(std::atoi(argv[4]));
  for (std::uint64_t i = 0;; ++i) {
    store.Record() = *records[i % 2];
    store.SaveSessionFile();
  }
}
