/*
 * Checks a list item, a list, a link and the link collection on their own, without the collection
 * that joins them. Records are compared byte for byte with a ByteList, and damaged ones must be
 * refused with a CArchiveException. The link tests settle which fields make two links equal. The
 * RTF tests set the column headings in the string table before they ask for the table, because
 * Qry_RtfTable takes its heading row from there.
 */
#include "afx/CArchiveException.h"
#include "shapes-symbols/lists/kCustomList.h"
#include "shapes-symbols/lists/kShapeListLink.h"
#include "shapes-symbols/lists/kShapeListLinkColl.h"
#include "shapes-symbols/lists/tests/ArchiveBytes.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Calling a function keeps the commas of the byte list inside parentheses; bare braces would be
// split into several arguments by the test macros.
std::vector<BYTE> ByteList(std::initializer_list<int> values)
{
  std::vector<BYTE> bytes;
  Append(bytes, values);
  return bytes;
}

}  // namespace

TEST(CustomListItemTest, TheListLinePadsShortCodesToSixAndShowsLongOnesInFull)
{
  struct Case {
    const char* name;
    const char* code;
    const char* line;
  };
  // The code is set flush right in six columns: "AB" gets four blanks in front and "ABCDEF" none.
  // A longer code widens the line instead of being cut.
  const Case cases[] = {
      {"two letters", "AB", "    AB  /  Knife  /  Kitchen"},
      {"six letters", "ABCDEF", "ABCDEF  /  Knife  /  Kitchen"},
      {"seven letters", "ABCDEFG", "ABCDEFG  /  Knife  /  Kitchen"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kCustomListItem("id", c.code, "Knife", "Kitchen").Qry_ListLine(), c.line) << c.name;
}

TEST(CustomListItemTest, TheDetailsTextLabelsEveryField)
{
  EXPECT_EQ(kCustomListItem("7", "K", "Knife", "Kitchen").Qry_DetailsText(),
            "\nId           : 7\nCode         : K\nName         : Knife\nDescription  : Kitchen\n");
}

TEST(CustomListItemTest, StoresItsSchemaByteAndTextsAndNeverTheStaleFlag)
{
  kCustomListItem item("I1", "c", "n", "d");
  // Set to 1 so that a flag slipping into the record would show, either as an extra byte or as a 1
  // after loading.
  item.SetStale(1);
  const std::vector<BYTE> bytes = Stored(item);
  EXPECT_EQ(bytes, ByteList({1, 2, 'I', '1', 1, 'c', 1, 'n', 1, 'd'}));
  kCustomListItem loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_Id(), "I1");
  EXPECT_EQ(loaded.Qry_Description(), "d");
  EXPECT_EQ(loaded.Qry_Stale(), 0);
}

TEST(ShapeListLinkTest, StoresSchemaTwoWithTheDrawingId)
{
  kShapeListLink link(7, 2, 9, "L", "I");
  link.SetCalloutId("M");
  // The callout id stands before the three numbers, each of which takes four bytes with the low
  // byte first: 7, 0, 0, 0 is drawing 7.
  EXPECT_EQ(Stored(link), ByteList({2, 1, 'M', 7, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 1, 'L', 1, 'I'}));
}

TEST(ShapeListLinkTest, ASchemaOneLinkLoadsWithDrawingIdZero)
{
  kShapeListLink link;
  // Schema 1 has no drawing id, so the layer follows straight after the empty callout id. Reading
  // four bytes for a drawing here would shift the fields behind it.
  Load(link, ByteList({1, 0, 2, 0, 0, 0, 9, 0, 0, 0, 1, 'L', 1, 'I'}));
  EXPECT_EQ(link.Qry_DrawingId(), 0u);
  EXPECT_EQ(link.Qry_LayerId(), 2u);
  EXPECT_EQ(link.Qry_ShapeId(), 9u);
  EXPECT_EQ(link.Qry_ListItemId(), "I");
}

// Labels are filled up to 18 characters, and the colon and blank make 20: "Call Out Id" has 11
// characters and gets 7 blanks.
TEST(ShapeListLinkTest, TheDetailsTextHasLabelsOfTwentyCharacters)
{
  kShapeListLink link(7, 2, 9, "L", "I");
  link.SetCalloutId("M");
  EXPECT_EQ(link.Qry_DetailsText(),
            "\nCall Out Id       : M\nDrawing Id        : 7\nLayer Id          : 2\n"
            "Shape Id          : 9\nList Id           : L\nList Item Id      : I\n");
}

// The callout id is left out of the comparison, so a link is still recognised after a marker has
// written its id into it. The list item id does count, as the change to "J" shows.
TEST(ShapeListLinkCollTest, LinksDifferingOnlyInTheirCalloutIdAreTheSameLink)
{
  kShapeListLinkColl links;
  links.Exec_AddLink(7, 2, 9, "L", "I");
  kShapeListLink other(7, 2, 9, "L", "I");
  other.SetCalloutId("M");
  EXPECT_EQ(links.Qry_LinkPosition(other), 0u);
  other.SetListItemId("J");
  EXPECT_FALSE(links.Qry_HasLink(other));
}

TEST(ShapeListLinkCollTest, RemovingByShapeKeyTakesTheFirstMatchPerCall)
{
  kShapeListLinkColl links;
  links.Exec_AddLink(7, 2, 9, "L", "I");
  links.Exec_AddLink(7, 2, 8, "L", "I");
  links.Exec_AddLink(7, 2, 9, "L", "J");
  // Takes out the link at position 0 and leaves the later one of the same shape, so "J" moves up
  // from position 2 to 1. Removing every link of a shape therefore needs repeated calls until the
  // result is 0.
  EXPECT_EQ(links.Exec_RemoveShapeLink(7, 2, 9), 1);
  ASSERT_EQ(links.Qry_Count(), 2u);
  EXPECT_EQ(links.Qry_Links()[1]->Qry_ListItemId(), "J");
  EXPECT_EQ(links.Exec_RemoveShapeLink(1, 2, 9), 0);
}

