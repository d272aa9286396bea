/*
 * Serves as the base for every screen: a fixed 620 by 600 top-level window with a white or cyan
 * background. It answers the navigator's placement calls with its own position and visibility.
 * Closing it ends the program instead of closing the window.
 */
#include "shell/screen_window.h"

#include <QCloseEvent>

#include "shell/navigation.h"

namespace {
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 600;
}  // namespace

// With a null parent, each screen is its own top-level window. The flags give it a title bar,
// system menu, minimize and close buttons, but no maximize button.
ScreenWindow::ScreenWindow(const QString& caption, Navigation& navigation, Background background)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint),
      m_navigation(navigation) {
  setWindowTitle(caption);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette colours = palette();
  // QColor(0, 255, 255) is cyan.
  colours.setColor(QPalette::Window, background == Background::White ? QColor(Qt::white)
                                                                     : QColor(0, 255, 255));
  setPalette(colours);
  // Without auto-fill, the palette's Window colour would not paint the background.
  setAutoFillBackground(true);
}

bool ScreenWindow::IsScreenVisible() const { return isVisible(); }
int ScreenWindow::ScreenLeft() const { return pos().x(); }
int ScreenWindow::ScreenTop() const { return pos().y(); }
void ScreenWindow::MoveScreen(int left, int top) { move(left, top); }
void ScreenWindow::HideScreen() { hide(); }

void ScreenWindow::ShowAndFocusScreen() {
  show();
  // Raising and activating bring the window to the front and give it the keyboard focus.
  raise();
  activateWindow();
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  // The close is ignored, so the window stays open. The program then ends through Navigation,
  // which saves nothing.
  event->ignore();
  m_navigation.TerminateProgram();
}
