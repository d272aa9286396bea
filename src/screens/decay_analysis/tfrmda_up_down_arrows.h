#pragma once

// An up-down control without its number: an up arrow above a down arrow, repeating while
// held. Clicking it never takes the focus. The position it stands at is set from
// outside; the control itself never changes it.

#include <QWidget>

class QToolButton;

class UpDownArrows final : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownArrows(QWidget* parent = nullptr);

  void SetPosition(int position) { m_position = position; }
  int Position() const { return m_position; }

  QToolButton* Up() const { return m_up; }
  QToolButton* Down() const { return m_down; }

 signals:
  // +1 for the up arrow, -1 for the down arrow.
  void Stepped(int step);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* m_up;
  QToolButton* m_down;
  int m_position = 1;
};
