#include "qtshell/form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

QFrame* MakeSunkenFrame(QWidget* parent, int left, int top, int width, int height) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(left, top, width, height);
  frame->lower();
  return frame;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  bool blue) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  if (blue) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(colours);
  }
  label->adjustSize();
  return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(left, top, std::max(width, box->sizeHint().width()), height);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(false);
  return button;
}

QComboBox* MakeList(QWidget* parent, const char* name, const char* const* items, int count,
                    int left, int top, int width, int height) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  for (int i = 0; i < count; ++i) list->addItem(QString::fromUtf8(items[i]));
  list->setGeometry(left, top, width, height);
  return list;
}

void SetEntryText(QLineEdit* entry, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (entry->text() != shown) entry->setText(shown);
}

void SetLabelText(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  label->adjustSize();
}

void SelectQuietly(QComboBox* list, int item) {
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(item);
}
