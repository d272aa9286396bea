#pragma once

#include <cstddef>
#include <span>

#include "session/session_record.h"

// The file image of a SessionRecord: 663,356 bytes, little-endian, fields in order with
// no padding beyond the reserved bytes the record itself carries.
inline constexpr std::size_t kSessionImageSize = 663356;

void EncodeSessionRecord(const SessionRecord& record, std::span<std::byte, kSessionImageSize> image);

// Reads a record from the front of `image`. An image shorter than a whole record is
// refused and `record` is left untouched; bytes after the first record are ignored.
[[nodiscard]] bool DecodeSessionRecord(std::span<const std::byte> image, SessionRecord& record);
