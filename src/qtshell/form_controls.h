#pragma once

// The one way the screens build their forms. Every builder gives the control its form name
// as objectName and puts it at its place in the form: left, top, width and height in pixels
// of the window's client area. Where this font draws a caption wider than the form's width,
// the control grows rather than cut the caption.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StepArrows;
class UpperCaseLineEdit;

// Names `control` and puts it at its place; for controls of the screens' own kinds.
QWidget* PlaceControl(QWidget* control, const char* name, int left, int top, int width, int height);

// A control of any kind, made with `args` and its parent last, named and placed.
template <typename Control, typename... Args>
Control* MakeControl(QWidget* parent, const char* name, int left, int top, int width, int height,
                     Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  PlaceControl(control, name, left, top, width, height);
  return control;
}

// A sunken frame behind a group of controls.
QFrame* MakeBevel(QWidget* parent, const char* name, int left, int top, int width, int height);
// The same without a form name, for frames the form does not name.
QFrame* MakeSunkenFrame(QWidget* parent, int left, int top, int width, int height);

// A framed box with a title, drawn behind the controls placed on it.
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& title, int left, int top,
                        int width, int height);

// Labels show their text as it is written, never read as markup ("<Export>" stays).

// A label that sizes itself to its text; `blue` for titles.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  bool blue = false);

// A label of the form's size whose caption may widen it but never cut it.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height);
// A label of at least the form's size that grows to its text in both directions, but never
// beyond `largest`, so that it keeps clear of the controls beside and below it.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height, QSize largest);

QLineEdit* MakeEntry(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QString& text = QString());

// An entry that turns every letter into upper case as it is typed.
UpperCaseLineEdit* MakeUpperCaseEntry(QWidget* parent, const char* name, int left, int top,
                                      int width, int height);

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);

// A check box of the form's size, which grows rather than cut its caption.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);

// A check box as wide as its caption needs, the caption on the left of the box when asked.
enum class CaptionSide { Right, Left };
QCheckBox* MakeFittedCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                              int top, CaptionSide side = CaptionSide::Right);

// A pick-only list with the given UTF-8 items.
QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items,
                    int left, int top, int width, int height);

template <std::size_t N>
QComboBox* MakeList(QWidget* parent, const char* name, const std::array<const char*, N>& items,
                    int left, int top, int width, int height) {
  return MakeList(parent, name, std::vector<std::string>(items.begin(), items.end()), left, top,
                  width, height);
}

// How tightly a group box stacks its choices.
enum class ChoiceSpacing { Compact, Roomy };

// A titled group of choices in a column or a row, named `prefix` 1, 2, ... in item order.
// `choices` receives them.
template <typename Choice, std::size_t N>
QGroupBox* MakeChoiceGroup(QWidget* parent, const char* name, const QString& title,
                           const std::array<const char*, N>& items, const char* prefix,
                           Qt::Orientation orientation, ChoiceSpacing spacing,
                           std::array<Choice*, N>& choices, int left, int top, int width,
                           int height);

// Radio buttons in a column: one choice of several.
template <std::size_t N>
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& title,
                          const std::array<const char*, N>& items, const char* prefix,
                          ChoiceSpacing spacing, std::array<QRadioButton*, N>& buttons, int left,
                          int top, int width, int height) {
  return MakeChoiceGroup(parent, name, title, items, prefix, Qt::Vertical, spacing, buttons, left,
                         top, width, height);
}

// Check boxes in a row: any of several.
template <std::size_t N>
QGroupBox* MakeCheckGroup(QWidget* parent, const char* name, const QString& title,
                          const std::array<const char*, N>& items, const char* prefix,
                          std::array<QCheckBox*, N>& boxes, int left, int top, int width,
                          int height) {
  return MakeChoiceGroup(parent, name, title, items, prefix, Qt::Horizontal, ChoiceSpacing::Compact,
                         boxes, left, top, width, height);
}

// Two arrows that step a value down and up: side by side, or one above the other. Arrows in
// the tab order can be reached with Tab; a click never takes the focus.
enum class ArrowsInTabOrder { No, Yes };
StepArrows* MakeStepArrows(QWidget* parent, const char* name, Qt::Orientation orientation,
                           ArrowsInTabOrder tabOrder, int left, int top, int width, int height);

// Sets an entry's text from UTF-8, leaving an entry that already shows it alone, so that its
// cursor and selection stay where they are.
void SetEntryText(QLineEdit* entry, const std::string& text);

// Sets a self-sizing label's text from UTF-8.
void SetLabelText(QLabel* label, const std::string& text);

// Selects a list item without reporting it as the user's change.
void SelectQuietly(QComboBox* list, int item);

// The text colour of a label, an entry or a box's caption.
void SetTextColour(QWidget* widget, Qt::GlobalColor colour);

// --- Implementation of the templates.

// Lays out the choices of a group box; the box is already named and placed.
void LayOutChoices(QGroupBox* group, const std::vector<QWidget*>& choices,
                   Qt::Orientation orientation, ChoiceSpacing spacing);
QString NumberedName(const char* prefix, std::size_t number);

template <typename Choice, std::size_t N>
QGroupBox* MakeChoiceGroup(QWidget* parent, const char* name, const QString& title,
                           const std::array<const char*, N>& items, const char* prefix,
                           Qt::Orientation orientation, ChoiceSpacing spacing,
                           std::array<Choice*, N>& choices, int left, int top, int width,
                           int height) {
  QGroupBox* group = MakeGroupBox(parent, name, title, left, top, width, height);
  std::vector<QWidget*> made;
  for (std::size_t i = 0; i < N; ++i) {
    choices[i] = new Choice(QString::fromUtf8(items[i]), group);
    choices[i]->setObjectName(NumberedName(prefix, i + 1));
    made.push_back(choices[i]);
  }
  LayOutChoices(group, made, orientation, spacing);
  return group;
}
