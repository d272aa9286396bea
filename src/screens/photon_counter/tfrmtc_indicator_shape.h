#pragma once

// A small round lamp on the panel, filled with the colour the logic gives it.

#include <QColor>
#include <QWidget>

#include "instrument/settings_panel.h"

class IndicatorShape final : public QWidget {
  Q_OBJECT

 public:
  explicit IndicatorShape(QWidget* parent = nullptr);

  void SetColour(IndicatorColour colour);
  IndicatorColour Colour() const { return m_colour; }
  QColor Fill() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IndicatorColour m_colour = IndicatorColour::Green;
};
