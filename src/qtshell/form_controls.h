#pragma once

// Small builders for the controls of the screens: each control gets its form
// name as objectName and is placed at its form coordinates within the window.

#include <array>
#include <string>

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A sunken frame behind a group of controls.
QFrame* MakeSunkenFrame(QWidget* parent, int left, int top, int width, int height);

// A label that sizes itself to its text; `blue` for the step titles.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  bool blue = false);

// A check box; where this font draws its caption wider than the form's width, the box grows
// instead of cutting the caption off.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);

// A pick-only list with the given UTF-8 items.
template <std::size_t N>
QComboBox* MakeList(QWidget* parent, const char* name, const std::array<const char*, N>& items,
                    int left, int top, int width, int height);

QComboBox* MakeList(QWidget* parent, const char* name, const char* const* items, int count,
                    int left, int top, int width, int height);

template <std::size_t N>
QComboBox* MakeList(QWidget* parent, const char* name, const std::array<const char*, N>& items,
                    int left, int top, int width, int height) {
  return MakeList(parent, name, items.data(), static_cast<int>(N), left, top, width, height);
}

// Sets an entry's text from UTF-8, leaving an entry that already shows it alone, so that its
// cursor and selection stay where they are.
void SetEntryText(QLineEdit* entry, const std::string& text);

// Sets a self-sizing label's text from UTF-8.
void SetLabelText(QLabel* label, const std::string& text);

// Selects a list item without reporting it as the user's change.
void SelectQuietly(QComboBox* list, int item);
