/*
 * Builds two auto-repeating arrow buttons and turns each click into Stepped(-1) or Stepped(+1);
 * the stored position is never touched here.
 */
#include "qtshell/arrow_pair.h"

#include <QToolButton>

ArrowPair::ArrowPair(QWidget* parent)
    : QWidget(parent), m_down(new QToolButton(this)), m_up(new QToolButton(this)) {
  m_down->setObjectName(QStringLiteral("Down"));
  m_down->setArrowType(Qt::LeftArrow);
  m_up->setObjectName(QStringLiteral("Up"));
  m_up->setArrowType(Qt::RightArrow);
  // Held down, an arrow keeps stepping, as a spin control's does.
  m_down->setAutoRepeat(true);
  m_up->setAutoRepeat(true);
  connect(m_down, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
  connect(m_up, &QToolButton::clicked, this, [this] { emit Stepped(+1); });
}

void ArrowPair::resizeEvent(QResizeEvent*) {
  // With an odd width such as 51, the left arrow gets 25 pixels and the right 26, so no column is
  // left over.
  const int half = width() / 2;
  m_down->setGeometry(0, 0, half, height());
  m_up->setGeometry(half, 0, width() - half, height());
}
