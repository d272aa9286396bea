#include "summary/text_table.h"

#include <gtest/gtest.h>

namespace {

// A terminal shows ideographs two columns wide and puts a combining accent on the letter
// before it: the next column must start at the same place on every line all the same.
TEST(TextTableTest, ColumnsLineUpOnTheScreenWhateverTheCharacters) {
  TextTable table;
  table.AddColumn("File");
  table.AddColumn("Student");
  table.AddRow({"\xE5\xAD\xA6\xE7\x94\x9F.qvx", "a"});  // two ideographs: 8 columns
  table.AddRow({"Ame\xCC\x81lie.qvx", "b"});            // 10 columns
  table.AddRow({"M\xC3\xBCller.qvx", "c"});             // 10 columns
  EXPECT_EQ(table.Render(),
            "File        Student\n"
            "\xE5\xAD\xA6\xE7\x94\x9F.qvx    a\n"
            "Ame\xCC\x81lie.qvx  b\n"
            "M\xC3\xBCller.qvx  c\n");
}

}  // namespace
