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
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "session/session_codec.h"
#include "session/session_store.h"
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

using Records = std::array<std::unique_ptr<SessionRecord>, 2>;

// The child: saves forever, switching records each time. It tells the parent that it is
// about to start by closing its end of the pipe. The records are the parent's, built once
// before the first fork, so a child starts saving at once.
[[noreturn]] void SaveForever(const std::filesystem::path& workDir, const Records& records,
                              int readyFd) {
  FakeMessages messages;
  SessionStore store(workDir, messages);
  ::close(readyFd);
  for (std::uint64_t i = 0;; ++i) {
    store.Record() = *records[i % 2];
    store.SaveSessionFile();
  }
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
  for (; kills < kKills; ++kills) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(dir.Path(), records, ready[1]);
    }
    ::close(ready[1]);
    char none;
    (void)::read(ready[0], &none, 1);  // returns once the child starts saving
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(engine)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<std::byte> bytes = ReadFileBytes(file);
    ASSERT_TRUE(bytes == images[0] || bytes == images[1])
        << "kill " << kills << ": " << bytes.size() << " bytes of neither image";
    ++found[bytes == images[0] ? 0 : 1];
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
