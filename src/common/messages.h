#pragma once

#include <string>

// The two message boxes every screen uses, caption "Kalvirotexen". Texts may hold CR LF
// for a line break.
// The button a question's Enter chooses. Questions whose Yes discards or replaces work
// default to No, so a key pressed out of habit keeps the work.
enum class DefaultAnswer { Yes, No };

// `text`, with `line` below it when there is one: a message and, say, its reason.
inline std::string WithLine(std::string text, const std::string& line) {
  // Appended rather than joined with "+": GCC 12 warns falsely about a temporary string
  // joined with literals at -O2.
  if (!line.empty()) text.append("\r\n").append(line);
  return text;
}

class Messages {
 public:
  virtual ~Messages() = default;
  // OK button, information icon; returns when the box is closed.
  virtual void ShowInfo(const std::string& text) = 0;
  // Yes and No, warning icon, `defaultAnswer` focused; true for Yes.
  virtual bool AskYesNo(const std::string& text, DefaultAnswer defaultAnswer) = 0;
};
