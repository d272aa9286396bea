#pragma once

// The analyser's drawing area: copies the picture the logic paints to the screen. It holds
// no rule of what is drawn. Tab reaches it (a click does not take the focus from an entry,
// which would commit it), and the keys that move the cursor over it are handed on.

#include "qtshell/clickable_paint_box.h"
#include "screens/photon_counter/photon_counter_logic.h"

class McaPicture;

class McaPaintBox final : public ClickablePaintBox {
  Q_OBJECT

 public:
  explicit McaPaintBox(const McaPicture& picture, QWidget* parent = nullptr);

 signals:
  // Left and Right (and Down and Up) step a channel, Page Up and Page Down a page, Home and
  // End go to either end.
  void CursorKeyPressed(CursorKey key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const McaPicture& m_picture;
};
