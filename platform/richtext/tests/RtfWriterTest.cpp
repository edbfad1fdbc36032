/*
 * Checks RtfWriter from two sides: by reading its output back with RtfToPlainText, and by looking
 * for exact control words where the plain text cannot show the difference, as with colours, cell
 * edges and margins. Each test makes its own writer, writes to it and then takes the finished text
 * from Document. Colours and fonts are thus numbered afresh in each test.
 */
#include "richtext/RtfWriter.h"

#include "richtext/RtfText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using richtext::RtfFormat;
using richtext::RtfWriter;

TEST(RtfWriterTest, TextReadsBackWithParagraphsTabsEscapesAndUnicode)
{
  RtfWriter writer("Sans", 8);
  // Both "\r\n" pairs come back as one line end each, the second as an empty paragraph.
  writer.Write("Head {1}\\\r\n\r\n", {true, 0});
  writer.Write("a\tb caf\xC3\xA9 \xF0\x9F\x98\x80\nend", {});
  const std::string rtf = writer.Document();
  EXPECT_TRUE(richtext::IsRtf(rtf));
  EXPECT_EQ(richtext::RtfToPlainText(rtf), "Head {1}\\\n\na\tb caf\xC3\xA9 \xF0\x9F\x98\x80\nend");
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fswiss Sans;}}"), std::string::npos) << rtf;
  // \fs counts half points, so size 8 is written as 16.
  EXPECT_NE(rtf.find("\\fs16\\b\\cf1 Head"), std::string::npos) << rtf;
}

TEST(RtfWriterTest, ColoursEnterTheTableInTheOrderOfFirstUse)
{
  RtfWriter writer("Sans", 8);
  // Red is in the lowest byte of a colour: 0x0000FF is red and 0xFF0000 blue. The table opens with
  // an empty entry 0, so the first colour used is \cf1.
  writer.Write("red", {false, 0x0000FF});
  writer.Write("blue", {false, 0xFF0000});
  writer.Write("red again", {true, 0x0000FF});
  writer.Write("black", {});
  const std::string rtf = writer.Document();
  EXPECT_NE(rtf.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\cf1 red}"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf2 blue}"), std::string::npos);
  EXPECT_NE(rtf.find("\\b\\cf1 red again}"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf3 black}"), std::string::npos);
}

TEST(RtfWriterTest, TableCellsEndAtTheRunningSumOfTheirWidths)
{
  RtfWriter writer("Sans", 8);
  // The edges are 1440, 1440 + 4320 = 5760 and 5760 + 2160 = 7920. The third width has no text and
  // still gets an empty cell.
  writer.WriteRow({1440, 4320, 2160}, {"Type", "Name"}, {true, 0});
  const std::string rtf = writer.Document();
  EXPECT_NE(rtf.find("\\trowd\\trgaph108\\cellx1440\\cellx5760\\cellx7920\n"), std::string::npos) << rtf;
  EXPECT_EQ(richtext::RtfToPlainText(rtf), "Type\tName\t\t\n");
}

TEST(RtfWriterTest, CellsTakeTheirOwnFormatsAndTheLastOneRepeats)
{
  RtfWriter writer("Sans", 8);
  // Two formats serve three cells, so "c" takes that of "b", \cf2.
  writer.WriteRow({100, 100, 100}, {"a", "b", "c"}, std::vector<RtfFormat>{{false, 0}, {false, 0x0000FF}});
  const std::string rtf = writer.Document();
  EXPECT_NE(rtf.find("\\cf1 a}\\cell {\\plain\\f0\\fs16\\cf2 b}\\cell {\\plain\\f0\\fs16\\cf2 c}\\cell "),
            std::string::npos)
      << rtf;
}

TEST(RtfWriterTest, MarginsAndPageBreaks)
{
  RtfWriter writer("Sans", 8);
  // The order is left, top, right, bottom.
  writer.SetMargins(720, 721, 722, 723);
  writer.Write("one", {});
  writer.PageBreak();
  writer.Write("two", {});
  const std::string rtf = writer.Document();
  EXPECT_NE(rtf.find("\\margl720\\margt721\\margr722\\margb723"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("one}\\page\n{"), std::string::npos) << rtf;
  // The page break reads back as a line end between the pages' texts.
  EXPECT_EQ(richtext::RtfToPlainText(rtf), "one\ntwo");
}

}  // namespace
