#pragma once

// What a screen reader reads on a screen, read through Qt's accessibility interfaces without
// any assistive technology: for every control the keyboard can reach (enabled now or not)
// and every drawing, its name, description and value.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "qtshell/clickable_paint_box.h"

struct ReadControl {
  QString objectName;
  QString name;
  QString description;
  QString value;
};

inline std::vector<ReadControl> ReadScreen(const QWidget& window) {
  std::vector<ReadControl> read;
  for (QWidget* child : window.findChildren<QWidget*>()) {
    const bool drawing = qobject_cast<ClickablePaintBox*>(child) != nullptr;
    if (!drawing && (child->focusPolicy() & Qt::TabFocus) == 0) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
    if (face == nullptr) continue;
    read.push_back({child->objectName(), face->text(QAccessible::Name),
                    face->text(QAccessible::Description), face->text(QAccessible::Value)});
  }
  return read;
}

// Every control a keyboard reaches and every drawing has a name, and no two share one.
inline void ExpectEveryControlNamedOnce(const QWidget& window) {
  std::map<QString, QString> owners;
  for (const ReadControl& control : ReadScreen(window)) {
    EXPECT_FALSE(control.name.trimmed().isEmpty())
        << control.objectName.toStdString() << " has no accessible name";
    const auto [at, added] = owners.emplace(control.name, control.objectName);
    EXPECT_TRUE(added) << control.objectName.toStdString() << " and " << at->second.toStdString()
                       << " are both read as \"" << control.name.toStdString() << "\"";
  }
}

// What is read for the control named `objectName`: empty fields when there is none.
inline ReadControl ReadOne(const QWidget& window, const char* objectName) {
  for (const ReadControl& control : ReadScreen(window))
    if (control.objectName == QString::fromUtf8(objectName)) return control;
  return {};
}

// The text of the label that names the control `objectName` (the label it is the buddy of),
// empty for none: a screen reader may read it beside the control's own name.
inline QString LabelOf(const QWidget& window, const char* objectName) {
  const auto* control = window.findChild<QWidget*>(QString::fromUtf8(objectName));
  QAccessibleInterface* face =
      control != nullptr ? QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control))
                         : nullptr;
  if (face == nullptr) return {};
  for (const auto& [label, relation] : face->relations(QAccessible::Label))
    return label->text(QAccessible::Name);
  return {};
}
