/*
 * Pins down how a collection of custom lists stores, links, unlinks, restores and merges its
 * contents. The storage tests build the expected record by hand with Append and AppendClassTag and
 * compare it with what Stored returns, so any change of layout fails on a byte comparison. The
 * link tests work on the link collection inside the list collection and check what the Exec calls
 * leave behind. The merge tests compare object addresses as well as ids, because Merge moves list
 * objects from one collection to the other and an object must end up with one owner.
 */
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/tests/ArchiveBytes.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A new class tag of schema 1: 0xFFFF, the schema word, the name's length word and the name.
void AppendClassTag(std::vector<BYTE>& bytes, const std::string& name)
{
  // The length fills the low byte and the high byte is fixed at 0, so the helper holds for names
  // of up to 255 characters: "kCustomList" gives FF FF 01 00 0B 00 and then its 11 letters.
  Append(bytes, {0xFF, 0xFF, 1, 0, static_cast<int>(name.size()), 0});
  Append(bytes, name);
}

// The codes are derived from the ids: List("A", "First", {"1"}) has the code "code A" and one item
// of code "c1". Item names and all descriptions stay empty.
std::unique_ptr<kCustomList> List(const std::string& id, const std::string& name,
                                  std::initializer_list<const char*> itemIds)
{
  auto list = std::make_unique<kCustomList>(id, "code " + id, name, "");
  for (const char* itemId : itemIds)
    list->AddItem(std::make_unique<kCustomListItem>(itemId, std::string("c") + itemId, "", ""));
  return list;
}

std::vector<std::string> ItemIds(const kCustomList& list)
{
  std::vector<std::string> ids;
  for (const auto& item : list.Qry_Items().Qry_Items())
    ids.push_back(item->Qry_Id());
  return ids;
}

// Keeps the collection's order, so comparing the result checks the order of the lists as well as
// their presence.
std::vector<std::string> ListIds(const kCustomListColl& lists)
{
  std::vector<std::string> ids;
  for (const auto& list : lists.Qry_Lists())
    ids.push_back(list->Qry_Id());
  return ids;
}

}  // namespace

TEST(CustomListCollTest, StoresTheListsThenTheLinksFieldByField)
{
  kCustomListColl lists;
  auto list = std::make_unique<kCustomList>("L1", "C", "Name", "D");
  list->AddItem(std::make_unique<kCustomListItem>("I1", "c", "n", "d"));
  lists.AddList(std::move(list));
  lists.Qry_Links().Exec_AddLink(7, 2, 9, "L1", "I1");

  // Schema byte 2, then the number of lists as a word with its low byte first.
  std::vector<BYTE> expected{2, 1, 0};
  AppendClassTag(expected, "kCustomList");
  Append(expected, {1, 1, 1, 0});  // list schema byte; item collection byte and count
  AppendClassTag(expected, "kCustomListItem");
  // The item's schema byte, then id, code, name and description, each behind a length byte.
  Append(expected, {1, 2, 'I', '1', 1, 'c', 1, 'n', 1, 'd'});
  // The list's own four texts come after its items, so a reader must go through the items before
  // it knows the list's id.
  Append(expected, {2, 'L', '1', 1, 'C', 4, 'N', 'a', 'm', 'e', 1, 'D'});
  Append(expected, {1, 1, 0});  // link collection byte and count
  AppendClassTag(expected, "kShapeListLink");
  // Link schema 2, the empty callout id as a lone 0, then drawing 7, layer 2 and shape 9 in four
  // bytes each, and the ids of the list and the item.
  Append(expected, {2, 0, 7, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 2, 'L', '1', 2, 'I', '1'});
  const std::vector<BYTE> bytes = Stored(lists);
  EXPECT_EQ(bytes, expected);

  kCustomListColl loaded;
  Load(loaded, bytes);
  EXPECT_EQ(Stored(loaded), expected);
  EXPECT_NE(loaded.Qry_Item("L1", "I1"), nullptr);
}

