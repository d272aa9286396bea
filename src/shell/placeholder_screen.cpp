#include "shell/placeholder_screen.h"

#include <QLabel>

PlaceholderScreen::PlaceholderScreen(int screenNumber, const QString& caption,
                                     Navigation& navigation)
    : ScreenWindow(caption, navigation), m_label(new QLabel(this)) {
  setObjectName(QStringLiteral("Placeholder%1").arg(screenNumber));
  m_label->setObjectName(QStringLiteral("LabelPlaceholder"));
  m_label->setAlignment(Qt::AlignCenter);
  m_label->setText(QStringLiteral("Screen %1\n\n%2").arg(screenNumber).arg(caption));
  // 620 by 600 matches the fixed size ScreenWindow gives every screen.
  m_label->setGeometry(0, 0, 620, 600);
}
