/*
 * Lays two auto-repeating arrow buttons over the whole widget, split in halves along the
 * orientation, and turns each click into a Stepped signal of -1 or +1.
 */
#include "qtshell/step_arrows.h"

#include <QToolButton>

namespace {

QToolButton* MakeArrow(QWidget* parent, const QString& name, Qt::ArrowType arrow, bool inTabOrder) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  // While an arrow is held, clicked fires repeatedly, each time emitting one more step.
  button->setAutoRepeat(true);
  if (!inTabOrder) button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

StepArrows::StepArrows(Qt::Orientation orientation, bool inTabOrder, QWidget* parent)
    : QWidget(parent),
      m_orientation(orientation),
      m_down(MakeArrow(this, QStringLiteral("Down"),
                       orientation == Qt::Horizontal ? Qt::LeftArrow : Qt::DownArrow, inTabOrder)),
      m_up(MakeArrow(this, QStringLiteral("Up"),
                     orientation == Qt::Horizontal ? Qt::RightArrow : Qt::UpArrow, inTabOrder)) {
  setFocusPolicy(Qt::NoFocus);
  connect(m_down, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
  connect(m_up, &QToolButton::clicked, this, [this] { emit Stepped(+1); });
}

void StepArrows::resizeEvent(QResizeEvent*) {
  if (m_orientation == Qt::Horizontal) {
    // An odd size gives the extra pixel to the second half: width 41 makes the left arrow 20 wide
    // and the right one 21.
    const int half = width() / 2;
    m_down->setGeometry(0, 0, half, height());
    m_up->setGeometry(half, 0, width() - half, height());
    return;
  }
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  m_down->setGeometry(0, half, width(), height() - half);
}
