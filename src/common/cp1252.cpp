#include "common/cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// 0x80..0x9F; the five bytes that cp1252 leaves undefined map to the C1 controls, as
// Windows itself does, so every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

int CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one character at `pos`; returns its length in bytes (at least 1) and sets
// `valid` to false for a malformed sequence.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& cp, bool& valid) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  valid = true;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    valid = false;
    return 1;
  }
  if (pos + length > s.size()) {
    valid = false;
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) {
      valid = false;
      return 1;
    }
    value = (value << 6) | (next & 0x3F);
  }
  cp = value;
  return length;
}

bool InRanges(char32_t cp, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  for (const auto& [first, last] : ranges)
    if (cp >= first && cp <= last) return true;
  return false;
}

// The blocks of combining marks that follow letters of the Latin, Greek and Cyrillic
// alphabets, the Hangul vowels and finals, and the zero-width format characters.
bool IsZeroWidth(char32_t cp) {
  return InRanges(cp, {{0x0300, 0x036F},
                       {0x0483, 0x0489},
                       {0x1160, 0x11FF},
                       {0x1AB0, 0x1AFF},
                       {0x1DC0, 0x1DFF},
                       {0x200B, 0x200F},
                       {0x2060, 0x2064},
                       {0x20D0, 0x20FF},
                       {0xFE00, 0xFE0F},
                       {0xFE20, 0xFE2F},
                       {0xFEFF, 0xFEFF}});
}

// East Asian wide and fullwidth characters and the emoji blocks.
bool IsWide(char32_t cp) {
  return InRanges(cp, {{0x1100, 0x115F},
                       {0x2329, 0x232A},
                       {0x2E80, 0x303E},
                       {0x3040, 0xA4CF},
                       {0xAC00, 0xD7A3},
                       {0xF900, 0xFAFF},
                       {0xFE10, 0xFE19},
                       {0xFE30, 0xFE6F},
                       {0xFF00, 0xFF60},
                       {0xFFE0, 0xFFE6},
                       {0x1F300, 0x1F64F},
                       {0x1F900, 0x1F9FF},
                       {0x20000, 0x2FFFD},
                       {0x30000, 0x3FFFD}});
}

// Calls `each(character, text)` for every character of a UTF-8 text in turn: the code point,
// or none for a malformed byte, and the bytes it was read from.
template <typename Each>
void ForEachCharacter(std::string_view utf8, Each each) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    bool valid = true;
    const std::size_t length = DecodeUtf8(utf8, pos, cp, valid);
    each(valid ? std::optional<char32_t>(cp) : std::nullopt, utf8.substr(pos, length));
    pos += length;
  }
}

// The upper case of one character of cp1252; a character without one stays.
void AppendUpperCase(std::string& out, char32_t cp) {
  const bool latinSmall = (cp >= U'a' && cp <= U'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7);
  if (latinSmall) return AppendUtf8(out, cp - 0x20);
  switch (cp) {
    case 0xDF:  // ß
      out += "SS";
      return;
    case 0xB5:  // µ
      return AppendUtf8(out, 0x039C);
    case 0xFF:  // ÿ
      return AppendUtf8(out, 0x0178);
    case 0x0153:  // œ
    case 0x0161:  // š
    case 0x017E:  // ž
    case 0x0192:  // ƒ
      return AppendUtf8(out, cp - 1);
    default:
      return AppendUtf8(out, cp);
  }
}

}  // namespace

std::string ThroughCp1252(std::string_view utf8) {
  return Cp1252ToUtf8(Utf8ToCp1252(utf8));
}

std::string UpperCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCharacter(utf8, [&out](std::optional<char32_t> cp, std::string_view text) {
    if (cp)
      AppendUpperCase(out, *cp);
    else
      out += text;
  });
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  // Plain ASCII is the same in both, and it is every line of a report but its header: the
  // character walk below cost a tenth of the time of writing one.
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  ForEachCharacter(utf8, [&out](std::optional<char32_t> cp, std::string_view) {
    const int byte = cp ? CodePointToByte(*cp) : -1;
    out += byte < 0 ? '?' : static_cast<char>(byte);
  });
  return out;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t count = 0;
  ForEachCharacter(utf8, [&count](std::optional<char32_t>, std::string_view) { ++count; });
  return count;
}

std::size_t Utf8Columns(std::string_view utf8) {
  std::size_t columns = 0;
  ForEachCharacter(utf8, [&columns](std::optional<char32_t> cp, std::string_view) {
    if (!cp)
      columns += 1;
    else if (!IsZeroWidth(*cp))
      columns += IsWide(*cp) ? 2 : 1;
  });
  return columns;
}

std::string ReplaceMalformedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCharacter(text, [&out](std::optional<char32_t> cp, std::string_view bytes) {
    if (cp)
      out += bytes;
    else
      out += '?';
  });
  return out;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < utf8.size(); ++n) {
    char32_t cp = 0;
    bool valid = true;
    pos += DecodeUtf8(utf8, pos, cp, valid);
  }
  return std::string(utf8.substr(0, pos));
}
