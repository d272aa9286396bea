/*
 * Builds two auto-repeating arrow buttons inside the widget and turns their clicks into
 * Stepped(+1) for the up arrow and Stepped(-1) for the down arrow; resizeEvent splits the widget's
 * height between them, the up arrow on top.
 */
#include "screens/decay_analysis/tfrmda_up_down_arrows.h"

#include <QToolButton>

namespace {
QToolButton* MakeArrow(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent),
      m_up(MakeArrow(this, QStringLiteral("Up"), Qt::UpArrow)),
      m_down(MakeArrow(this, QStringLiteral("Down"), Qt::DownArrow)) {
  setFocusPolicy(Qt::NoFocus);
  connect(m_up, &QToolButton::clicked, this, [this] { emit Stepped(+1); });
  connect(m_down, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
  // With an odd height the down arrow takes the extra pixel: a height of 21 gives 10 above and 11
  // below.
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  m_down->setGeometry(0, half, width(), height() - half);
}
