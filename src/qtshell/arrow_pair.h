#pragma once

// A horizontal pair of arrow buttons, like a spin control without its number: the left
// arrow asks for one step down, the right arrow for one step up, again and again while it
// is held down. The position it stands at is set from outside; the pair itself never
// changes it.

#include <QWidget>

class QToolButton;

class ArrowPair final : public QWidget {
  Q_OBJECT

 public:
  explicit ArrowPair(QWidget* parent = nullptr);

  void SetPosition(int position) { m_position = position; }
  int Position() const { return m_position; }

  QToolButton* Down() const { return m_down; }
  QToolButton* Up() const { return m_up; }

 signals:
  // -1 for the left arrow, +1 for the right one.
  void Stepped(int step);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* m_down;
  QToolButton* m_up;
  int m_position = 0;
};
