// Where F1 finds the guide, and the URL it hands to the desktop.

#include "qtshell/guide_opener.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temp_work_dir.h"

namespace {

// Builds guide folders in a temporary directory, and records the URLs handed out through a fake
// opener.
class GuideOpenerTest : public ::testing::Test {
 protected:
  // A folder holding a guide's first page.
  std::filesystem::path GuideAt(const std::string& name) {
    const std::filesystem::path folder = dir.Path() / name;
    std::filesystem::create_directories(folder);
    // An index.html marks the folder as holding a guide; the bare "empty" folder in the first test
    // lacks it and is passed over.
    WriteFileText(folder / "index.html", "<html></html>");
    return folder;
  }

  TempWorkDir dir;
  FakeUrlOpener opener;
};

TEST_F(GuideOpenerTest, OpensTheSectionInTheFirstFolderThatHoldsTheGuide) {
  const std::filesystem::path empty = dir.Path() / "empty";
  std::filesystem::create_directories(empty);
  // Folders are searched in order, so "missing" and "empty" are skipped, and "build" wins over
  // "usr" even though both hold a guide.
  const GuideOpener guide(opener,
                          {dir.Path() / "missing", empty, GuideAt("build"), GuideAt("usr")});
  guide.Open("analysis.html#decay-analysis");
  // The section, anchor included, is appended to the chosen folder as a file URL.
  EXPECT_EQ(opener.urls, std::vector<std::string>{"file://" + dir.Path().string() +
                                                  "/build/analysis.html#decay-analysis"});
}

TEST_F(GuideOpenerTest, WithoutAnyGuideTheLastFolderIsNamed) {
  const GuideOpener guide(opener, {dir.Path() / "a", dir.Path() / "b"});
  // When no folder holds a guide, the URL still names the last folder, here "b".
  EXPECT_EQ(guide.SectionUrl("index.html"), "file://" + dir.Path().string() + "/b/index.html");
}

TEST_F(GuideOpenerTest, TheUrlIsEncoded) {
  const GuideOpener guide(opener, {GuideAt("lab guide")});
  // The space in "lab guide" is percent-encoded as %20, while the '#' anchor is kept as written.
  EXPECT_EQ(guide.SectionUrl("report.html#export"),
            "file://" + dir.Path().string() + "/lab%20guide/report.html#export");
}

TEST(DefaultGuideFolders, InstalledBesideTheProgramThenBuiltThenThePackages) {
  const std::vector<std::filesystem::path> expected = {"/usr/local/share/doc/kalvirotexen/guide",
                                                       "/work/build/guide",
                                                       "/usr/share/doc/kalvirotexen/guide"};
  // The program's folder decides the first candidate: under /usr/local/bin it is the share/doc
  // guide folder beside it. The build folder comes next, and the package folder comes last.
  EXPECT_EQ(DefaultGuideFolders("/usr/local/bin", "/work/build/guide"), expected);
  EXPECT_EQ(DefaultGuideFolders("/usr/bin", "/work/build/guide").front(),
            "/usr/share/doc/kalvirotexen/guide");
}

}  // namespace
