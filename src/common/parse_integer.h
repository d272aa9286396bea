#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads an entry as a whole number: optional blanks or tabs before and after, an optional
// sign and at least one digit, within the 32-bit range. Any other text, the empty text
// included, is not a whole number and gives nothing.
std::optional<std::int32_t> ParseInteger(std::string_view text);
