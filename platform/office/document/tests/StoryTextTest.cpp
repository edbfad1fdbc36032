// The character positions of a story over its XML, and the edits made through them.
#include "office/document/StoryText.h"

#include "office/document/StoryEdits.h"

#include <gtest/gtest.h>
#include <string>

namespace office::docx {
namespace {

// The body element is left open here; Load appends the content and the closing tag. pugixml does
// not resolve namespaces, so a name such as w:p is looked up with its prefix as part of the name.
constexpr const char* kOpen = R"(<w:body xmlns:w="w" xmlns:mc="mc">)";

// The returned node is a handle into xml, so the document must outlive it. A failed parse is
// recorded without stopping the test, which then goes on with whatever root the document has.
pugi::xml_node Load(pugi::xml_document& xml, const std::string& content)
{
  // The added flag keeps whitespace-only text where it is its parent's sole child, so a w:t
  // holding one space would keep it, while blanks between elements are dropped.
  EXPECT_TRUE(
      xml.load_string((kOpen + content + "</w:body>").c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
  return xml.document_element();
}

struct ReadCase {
  const char* name;
  std::string content;
  std::string text;
};

class StoryReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StoryReadTest, ReadsTheStorysCharacters)
{
  pugi::xml_document xml;
  const StoryText map(Load(xml, GetParam().content));
  // Reading up to Length takes in the last paragraph end, so each expected text closes with \r.
  EXPECT_EQ(map.Text(0, map.Length()), GetParam().text);
}

// A paragraph end reads as \r, a tab as \t, a page break as \f, and both a plain w:br and w:cr as
// \v. Table cells add nothing beyond their paragraphs: "1\r\r\r" is the filled cell, the empty
// cell and the paragraph after the table. A byte that is not valid UTF-8 comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Stories, StoryReadTest,
    ::testing::Values(
        ReadCase{"Paragraphs", "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p/>", "ab\r\r"},
        ReadCase{"Breaks", R"(<w:p><w:r><w:t>a</w:t><w:tab/><w:br/><w:br w:type="page"/><w:cr/></w:r></w:p>)",
                 "a\t\v\f\v\r"},
        ReadCase{"Links", R"(<w:p><w:hyperlink><w:r><w:t>x</w:t></w:r></w:hyperlink><w:r><w:t>y</w:t></w:r></w:p>)",
                 "xy\r"},
        ReadCase{"FieldCodesAndDeletions",
                 "<w:p><w:r><w:instrText>TOC</w:instrText></w:r><w:del><w:r><w:delText>old</w:delText></w:r></w:del>"
                 "<w:r><w:t>new</w:t></w:r></w:p>",
                 "new\r"},
        ReadCase{"TextBoxesAreOtherStories",
                 "<w:p><w:r><w:t>a</w:t><w:drawing><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p>"
                 "</w:txbxContent></w:drawing></w:r></w:p>",
                 "a\r"},
        ReadCase{"TableCells",
                 "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>1</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>",
                 "1\r\r\r"},
        ReadCase{"TabStopsAreNoCharacters", R"(<w:p><w:pPr><w:tabs><w:tab w:pos="1"/></w:tabs></w:pPr></w:p>)", "\r"},
        ReadCase{"InvalidUtf8", "<w:p><w:r><w:t>\xC3\xA9\xFF</w:t></w:r></w:p>", "\xC3\xA9\xFF\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is six bytes but three characters, of two, one and three bytes; the paragraph end makes
// the fourth. Positions 1 to 3 therefore cover the last two characters of the text.
TEST(StoryTextTest, CountsCharactersNotBytes)
{
  pugi::xml_document xml;
  const StoryText map(Load(xml, "<w:p><w:r><w:t>\xC3\xA9t\xE2\x82\xAC</w:t></w:r></w:p>"));
  EXPECT_EQ(map.Length(), 4);
  EXPECT_EQ(map.Text(1, 3), "t\xE2\x82\xAC");
}

TEST(StoryTextTest, MarkersStandBetweenCharacters)
{
  pugi::xml_document xml;
  const auto root =
      Load(xml, R"(<w:p><w:r><w:t>ab</w:t></w:r><w:bookmarkStart w:id="1"/><w:r><w:t>c</w:t></w:r></w:p>)");
  const StoryText map(root);
  // A marker has no width: a is at 0, b at 1, and the bookmark shares position 2 with the c after
  // it. The paragraph's end counts its \r at 3, hence 4.
  EXPECT_EQ(map.StartOf(root.child("w:p").child("w:bookmarkStart")), 2);
  EXPECT_EQ(map.EndOf(root.child("w:p")), 4);
}

// The span runs from start up to but not including end, in characters of the story before the
// edit. The last field is the position ReplaceText returns, where the inserted text ends in the
// edited story.
struct EditCase {
  const char* name;
  std::string content;
  int start;
  int end;
  std::string text;
  std::string after;
  int endAfter;
};

class StoryEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(StoryEditTest, ReplacesTheSpan)
{
  pugi::xml_document xml;
  const auto root = Load(xml, GetParam().content);
  EXPECT_EQ(ReplaceText(root, GetParam().start, GetParam().end, GetParam().text), GetParam().endAfter);
  // The map is built after the edit, so the text compared is read from the changed XML.
  const StoryText map(root);
  EXPECT_EQ(map.Text(0, map.Length()), GetParam().after);
}

// In JoinsParagraphs the story is "ab\rcd\r", and 1 to 4 takes out "b\rc", leaving "ad\r". "\r\n"
// counts as one paragraph end, so inserting it at 1 returns 2. A span over the last paragraph end
// does not remove it: "x\r" over all of "ab\r" gives a single \r, and the result 1 lies before it.
// Inserting at 3, behind the last paragraph end, opens a new paragraph.
INSTANTIATE_TEST_SUITE_P(
    Edits, StoryEditTest,
    ::testing::Values(
        EditCase{"InsideARun", "<w:p><w:r><w:t>abcdef</w:t></w:r></w:p>", 2, 4, "XY", "abXYef\r", 4},
        EditCase{"Collapsed", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", 1, 1, "-", "a-b\r", 2},
        EditCase{"AtAParagraphEnd", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", 2, 2, "c", "abc\r", 3},
        EditCase{"JoinsParagraphs", "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:r><w:t>cd</w:t></w:r></w:p>", 1, 4, "",
                 "ad\r", 1},
        EditCase{"SplitsParagraphs", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", 1, 1, "\r\n", "a\rb\r", 2},
        EditCase{"KeepsTheLastParagraphEnd", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", 0, 3, "x\r", "x\r", 1},
        EditCase{"AtTheStorysEnd", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", 3, 3, "\f", "ab\r\f\r", 4},
        EditCase{"Breaks", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", 0, 2, "x\ty\vz", "x\ty\vz\r", 5},
        EditCase{"AcrossRuns", "<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:t>cd</w:t></w:r></w:p>", 1, 3, "", "ad\r", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST does not use the parameterized class of the same name, so GetParam is not available here.
TEST(StoryEditTest, BookmarksWithinTheSpanGoAndOthersStay)
{
  pugi::xml_document xml;
  const auto root =
      Load(xml, R"(<w:p><w:bookmarkStart w:id="1" w:name="in"/><w:r><w:t>ab</w:t></w:r>)"
                R"(<w:bookmarkEnd w:id="1"/><w:bookmarkStart w:id="2" w:name="out"/><w:r><w:t>c</w:t></w:r>)"
                R"(<w:bookmarkEnd w:id="2"/></w:p>)");
  // Bookmark 1 lies exactly around the replaced characters 0 to 2, while bookmark 2 begins at 2,
  // where the span ends.
  ReplaceText(root, 0, 2, "x");
  EXPECT_FALSE(
      root.find_node([](pugi::xml_node node) { return std::string_view(node.attribute("w:name").value()) == "in"; }));
  EXPECT_TRUE(
      root.find_node([](pugi::xml_node node) { return std::string_view(node.attribute("w:name").value()) == "out"; }));
  // An end marker carries just the id, so this search also proves that the end of bookmark 1 went
  // with its start.
  EXPECT_FALSE(
      root.find_node([](pugi::xml_node node) { return std::string_view(node.attribute("w:id").value()) == "1"; }));
}

// A w:sectPr in a paragraph's properties makes that paragraph the last of its section. After a
// split it must move to the second half; left on the first, it would end the section before the
// "b".
TEST(StoryEditTest, SectionEndStaysWithTheLaterHalf)
{
  pugi::xml_document xml;
  const auto root = Load(xml, "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>ab</w:t></w:r></w:p><w:p/>");
  ReplaceText(root, 1, 1, "\r");
  const auto first = root.child("w:p");
  EXPECT_FALSE(first.child("w:pPr").child("w:sectPr"));
  EXPECT_TRUE(first.next_sibling("w:p").child("w:pPr").child("w:sectPr"));
}

// Bytes that form no whole character count as one byte: a three-byte sequence cut after two, a
// stray continuation byte, and a position in the middle of a character.
TEST(StoryTextTest, CharactersOfAnyBytes)
{
  EXPECT_EQ(CharacterBytes("\xE2\x82", 0), 1u);
  EXPECT_EQ(CharacterBytes("\xF0\x9F\x98\x80", 0), 4u);
  EXPECT_EQ(CharacterBytes("\x80\x80", 0), 1u);
  EXPECT_EQ(CharacterBytes("\xC3\xA9", 1), 1u);
}

}  // namespace
}  // namespace office::docx
