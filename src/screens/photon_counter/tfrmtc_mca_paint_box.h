#pragma once

// The analyser's drawing area: copies the picture the logic paints to the screen. It holds
// no rule of what is drawn.

#include "qtshell/clickable_paint_box.h"

class McaPicture;

class McaPaintBox final : public ClickablePaintBox {
  Q_OBJECT

 public:
  explicit McaPaintBox(const McaPicture& picture, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const McaPicture& m_picture;
};
