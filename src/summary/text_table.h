#pragma once

#include <string>
#include <vector>

// A table of text in aligned columns, for a terminal: columns are as wide as their widest
// cell (counted in the columns a terminal gives it, not in bytes) and two blanks apart. A
// row with fewer cells than columns lets its last cell run on past the columns, without
// widening them: a file that could not be read says so in one cell after its name.
class TextTable {
 public:
  enum class Align { Left, Right };

  void AddColumn(std::string header, Align align = Align::Left);
  void AddRow(std::vector<std::string> cells);

  // Every line starts with `indent` and ends in "\n" without trailing blanks.
  std::string Render(const std::string& indent = {}) const;

 private:
  std::vector<std::string> m_headers;
  std::vector<Align> m_aligns;
  std::vector<std::vector<std::string>> m_rows;
};