TEST(CustomListCollTest, AnEmptyCollectionStoresSchemaTwoAndAnEmptyLinkCollection)
{
  kCustomListColl lists;
  EXPECT_EQ(Stored(lists), (std::vector<BYTE>{2, 0, 0, 1, 0, 0}));
}

TEST(CustomListCollTest, ACollectionOfSchemaOneLoadsWithoutLinks)
{
  // A record of schema 1 ends after its lists. Loading must not look for the link collection
  // there, since no bytes are left for it.
  std::vector<BYTE> bytes{1, 1, 0};
  AppendClassTag(bytes, "kCustomList");
  Append(bytes, {1, 1, 0, 0, 1, 'L', 0, 0, 0});
  kCustomListColl lists;
  Load(lists, bytes);
  EXPECT_EQ(ListIds(lists), std::vector<std::string>{"L"});
  EXPECT_EQ(lists.Qry_Links().Qry_Count(), 0u);
}

TEST(CustomListCollTest, LinksAShapeToAnItemOnceAndUnlinksIt)
{
  kCustomListColl lists;
  lists.AddList(List("L", "Evidence", {"1", "2"}));
  // AddList took over the list object, so the list and item passed to the link calls are looked up
  // in the collection.
  const kCustomList& list = *lists.Qry_Lists()[0];
  kShape layer;
  layer.SetId(3);
  kShape shape;
  shape.SetId(11);
  const kCustomListItem& item = *list.Qry_ItemById("2");

  lists.Exec_LinkItem(5, layer, shape, list, item);
  lists.Exec_LinkItem(5, layer, shape, list, item);
  EXPECT_EQ(lists.Qry_Links().Qry_Count(), 1u);
  EXPECT_TRUE(lists.Qry_IsLinked(5, layer, shape, list, item));
  EXPECT_FALSE(lists.Qry_IsLinked(6, layer, shape, list, item)) << "another drawing";
  EXPECT_FALSE(lists.Qry_IsLinked(5, layer, shape, list, *list.Qry_ItemById("1")));
  lists.Exec_UnlinkItem(5, layer, shape, list, item);
  EXPECT_FALSE(lists.Qry_IsLinked(5, layer, shape, list, item));
}

// Exec_UnlinkShape takes out both links of shape 11 and yet returns 1: the result says that
// something was removed, not how many.
TEST(CustomListCollTest, UnlinkingAShapeOrACalloutRemovesEveryMatch)
{
  kCustomListColl lists;
  kShapeListLinkColl& links = lists.Qry_Links();
  links.Exec_AddLink(5, 3, 11, "L", "1");
  links.Exec_AddLink(5, 3, 12, "L", "1");
  links.Exec_AddLink(5, 3, 11, "L", "2");
  EXPECT_EQ(lists.Exec_UnlinkShape(5, 3, 11), 1);
  ASSERT_EQ(links.Qry_Count(), 1u);
  EXPECT_EQ(links.Qry_Links()[0]->Qry_ShapeId(), 12u);

  // With the link of shape 12 still there, two links now carry the callout id "M", and a single
  // Exec_UnlinkCallout call has to remove both.
  links.Exec_AddLink(5, 3, 13, "L", "1");
  for (const auto& link : links.Qry_Links())
    link->SetCalloutId("M");
  EXPECT_EQ(lists.Exec_UnlinkCallout("M"), 1);
  EXPECT_EQ(links.Qry_Count(), 0u);
}

