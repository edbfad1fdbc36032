// The engine's document: loading, counting, inserting, writing rich text back and searching.
#include "richtext/RichTextConverter.h"
#include "richtext/RtfText.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using richtext::RichFormat;
using richtext::RichTextConverter;

// A document as another program writes it: tables, styles, a generator, a bookmark, Unicode.
constexpr const char* kForeignRtf =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;})"
    R"({\*\generator Other 1.0;}{\stylesheet{\s1 Heading;}}\viewkind4\uc1\pard\f0\fs20 Scene )"
    R"({\*\bkmkstart Middle}{\*\bkmkend Middle}notes\par{\*\unknowngroup skipped}\b Bold\b0  \i it\i0\par)"
    R"(\fs32 Big \u8364?\par})";

TEST(RichTextEngine, ReadsForeignRichTextKeepingTheTextAndItsFormats)
{
  RichTextConverter engine;
  engine.Load(kForeignRtf);
  EXPECT_EQ(engine.PlainText(), "Scene notes\nBold it\nBig \xE2\x82\xAC\n");
  // 11 characters and a paragraph end, 7 and one, then 5 and one make 26; the euro sign is three
  // bytes but one character.
  EXPECT_EQ(engine.ContentCount(), 26);
  std::size_t middle = 0;
  ASSERT_TRUE(engine.Document().Qry_Bookmark("Middle", middle));
  // The word Scene and its blank are characters 0 to 5, so the bookmark stands at 6.
  EXPECT_EQ(middle, 6u);
  bool sawBold = false;
  bool sawItalic = false;
  bool sawBig = false;
  for (const auto& run : engine.Document().Runs()) {
    // Comparing the whole run text also checks where the run ends. Of the two blanks after \b0 the
    // first ends the control word and the second is text, so the blank falls outside the bold run.
    // The size 20 was set in the first paragraph and is still in force here.
    sawBold |= run.text == "Bold" && run.format.bold && run.format.halfPoints == 20;
    sawItalic |= run.text == "it" && run.format.italic && !run.format.bold;
    sawBig |= run.text.starts_with("Big") && run.format.halfPoints == 32;
  }
  EXPECT_TRUE(sawBold);
  EXPECT_TRUE(sawItalic);
  EXPECT_TRUE(sawBig);
}

TEST(RichTextEngine, PlainTextLoadsAsOneParagraphPerLineAndEmptyCountsZero)
{
  RichTextConverter engine;
  engine.Load("one\r\ntwo");
  EXPECT_EQ(engine.PlainText(), "one\ntwo");
  // CR LF counts as one character: 3 + 1 + 3.
  EXPECT_EQ(engine.ContentCount(), 7);
  engine.Clear();
  EXPECT_EQ(engine.ContentCount(), 0);
  EXPECT_EQ(engine.Rtf().find("one"), std::string::npos);
}

TEST(RichTextEngine, RichTextWrittenReadsBackToTheSameTextFormatsAndBookmarks)
{
  RichTextConverter engine;
  engine.Load(kForeignRtf);
  RichTextConverter again;
  again.Load(engine.Rtf());
  EXPECT_EQ(again.PlainText(), engine.PlainText());
  // The loop reads both lists by one index, so it needs equal counts. Equal counts and texts also
  // mean that writing neither splits nor joins a run.
  ASSERT_EQ(again.Document().Runs().size(), engine.Document().Runs().size());
  for (std::size_t i = 0; i < engine.Document().Runs().size(); ++i) {
    EXPECT_EQ(again.Document().Runs()[i].text, engine.Document().Runs()[i].text) << i;
    EXPECT_EQ(again.Document().Runs()[i].format, engine.Document().Runs()[i].format) << i;
  }
  EXPECT_EQ(again.Document().Bookmarks(), engine.Document().Bookmarks());
}

// The position is "start", "end" or the name of a bookmark in the content.
struct InsertCase {
  const char* name;
  const char* content;
  const char* inserted;
  const char* position;
  const char* expected;
};

class RichTextInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(RichTextInsert, PutsTheTextWhereThePositionSays)
{
  RichTextConverter engine;
  engine.Load(GetParam().content);
  engine.InsertTextAt(GetParam().inserted, GetParam().position);
  EXPECT_EQ(engine.PlainText(), GetParam().expected);
  // What the document holds survives being written out and read again.
  RichTextConverter again;
  again.Load(engine.Rtf());
  EXPECT_EQ(again.PlainText(), GetParam().expected);
}

