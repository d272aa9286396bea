/*
 * Builds form controls at fixed pixel geometry. MakeControl and PlaceControl name and place a
 * control, and the Make helpers add per-kind settings such as plain-text labels, buttons that are
 * not auto-default and pick-only lists. Caption-bearing controls widen to their size hint. Choice
 * groups are filled by the header's template and laid out here in a box layout, and the Set
 * helpers change shown text, selection or colour after building.
 */
#include "qtshell/form_controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "qtshell/accessibility.h"
#include "qtshell/step_arrows.h"
#include "qtshell/upper_case_line_edit.h"

namespace {

// Captions size themselves as the form's labels do: this font may set a text a few pixels
// wider than the form's own, and a caption must never be cut.
template <typename Control>
Control* GrowToCaption(Control* control) {
  // Only the width grows; the height stays the form's. A 60-pixel check box whose caption needs 72
  // becomes 72 wide, while one needing 50 stays at 60.
  control->resize(std::max(control->width(), control->sizeHint().width()), control->height());
  return control;
}

}  // namespace

QWidget* PlaceControl(QWidget* control, const char* name, int left, int top, int width,
                      int height) {
  control->setObjectName(QString::fromUtf8(name));
  control->setGeometry(left, top, width, height);
  return control;
}

QFrame* MakeSunkenFrame(QWidget* parent, int left, int top, int width, int height) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(left, top, width, height);
  // Lowering sends the frame to the bottom of its siblings' stack, so the controls it surrounds
  // draw over it. Controls made after it are stacked above it anyway.
  frame->lower();
  return frame;
}

QFrame* MakeBevel(QWidget* parent, const char* name, int left, int top, int width, int height) {
  QFrame* frame = MakeSunkenFrame(parent, left, top, width, height);
  frame->setObjectName(QString::fromUtf8(name));
  return frame;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& title, int left, int top,
                        int width, int height) {
  return MakeControl<QGroupBox>(parent, name, left, top, width, height, title);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  bool blue) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(QString::fromUtf8(name));
  label->move(left, top);
  if (blue) SetTextColour(label, Qt::blue);
  label->adjustSize();
  return label;
}

QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
  auto* label = MakeControl<QLabel>(parent, name, left, top, width, height, text);
  label->setTextFormat(Qt::PlainText);
  return GrowToCaption(label);
}

QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height, QSize largest) {
  auto* label = MakeControl<QLabel>(parent, name, left, top, width, height, text);
  label->setTextFormat(Qt::PlainText);
  const QSize needed = label->sizeHint();
  // With a form size of 80 x 20 and largest 120 x 40, a text needing 150 x 18 gives clamp(150, 80,
  // 120) = 120 and clamp(18, 20, 40) = 20. The std::max keeps the upper bound no lower than the
  // lower one, as std::clamp requires; a largest smaller than the form size leaves the form's
  // size.
  label->resize(std::clamp(needed.width(), width, std::max(width, largest.width())),
                std::clamp(needed.height(), height, std::max(height, largest.height())));
  return label;
}

QLineEdit* MakeEntry(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QString& text) {
  return MakeControl<QLineEdit>(parent, name, left, top, width, height, text);
}

UpperCaseLineEdit* MakeUpperCaseEntry(QWidget* parent, const char* name, int left, int top,
                                      int width, int height) {
  return MakeControl<UpperCaseLineEdit>(parent, name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
  auto* button = MakeControl<QPushButton>(parent, name, left, top, width, height, caption);
  // With autoDefault off, the button does not become the dialog's default just by taking the
  // focus, so Enter in an entry does not press it.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
  return GrowToCaption(MakeControl<QCheckBox>(parent, name, left, top, width, height, caption));
}

QCheckBox* MakeFittedCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                              int top, CaptionSide side) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromUtf8(name));
  // Right-to-left direction mirrors the check box: the indicator moves to the right and the
  // caption to the left of it.
  if (side == CaptionSide::Left) box->setLayoutDirection(Qt::RightToLeft);
  box->move(left, top);
  box->adjustSize();
  return box;
}

QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items,
                    int left, int top, int width, int height) {
  ReadListsByName();
  auto* list = MakeControl<QComboBox>(parent, name, left, top, width, height);
  list->setEditable(false);
  for (const std::string& item : items) list->addItem(QString::fromStdString(item));
  return list;
}

void LayOutChoices(QGroupBox* group, const std::vector<QWidget*>& choices,
                   Qt::Orientation orientation, ChoiceSpacing spacing) {
  auto* layout = new QBoxLayout(
      orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, group);
  // Roomy leaves the style's default margins and spacing as they are.
  if (spacing == ChoiceSpacing::Compact) {
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(orientation == Qt::Vertical ? 0 : 2);
  }
  for (QWidget* choice : choices) layout->addWidget(choice);
}

// NumberedName("Option", 3) gives "Option3"; the template passes i + 1, so the first choice is
// numbered 1.
QString NumberedName(const char* prefix, std::size_t number) {
  return QString::fromUtf8(prefix) + QString::number(number);
}

StepArrows* MakeStepArrows(QWidget* parent, const char* name, Qt::Orientation orientation,
                           ArrowsInTabOrder tabOrder, int left, int top, int width, int height) {
  return MakeControl<StepArrows>(parent, name, left, top, width, height, orientation,
                                 tabOrder == ArrowsInTabOrder::Yes);
}

void SetEntryText(QLineEdit* entry, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (entry->text() != shown) entry->setText(shown);
}

void SetLabelText(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  // Resizing after every change keeps the label fitted to its new text, and a shorter text shrinks
  // it too.
  label->adjustSize();
}

void SelectQuietly(QComboBox* list, int item) {
  // The blocker mutes every signal of the list until it leaves scope, so currentIndexChanged does
  // not reach the screen's logic for this change.
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(item);
}

void SetTextColour(QWidget* widget, Qt::GlobalColor colour) {
  QPalette palette = widget->palette();
  // Both roles are set: WindowText colours labels and captions, and Text colours the text typed in
  // an entry.
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}
