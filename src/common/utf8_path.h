#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A path from UTF-8 text, whatever the narrow encoding of the locale: session references and
// their text records are named in UTF-8.
inline std::filesystem::path Utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
