/*
 * Pins the conversion between UTF-8 and Windows-1252, with both sides given as literal bytes. Text
 * inside the code page must come back unchanged, while other characters and malformed bytes turn
 * into question marks.
 */
#include "afx/Codepage.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  std::string utf8;
  std::string cp1252;
};

const Case kBoth[] = {
    {"ascii", "Scene 12", "Scene 12"},
    {"e acute", "\xC3\xA9", "\xE9"},
    {"euro", "\xE2\x82\xAC", "\x80"},
    {"y diaeresis", "\xC3\xBF", "\xFF"},
    {"trademark", "\xE2\x84\xA2", "\x99"},
    {"undefined 0x81 keeps its number", "\xC2\x81", "\x81"},
    {"mixed", "Caf\xC3\xA9 5\xE2\x82\xAC", "Caf\xE9 5\x80"},
    {"empty", "", ""},
};

TEST(Codepage, ConvertsBothWays)
{
  for (const Case& c : kBoth) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.name;
  }
}

TEST(Codepage, EveryByteSurvivesARoundTrip)
{
  // Includes byte 0, so both conversions must go by the string's length and not stop at a
  // terminator.
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Codepage, OutsideCharactersBecomeQuestionMarks)
{
  // A well-formed character gives one question mark whatever its length, but malformed input gives
  // one per byte: the cut-off E2 82 becomes two.
  const Case kOneWay[] = {
      {"greek alpha", "a\xCE\xB1z", "a?z"},
      {"cjk", "\xE4\xB8\xAD", "?"},
      {"emoji (four bytes)", "\xF0\x9F\x98\x80!", "?!"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"truncated sequence", "a\xE2\x82", "a??"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
  };
  for (const Case& c : kOneWay)
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
}

}  // namespace
