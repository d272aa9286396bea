/*
 * Checks how Navigator shows, refreshes and ends screens, using eight JournalSlot screens
 * registered under ids 1 and 3 to 9. ShowScreen is expected to hide every other screen and move
 * all of them to the visible one's position, or to the origin if none is visible, then show and
 * refresh the chosen one. RefreshVisibleScreens is expected to refresh visible screens other than
 * 1. Each test gets fresh slots and an empty journal, so every journal entry comes from that
 * test's own calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/navigator.h"
#include "shell/screen_slot.h"

namespace {

// A screen that writes what happens to it into a shared journal.
class JournalSlot final : public ScreenSlot {
 public:
  // Holds a reference to the fixture's journal; the fixture declares the journal before the slots,
  // so it outlives them.
  JournalSlot(int id, std::vector<std::string>& journal) : m_id(id), m_journal(journal) {}
  bool IsScreenVisible() const override { return visible; }
  int ScreenLeft() const override { return left; }
  int ScreenTop() const override { return top; }
  void MoveScreen(int l, int t) override { left = l, top = t; }
  void HideScreen() override { visible = false; }
  // Only showing and refreshing write to the journal, so hides and moves appear in it only through
  // the public fields.
  void ShowAndFocusScreen() override {
    visible = true;
    m_journal.push_back("show " + std::to_string(m_id));
  }
  void RefreshScreen() override { m_journal.push_back("refresh " + std::to_string(m_id)); }

  bool visible = false;
  int left = 0;
  int top = 0;

 private:
  int m_id;
  std::vector<std::string>& m_journal;
};

class NavigatorTest : public ::testing::Test {
 protected:
  NavigatorTest() {
    // Id 2 is never registered.
    for (const int id : {1, 3, 4, 5, 6, 7, 8, 9}) {
      slots.push_back(std::make_unique<JournalSlot>(id, journal));
      navigator.Register(static_cast<ScreenId>(id), *slots.back());
    }
  }
  JournalSlot& Slot(int id) {
    // Maps a registered id to its position in slots, for example id 3 to 1 and id 9 to 7; only ids
    // that were registered may be passed.
    static constexpr int kIndex[] = {-1, 0, -1, 1, 2, 3, 4, 5, 6, 7};
    return *slots[static_cast<std::size_t>(kIndex[id])];
  }

  std::vector<std::string> journal;
  bool terminated = false;
  Navigator navigator{[this] { terminated = true; }};
  std::vector<std::unique_ptr<JournalSlot>> slots;
};

TEST_F(NavigatorTest, ShowsOneScreenAtThePositionOfTheVisibleOne) {
  Slot(1).visible = true;
  Slot(1).left = 300;
  Slot(1).top = 200;
  navigator.ShowScreen(3);
  for (const int id : {1, 4, 5, 6, 7, 8, 9}) EXPECT_FALSE(Slot(id).visible) << id;
  EXPECT_TRUE(Slot(3).visible);
  for (const int id : {1, 3, 4, 5, 6, 7, 8, 9}) {
    EXPECT_EQ(Slot(id).left, 300) << id;
    EXPECT_EQ(Slot(id).top, 200) << id;
  }
  // The chosen screen is shown before it is refreshed.
  EXPECT_EQ(journal, (std::vector<std::string>{"show 3", "refresh 3"}));
}

TEST_F(NavigatorTest, WithNothingVisibleTheScreenOpensAtTheOrigin) {
  Slot(4).left = 50;
  navigator.ShowScreen(4);
  EXPECT_EQ(Slot(4).left, 0);
  EXPECT_EQ(Slot(4).top, 0);
}

TEST_F(NavigatorTest, NumbersOutsideThreeToNineAreIgnored) {
  Slot(3).visible = true;
  // Id 1 is registered, yet ShowScreen(1) is ignored like the unregistered numbers.
  for (const int n : {0, 1, 2, 10, -1}) navigator.ShowScreen(n);
  EXPECT_TRUE(Slot(3).visible);
  EXPECT_TRUE(journal.empty());
}

TEST_F(NavigatorTest, ShowingTheVisibleScreenAgainRefreshesItInPlace) {
  Slot(3).visible = true;
  Slot(3).left = 10;
  navigator.ShowScreen(3);
  EXPECT_TRUE(Slot(3).visible);
  EXPECT_EQ(Slot(3).left, 10);
  EXPECT_EQ(journal, (std::vector<std::string>{"show 3", "refresh 3"}));
}

TEST_F(NavigatorTest, RefreshSkipsTheSplashAndHiddenScreens) {
  Slot(1).visible = true;
  Slot(9).visible = true;
  Slot(5).visible = true;
  navigator.RefreshVisibleScreens();
  // The expected order lists 9 before 5.
  EXPECT_EQ(journal, (std::vector<std::string>{"refresh 9", "refresh 5"}));
}

TEST_F(NavigatorTest, TerminateRunsTheProgramsEnd) {
  navigator.TerminateProgram();
  EXPECT_TRUE(terminated);
}

}  // namespace
