/*
 * Turns UTF-8 lines into cp1252 text with CR LF after every line, and writes that text to disk
 * through WriteFileReplacing.
 */
#include "common/text_file.h"

#include <ostream>
#include <sstream>

#include "common/cp1252.h"
#include "common/file_replace.h"

void WriteTextLine(std::ostream& out, std::string_view utf8) {
  out << Utf8ToCp1252(utf8) << "\r\n";
}

std::string EncodeTextFile(const std::vector<std::string>& lines) {
  std::ostringstream bytes;
  for (const auto& line : lines) WriteTextLine(bytes, line);
  return std::move(bytes).str();
}

bool WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  // The whole file is encoded into one buffer first, so the writer gets all its bytes in a single
  // call.
  const std::string bytes = EncodeTextFile(lines);
  return WriteFileReplacing(path, std::as_bytes(std::span(bytes.data(), bytes.size())));
}
