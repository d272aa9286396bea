/*
 * Connects the screens' accessible texts and keyboard focus to Qt. SetAccessibleText only changes
 * what differs, so no change event is sent for an unchanged text. A factory that is installed once
 * swaps Qt's interface for each non-editable QComboBox for ListAccessible. FocusOutline watches
 * the application's focus changes and moves one transparent frame into the parent of each screen
 * control that takes the focus. An event filter on that control keeps the frame on it when the
 * control moves, resizes, shows or hides.
 */
#include "qtshell/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>

#include "qtshell/clickable_paint_box.h"
#include "qtshell/screen_window.h"

void SetAccessibleText(QWidget* control, const AccessibleText& text) {
  const QString name = QString::fromStdString(text.name);
  const QString description = QString::fromStdString(text.description);
  // Each text is compared before it is set, so setting the same text again sends no change notice.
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

// A pick-only list: its name is the one its screen gives it, its value the chosen item, and
// its action opens the items (while they are open, the item list is read on its own).
class ListAccessible final : public QAccessibleWidget {
 public:
  explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return List()->currentText();
    // The current item is used as a name only when the screen gave no accessible name; otherwise
    // Qt's default name text is used.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      return List()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    // The show-menu action comes first, ahead of the widget's own actions.
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == showMenuAction())
      List()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ListAccessibleFactory(const QString& className, QObject* object) {
  // Returning null for other classes and for editable lists leaves them with Qt's default
  // interface.
  if (className != QLatin1String("QComboBox") || !object->isWidgetType()) return nullptr;
  auto* list = static_cast<QComboBox*>(object);
  return list->isEditable() ? nullptr : new ListAccessible(list);
}

}  // namespace

void ReadListsByName() {
  // A function-local static runs its initialiser once, so repeated calls never install the factory
  // a second time.
  static const bool installed = [] {
    QAccessible::installFactory(&ListAccessibleFactory);
    return true;
  }();
  static_cast<void>(installed);
}

namespace {

// The outline: transparent but for its frame, and never in the way of a click.
class OutlineFrame final : public QWidget {
 public:
  explicit OutlineFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FocusOutline"));
    // Clicks pass through to the control underneath, and NoFocus keeps the frame from taking the
    // focus it is there to outline.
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
    // A pen of width 2 is centred on the rectangle's edge. Moving the edge in by 1 keeps the whole
    // stroke inside the frame's own area.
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
  // m_frame is a QPointer, so if the frame's parent has already destroyed it, this deletes null.
  delete m_frame;
}

void FocusOutline::Follow(QWidget* focused) {
  // The previous control stops reporting moves before the outline switches to the new one.
  if (m_target) m_target->removeEventFilter(this);
  m_target = nullptr;
  // Top-level widgets and controls in any window other than a ScreenWindow are not outlined, and
  // the frame is hidden for them.
  const bool inScreen = focused != nullptr && focused->parentWidget() != nullptr &&
                        qobject_cast<ScreenWindow*>(focused->window()) != nullptr;
  if (!inScreen) {
    if (m_frame) m_frame->hide();
    return;
  }
  m_target = focused;
  m_target->installEventFilter(this);
  QWidget* parent = focused->parentWidget();
  // The frame shares the control's parent, so the control's geometry() is in the frame's own
  // coordinates.
  if (!m_frame)
    m_frame = new OutlineFrame(parent);
  else if (m_frame->parentWidget() != parent)
    m_frame->setParent(parent);
  Place();
}

void FocusOutline::Place() {
  if (!m_frame || !m_target) return;
  // The frame reaches 3 pixels past each side: a 100 x 20 control at (10, 10) gets a frame at (7,
  // 7), 106 x 26.
  const int margin = kFocusOutlineWidth + kGap;
  m_frame->setGeometry(m_target->geometry().adjusted(-margin, -margin, margin, margin));
  m_frame->setVisible(m_target->isVisible());
  // Raised above its siblings so the control next to it does not cover the outline.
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
  // The event is only observed, so it always carries on to the control.
  return QObject::eventFilter(watched, event);
}
