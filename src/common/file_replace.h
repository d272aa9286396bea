#pragma once

#include <filesystem>
#include <span>

// Writes `bytes` to `target` so that a reader never sees a half-written file: the data
// goes to a temporary file beside the target, is flushed to disk, and then replaces the
// target in one rename. On any failure the temporary file is removed, the previous target
// is left as it was, and the result is false.
[[nodiscard]] bool WriteFileReplacing(const std::filesystem::path& target,
                                      std::span<const std::byte> bytes);