TEST(CustomListCollTest, RemovedEntriesOfAShapeComeBackOnRestore)
{
  kCustomListColl lists;
  kShapeListLinkColl& links = lists.Qry_Links();
  links.Exec_AddLink(5, 3, 11, "L", "1");
  links.Exec_AddLink(5, 3, 12, "L", "1");
  links.Exec_AddLink(5, 3, 11, "L", "2");
  links.Qry_Links()[2]->SetCalloutId("M");

  // A null block means that nothing matched, so a caller can tell from it that there is nothing to
  // restore.
  EXPECT_TRUE(lists.Exec_RemoveEntries(9, 3, 11).IsNull()) << "no link of that drawing";
  const GlobalBlock removed = lists.Exec_RemoveEntries(5, 3, 11);
  ASSERT_FALSE(removed.IsNull());
  EXPECT_EQ(links.Qry_Count(), 1u);

  lists.Exec_RestoreEntries(removed);
  ASSERT_EQ(links.Qry_Count(), 3u);
  EXPECT_TRUE(links.Qry_ItemLinkPosition(5, 3, 11, "L", "1").has_value());
  // The position is looked up and not assumed, so the test does not depend on where restored links
  // are put back.
  const auto second = links.Qry_ItemLinkPosition(5, 3, 11, "L", "2");
  ASSERT_TRUE(second.has_value());
  // The block has to carry the callout id too; without it a restored link would have lost its tie
  // to its marker.
  EXPECT_EQ(links.Qry_Links()[*second]->Qry_CalloutId(), "M");
}

TEST(CustomListCollTest, RemovedLinksOfACalloutComeBackOnRestore)
{
  kCustomListColl lists;
  kShapeListLinkColl& links = lists.Qry_Links();
  links.Exec_AddLink(5, 3, 11, "L", "1");
  links.Exec_AddLink(5, 3, 12, "L", "1");
  links.Exec_AddLink(5, 3, 11, "L", "2");
  links.Qry_Links()[0]->SetCalloutId("M");
  links.Qry_Links()[2]->SetCalloutId("M");
  // The link marked "N" belongs to another callout and has to survive the removal of "M".
  links.Qry_Links()[1]->SetCalloutId("N");

  EXPECT_TRUE(lists.Exec_RemoveCalloutEntries("X").IsNull());
  const GlobalBlock removed = lists.Exec_RemoveCalloutEntries("M");
  ASSERT_FALSE(removed.IsNull());
  ASSERT_EQ(links.Qry_Count(), 1u);
  EXPECT_EQ(links.Qry_Links()[0]->Qry_CalloutId(), "N");

  lists.Exec_RestoreEntries(removed);
  ASSERT_EQ(links.Qry_Count(), 3u);
  EXPECT_EQ(links.Qry_Links()[1]->Qry_ListItemId(), "1");
  EXPECT_EQ(links.Qry_Links()[2]->Qry_ListItemId(), "2");
  EXPECT_EQ(links.Qry_Links()[2]->Qry_CalloutId(), "M");
}

TEST(CustomListCollTest, ACollectionWithoutListsAdoptsTheGivenOne)
{
  kCustomListColl document;
  kCustomListColl given;
  given.AddList(List("A", "First", {"1"}));
  given.Qry_Links().Exec_AddLink(5, 3, 11, "A", "1");
  // Taken before the merge, because Merge moves the list out of the incoming collection.
  const kCustomList* adopted = given.Qry_Lists()[0].get();

  EXPECT_EQ(document.Merge(given), 1);
  ASSERT_EQ(document.Qry_ListCount(), 1u);
  EXPECT_EQ(document.Qry_Lists()[0].get(), adopted) << "the same list object, not a copy";
  EXPECT_EQ(document.Qry_Links().Qry_Count(), 1u);
}

