#pragma once

// A single-line entry that turns every letter into upper case as it is typed, keeping
// the cursor where it was. Used for session references.

#include <QLineEdit>

class UpperCaseLineEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit UpperCaseLineEdit(QWidget* parent = nullptr);

 private:
  void MakeUpperCase(const QString& text);
};
