// Erasing from the document model: the text, the joined formats and the bookmarks around the gap.
#include "richtext/RichDocument.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using richtext::RichDocument;
using richtext::RichFormat;

// Six characters in three runs: a 0, b 1, C 2, D 3, é 4, f 5, with bookmarks at 1, 3 and 5. The é
// takes two bytes, so a position counted in bytes would put f at 6 instead of 5.
RichDocument Sample()
{
  RichDocument document;
  document.Append("ab", RichFormat());
  document.Append("CD", RichFormat{.bold = true});
  document.Append(
      "\xC3\xA9"
      "f",
      RichFormat());
  document.SetBookmark("before", 1);
  document.SetBookmark("inside", 3);
  document.SetBookmark("after", 5);
  return document;
}

TEST(RichDocumentErase, RemovesTheCharactersAndMovesTheBookmarks)
{
  struct Case {
    const char* name;
    std::size_t position;
    std::size_t count;
    const char* text;
    std::size_t runs;
    std::size_t before, inside, after;
  };
  // A bookmark inside the gap moves to its start, and one behind it moves back by the characters
  // taken. Erasing 2 characters at 2 takes C and D: the mark at 3 goes to 2, the one at 5 to 3,
  // and the plain runs on both sides, now neighbours of equal format, become one.
  const std::vector<Case> cases = {
      {"the bold run whole: its neighbours join", 2, 2,
       "ab\xC3\xA9"
       "f",
       1, 1, 2, 3},
      {"across a multi-byte character", 3, 2, "abCf", 3, 1, 3, 3},
      {"beyond the end stops there", 4, 99, "abCD", 2, 1, 3, 4},
      {"nothing", 2, 0,
       "abCD\xC3\xA9"
       "f",
       3, 1, 3, 5},
  };
  for (const Case& c : cases) {
    RichDocument document = Sample();
    document.Erase(c.position, c.count);
    EXPECT_EQ(document.PlainText(), c.text) << c.name;
    EXPECT_EQ(document.Runs().size(), c.runs) << c.name;
    // Length counts characters: abéf is 5 bytes, less 1 for the second byte of é, so 4.
    EXPECT_EQ(document.Length(), std::string(c.text).size() - (std::string(c.text).find('\xC3') != std::string::npos))
        << c.name;
    EXPECT_EQ(document.Bookmarks().at("before"), c.before) << c.name;
    EXPECT_EQ(document.Bookmarks().at("inside"), c.inside) << c.name;
    EXPECT_EQ(document.Bookmarks().at("after"), c.after) << c.name;
  }
}

TEST(RichDocumentErase, FormatAtNamesTheCharactersFormat)
{
  const RichDocument document = Sample();
  EXPECT_FALSE(document.FormatAt(1).bold);
  EXPECT_TRUE(document.FormatAt(2).bold);
  EXPECT_FALSE(document.FormatAt(4).bold);
  // A position past the end gives the default format, as does an empty document.
  EXPECT_FALSE(document.FormatAt(99).bold);
  EXPECT_EQ(RichDocument().FormatAt(0), RichFormat());
}

}  // namespace
