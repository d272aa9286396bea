#pragma once

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "support/screen_services.h"

// Shows a screen as the active window, so focus checks work on the offscreen platform.
inline void ShowActive(QWidget& screen) {
  screen.show();
  screen.activateWindow();
  QApplication::setActiveWindow(&screen);
}

inline void Click(QAbstractButton* button, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::mouseClick(button, Qt::LeftButton);
}

// Presses a button from the keyboard, as a student who tabs through the screen does.
inline void PressSpace(QAbstractButton* button) {
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
}

// The name of the control that has the keyboard focus, empty for none.
inline std::string FocusedControl() {
  const QWidget* focused = QApplication::focusWidget();
  return focused != nullptr ? focused->objectName().toStdString() : std::string();
}

// Presses `key` `times` times on whichever control has the focus, as a student at the
// keyboard does.
inline void PressKey(Qt::Key key, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
}

// The form names of the controls Tab visits from `first` round to it again, enabled or not.
inline std::vector<std::string> TabOrderFrom(QWidget* first) {
  std::vector<std::string> order;
  QWidget* control = first;
  do {
    if ((control->focusPolicy() & Qt::TabFocus) != 0)
      order.push_back(control->objectName().toStdString());
    control = control->nextInFocusChain();
  } while (control != first);
  return order;
}
