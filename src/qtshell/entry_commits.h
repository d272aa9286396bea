#pragma once

// An entry commits what was typed into it when Enter is typed in it or when the focus leaves
// it for another control of the window; not when the whole window loses the focus (a message
// box, another program, the screen being hidden) or a list pops up over it.

#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

// Whether the focus leaving an entry for `reason` commits it.
bool LeavingCommitsEntry(Qt::FocusReason reason);

// The key a form's logic is told about for a Qt key: Enter, Backspace, or 0 for any other.
char FormKey(int qtKey);

// Watches entries and reports their commits. Enter is reported before the entry sees the key.
class EntryCommits final : public QObject {
  Q_OBJECT

 public:
  using OnEnter = std::function<void(QLineEdit* entry)>;
  // `focused` is the control the focus went to.
  using OnLeave = std::function<void(QLineEdit* entry, QWidget* focused)>;

  EntryCommits(QObject* parent, OnEnter onEnter, OnLeave onLeave);

  void Watch(QLineEdit* entry);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OnEnter m_onEnter;
  OnLeave m_onLeave;
};
