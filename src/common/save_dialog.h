#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What a save dialog offers: the file name it proposes, the extension added to a name typed
// without one, and its one file-type filter (UTF-8).
struct SaveFileRequest {
  std::string defaultName;
  std::string defaultExtension;  // with its dot: ".txt"
  std::string filterName;        // the filter as the dialog shows it
  std::string filterPattern;     // the files it lists: "*.txt"

  bool operator==(const SaveFileRequest&) const = default;
};

// The modal save-file dialog as the screens' logic sees it.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // The whole path the user chose, or nothing when the dialog was cancelled. The dialog asks
  // before it returns the name of a file that exists.
  virtual std::optional<std::filesystem::path> AskSavePath(const SaveFileRequest& request) = 0;
};
