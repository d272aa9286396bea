#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "session/session_record.h"

// The file image of a SessionRecord: 663,356 bytes, little-endian, fields in order with
// no padding beyond the reserved bytes the record itself carries.
inline constexpr std::size_t kSessionImageSize = 663356;

void EncodeSessionRecord(const SessionRecord& record,
                         std::span<std::byte, kSessionImageSize> image);

// Reads a record from the front of `image`. An image shorter than a whole record is
// refused and `record` is left untouched; bytes after the first record are ignored.
[[nodiscard]] bool DecodeSessionRecord(std::span<const std::byte> image, SessionRecord& record);

// One field of the image: where it starts, the size of one of its elements and how many
// elements it has. A string[32] is 33 single bytes; a two-dimensional array counts every
// element of every measurement.
struct SessionImageField {
  std::size_t offset = 0;
  std::size_t elementSize = 0;
  std::size_t count = 0;
};

// Every field of the image in file order, reserved bytes included: together they cover
// the whole image without a gap. The fuzzer picks fields from this list, so a change of
// value reaches every field as often as any other, whatever its size.
std::vector<SessionImageField> SessionImageFields();
