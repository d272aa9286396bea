#include <gtest/gtest.h>

#include <utility>

#include "common/cp1252.h"
#include "common/text_file.h"

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, UnmappableAndMalformedTextBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("µl ≤ 5"), "\xB5l ? 5");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");       // cut sequence
  EXPECT_EQ(Utf8ToCp1252("\xFF\xFEz"), "??z");  // invalid lead bytes
}

TEST(Cp1252, PrefixCountsCharactersNotBytes) {
  EXPECT_EQ(Utf8Length("aµb"), 3u);
  EXPECT_EQ(Utf8Prefix("aµbc", 2), "aµ");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

TEST(Cp1252, UpperCaseGivesEachLetterItsCapitalAsUnicodeDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"lab7b", "LAB7B"},
      {"àéîõüþ", "ÀÉÎÕÜÞ"},
      {"straße", "STRASSE"},
      {"šœžÿ", "ŠŒŽŸ"},  // capitals cp1252 holds
      {"µƒ", "ΜƑ"},      // capitals it lacks: the Greek mu and the hooked F
      {"÷ªº1-_ ?", "÷ªº1-_ ?"},
      {"ΜX", "ΜX"},  // already upper case
      {"a\xC3", "A\xC3"},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(UpperCase(text), upper) << text;
}

TEST(Cp1252, ThroughCp1252ReadsBackWhatStoringKeeps) {
  EXPECT_EQ(ThroughCp1252("ÉŸSS €"), "ÉŸSS €");
  EXPECT_EQ(ThroughCp1252("ΜX"), "?X");
  EXPECT_EQ(ThroughCp1252("Ωmega"), "?mega");
}

TEST(TextFile, LinesEndInCrLfAndUseTheWindowsCodePage) {
  EXPECT_EQ(EncodeTextFile({"Concentration : 5 µmol", "", "end"}),
            "Concentration : 5 \xB5mol\r\n\r\nend\r\n");
}

TEST(Cp1252, ColumnsCountWideCharactersTwiceAndCombiningMarksNotAtAll) {
  struct Case {
    const char* text;
    std::size_t columns;
  };
  const Case cases[] = {
      {"", 0},
      {"Müller", 6},
      {"Ame\xCC\x81lie", 6},            // e and a combining acute accent
      {"\xE5\xAD\xA6\xE7\x94\x9F", 4},  // two CJK ideographs
      {"\xEF\xBC\xA1", 2},              // fullwidth A
      {"\xEF\xBD\xB6", 1},              // halfwidth katakana
      {"\xF0\x9F\x98\x80", 2},          // an emoji
      {"a\u200Bb", 2},                  // a zero width space
      {"a\xFF", 2},                     // a malformed byte takes one column
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Columns(c.text), c.columns) << c.text;
}
