#pragma once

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
