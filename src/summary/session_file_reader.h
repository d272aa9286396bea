#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/session_record.h"

// Reads session files for the class summary without trusting them: a file of any other
// size than a session image, a folder, a device or a pipe is reported, never read as a
// session, and nothing larger than one image is ever read into memory. A file of the right
// size is a session only when its header is one this program writes.

enum class SessionFileState { Read, Damaged, Unreadable, NotSession };

struct SessionFileResult {
  SessionFileState state = SessionFileState::Unreadable;
  std::optional<std::uintmax_t> size;     // bytes, when the file could be looked at
  std::string problem;                    // why it is damaged or unreadable
  std::unique_ptr<SessionRecord> record;  // only when Read
};

SessionFileResult ReadSessionFile(const std::filesystem::path& path);

struct SessionFolderListing {
  std::vector<std::filesystem::path> files;  // the .qvx entries, in name order
  std::string problem;                       // set when the folder could not be listed
};

// Every entry of the folder whose name ends in ".qvx", folders of that name included (they
// are then reported as unreadable rather than silently passed over). Anything else, such as
// the lock "<REFERENCE>.qvx.lock" the program keeps beside a session open for work, is
// passed over without a word.
SessionFolderListing ListSessionFiles(const std::filesystem::path& folder);
