#pragma once

// What the screens give assistive technology: the names and descriptions their logic writes,
// a drawing's reading, a focus outline a keyboard user can see on the aqua background, and
// disabled captions that can still be read.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "shell/accessible_text.h"

// Sets the control's accessible name and description, leaving them alone when they are
// already so (each change is announced).
void SetAccessibleText(QWidget* control, const AccessibleText& text);

// Makes every pick-only list read by the name its screen gives it, with its choice as the
// value. Qt on Linux reads a list's choice as its name, so two lists showing "None" would
// sound alike and none would say what it sets. Called by the builder of lists; once is
// enough for the whole program.
void ReadListsByName();

// The colour of a disabled caption: 5.6:1 against the aqua background, 6:1 against a
// disabled button's face.
inline constexpr QRgb kDisabledTextColour = 0x595959;
// The focus outline's colour and width: navy, 12.8:1 against aqua, 2 pixels.
inline constexpr QRgb kFocusOutlineColour = 0x000080;
inline constexpr int kFocusOutlineWidth = 2;

// A 2-pixel outline around whichever control of a screen window holds the keyboard focus,
// drawn over the form and passing every click through. One for the whole program, made once
// the application exists; it moves into the window of each control that takes the focus.
class FocusOutline final : public QObject {
  Q_OBJECT

 public:
  explicit FocusOutline(QObject* owner = nullptr);
  ~FocusOutline() override;

  // The control outlined now; null when the focus is in no screen window.
  QWidget* Target() const { return m_target; }
  // The outline itself, for tests: null until a control of a screen window took the focus.
  QWidget* Frame() const { return m_frame; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);
  void Place();

  QPointer<QWidget> m_target;
  QPointer<QWidget> m_frame;
};