// The two lists share their id but not their name. Of the document's items 1, 2 and 3 the incoming
// list has only 2, so 1 and 3 are deleted, 2 is updated in place and 4 is appended, which leaves 2
// and 4.
TEST(CustomListCollTest, MergingANamesakeUpdatesKeepsAppendsAndDeletesItems)
{
  kCustomListColl document;
  document.AddList(List("A", "Old name", {"1", "2", "3"}));
  const kCustomListItem* kept = document.Qry_Lists()[0]->Qry_ItemById("2");
  kCustomListColl given;
  auto incoming = List("A", "New name", {"2", "4"});
  incoming->Qry_ItemById("2")->SetName("Renamed");
  given.AddList(std::move(incoming));

  EXPECT_EQ(document.Merge(given), 1);
  ASSERT_EQ(document.Qry_ListCount(), 1u);
  const kCustomList& merged = *document.Qry_Lists()[0];
  EXPECT_EQ(merged.Qry_Name(), "New name");
  EXPECT_EQ(ItemIds(merged), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(merged.Qry_ItemById("2"), kept) << "a recurring item stays the same object";
  EXPECT_EQ(kept->Qry_Name(), "Renamed");
  // A flag left at 1 would make a later Exec_RemoveStaleItems drop an item that is still in use.
  EXPECT_EQ(kept->Qry_Stale(), 0);
}

// New and known lists alternate in the incoming collection, so taking B, C or E out during the
// merge must not make it pass over the neighbour. The document keeps A and D in place and gains B,
// C and E behind them in incoming order.
TEST(CustomListCollTest, EveryIncomingListIsMergedOrAppendedAndNoObjectIsHeldTwice)
{
  kCustomListColl document;
  document.AddList(List("A", "Mine", {"1"}));
  document.AddList(List("D", "Mine too", {"1"}));
  kCustomListColl given;
  given.AddList(List("B", "New", {"1"}));
  given.AddList(List("A", "Theirs", {"1", "2"}));
  given.AddList(List("C", "After a namesake", {"1"}));
  given.AddList(List("D", "Theirs too", {}));
  given.AddList(List("E", "Last", {}));

  EXPECT_EQ(document.Merge(given), 1);
  EXPECT_EQ(ListIds(document), (std::vector<std::string>{"A", "D", "B", "C", "E"}));
  EXPECT_EQ(document.Qry_Lists()[0]->Qry_Name(), "Theirs");
  EXPECT_EQ(ItemIds(*document.Qry_Lists()[0]), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(document.Qry_Lists()[1]->Qry_Name(), "Theirs too");
  // The incoming D has no items, so the merge empties the document's D.
  EXPECT_TRUE(ItemIds(*document.Qry_Lists()[1]).empty());

  // The merged lists stay with the incoming collection, the moved ones left it.
  EXPECT_EQ(ListIds(given), (std::vector<std::string>{"A", "D"}));
  for (const auto& held : given.Qry_Lists())
    for (const auto& mine : document.Qry_Lists()) {
      // The same ids are expected on both sides; what must differ is the address, since an object
      // held by both collections would be deleted twice.
      EXPECT_NE(held.get(), mine.get());
      for (const auto& item : held->Qry_Items().Qry_Items())
        EXPECT_EQ(std::count_if(mine->Qry_Items().Qry_Items().begin(), mine->Qry_Items().Qry_Items().end(),
                                [&](const auto& other) { return other.get() == item.get(); }),
                  0);
    }
  // Each object is deleted once (the sanitized build checks it).
  given.RemoveAll();
  document.RemoveAll();
  EXPECT_EQ(document.Qry_ListCount(), 0u);
}

// An empty list still gets a table, with its name as the title.
TEST(CustomListCollTest, ListTablesGiveEachListsNameAndRtfTableInListOrder)
{
  kCustomListColl lists;
  lists.AddList(List("L1", "Weapons", {"1"}));
  lists.AddList(List("L2", "Clothing", {}));
  const std::vector<CustomListTable> tables = lists.Qry_ListTables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].name, "Weapons");
  EXPECT_EQ(tables[0].tableText, lists.Qry_Lists()[0]->Qry_RtfTable());
  EXPECT_EQ(tables[1].name, "Clothing");
  EXPECT_NE(tables[1].tableText.find("Clothing"), std::string::npos) << tables[1].tableText;
}