TEST(ShapeListLinkCollTest, ACountBeyondTheRemainingBytesIsRefusedBeforeAnyRead)
{
  kShapeListLinkColl links;
  // The count word 0xFFFE asks for 65534 links while two bytes are left. The count has to be
  // checked against the rest of the archive first.
  EXPECT_THROW(Load(links, ByteList({1, 0xFE, 0xFF, 0xFF, 0xFF})), CArchiveException);
  EXPECT_EQ(links.Qry_Count(), 0u);
}

TEST(ShapeListLinkCollTest, AnObjectOfAnotherClassInTheListIsRefused)
{
  kShapeListLinkColl links;
  // The tag and the five bytes after it form a well-formed, empty kCustomListItem, so the class is
  // the one thing wrong with this record.
  std::vector<BYTE> bytes = ByteList({1, 1, 0, 0xFF, 0xFF, 1, 0, 15, 0});
  Append(bytes, "kCustomListItem");
  bytes.insert(bytes.end(), {1, 0, 0, 0, 0});
  EXPECT_THROW(Load(links, bytes), CArchiveException);
}

// The first and the last item are stale, so the removal has to work at both ends of the list.
TEST(CustomListTest, StaleItemsGoAndOthersStay)
{
  kCustomList list("L", "", "Evidence", "");
  list.AddItem(std::make_unique<kCustomListItem>("1", "", "", ""));
  list.AddItem(std::make_unique<kCustomListItem>("2", "", "", ""));
  list.AddItem(std::make_unique<kCustomListItem>("3", "", "", ""));
  list.Qry_ItemById("1")->SetStale(1);
  list.Qry_ItemById("3")->SetStale(1);
  list.Exec_RemoveStaleItems();
  ASSERT_EQ(list.Qry_Items().Qry_Count(), 1u);
  EXPECT_EQ(list.Qry_Items().Qry_Items()[0]->Qry_Id(), "2");
}

TEST(CustomListTest, TheRtfTableHasATitleRowAndOneRowPerItem)
{
  FakeStringTable strings;
  // The headings are one text split at its commas; the blank after the last comma gives no cell of
  // its own.
  strings.Set(8945, "ID,Code,Name,Description, ");
  kCustomList list("L", "", "Evidence", "");
  // Without items the title and the heading row are still written, and the group is still closed.
  EXPECT_EQ(list.Qry_RtfTable(),
            "{\\rtf1\\par Evidence\\par \\par \\trowd \\trgaph30\\trleft-30\\trrh262\\cellx1500\\cellx2500\\cellx5000"
            "\\cellx16000\\intbl \\qc \\f0\\fs20 \\cf ID\\cell \\ql Code\\cell \\ql Name\\cell \\ql Description\\cell "
            "\\intbl \\row}");
  list.AddItem(std::make_unique<kCustomListItem>("1", "K", "Knife", "Kitchen"));
  const std::string rtf = list.Qry_RtfTable();
  EXPECT_NE(
      rtf.find("\\row\\qc \\f0\\fs20 \\cf 1\\cell \\ql K\\cell \\ql Knife\\cell \\ql Kitchen\\cell \\intbl \\row}"),
      std::string::npos)
      << rtf;
}

TEST(CustomListTest, TheRtfTableEscapesEveryText)
{
  FakeStringTable strings;
  strings.Set(8945, "ID,Code,Name,Description, ");
  kCustomList list("L", "", "Case {1}\\par", "");
  list.AddItem(std::make_unique<kCustomListItem>("}{", "\\b", "Caf\xC3\xA9", "x"));
  const std::string rtf = list.Qry_RtfTable();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\par Case \\{1\\}\\\\par\\par \\par ", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\cf \\}\\{\\cell \\ql \\\\b\\cell \\ql Caf\\u233?\\cell \\ql x\\cell "), std::string::npos)
      << rtf;
  // Only the document's own braces open and close groups.
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    // Skips the character after a backslash, so an escaped brace does not count as a group.
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
    // The outermost group must stay open until the last character, which alone may bring the depth
    // back to 0.
    EXPECT_TRUE(depth > 0 || i + 1 == rtf.size()) << i;
  }
}

TEST(CustomListTest, TheRtfTableOfTwoItemsIsExact)
{
  FakeStringTable strings;
  strings.Set(8945, "ID,Code,Name,Description, ");
  kCustomList list("L", "", "Log", "");
  list.AddItem(std::make_unique<kCustomListItem>("1", "A1", "Knife", "Blade"));
  // The empty description still produces its cell, so the row keeps four cells under the four
  // headings.
  list.AddItem(std::make_unique<kCustomListItem>("2", "B2", "Glove", ""));
  EXPECT_EQ(list.Qry_RtfTable(),
            "{\\rtf1\\par Log\\par \\par \\trowd \\trgaph30\\trleft-30\\trrh262\\cellx1500\\cellx2500\\cellx5000"
            "\\cellx16000\\intbl "
            "\\qc \\f0\\fs20 \\cf ID\\cell \\ql Code\\cell \\ql Name\\cell \\ql Description\\cell \\intbl \\row"
            "\\qc \\f0\\fs20 \\cf 1\\cell \\ql A1\\cell \\ql Knife\\cell \\ql Blade\\cell \\intbl \\row"
            "\\qc \\f0\\fs20 \\cf 2\\cell \\ql B2\\cell \\ql Glove\\cell \\ql \\cell \\intbl \\row}");
}
