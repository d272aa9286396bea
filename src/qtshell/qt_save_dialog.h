#pragma once

// The save dialog of the program: Qt's own file dialog rather than the platform's, so it
// looks the same everywhere and runs on the offscreen platform too.

#include "common/save_dialog.h"

class QtSaveDialog final : public SaveDialog {
 public:
  std::optional<std::filesystem::path> AskSavePath(const SaveFileRequest& request) override;
};
