/*
 * Checks how the converter splits plain and rich text into lines and hands them out by number.
 * Each case loads one input into a new converter and compares the lines and their count. A
 * separate test loads the same converter twice and then clears it, since a load must leave nothing
 * of the text before it.
 */
#include "richtext/RichTextConverter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct LinesCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};

class RichTextConverterLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(RichTextConverterLines, SplitsIntoLines)
{
  richtext::RichTextConverter converter;
  converter.Load(GetParam().input);
  EXPECT_EQ(converter.Lines(), GetParam().lines);
  EXPECT_EQ(converter.LineCount(), static_cast<int>(GetParam().lines.size()));
}

// A line end closes a line, so one at the very end adds no empty line, while two in a row leave
// one between them. An {\rtf1 further on in the input does not make it rich text.
const LinesCase kLines[] = {
    {"Empty", "", {}},
    {"PlainCrLf", "[A]\r\nx\ty\r\n", {"[A]", "x\ty"}},
    {"PlainLoneCrAndLf", "a\rb\nc", {"a", "b", "c"}},
    {"PlainEmptyLinesKept", "a\n\nb", {"a", "", "b"}},
    {"RichParagraphsAndBreaks", R"({\rtf1 [T]\par c\tab t\line u\par})", {"[T]", "c\tt", "u"}},
    {"PlainTextLooksLikeRtfLater", "x {\\rtf1 y}", {"x {\\rtf1 y}"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextConverterLines, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextConverter, LineOutsideTheTextIsEmptyAndLoadReplaces)
{
  richtext::RichTextConverter converter;
  converter.Load("one\ntwo");
  EXPECT_EQ(converter.Line(1), "two");
  EXPECT_EQ(converter.Line(2), "");
  EXPECT_EQ(converter.Line(-1), "");
  converter.Load(R"({\rtf1 three})");
  EXPECT_EQ(converter.PlainText(), "three");
  EXPECT_EQ(converter.LineCount(), 1);
  converter.Clear();
  EXPECT_EQ(converter.LineCount(), 0);
}

}  // namespace
