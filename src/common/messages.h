#pragma once

#include <string>

// The two message boxes every screen uses, caption "Kalvirotexen". Texts may hold CR LF
// for a line break.
class Messages {
 public:
  virtual ~Messages() = default;
  // OK button, information icon; returns when the box is closed.
  virtual void ShowInfo(const std::string& text) = 0;
  // Yes and No, warning icon; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};
