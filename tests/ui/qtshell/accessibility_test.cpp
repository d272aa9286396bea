/*
 * Tests that a screen's colours, its focus outline and its accessible texts stay readable and
 * audible. Luminance and Contrast compute the WCAG ratio that the colour checks compare against
 * thresholds on the screen's aqua background. FocusOutline follows keyboard focus and draws a
 * frame around whichever control has it. SetAccessibleText gives a drawing its name and value, and
 * gives a list a name while its current choice stays the value.
 */
#include "qtshell/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "qtshell/clickable_paint_box.h"
#include "qtshell/form_controls.h"
#include "qtshell/screen_window.h"
#include "support/fakes.h"

namespace {

// Relative luminance and contrast ratio as WCAG defines them.
double Luminance(QColor colour) {
  // Linearises one sRGB channel from 0..1: dark values below 0.04045 lie on a straight segment,
  // and the rest follow the 2.4 power curve.
  const auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so the result lies in 0..1; aqua (0, 255, 255) gives 0 + 0.7152 +
  // 0.0722 = 0.7874.
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // Taking max over min makes the ratio independent of argument order; aqua against white is 1.05
  // / 0.8374 ≈ 1.25, while aqua against black is 0.8374 / 0.05 ≈ 16.7.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives ScreenWindow a concrete type with a fixed name so a bare window can be built.
class Screen final : public ScreenWindow {
 public:
  explicit Screen(Navigation& navigation) : ScreenWindow(QStringLiteral("Screen"), navigation) {}
};

TEST(Accessibility, DisabledCaptionsAndTheFocusOutlineStandOutOnAqua) {
  FakeNavigation navigation;
  Screen screen(navigation);
  const QColor aqua = screen.palette().color(QPalette::Window);
  EXPECT_EQ(aqua, QColor(0, 255, 255));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
    EXPECT_GE(Contrast(screen.palette().color(QPalette::Disabled, role), aqua), 4.5) << role;
  // 3.0 is the lower threshold for non-text outlines, and the outline must meet it on both aqua
  // and white.
  EXPECT_GE(Contrast(QColor::fromRgb(kFocusOutlineColour), aqua), 3.0);
  EXPECT_GE(Contrast(QColor::fromRgb(kFocusOutlineColour), Qt::white), 3.0);
  EXPECT_GE(kFocusOutlineWidth, 2);

  // A box that is never enabled, as the session control's step boxes: its caption inherits.
  auto* box = new QCheckBox(QStringLiteral("Stock solution prepared"), &screen);
  // Disabling the box makes its caption draw with the Disabled palette inherited from the screen.
  box->setEnabled(false);
  EXPECT_GE(Contrast(box->palette().color(QPalette::Disabled, QPalette::WindowText), aqua), 4.5);
}

TEST(Accessibility, TheOutlineFollowsTheFocusAroundEachControl) {
  FakeNavigation navigation;
  Screen screen(navigation);
  auto* entry = new QLineEdit(&screen);
  entry->setGeometry(20, 20, 80, 21);
  auto* button = new QPushButton(QStringLiteral("Go"), &screen);
  button->setGeometry(20, 60, 75, 25);
  FocusOutline outline;
  screen.show();
  // Without an active window, setFocus gives no real focus and hasFocus stays false.
  QApplication::setActiveWindow(&screen);

  for (QWidget* control : {static_cast<QWidget*>(entry), static_cast<QWidget*>(button)}) {
    control->setFocus();
    // Focus changes arrive through the event loop, so the test waits before it checks the outline.
    ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
    EXPECT_EQ(outline.Target(), control);
    ASSERT_NE(outline.Frame(), nullptr);
    EXPECT_TRUE(outline.Frame()->isVisible());
    // Around the control, never over it, and never in the way of a click.
    const QRect around = outline.Frame()->geometry();
    EXPECT_TRUE(around.contains(control->geometry()));
    // The frame's left edge sits at least one outline width outside the control, so the frame
    // never paints over the control.
    EXPECT_GE(control->geometry().left() - around.left(), kFocusOutlineWidth);
    EXPECT_TRUE(outline.Frame()->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
}

TEST(Accessibility, ADrawingReadsItsDescriptionAsItsValue) {
  QWidget window;
  auto* drawing = new ClickablePaintBox(&window);
  // The second text becomes the accessible Value, so a reader hears the description after the
  // name.
  SetAccessibleText(drawing, {"Decay plot", "Decay range 120 to 900; lifetime 1.46 ns"});
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(drawing);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Graphic);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Decay plot"));
  EXPECT_EQ(face->text(QAccessible::Value),
            QStringLiteral("Decay range 120 to 900; lifetime 1.46 ns"));
}

// Qt on Linux reads a list by its choice alone; two filters showing "None" sounded alike.
TEST(Accessibility, AListReadsItsNameWithItsChoiceAsTheValue) {
  QWidget window;
  QComboBox* list =
      MakeList(&window, "ComboBox1", std::vector<std::string>{"None", "ND 0.5"}, 0, 0, 80, 21);
  // The value text is left empty; the test shows the list reporting its current choice as the
  // Value, which follows changes of index.
  SetAccessibleText(list, {"Excitation filter", ""});
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::ComboBox);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Excitation filter"));
  EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("None"));
  list->setCurrentIndex(1);
  EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("ND 0.5"));
  // A showMenu action lets assistive tools open the list.
  ASSERT_NE(face->actionInterface(), nullptr);
  EXPECT_TRUE(face->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::showMenuAction()));
}

}  // namespace
