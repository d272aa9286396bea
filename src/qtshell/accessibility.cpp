#include "qtshell/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "qtshell/clickable_paint_box.h"
#include "qtshell/screen_window.h"

void SetAccessibleText(QWidget* control, const AccessibleText& text) {
  const QString name = QString::fromStdString(text.name);
  const QString description = QString::fromStdString(text.description);
  if (control->accessibleName() != name) control->setAccessibleName(name);
  if (control->accessibleDescription() == description) return;
  control->setAccessibleDescription(description);
  // A drawing's description is its value too: what it shows has changed.
  if (qobject_cast<ClickablePaintBox*>(control) != nullptr) {
    QAccessibleValueChangeEvent change(control, description);
    QAccessible::updateAccessibility(&change);
  }
}

namespace {

// The outline: transparent but for its frame, and never in the way of a click.
class OutlineFrame final : public QWidget {
 public:
  explicit OutlineFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FocusOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen{QColor::fromRgb(kFocusOutlineColour)};
    pen.setWidth(kFocusOutlineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const int half = kFocusOutlineWidth / 2;
    painter.drawRect(rect().adjusted(half, half, -half, -half));
  }
};

// Room between the control and its outline, so the outline hides none of it.
constexpr int kGap = 1;

}  // namespace

FocusOutline::FocusOutline(QObject* owner) : QObject(owner) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

FocusOutline::~FocusOutline() {
  delete m_frame;
}

void FocusOutline::Follow(QWidget* focused) {
  if (m_target) m_target->removeEventFilter(this);
  m_target = nullptr;
  const bool inScreen = focused != nullptr && focused->parentWidget() != nullptr &&
                        qobject_cast<ScreenWindow*>(focused->window()) != nullptr;
  if (!inScreen) {
    if (m_frame) m_frame->hide();
    return;
  }
  m_target = focused;
  m_target->installEventFilter(this);
  QWidget* parent = focused->parentWidget();
  if (!m_frame)
    m_frame = new OutlineFrame(parent);
  else if (m_frame->parentWidget() != parent)
    m_frame->setParent(parent);
  Place();
}

void FocusOutline::Place() {
  if (!m_frame || !m_target) return;
  const int margin = kFocusOutlineWidth + kGap;
  m_frame->setGeometry(m_target->geometry().adjusted(-margin, -margin, margin, margin));
  m_frame->setVisible(m_target->isVisible());
  m_frame->raise();
}

bool FocusOutline::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_target) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        Place();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}
