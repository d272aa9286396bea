#include "common/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/temp_work_dir.h"

namespace {

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A save killed before its rename leaves "<name>.tmp-" and six letters or digits; the next
// save of the same file removes exactly those and nothing the user or another file owns.
TEST(WriteFileReplacing, ClearsOnlyTheTemporaryFilesAKilledSaveOfTheSameTargetLeft) {
  TempWorkDir dir(false);
  const std::filesystem::path folder = dir.Path();
  const std::vector<std::byte> old(10, std::byte{1});
  for (const char* name :
       {"A.qvx.tmp-ab12CD", "A.qvx.tmp-zzzzzz", "A.qvx.tmp-ab12C", "A.qvx.tmp-ab12CDE",
        "A.qvx.backup", "A.qvx.tmp-ab_2CD", "B.qvx.tmp-ab12CD", "A.qvx"})
    WriteFileBytes(folder / name, old);
  std::filesystem::create_directory(folder / "A.qvx.tmp-dir123");
  std::filesystem::create_symlink(folder / "A.qvx.backup", folder / "A.qvx.tmp-link12");

  const std::vector<std::byte> fresh(20, std::byte{2});
  ASSERT_TRUE(WriteFileReplacing(folder / "A.qvx", fresh));

  EXPECT_EQ(Names(folder),
            (std::set<std::string>{"A.qvx", "A.qvx.tmp-ab12C", "A.qvx.tmp-ab12CDE", "A.qvx.backup",
                                   "A.qvx.tmp-ab_2CD", "B.qvx.tmp-ab12CD", "A.qvx.tmp-dir123",
                                   "A.qvx.tmp-link12"}));
  EXPECT_EQ(ReadFileBytes(folder / "A.qvx"), fresh);
  EXPECT_EQ(ReadFileBytes(folder / "A.qvx.backup"), old);
}

}  // namespace