// Plain text put at the start or the end is parted from the content by a line break, even when the
// content is empty. At a bookmark no break is added, and none for rich text, which brings its own
// paragraph ends. An unknown name puts the text at the end but without the break: abcd and XY give
// abcdXY.
const InsertCase kInserts[] = {
    {"EndOfEmptyStartsWithALineBreak", "", "new", "end", "\nnew"},
    {"EndAfterTheText", "old", "new", "end", "old\nnew"},
    {"StartBeforeTheText", "old", "new", "start", "new\nold"},
    {"AtABookmark", R"({\rtf1 ab{\*\bkmkstart Here}cd})", "XY", "Here", "abXYcd"},
    {"UnknownBookmarkIsTheEnd", R"({\rtf1 ab{\*\bkmkstart Here}cd})", "XY", "There", "abcdXY"},
    {"RichTextAsRichText", "old", R"({\rtf1 \b rich\b0  text})", "end", "oldrich text"},
    {"RichTextAtTheStart", "old", R"({\rtf1 rich\par})", "start", "rich\nold"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextInsert, ::testing::ValuesIn(kInserts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextEngine, InsertedRichTextKeepsItsFormatsAndLaterBookmarksMove)
{
  RichTextConverter engine;
  // Early stands at 2 and Late at 3, so the one character inserted at Early moves Late to 4.
  engine.Load(R"({\rtf1 ab{\*\bkmkstart Early}c{\*\bkmkstart Late}d})");
  engine.InsertTextAt(R"({\rtf1 \i x\i0 })", "Early");
  EXPECT_EQ(engine.PlainText(), "abxcd");
  std::size_t late = 0;
  ASSERT_TRUE(engine.Document().Qry_Bookmark("Late", late));
  EXPECT_EQ(late, 4u);
  bool italic = false;
  for (const auto& run : engine.Document().Runs())
    italic |= run.text == "x" && run.format.italic;
  EXPECT_TRUE(italic);
}

struct FindCase {
  const char* name;
  const char* text;
  const char* sought;
  std::size_t from;
  // Empty for no match; a 0 could not say so, since it is a match at the first character.
  std::optional<std::size_t> found;
};

class RichTextFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(RichTextFind, SearchesForwardWithoutCase)
{
  RichTextConverter engine;
  engine.Load(GetParam().text);
  EXPECT_EQ(engine.Find(GetParam().sought, GetParam().from), GetParam().found);
}

// From 1 the search passes the match at 0 and finds the one at 9; from 10 it finds none, as it
// does not wrap round to the start. The é, t, é and blank before car are four characters in six
// bytes, so car is found at 4. A match may run across a change of format, as bo and ld show.
const FindCase kFinds[] = {
    {"FirstFromTheStart", "Red car, red door", "RED", 0, 0},
    {"NextAfterTheFirst", "Red car, red door", "red", 1, 9},
    {"NoneBeyondTheLast", "Red car, red door", "red", 10, std::nullopt},
    {"CountsCharactersNotBytes", "\xC3\xA9t\xC3\xA9 car", "car", 0, 4},
    {"AcrossFormats", R"({\rtf1 \b bo\b0 ld})", "bold", 0, 0},
    {"EmptyFindsNothing", "text", "", 0, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextFind, ::testing::ValuesIn(kFinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextEngine, TextRangeCountsCharactersAndStopsAtTheEnd)
{
  RichTextConverter engine;
  engine.Load("\xC3\xA9t\xC3\xA9 car");
  // Characters 1 to 3 are t, é and the blank, four bytes in all. A range reaching past the end is
  // cut there, and one starting past it is empty.
  EXPECT_EQ(engine.TextRange(1, 3), "t\xC3\xA9 ");
  EXPECT_EQ(engine.TextRange(4, 80), "car");
  EXPECT_EQ(engine.TextRange(40, 80), "");
}

TEST(RichTextEngine, DroppingTheStartKeepsTheRestWithItsLaterBookmarks)
{
  RichTextConverter engine;
  engine.Load(R"({\rtf1 a{\*\bkmkstart Gone}b\b c{\*\bkmkstart Kept}d})");
  // Gone, at 1, lies in the dropped part and goes with it instead of moving to the new start. Kept
  // moves from 3 to 1.
  engine.DropBefore(2);
  EXPECT_EQ(engine.PlainText(), "cd");
  EXPECT_EQ(engine.Document().Bookmarks(), (std::map<std::string, std::size_t>{{"Kept", 1}}));
  ASSERT_FALSE(engine.Document().Runs().empty());
  // The plain run ab is dropped whole, so the bold run is now the first.
  EXPECT_TRUE(engine.Document().Runs().front().format.bold);
}

}  // namespace
