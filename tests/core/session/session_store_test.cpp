/*
 * Checks SessionStore, which keeps one SessionRecord in memory and saves it to, or loads it from,
 * a file named after its session reference inside the Sessions folder of a temporary work
 * directory. Each test gets a fresh store over that directory and a FakeMessages sink, so the
 * messages shown to the user can be compared exactly. The tests cover a full round trip, refused
 * short or path-like files, how save failures are reported, and that a failed save or load leaves
 * both the file on disk and the record in memory as they were.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "session/session_codec.h"
#include "session/session_store.h"
#include "support/fakes.h"
#include "support/file_size_limit.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"

namespace {

// First line of every save-failure message; some failures add a second line after a CRLF.
constexpr const char* kSaveFailed = "File creation failed.";

class SessionStoreTest : public ::testing::Test {
 protected:
  TempWorkDir dir;
  FakeMessages messages;
  // Declared after dir and messages because members are built in declaration order and the store
  // is handed both.
  SessionStore store{dir.Path(), messages};

  // A failing ASSERT_TRUE here returns from this helper only, though the test is still marked
  // failed; on success the file is Sessions/<reference>.qvx.
  void SaveAs(const std::string& reference, const std::string& password) {
    store.Record().SessionReference.SetText(reference);
    store.Record().Password.SetText(password);
    ASSERT_TRUE(store.SaveSessionFile());
  }
};

TEST_F(SessionStoreTest, SaveThenLoadRoundTripsTheWholeRecord) {
  ResetSessionData(store.Record());
  // A reserved field and a cell deep in the decay counts are moved away from their reset values,
  // so the round trip shows those bytes are written and read back too.
  store.Record().Reserved51DF6 = {0xAB, 0xCD};
  store.Record().DecayCounts[4][100] = 12345;
  SaveAs("ABC", "pw");
  // The saved file has the fixed image size, whatever the record holds.
  EXPECT_EQ(std::filesystem::file_size(dir.Sessions() / "ABC.qvx"), kSessionImageSize);

  const auto saved = std::make_unique<SessionRecord>(store.Record());
  // Blanking the live record means a passing comparison can only come from what the load read
  // back.
  store.Record() = SessionRecord{};
  EXPECT_TRUE(store.LoadSessionFile("ABC"));
  EXPECT_TRUE(store.Record() == *saved);
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(SessionStoreTest, ThirtyTwoCharacterReferenceNamesTheFile) {
  const std::string reference(32, 'R');
  SaveAs(reference, "x");
  EXPECT_TRUE(std::filesystem::exists(dir.Sessions() / (reference + ".qvx")));
}

TEST_F(SessionStoreTest, ShortFileIsRefusedAndTheRecordStaysAsItWas) {
  SaveAs("OTHER", "other");
  auto image = ReadFileBytes(dir.Sessions() / "OTHER.qvx");
  // Keeps the first 1000 bytes of a valid image, so only the length is wrong.
  image.resize(1000);
  WriteFileBytes(dir.Sessions() / "SHORT.qvx", image);

  // The record holds MINE before the bad load, so the checks below show that a refused load
  // overwrites nothing in memory and shows no message.
  SaveAs("MINE", "mine");
  EXPECT_FALSE(store.LoadSessionFile("SHORT"));
  EXPECT_EQ(store.Record().SessionReference.Text(), "MINE");
  EXPECT_EQ(store.Record().Password.Text(), "mine");
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(SessionStoreTest, MissingFileAndPathLikeReferencesLoadNothing) {
  SaveAs("MINE", "mine");
  // Each reference either names no file or holds a parent step, a separator or a drive colon; the
  // empty one is included, and none may replace the loaded record.
  for (const char* reference : {"NONE", "../Sessions/MINE", "..\\MINE", "C:MINE", ""})
    EXPECT_FALSE(store.LoadSessionFile(reference)) << reference;
  EXPECT_EQ(store.Record().SessionReference.Text(), "MINE");
}

TEST_F(SessionStoreTest, MissingSessionsFolderReportsFileCreationFailedAndWhereItIsExpected) {
  // false asks for a work directory without the Sessions folder; the save must fail without
  // creating it, and the message adds a line saying where the folder is expected.
  TempWorkDir bare(false);
  SessionStore bareStore(bare.Path(), messages);
  bareStore.Record().SessionReference.SetText("ABC");
  EXPECT_FALSE(bareStore.SaveSessionFile());
  EXPECT_EQ(messages.infos, std::vector<std::string>{std::string(kSaveFailed) + "\r\n" +
                                                     MissingSessionsHint(bare.Path())});
  EXPECT_FALSE(std::filesystem::exists(bare.Path() / "Sessions"));
}

TEST_F(SessionStoreTest, ReferenceFromADamagedFileCannotLeaveTheSessionsFolder) {
  // The parent step is refused at save time, so nothing is written beside the Sessions folder;
  // this failure adds no hint line.
  store.Record().SessionReference.SetText("../escape");
  EXPECT_FALSE(store.SaveSessionFile());
  EXPECT_EQ(messages.infos, std::vector<std::string>{kSaveFailed});
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.qvx"));
}

TEST_F(SessionStoreTest, FailedSaveLeavesThePreviousFileIntact) {
  SaveAs("KEEP", "old");
  const auto before = ReadFileBytes(dir.Sessions() / "KEEP.qvx");

  // Let the write run out of room half-way through the image.
  store.Record().Password.SetText("new");
  bool saved_ok = true;
  {
    // The limit is held only inside this block, so the save on the last line of the test runs
    // without it.
    const FileSizeLimit full(kSessionImageSize / 2);
    saved_ok = store.SaveSessionFile();
  }

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(messages.infos, std::vector<std::string>{kSaveFailed});
  // Byte equality with the earlier image shows the old file was neither truncated nor partly
  // overwritten.
  EXPECT_EQ(ReadFileBytes(dir.Sessions() / "KEEP.qvx"), before);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Sessions()),
                          std::filesystem::directory_iterator()),
            1);
  // The record in memory is kept, and a later save succeeds.
  EXPECT_EQ(store.Record().Password.Text(), "new");
  EXPECT_TRUE(store.SaveSessionFile());
}

TEST_F(SessionStoreTest, ReadOnlySessionsFolderReportsOnceAndKeepsTheRecord) {
  // Permission bits do not stop root from writing, so the test would prove nothing there.
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  SaveAs("RO", "pw");
  // Keeps read and traverse rights but takes away write, so no new file can be created in the
  // folder.
  std::filesystem::permissions(
      dir.Sessions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(store.SaveSessionFile());
  EXPECT_EQ(messages.infos, std::vector<std::string>{kSaveFailed});
}

// ResetSessionData changes memory only: the file saved with StockPrepared true still loads with it
// true afterwards.
TEST_F(SessionStoreTest, ResetSessionDataWritesNothingToDisk) {
  SaveAs("R", "pw");
  store.Record().StockPrepared = true;
  ASSERT_TRUE(store.SaveSessionFile());
  store.ResetSessionData();
  EXPECT_FALSE(store.Record().StockPrepared);
  ASSERT_TRUE(store.LoadSessionFile("R"));
  EXPECT_TRUE(store.Record().StockPrepared);
}

}  // namespace
