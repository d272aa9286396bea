#include "common/text_file.h"

#include "common/cp1252.h"
#include "common/file_replace.h"

std::string EncodeTextFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  const std::string bytes = EncodeTextFile(lines);
  return WriteFileReplacing(path, std::as_bytes(std::span(bytes.data(), bytes.size())));
}
