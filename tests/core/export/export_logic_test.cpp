/*
 * Exercises ExportLogic, which shows one tick box per exportable section and writes the ticked
 * sections as a text report. The sections are the sample spectra and each measurement's prompt,
 * decay and analysis. RefreshExportScreen enables only the sections the session record has saved,
 * and it clears every tick. ExportReport asks the fake save dialog for a path and writes
 * ReportText of the record, the selection and the fake clock's time there. Failures post one
 * message and leave any earlier file whole. Exporting never changes the record, the ticks or the
 * session file.
 */
#include "screens/export/export_logic.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/export/report_writer.h"
#include "support/file_size_limit.h"
#include "support/read_aloud.h"
#include "support/screen_services.h"
#include "support/session_files.h"

namespace {

// The one message each failed write posts.
constexpr const char* kFailed = "File creation failed.";

// Box takes the measurement counted from 1: Box(10, Decay) matches selection.decay[9].
int Box(int measurement, ExportSection section) {
  return ExportBox(measurement, section);
}

// Box indices in ascending order, as the expected lists are written.
std::vector<int> EnabledBoxes(const ExportView& view) {
  std::vector<int> boxes;
  for (int i = 0; i < kExportBoxCount; ++i)
    if (view.boxes[static_cast<std::size_t>(i)].enabled) boxes.push_back(i);
  return boxes;
}

std::vector<int> TickedBoxes(const ExportView& view) {
  std::vector<int> boxes;
  for (int i = 0; i < kExportBoxCount; ++i)
    if (view.boxes[static_cast<std::size_t>(i)].ticked) boxes.push_back(i);
  return boxes;
}

// Counts direct entries only, so the Sessions folder counts as one entry whatever it holds.
std::size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

class ExportLogicTest : public ::testing::Test, protected ScreenServices {
 protected:
  ExportLogicTest() { store.Record() = *MakeTestRecord(); }

  // The session with stock solution, prompt 1, decay 1 and 10, and analysis 3 saved.
  void SaveSomeSections() {
    // Index 0 is measurement 1, index 9 measurement 10 and index 2 measurement 3.
    SessionRecord& r = store.Record();
    r.StockPrepared = true;
    r.PromptMeasured[0] = true;
    r.DecayMeasured[0] = true;
    r.DecayMeasured[9] = true;
    r.DataAnalysed[2] = true;
    r.PromptCounts[0][0] = 12;
    r.DecayCounts[9][4094] = 34;
    r.FittedCurve[2][2] = 0.5f;
  }

  // The bytes the report of `selection` has with the fake clock's date and time.
  std::string ExpectedReport(const ExportSelection& selection) {
    // Uses the same clock as the logic, so the whole file can be compared byte for byte.
    return ReportText(store.Record(), selection, clock.dateTime);
  }

  std::filesystem::path ReportPath() const { return dir.Path() / "export.txt"; }

