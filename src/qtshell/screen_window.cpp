#include "qtshell/screen_window.h"

#include <QCloseEvent>
#include <QShortcut>

#include "qtshell/accessibility.h"
#include "qtshell/guide_opener.h"
#include "shell/navigation.h"

namespace {
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 600;
}  // namespace

ScreenWindow::ScreenWindow(const QString& caption, Navigation& navigation, Background background)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_navigation(navigation) {
  setWindowTitle(caption);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette colours = palette();
  colours.setColor(QPalette::Window,
                   background == Background::White ? QColor(Qt::white) : QColor(0, 255, 255));
  // Disabled captions carry information here (a step's progress, a section not yet saved):
  // they stay readable against the background.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(QPalette::Disabled, role, QColor::fromRgb(kDisabledTextColour));
  setPalette(colours);
  setAutoFillBackground(true);
  // A shortcut of the window rather than a key handler, so that F1 reaches it whichever
  // control holds the focus, and no control sees the key.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, &ScreenWindow::OpenGuide);
}

void ScreenWindow::SetGuideSection(const GuideOpener& guide, std::string section) {
  m_guide = &guide;
  m_guideSection = std::move(section);
}

void ScreenWindow::OpenGuide() const {
  if (m_guide != nullptr) m_guide->Open(m_guideSection);
}

// A screen's place is the place of its client area. Every screen has the same frame, so
// handing the client area's place on puts each frame where the last one was. The frame's
// own place cannot be handed on through Qt: a window that has been shown takes move() while
// hidden as its client area's place, since it has no frame then, and reopens a title bar
// higher; and once shown again it may learn its frame late or never, so that pos() is the
// client area's place after all.
bool ScreenWindow::IsScreenVisible() const {
  return isVisible();
}
int ScreenWindow::ScreenLeft() const {
  return geometry().x();
}
int ScreenWindow::ScreenTop() const {
  return geometry().y();
}
void ScreenWindow::MoveScreen(int left, int top) {
  setGeometry(QRect(QPoint(left, top), size()));
}
void ScreenWindow::HideScreen() {
  hide();
}

void ScreenWindow::ShowAndFocusScreen() {
  show();
  raise();
  activateWindow();
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  m_navigation.TerminateProgram();
}
