#pragma once

// Two arrow buttons that step a value, like a spin control without its number: side by
// side (left one step down, right one step up) or one above the other (up above down). Held
// down, an arrow keeps stepping. A click never takes the focus; Tab reaches the arrows only
// when they are in the tab order. The position they stand at is set from outside; the
// arrows never change it themselves.

#include <QWidget>

class QToolButton;

class StepArrows final : public QWidget {
  Q_OBJECT

 public:
  StepArrows(Qt::Orientation orientation, bool inTabOrder, QWidget* parent = nullptr);

  void SetPosition(int position) { m_position = position; }
  int Position() const { return m_position; }

  QToolButton* Down() const { return m_down; }
  QToolButton* Up() const { return m_up; }

 signals:
  // -1 for the down (left) arrow, +1 for the up (right) one.
  void Stepped(int step);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Qt::Orientation m_orientation;
  QToolButton* m_down;
  QToolButton* m_up;
  int m_position = 0;
};