  ExportLogic logic{context, clock, saveDialog};
};

TEST_F(ExportLogicTest, RefreshEnablesTheSavedSectionsAndUnticksEverything) {
  // A fresh record has nothing saved, so no box is enabled.
  EXPECT_EQ(EnabledBoxes(logic.RefreshExportScreen()), std::vector<int>{});

  SaveSomeSections();
  logic.RefreshExportScreen();
  logic.SelectAll();
  const ExportView view = logic.RefreshExportScreen();
  // Listed by box index, not by measurement.
  EXPECT_EQ(EnabledBoxes(view),
            (std::vector<int>{kSampleSpectraBox, Box(1, ExportSection::Prompt),
                              Box(1, ExportSection::Decay), Box(3, ExportSection::Analysis),
                              Box(10, ExportSection::Decay)}));
  EXPECT_EQ(TickedBoxes(view), std::vector<int>{});
  EXPECT_TRUE(navigation.shown.empty());
}

TEST_F(ExportLogicTest, EachBoxReadsWhatItExportsAndWhetherItIsAvailable) {
  SaveSomeSections();
  const ExportView view = logic.RefreshExportScreen();
  // One entry per box plus four further controls.
  EXPECT_EQ(view.accessible.size(), static_cast<std::size_t>(kExportBoxCount + 4));
  EXPECT_EQ(NamingFaults(view.accessible), std::vector<std::string>{});
  struct Read {
    ExportControl control;
    AccessibleText text;
  };
  const Read reads[] = {
      {ExportControl::SampleSpectra,
       {"Sample spectra (Sample preparation)",
        "Available: the absorption and fluorescence spectra, 200 to 800 nm."}},
      {SectionBox(Box(1, ExportSection::Prompt)),
       {"Prompt of measurement 1 (Prompt 1)", "Available: its counts in channels 1 to 4095."}},
      {SectionBox(Box(2, ExportSection::Prompt)),
       {"Prompt of measurement 2 (Prompt 2)",
        "Not available: the prompt of measurement 2 is not saved yet."}},
      {SectionBox(Box(10, ExportSection::Decay)),
       {"Decay of measurement 10 (Decay 10)", "Available: its counts in channels 1 to 4095."}},
      {SectionBox(Box(3, ExportSection::Analysis)),
       {"Analysis of measurement 3 (Analysis 3)",
        "Available: the fitted curve and the residuals over the decay range."}},
      {SectionBox(Box(4, ExportSection::Analysis)),
       {"Analysis of measurement 4 (Analysis 4)",
        "Not available: measurement 4 is not analysed yet."}},
      {ExportControl::Export,
       {"Export", "Asks for a file name and writes the ticked sections to it."}},
  };
  for (const Read& read : reads)
    EXPECT_EQ(TextOf(view.accessible, read.control), read.text) << read.text.name;
  // Ticking changes what a box shows, not what it is read as.
  EXPECT_EQ(logic.SelectAll().accessible, view.accessible);
}

TEST_F(ExportLogicTest, EachVisitPutsTheFocusOnTheSampleBox) {
  // With nothing to choose, the focus goes to Export instead.
  EXPECT_EQ(logic.RefreshExportScreen().focus, ExportControl::Export) << "nothing to choose";
  SaveSomeSections();
  EXPECT_EQ(logic.RefreshExportScreen().focus, ExportControl::SampleSpectra);
  // The focus moves once; ticking leaves it where the student puts it.
  EXPECT_FALSE(logic.SelectAll().focus.has_value());
  EXPECT_FALSE(logic.BoxClicked(kSampleSpectraBox, false).focus.has_value());
}

TEST_F(ExportLogicTest, SelectAllAndClearAllTouchOnlyEnabledBoxes) {
  // Before any refresh no box is enabled, so neither call ticks anything.
  EXPECT_EQ(TickedBoxes(logic.SelectAll()), std::vector<int>{}) << "fresh session";
  EXPECT_EQ(TickedBoxes(logic.BoxClicked(kSampleSpectraBox, true)), std::vector<int>{});

  SaveSomeSections();
  logic.RefreshExportScreen();
  const ExportView all = logic.SelectAll();
  EXPECT_EQ(TickedBoxes(all), EnabledBoxes(all));
  EXPECT_EQ(TickedBoxes(logic.ClearAll()), std::vector<int>{});

  logic.BoxClicked(Box(3, ExportSection::Analysis), true);
  logic.BoxClicked(Box(3, ExportSection::Prompt), true);  // disabled: stays unticked
  // kExportBoxCount is one past the last box and is ignored.
  logic.BoxClicked(kExportBoxCount, true);                // no such box
  EXPECT_EQ(TickedBoxes(logic.View()), std::vector<int>{Box(3, ExportSection::Analysis)});
  ExportSelection expected;
  expected.analysis[2] = true;
  // Selection holds measurement 3's analysis at index 2.
  EXPECT_EQ(logic.Selection(), expected);
}

TEST_F(ExportLogicTest, CancellingTheDialogWritesNothing) {
  SaveSomeSections();
  logic.RefreshExportScreen();
  logic.SelectAll();
  const ExportView before = logic.View();

  // The dialog fake has no answer here, which acts as a cancel. The view comes back unchanged and
  // nothing is written.
  EXPECT_EQ(logic.ExportReport(), before);
  ASSERT_EQ(saveDialog.requests.size(), 1u);
  EXPECT_EQ(saveDialog.requests[0],
            (SaveFileRequest{"export", ".txt", "Text file (.txt)", "*.txt"}));
  // The temporary folder starts out holding only the Sessions folder.
  EXPECT_EQ(FilesIn(dir.Path()), 1u) << "only the Sessions folder";
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(ExportLogicTest, ExportWritesTheTickedSectionsAndKeepsTheTicks) {
  SaveSomeSections();
  logic.RefreshExportScreen();
  logic.BoxClicked(Box(10, ExportSection::Decay), true);
  logic.BoxClicked(kSampleSpectraBox, true);
  const ExportView before = logic.View();
  const SessionRecord recordBefore = store.Record();
  saveDialog.answer = ReportPath();

  EXPECT_EQ(logic.ExportReport(), before);
  ExportSelection selection;
  selection.sampleSpectra = true;
  selection.decay[9] = true;
  EXPECT_EQ(ReadFileText(ReportPath()), ExpectedReport(selection));
  EXPECT_TRUE(messages.infos.empty());
  // Exporting leaves the record equal to what it was and does not save the session file.
  EXPECT_TRUE(store.Record() == recordBefore);
  EXPECT_EQ(FilesIn(dir.Sessions()), 0u) << "the session file is not saved";

  // A second export replaces the first without a question.
  logic.BoxClicked(kSampleSpectraBox, false);
  logic.ExportReport();
  selection.sampleSpectra = false;
  EXPECT_EQ(ReadFileText(ReportPath()), ExpectedReport(selection));
  // The second export overwrites the report without asking anything.
  EXPECT_TRUE(messages.questions.empty());
}

TEST_F(ExportLogicTest, TheWholeChosenPathIsUsedHoweverLong) {
  // A name whose first 255 characters are those of an existing file beside it: a path cut
  // to 255 characters would overwrite that file.
  const std::string folder = dir.Path().string() + '/';
  ASSERT_LT(folder.size(), 200u);
  // The folder plus enough 'r's to make exactly 255 characters. The chosen name adds "eport.txt",
  // so its first 255 characters are this path.
  const std::filesystem::path cut = folder + std::string(255 - folder.size(), 'r');
  const std::filesystem::path chosen = cut.string() + "eport.txt";
  WriteFileBytes(cut, {std::byte{'k'}});
  ASSERT_GT(chosen.string().size(), 255u);
  saveDialog.answer = chosen;

  logic.ExportReport();
  EXPECT_EQ(ReadFileText(chosen), ExpectedReport({}));
  // The shorter file keeps its "k", so the report went to the whole chosen path.
  EXPECT_EQ(ReadFileText(cut), "k");
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(ExportLogicTest, AFileNameAsLongAsTheFolderAllowsIsWritten) {
  // The save dialog accepts names of up to 255 bytes; the report must fit every one of them,
  // its temporary file too. The last name is 255 bytes of two-byte characters after one "a".
  std::string accented = "a";
  for (int i = 0; i < 125; ++i) accented += "\u00E9";
  // With ".txt" these names are 248, 249 and 255 bytes long. The accented name is 1 + 125 × 2 + 4
  // = 255 bytes.
  std::vector<std::string> names = {std::string(244, 'n'), std::string(245, 'n'),
                                    std::string(251, 'n'), accented};
  for (std::string& name : names) name += ".txt";
  for (const std::string& name : names) {
    ASSERT_LE(name.size(), 255u);
    messages.infos.clear();
    saveDialog.answer = dir.Path() / name;
    logic.ExportReport();
    EXPECT_TRUE(messages.infos.empty()) << name.size() << " bytes";
    EXPECT_EQ(ReadFileText(dir.Path() / name), ExpectedReport({})) << name.size() << " bytes";
  }
  // The Sessions folder plus the four reports.
  EXPECT_EQ(FilesIn(dir.Path()), 1u + names.size()) << "no temporary file is left behind";
}

TEST_F(ExportLogicTest, AReportThatCannotBeCreatedIsReported) {
  const std::filesystem::path cases[] = {
      dir.Path() / "missing" / "export.txt",  // no such folder
      dir.Sessions(),                         // a folder of the chosen name
  };
  for (const auto& path : cases) {
    messages.infos.clear();
    saveDialog.answer = path;
    logic.ExportReport();
    EXPECT_EQ(messages.infos, std::vector<std::string>{kFailed}) << path;
  }
  // A failed export creates no missing folder and leaves the folder of the chosen name a folder.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Sessions()));
}

TEST_F(ExportLogicTest, AReadOnlyFolderKeepsItsReport) {
  // Root can write into a read-only folder, so the check would not hold.
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  WriteFileBytes(dir.Sessions() / "export.txt", {std::byte{'o'}, std::byte{'l'}, std::byte{'d'}});
  // The owner can list the folder but cannot add, remove or replace files in it.
  std::filesystem::permissions(
      dir.Sessions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  saveDialog.answer = dir.Sessions() / "export.txt";
  logic.ExportReport();
  EXPECT_EQ(messages.infos, std::vector<std::string>{kFailed});
  EXPECT_EQ(ReadFileText(dir.Sessions() / "export.txt"), "old");
  // Neither a temporary file nor a new report appears.
  EXPECT_EQ(FilesIn(dir.Sessions()), 1u);
}

TEST_F(ExportLogicTest, AReportCutShortLeavesTheFormerReportWhole) {
  // The disk fills up half way: the file size limit stops the write even for root.
  SaveSomeSections();
  logic.RefreshExportScreen();
  logic.SelectAll();
  WriteFileBytes(ReportPath(), {std::byte{'o'}, std::byte{'l'}, std::byte{'d'}});
  saveDialog.answer = ReportPath();

  {
    // The limit lasts only for this block, so the next export below runs without it.
    const FileSizeLimit full(4096);
    logic.ExportReport();
  }

  EXPECT_EQ(messages.infos, std::vector<std::string>{kFailed});
  EXPECT_EQ(ReadFileText(ReportPath()), "old");
  // The Sessions folder and the old export.txt.
  EXPECT_EQ(FilesIn(dir.Path()), 2u) << "no temporary file is left behind";
  // The screen stays usable: the next export succeeds.
  messages.infos.clear();
  logic.ExportReport();
  EXPECT_TRUE(messages.infos.empty());
  // After a failure the screen writes the full report on the next try.
  EXPECT_EQ(ReadFileText(ReportPath()), ExpectedReport(logic.Selection()));
}

TEST_F(ExportLogicTest, ReturnGoesBackToTheSessionControl) {
  logic.ReturnToSessionControl();
  // Return shows one screen through the navigation fake and writes nothing.
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
}

}  // namespace
