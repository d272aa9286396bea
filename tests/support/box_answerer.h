#pragma once

// For widget tests with Qt's real message boxes: every box that opens while a BoxAnswerer
// lives is answered with one key, as a user in a hurry answers it, and its text is noted.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <vector>

class BoxAnswerer {
 public:
  explicit BoxAnswerer(Qt::Key key = Qt::Key_Return) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, key] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      seen.push_back(box->text());
      QTest::keyClick(box, key);
    });
    m_poll.start(10);
  }

  // The texts of the boxes answered, in order.
  std::vector<QString> seen;

 private:
  QTimer m_poll;
};
