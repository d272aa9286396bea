#include "common/parse_integer.h"

#include <charconv>

#include "common/trim_blanks.h"

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars takes a minus sign but not a plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
