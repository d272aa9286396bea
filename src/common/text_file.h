#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Text files of this program (the session text record, the export report) are written in
// the Windows ANSI code page with every line ended by CR LF, the last one included.
// `lines` are UTF-8. Returns false when the file could not be written; an existing file
// is then left as it was.
[[nodiscard]] bool WriteTextFile(const std::filesystem::path& path,
                                 const std::vector<std::string>& lines);

// The bytes WriteTextFile puts on disk, for tests and previews.
std::string EncodeTextFile(const std::vector<std::string>& lines);

// Writes one UTF-8 line to `out` as WriteTextFile does: in cp1252, ended by CR LF.
void WriteTextLine(std::ostream& out, std::string_view utf8);
