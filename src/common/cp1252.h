#pragma once

#include <string>
#include <string_view>

// Session files and text files hold Windows ANSI (code page 1252) bytes; the program
// works in UTF-8. Characters that cp1252 cannot hold are written as '?', and malformed
// UTF-8 is replaced the same way.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);

// The text as it reads back once stored in Windows ANSI: each character cp1252 lacks
// becomes '?'. Texts compared with a stored one go through this first.
std::string ThroughCp1252(std::string_view utf8);

// The text with each letter that cp1252 holds in its upper-case form as Unicode defines it:
// "ß" becomes "SS", "µ" the Greek capital mu and "ƒ" its capital, which cp1252 lacks.
// Every other character stays as it is.
std::string UpperCase(std::string_view utf8);

// Number of characters (code points) in a UTF-8 text, counting a malformed byte as one.
std::size_t Utf8Length(std::string_view utf8);
// Number of terminal columns a UTF-8 text takes: East Asian wide and fullwidth characters
// take two, combining marks and zero-width characters none, a malformed byte one.
std::size_t Utf8Columns(std::string_view utf8);
// The text with every byte that is not part of a well-formed UTF-8 character replaced by '?'.
std::string ReplaceMalformedUtf8(std::string_view text);
// The first `count` characters of a UTF-8 text.
std::string Utf8Prefix(std::string_view utf8, std::size_t count);
