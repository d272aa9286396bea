// A lab PC can lose power, or the program be killed, in the middle of a save. Here a child
// process saves the session file again and again with two alternating records and is
// killed at random moments: after every kill the file must hold one of the two images
// whole, and any temporary file the killed save left must go with the next save.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "session/session_codec.h"
#include "session/session_store.h"
#include "support/child_process.h"
#include "support/fakes.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"

namespace {

constexpr int kKills = 300;

// Two records of one session that differ from the first bytes to the last, so a file
// mixed from both, or one cut short, cannot pass for either.
std::unique_ptr<SessionRecord> AlternatingRecord(int which) {
  return MakeTestRecord({"KILLED", "pw", which == 0 ? "Alpha" : "Beta"}, [&](SessionRecord& r) {
    for (auto& counts : r.PromptCounts) counts.fill(which + 1);
    for (auto& counts : r.DecayCounts) counts.fill(which + 3);
    for (auto& curve : r.Residuals) curve.fill(which == 0 ? 0.5f : -0.5f);
    r.LastTimeCalibration = which == 0 ? 0.01f : 0.02f;
  });
}

std::vector<std::byte> Image(const SessionRecord& record) {
  std::vector<std::byte> image(kSessionImageSize);
  EncodeSessionRecord(record, std::span<std::byte, kSessionImageSize>(image));
  return image;
}

// Compared as memory: element by element, 300 comparisons of 663,356 bytes cost seconds
// under AddressSanitizer.
bool Same(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

using Records = std::array<std::unique_ptr<SessionRecord>, 2>;

// Starts the saving child (kx_save_forever) on the two image files and returns once it has
// read them and begins to save: it closes its end of a pipe then.
pid_t StartSavingChild(const std::filesystem::path& workDir,
                       const std::array<std::filesystem::path, 2>& imageFiles) {
  return StartReadyChild(KX_SAVE_FOREVER,
                         {workDir.string(), imageFiles[0].string(), imageFiles[1].string()})
      .pid;
}

// How long one save takes here, to spread the kills over a save and the next one.
std::chrono::microseconds SaveDuration(const std::filesystem::path& workDir) {
  FakeMessages messages;
  SessionStore store(workDir, messages);
  store.Record() = *AlternatingRecord(0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(store.SaveSessionFile());
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

std::vector<std::filesystem::path> OtherFiles(const std::filesystem::path& folder,
                                              const std::filesystem::path& sessionFile) {
  std::vector<std::filesystem::path> others;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path() != sessionFile) others.push_back(entry.path());
  return others;
}

TEST(KilledSave, FileIsAlwaysOneWholeImageAndTheNextSaveClearsLeftovers) {
  TempWorkDir dir;
  const std::filesystem::path file = dir.Sessions() / "KILLED.qvx";
  const Records records = {AlternatingRecord(0), AlternatingRecord(1)};
  const std::array images = {Image(*records[0]), Image(*records[1])};
  // The images for the child, outside Sessions, where only the session file and the
  // temporary files of its saves may lie.
  const std::array imageFiles = {dir.Path() / "first.image", dir.Path() / "second.image"};
  for (int i = 0; i < 2; ++i) WriteFileBytes(imageFiles[i], images[i]);
  WriteFileBytes(file, images[0]);

  std::mt19937 engine(20240524);
  // Up to two saves' time after the child starts, so kills land in every stage of a save:
  // writing, flushing, renaming, and clearing what the last one left.
  const auto saveUs = static_cast<int>(SaveDuration(dir.Path()).count());
  std::uniform_int_distribution<int> delayUs(0, 2 * std::max(saveUs, 100));
  // How often each image was found, and a killed save's temporary file: the test only
  // shows something when kills land before, inside and after saves.
  std::array<int, 2> found{};
  int leftovers = 0;
  int kills = 0;
  // The image the file holds; the child saves the other one first, so every save it
  // finishes changes the file, and kills after its first save are told from kills before.
  int held = 0;
  for (; kills < kKills; ++kills) {
    const pid_t child = StartSavingChild(dir.Path(), {imageFiles[1 - held], imageFiles[held]});
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(engine)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<std::byte> bytes = ReadFileBytes(file);
    const bool first = Same(bytes, images[0]);
    ASSERT_TRUE(first || Same(bytes, images[1]))
        << "kill " << kills << ": " << bytes.size() << " bytes of neither image";
    held = first ? 0 : 1;
    ++found[held];
    // The killed save's own temporary file at most: each save clears what the one before
    // it left.
    const std::size_t others = OtherFiles(dir.Sessions(), file).size();
    ASSERT_LE(others, 1u) << "kill " << kills;
    leftovers += static_cast<int>(others);
  }
  EXPECT_EQ(kills, kKills);
  EXPECT_GT(found[0], 0);
  EXPECT_GT(found[1], 0);
  EXPECT_GT(leftovers, 0);
  std::cout << kills << " kills: first image " << found[0] << ", second " << found[1]
            << ", a temporary file left " << leftovers << " times\n";

  FakeMessages messages;
  SessionStore store(dir.Path(), messages);
  store.Record() = *AlternatingRecord(1);
  ASSERT_TRUE(store.SaveSessionFile());
  EXPECT_TRUE(OtherFiles(dir.Sessions(), file).empty());
  EXPECT_TRUE(ReadFileBytes(file) == images[1]);
}

}  // namespace
