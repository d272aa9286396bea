#pragma once

// Enter on a focused push button clicks it, as users of desktop forms expect; Qt's own
// buttons answer only to Space outside dialogs. Installed on the application, so it sees the
// key before the button does and never acts on an Enter meant for an entry.

#include <QObject>

class ButtonEnterFilter final : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
