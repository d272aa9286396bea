#pragma once

// The message boxes of the program as modal Qt boxes with the caption "Kalvirotexen".

#include "common/messages.h"

class QtMessages final : public Messages {
 public:
  void ShowInfo(const std::string& text) override;
  bool AskYesNo(const std::string& text, DefaultAnswer defaultAnswer) override;
};
