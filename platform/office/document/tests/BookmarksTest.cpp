// Bookmarks listed, looked up, added, moved and deleted.
#include "office/document/Bookmarks.h"

#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/tests/DocumentFixtures.h"
#include "office/package/PackageError.h"

#include <set>

namespace office::docx {
namespace {

using testing::BookmarkNames;
using testing::DocumentTest;

TEST_F(DocumentTest, BookmarksAreListedInDocumentOrderWithoutHiddenOnes)
{
  auto& document = Add("letter", "letter.dotx");
  // The body with its table and text box, then the header; "_GoBack" is the word processor's own.
  const std::vector<std::string> expected{"Title", "Summary", "Heading", "Items", "BoxNote", "Classification"};
  EXPECT_EQ(BookmarkNames(document), expected);
  auto bookmarks = document.GetBookmarks();
  EXPECT_EQ(bookmarks.Count(), 6);
  // The lookup ignores case, while Name() gives the spelling stored in the document.
  EXPECT_EQ(bookmarks.Item("boxnote").Name(), "BoxNote");
  EXPECT_FALSE(bookmarks.Exists("_GoBack"));
  // A hidden bookmark is refused even by its exact name, just like one that does not exist.
  EXPECT_THROW(bookmarks.Item("_GoBack"), PackageError);
  EXPECT_THROW(bookmarks.Item("missing"), PackageError);
  // Numbers run from 1 to Count(), so 0 and 7 are the nearest values outside on either side.
  EXPECT_THROW(bookmarks.Item(0), PackageError);
  EXPECT_THROW(bookmarks.Item(7), PackageError);
}

// The three names stand for a text box, a header and a table cell. A body's StoryText reads text
// boxes as nothing, so the box's text can only come from a story of its own.
TEST_F(DocumentTest, BookmarksInTextBoxesAndHeadersReadTheirOwnStory)
{
  auto& document = Add("letter", "letter.dotx");
  auto bookmarks = document.GetBookmarks();
  EXPECT_EQ(bookmarks.Item("BoxNote").GetRange().Text(), "Box note");
  EXPECT_EQ(bookmarks.Item("Classification").GetRange().Text(), "UNCLASSIFIED");
  EXPECT_EQ(bookmarks.Item("Heading").GetRange().Text(), "Name");
}

TEST_F(DocumentTest, DeletingABookmarkKeepsItsText)
{
  auto& document = Add("letter", "letter.dotx");
  document.GetBookmarks().Item("Title").Delete();
  EXPECT_FALSE(document.GetBookmarks().Exists("Title"));
  // The \r is the paragraph's end: the title is still the whole first paragraph, with neither its
  // text nor its end removed.
  EXPECT_TRUE(document.GetRange().Text().starts_with("Case title\r"));
  EXPECT_EQ(document.GetBookmarks().Count(), 5);
}

// One bookmark name to try. The name field labels the case in the test's own name, so it must be
// unique and hold only letters and digits; the tried name may break such rules and is kept apart.
struct NameCase {
  const char* name;
  std::string bookmark;
  bool accepted;
};

class BookmarkNameTest : public DocumentTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BookmarkNameTest, AddAcceptsOnlyValidNames)
{
  auto& document = Add("letter", "letter.dotx");
  auto bookmarks = document.GetBookmarks();
  const auto range = bookmarks.Item("Title").GetRange();
  if (GetParam().accepted) {
    // The range is the one Title already covers, so this also shows that two bookmarks can mark
    // the same text.
    EXPECT_EQ(bookmarks.Add(GetParam().bookmark, range).GetRange().Text(), "Case title");
    EXPECT_TRUE(bookmarks.Exists(GetParam().bookmark));
  } else {
    EXPECT_THROW(bookmarks.Add(GetParam().bookmark, range), PackageError);
    // A refused name must leave the document as it was, with its six listed bookmarks.
    EXPECT_EQ(bookmarks.Count(), 6);
  }
}

// The cases come in pairs around each limit: 40 characters pass and 41 fail, an underscore passes
// inside a name and fails in front, where it would look like the hidden "_GoBack".
INSTANTIATE_TEST_SUITE_P(Names, BookmarkNameTest,
                         ::testing::Values(NameCase{"Word", "Photo", true},
                                           NameCase{"LettersAndDigits", "abcd1234", true},
                                           NameCase{"Underscore", "Photo_2", true},
                                           NameCase{"FortyCharacters", std::string(40, 'a'), true},
                                           NameCase{"DigitFirst", "1abc", false}, NameCase{"Hyphen", "a-b", false},
                                           NameCase{"Space", "a b", false}, NameCase{"Empty", "", false},
                                           NameCase{"UnderscoreFirst", "_hidden", false},
                                           NameCase{"FortyOneCharacters", std::string(41, 'a'), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, AddingAnExistingNameMovesTheBookmark)
{
  auto& document = Add("letter", "letter.dotx");
  auto bookmarks = document.GetBookmarks();
  bookmarks.Add("Title", bookmarks.Item("Heading").GetRange());
  EXPECT_EQ(bookmarks.Item("Title").GetRange().Text(), "Name");
  // Still six: the old Title went away when the new one was placed, so the name is not there
  // twice.
  EXPECT_EQ(bookmarks.Count(), 6);
  // Title leaves the first place and comes right after Heading, whose text it now shares.
  const std::vector<std::string> expected{"Summary", "Heading", "Title", "Items", "BoxNote", "Classification"};
  EXPECT_EQ(BookmarkNames(document), expected);
}

TEST_F(DocumentTest, AddedBookmarkSpansPartOfARun)
{
  auto& document = Add("letter", "letter.dotx");
  auto whole = document.GetBookmarks().Item("Title").GetRange();
  // In "Case title" the offsets 0 to 3 are "Case", 4 is the space and 5 to 9 are "title", so the
  // half-open span from 5 to 10 is the second word.
  const Range middle(document, whole.Part(), whole.Story(), whole.Start() + 5, whole.Start() + 10);
  const auto added = document.GetBookmarks().Add("Word", middle);
  EXPECT_EQ(added.GetRange().Text(), "title");
  // Placing markers in the middle of the text must not disturb the bookmark that encloses it.
  EXPECT_EQ(document.GetBookmarks().Item("Title").GetRange().Text(), "Case title");
  // The ids stay unique.
  std::set<std::string> ids;
  // insert reports false in second for an id already in the set, so a repeated id among the body's
  // bookmark starts fails here.
  for (const auto& found : document.Body().select_nodes(".//w:bookmarkStart"))
    EXPECT_TRUE(ids.insert(found.node().attribute("w:id").value()).second);
}

}  // namespace
}  // namespace office::docx
