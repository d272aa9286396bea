// F1 on every screen opens the guide at the section that explains that screen, through the
// program's URL opener, and changes nothing on the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "qtshell/screen_window.h"
#include "screens/splash/tfrmsp.h"
#include "shell/navigator.h"
#include "support/fakes.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"
#include "ui/support/screen_test_helpers.h"

namespace {

struct ScreenSection {
  ScreenId id;
  const char* section;
};

// Each screen and the page and section of the guide that explain it.
constexpr ScreenSection kSections[] = {
    {kSplashScreen, "index.html"},
    {kSessionControlScreen, "experiment.html#session-control"},
    {kStockSolutionScreen, "experiment.html#stock-solution"},
    {kSamplePreparationScreen, "experiment.html#quenched-samples"},
    {kPhotonCounterScreen, "photon-counter.html#photon-counter"},
    {kDecayAnalysisScreen, "analysis.html#decay-analysis"},
    {kExportScreen, "report.html#export"},
    {kSupervisorScreen, "supervisors.html#creating-sessions"},
};

// What a person sees of a window: each control's text, ticks, choice, enabled state and
// visibility, the control with the focus and the window's caption.
std::vector<std::string> Seen(const ScreenWindow& screen) {
  std::vector<std::string> seen = {screen.windowTitle().toStdString(), "focus " + FocusedControl()};
  for (const QWidget* control : screen.findChildren<QWidget*>()) {
    std::string line = control->objectName().toStdString() +
                       (control->isEnabled() ? " enabled" : " disabled") +
                       (control->isVisible() ? " shown" : " hidden");
    if (const auto* entry = qobject_cast<const QLineEdit*>(control))
      line += " \"" + entry->text().toStdString() + '"';
    if (const auto* label = qobject_cast<const QLabel*>(control))
      line += " \"" + label->text().toStdString() + '"';
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
      line += " \"" + button->text().toStdString() + (button->isChecked() ? "\" ticked" : "\"");
    if (const auto* list = qobject_cast<const QComboBox*>(control))
      line += " item " + std::to_string(list->currentIndex());
    seen.push_back(line);
  }
  return seen;
}

class GuideKeyTest : public ::testing::Test {
 protected:
  GuideKeyTest() {
    std::filesystem::create_directories(guide);
    WriteFileText(guide / "index.html", "<html></html>");
  }

  std::unique_ptr<Program> Make() {
    ProgramOptions options =
        TestProgramOptions(dir.Path(), random, &messages, [this] { ++terminations; });
    options.urlOpener = &opener;
    // The first folder holds no guide, so the second one is opened.
    options.guideFolders = {dir.Path() / "no-guide", guide};
    auto program = std::make_unique<Program>(std::move(options));
    program->Start();
    return program;
  }

  // Shows the screen as the visible, active window, as the program does when it is reached.
  static ScreenWindow& Reach(Program& program, ScreenId id) {
    if (id != kSplashScreen) program.Navigation().ShowScreen(id);
    ScreenWindow& screen = program.Screen(id);
    QApplication::setActiveWindow(&screen);
    return screen;
  }

  // F1 typed where the keyboard focus is, or on the window when no control has it.
  static void PressF1(ScreenWindow& screen) {
    QWidget* focused = screen.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &screen, Qt::Key_F1);
  }

  TempWorkDir dir;
  std::filesystem::path guide = dir.Path() / "guide";
  ScriptedRandom random;
  FakeMessages messages;
  FakeUrlOpener opener;
  int terminations = 0;
};

TEST_F(GuideKeyTest, F1OnEachScreenOpensTheSectionThatExplainsIt) {
  auto program = Make();
  for (const ScreenSection& expected : kSections) {
    SCOPED_TRACE(expected.section);
    ScreenWindow& screen = Reach(*program, expected.id);
    opener.urls.clear();
    PressF1(screen);
    EXPECT_EQ(opener.urls,
              std::vector<std::string>{"file://" + guide.string() + "/" + expected.section});
  }
}

TEST_F(GuideKeyTest, F1ChangesNothingOnAnyScreen) {
  auto program = Make();
  for (const ScreenSection& expected : kSections) {
    SCOPED_TRACE(expected.section);
    ScreenWindow& screen = Reach(*program, expected.id);
    const std::vector<std::string> before = Seen(screen);
    PressF1(screen);
    EXPECT_EQ(Seen(screen), before);
    EXPECT_TRUE(screen.isVisible());
  }
  EXPECT_TRUE(messages.infos.empty() && messages.questions.empty());
  EXPECT_EQ(terminations, 0);
}

TEST_F(GuideKeyTest, F1KeepsWhatIsBeingTypedAndWhereTheFocusIs) {
  auto program = Make();
  TFRMSP& splash = program->Splash();
  while (splash.Timer1->isActive()) splash.Timer1Timer();
  ScreenWindow& panel = Reach(*program, kSessionControlScreen);
  auto* reference = panel.findChild<QLineEdit*>(QStringLiteral("Edit1"));
  ASSERT_NE(reference, nullptr);
  reference->setFocus();
  QTest::keyClicks(reference, QStringLiteral("ann"));
  QTest::keyClick(reference, Qt::Key_F1);
  EXPECT_EQ(reference->text(), QStringLiteral("ANN"));
  EXPECT_EQ(FocusedControl(), "Edit1");
  EXPECT_EQ(opener.urls.size(), 1u);
  // The reference was not submitted: no "Invalid session." for a half-typed name.
  EXPECT_TRUE(messages.infos.empty());
}

}  // namespace
