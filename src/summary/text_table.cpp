/*
 * TextTable keeps column headers with their alignment and then rows of cells; Render measures each
 * column in terminal columns with Utf8Columns, pads every cell with Padded and joins cells with
 * kGap. Columns must all be added before rows, since AddRow cuts each row to the columns present
 * at that time. A short row's last cell is left out of the width count, so it runs on.
 */
#include "summary/text_table.h"

#include <algorithm>

#include "common/cp1252.h"

namespace {

constexpr const char* kGap = "  ";

std::string Padded(const std::string& cell, std::size_t width, TextTable::Align align) {
  const std::size_t length = Utf8Columns(cell);
  // A cell at or over the width is returned unpadded; only cells of short rows that run on can be
  // wider.
  if (length >= width) return cell;
  const std::string blanks(width - length, ' ');
  return align == TextTable::Align::Left ? cell + blanks : blanks + cell;
}

}  // namespace

void TextTable::AddColumn(std::string header, Align align) {
  m_headers.push_back(std::move(header));
  m_aligns.push_back(align);
}

void TextTable::AddRow(std::vector<std::string> cells) {
  // Extra cells are dropped; a row with fewer cells is kept short so its last cell runs on.
  cells.resize(std::min(cells.size(), m_headers.size()));
  m_rows.push_back(std::move(cells));
}

std::string TextTable::Render(const std::string& indent) const {
  std::vector<std::size_t> widths;
  for (const auto& header : m_headers) widths.push_back(Utf8Columns(header));
  for (const auto& row : m_rows) {
    const bool runsOn = row.size() < m_headers.size();
    for (std::size_t c = 0; c < row.size(); ++c) {
      // The last cell of a short row does not widen its column.
      if (runsOn && c + 1 == row.size()) break;
      widths[c] = std::max(widths[c], Utf8Columns(row[c]));
    }
  }

  const auto renderLine = [&](const std::vector<std::string>& cells) {
    std::string line = indent;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) line += kGap;
      line += Padded(cells[c], widths[c], m_aligns[c]);
    }
    // Trailing blanks from padding are trimmed; a line of blanks alone becomes empty, since npos
    // plus one wraps to zero.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
  };

  std::string text = renderLine(m_headers);
  for (const auto& row : m_rows) text += renderLine(row);
  return text;
}
