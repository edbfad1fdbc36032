/*
 * Feeds short pieces of rich text to RtfToPlainText and compares the UTF-8 it returns. The inputs
 * sit in one table, and a single parameterised test body runs once per entry under that entry's
 * name. A new reading rule therefore needs a new entry and no new code. IsRtf is tested apart, as
 * it answers yes or no.
 */
#include "richtext/RtfText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct RtfCase {
  const char* name;
  std::string rtf;
  std::string text;
};

class RtfTextTest : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfTextTest, GivesThePlainText)
{
  EXPECT_EQ(richtext::RtfToPlainText(GetParam().rtf), GetParam().text);
}

const RtfCase kCases[] = {
    {"Paragraphs", R"({\rtf1\ansi\deff0 {\fonttbl{\f0\fswiss Arial;}}\f0\fs20 First\par Second\par})",
     "First\nSecond\n"},
    {"LineAndTab", R"({\rtf1 a\tab b\line c})", "a\tb\nc"},
    {"ColourAndStyleTablesSkipped", R"({\rtf1{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}\cf1 red})",
     "red"},
    {"IgnorableDestinationSkipped", R"({\rtf1{\*\generator Riched20 10.0;}text})", "text"},
    {"InfoSkipped", R"({\rtf1{\info{\title T}{\author A}}body})", "body"},
    {"HexIsWindows1252", R"({\rtf1 caf\'e9 \'80})", "caf\xC3\xA9 \xE2\x82\xAC"},
    {"UnicodeWithDefaultFallback", R"({\rtf1 \u8364?x})", "\xE2\x82\xACx"},
    {"UnicodeNegative", R"({\rtf1 \u-3?})", "\xEF\xBF\xBD"},
    {"UnicodeWithWiderFallback", R"({\rtf1\uc2 \u233\'65\'27z})", "\xC3\xA9z"},
    {"UnicodeFallbackOfZero", R"({\rtf1\uc0 \u233 z})", "\xC3\xA9z"},
    {"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
    {"EscapedSymbols", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
    {"RawLineEndsIgnored", "{\\rtf1 one\r\ntwo}", "onetwo"},
    {"BackslashLineEndIsParagraph", "{\\rtf1 one\\\ntwo}", "one\ntwo"},
    {"FieldResultKeptInstructionSkipped", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link"},
    {"PictureSkipped", R"({\rtf1 a{\pict\pngblip 89504e47}b})", "ab"},
    {"BinaryDataSkipped", "{\\rtf1 a\\bin3 }{}b}", "ab"},
    {"FormattingWordsIgnored", R"({\rtf1\b bold\b0  \i it\i0})", "bold it"},
    {"UnbalancedGroupEndsAtInputEnd", R"({\rtf1 open{\b more)", "openmore"},
    {"Quotes", R"({\rtf1 \ldblquote q\rdblquote\emdash})", "\xE2\x80\x9Cq\xE2\x80\x9D\xE2\x80\x94"},
};

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores; they must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, RtfTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfText, RecognisesRichText)
{
  EXPECT_TRUE(richtext::IsRtf("{\\rtf1 x}"));
  EXPECT_FALSE(richtext::IsRtf("plain {\\rtf1"));
  // Input shorter than the signature is refused.
  EXPECT_FALSE(richtext::IsRtf("{\\rt"));
}

}  // namespace
