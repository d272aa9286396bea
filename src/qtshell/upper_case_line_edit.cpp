#include "qtshell/upper_case_line_edit.h"

UpperCaseLineEdit::UpperCaseLineEdit(QWidget* parent) : QLineEdit(parent) {
  // textEdited skips programmatic changes, so the setText below does not re-enter this slot.
  connect(this, &QLineEdit::textEdited, this, &UpperCaseLineEdit::MakeUpperCase);
}

void UpperCaseLineEdit::MakeUpperCase(const QString& text) {
  const QString upper = text.toUpper();
  if (upper == text) return;
  // Upper case may be longer (ß becomes SS), so the cursor shifts by the growth.
  const int cursor = cursorPosition() + static_cast<int>(upper.size() - text.size());
  setText(upper);
  setCursorPosition(std::clamp(cursor, 0, static_cast<int>(upper.size())));
}
