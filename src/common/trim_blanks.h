#pragma once

#include <string_view>

// The text without the blanks and tabs before and after it. Numeric entries read their
// text through it: a value pasted into an entry often brings a blank along.
constexpr std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}
