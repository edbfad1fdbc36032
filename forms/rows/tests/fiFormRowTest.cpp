/*
 * Checks a form row on its own and on a layer: its stored bytes, its flag word, the names and
 * paths it composes, its menu and property lists, and its dealings with other rows and items. The
 * free helpers build a row in memory or pass one through an archive. The layer tests add rows and
 * items to the fixture's layer, which owns them from then on. There a row and its items are tied
 * by the dotted row key, so "1.2" lies under "1", and a hierarchy is built just by choosing keys.
 */
#include "forms/rows/fiFormRow.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/commands/FormEntryCommands.h"
#include "core/tables/PropertyTables.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/rows/FormRows.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {
using RowBytes = std::vector<std::uint8_t>;

// The order is left, top, right, bottom with y growing upwards, so the band is 500 wide and 100
// high. The duplicate test below counts on these numbers.
const SRect kRowBand(0, 100, 500, 0);

// Takes any shape, so the same helper serves rows with and without a row word. The archive is
// closed before the bytes are copied because it buffers its output, and an earlier copy could miss
// the end of the record.
RowBytes StoredRow(kShape& shape)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  shape.Serialize(ar);
  ar.Close();
  return RowBytes(file.Data(), file.Data() + file.GetLength());
}

// A row record as the schema wrote it: the row word (when the schema carries one) before a form item
// record with the property 1901 set to 10.
RowBytes RowRecord(BYTE schema, std::optional<DWORD> word)
{
  // A plain form item writes the tail of the record, which keeps the row's own writing code out of
  // the loading tests.
  formItem item{cfRect(kRowBand), "Vehicle"};
  item.SetProperty(fiFormRow::kPropRowType, "10");
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << schema;
  // Schema 1 goes straight from the schema byte to the item record. From schema 2 on a presence
  // byte comes between them, followed by the four-byte word only when that byte is 1.
  if (schema >= 2) {
    ar << static_cast<BYTE>(word.has_value() ? 1 : 0);
    if (word.has_value())
      ar << *word;
  }
  item.Serialize(ar);
  ar.Close();
  return RowBytes(file.Data(), file.Data() + file.GetLength());
}

// Starts from a default row, so whatever the caller reads back came from the bytes or from a
// default.
std::unique_ptr<fiFormRow> LoadedRow(const RowBytes& bytes)
{
  auto row = std::make_unique<fiFormRow>();
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  row->Serialize(ar);
  ar.Close();
  return row;
}

// Type 10 makes a repeating row and 0 a plain one. The type is stored as decimal text, like the
// other properties.
std::unique_ptr<fiFormRow> MakeRow(int type, const std::string& key = "1")
{
  auto row = std::make_unique<fiFormRow>(cfRect(kRowBand));
  row->SetProperty(fiFormRow::kPropRowType, std::to_string(type));
  row->SetProperty(formItem::kPropRowKey, key);
  return row;
}
}  // namespace

TEST(fiFormRow, StoresSchemaThreeThePresentRowWordAndTheFormItemRecord)
{
  fiFormRow row{cfRect(kRowBand)};
  const RowBytes empty = StoredRow(row);
  ASSERT_GE(empty.size(), 2u);
  // With no flag set the record holds the schema byte 3 and a presence byte 0, and the item record
  // follows at once.
  EXPECT_EQ(empty[0], 3);
  EXPECT_EQ(empty[1], 0);

  row.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml | fiFormRow::kRowSupPrint, true);
  const RowBytes flagged = StoredRow(row);
  // The four extra bytes are the row word after the presence byte. The two flags are the bits 0x1
  // and 0x8, and the word is stored low byte first, so offset 2 holds 0x9.
  EXPECT_EQ(flagged.size(), empty.size() + 4);
  EXPECT_EQ(flagged[1], 1);
  EXPECT_EQ(flagged[2], 0x9);
  EXPECT_EQ(LoadedRow(flagged)->Qry_RowFlags(), 0x9u);
}

TEST(fiFormRow, LoadsEverySchemaOfTheRowWord)
{
  // The same stored word 0x3 is read in two ways. Under schema 2 the bit 0x2 is taken out, leaving
  // 0x1, and turns into the auto-add property "20"; under schema 3 the word stays 0x3 and the
  // property stays empty.
  const struct {
    const char* name;
    BYTE schema;
    std::optional<DWORD> word;
    DWORD expectedWord;
    std::string expectedAutoAdd;
  } cases[] = {
      {"schema 1 carries no word", 1, std::nullopt, 0, ""},
      {"schema 2 without a word", 2, std::nullopt, 0, ""},
      {"schema 2 auto-add bit becomes FormRowAutoAdd 20", 2, 0x3, 0x1, "20"},
      {"schema 3 keeps the word as stored", 3, 0x3, 0x3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto row = LoadedRow(RowRecord(c.schema, c.word));
    EXPECT_EQ(row->Qry_RowFlags(), c.expectedWord);
    EXPECT_EQ(row->Qry_Property(fiFormRow::kPropAutoAdd), c.expectedAutoAdd);
    // The name comes after the row word in the record, so reading it correctly also shows that the
    // loader consumed exactly the right number of bytes for the schema.
    EXPECT_EQ(row->Qry_Property(formItem::kPropName), "Vehicle");
  }
}

TEST(fiFormRow, SetThirteenIsTheRowWordAndSetSixTheItemWord)
{
  fiFormRow row{cfRect(kRowBand)};
  row.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml, true);
  row.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  // Each setter call changed its own word only: neither flag shows up in the other word.
  EXPECT_EQ(row.Qry_RowFlags(), fiFormRow::kRowGuidInXml);
  EXPECT_EQ(row.Qry_ItemFlags(), formItem::kReadOnly);
  EXPECT_NE(row.Qry_Flag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml), 0u);

  const auto clone = row.Clone();
  EXPECT_EQ(dynamic_cast<fiFormRow&>(*clone).Qry_RowFlags(), fiFormRow::kRowGuidInXml);

  // Only a row source hands over its row word.
  fiFormRow target{cfRect(kRowBand)};
  target.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowSupPrint, true);
  // The target holds a different flag from the row's, so the two copies can be told apart: a plain
  // item leaves it as it was, and a row replaces the whole word instead of merging the bits.
  target.Exec_CopyFrom(formItem(cfRect(kRowBand), "plain"));
  EXPECT_EQ(target.Qry_RowFlags(), fiFormRow::kRowSupPrint);
  target.Exec_CopyFrom(row);
  EXPECT_EQ(target.Qry_RowFlags(), fiFormRow::kRowGuidInXml);
}

TEST(fiFormRow, CanAddRowAndAutoAddMode)
{
  // The maximum limits adding but not the mode: with 3 of 3 rows the row cannot be added to, yet
  // its mode is still 20. An empty maximum sets no limit, an empty mode reads as 0, and a plain
  // row gives false and 0 whatever its properties say.
  const struct {
    const char* name;
    int type;
    const char* maximum;
    const char* count;
    const char* autoAdd;
    bool canAdd;
    int mode;
  } cases[] = {
      {"repeating without maximum", 10, "", "7", "10", true, 10},
      {"repeating at its maximum", 10, "3", "3", "20", false, 20},
      {"repeating below its maximum", 10, "3", "2", "", true, 0},
      {"plain row", 0, "", "1", "20", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = MakeRow(c.type);
    row->SetProperty(fiFormRow::kPropOccursMax, c.maximum);
    row->SetProperty(fiFormRow::kPropRowCount, c.count);
    row->SetProperty(fiFormRow::kPropAutoAdd, c.autoAdd);
    EXPECT_EQ(row->Qry_CanAddRow(), c.canAdd);
    EXPECT_EQ(row->Qry_AutoAddMode(), c.mode);
  }
}

TEST(fiFormRow, EntryMenuGreysByPositionCountAndMaximum)
{
  using R = fiFormRow;
  // The index counts from zero, so index 2 of 3 is the last row. An only row is first and last at
  // once, so both directions are greyed, and delete as well. Reaching the maximum greys the three
  // commands that would add a row. The commands are compared in order, not as a set.
  const struct {
    const char* name;
    const char* index;
    const char* count;
    const char* maximum;
    std::vector<UINT> greyed;
  } cases[] = {
      {"the only row",
       "0",
       "1",
       "",
       {Commands::kRowMoveUp, Commands::kRowMoveToTop, Commands::kRowDelete, Commands::kRowMoveDown,
        Commands::kRowMoveToBottom}},
      {"a middle row", "1", "3", "", {}},
      {"the last of three at maximum 3",
       "2",
       "3",
       "3",
       {Commands::kRowInsert, Commands::kRowAppend, Commands::kRowClone, Commands::kRowMoveDown,
        Commands::kRowMoveToBottom}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = MakeRow(10);
    row->SetProperty(R::kPropRowIndex, c.index);
    row->SetProperty(R::kPropRowCount, c.count);
    row->SetProperty(R::kPropOccursMax, c.maximum);
    const formItem::RowMenu menu = row->Qry_RowMenu();
    EXPECT_EQ(menu.resource, 2612u);
    EXPECT_EQ(menu.greyed, c.greyed);
  }
}

TEST(fiFormRow, ComposesItsName)
{
  // The index is added only for type 10, and the parent's name only when there is one. A colon
  // that already ends the parent's name is not doubled, and blanks around the row's own name are
  // trimmed.
  const struct {
    const char* name;
    const char* master;
    int type;
    const char* parentName;
    const char* index;
    const char* expected;
  } cases[] = {
      {"empty master name", "", 0, "", "", "unnamed"},
      {"repeating child under a parent", "Occupant", 10, "Vehicle", "2", "Vehicle:Occupant[2]"},
      {"parent name with a trailing colon", "Occupant", 10, "Vehicle:", "2", "Vehicle:Occupant[2]"},
      {"parent without a name", "Occupant", 10, "", "2", "Occupant[2]"},
      {"plain row takes no index", " Driver ", 0, "Vehicle", "2", "Vehicle:Driver"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = MakeRow(c.type);
    // The name is composed from the saved copy, not from the live property. The text "live" is
    // there to prove it: it appears in no expected name, so composing again cannot pile prefix on
    // prefix.
    row->SetProperty(kShape::SavedCopyNumber(formItem::kPropName), c.master);
    row->SetProperty(formItem::kPropName, "live");
    fiFormRow parent{cfRect(kRowBand)};
    parent.SetProperty(formItem::kPropName, c.parentName);
    row->Exec_QualifyReference(formItem::kPropName, parent, c.index);
    EXPECT_EQ(row->Qry_Property(formItem::kPropName), c.expected);
    // Other properties are not the row's to compose.
    row->Exec_QualifyReference(formItem::kPropLinkIntermed, parent, c.index);
    EXPECT_EQ(row->Qry_Property(formItem::kPropLinkIntermed), "");
  }
}

TEST(fiFormRow, ComposesItsXmlPath)
{
  // An own path that starts with a slash ignores the base; a relative one is joined to it with a
  // single slash, whether or not either ends in one. With no own path a plain row takes the base,
  // while a repeating row leaves its path alone.
  const struct {
    const char* name;
    const char* own;
    int type;
    const char* base;
    const char* expected;
  } cases[] = {
      {"absolute own path", "/Root/Item", 0, "Case/Vehicles", "/Root/Item"},
      {"relative own path under the base", "Item/", 0, "Case/Vehicles/", "Case/Vehicles/Item"},
      {"repeating row without an own path keeps its path", "", 10, "Case", "kept"},
      {"repeating row gets its index", "Veh", 10, "/Case", "/Case/Veh[3]"},
      {"own path with an empty base", "Item", 0, "", ""},
      {"no own path takes the base", "", 0, "Case", "Case"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = MakeRow(c.type);
    // As with the name, the saved copy is the input and the live property the output. The live one
    // starts as "kept" so that an untouched path differs from an emptied one.
    row->SetProperty(kShape::SavedCopyNumber(formItem::kPropXmlPath), c.own);
    row->SetProperty(formItem::kPropXmlPath, "kept");
    fiFormRow parent{cfRect(kRowBand)};
    parent.SetProperty(formItem::kPropXmlPath, c.base);
    // The index is passed for each case but reaches only the repeating row with a path: "Veh"
    // under "/Case" with index 3 gives "/Case/Veh[3]".
    row->Exec_QualifyXmlPath(parent, "3");
    EXPECT_EQ(row->Qry_Property(formItem::kPropXmlPath), c.expected);
  }
}

TEST(fiFormRow, QualifyingTakesTheParentClassificationUnlessItHasItsOwnRectangle)
{
  fiFormRow parent{cfRect(kRowBand)};
  parent.SetProperty(formItem::kPropClassCode, "7");
  parent.SetProperty(formItem::kPropClassification, "Injured");
  auto row = MakeRow(0);
  row->Exec_QualifyForRow(parent, "");
  EXPECT_EQ(row->Qry_Property(formItem::kPropClassCode), "7");
  EXPECT_EQ(row->Qry_Property(formItem::kPropClassification), "Injured");

  auto own = MakeRow(0);
  // Any row with this property set counts as having its own rectangle, so its code 2 must survive
  // the parent's 7.
  own->SetProperty(fiFormRow::kPropClassRect, "40");
  own->SetProperty(formItem::kPropClassCode, "2");
  own->Exec_QualifyForRow(parent, "");
  EXPECT_EQ(own->Qry_Property(formItem::kPropClassCode), "2");
}

TEST(fiFormRow, GuidBroadcastsRenewOnlyASetGuid)
{
  // Both broadcasts share this map from old GUID to new one, so that other holders of the old
  // value can be given the same replacement.
  std::map<std::string, std::string> replacements;
  kBroadcastResources resources;
  resources.replacementMap = &replacements;

  auto empty = MakeRow(10);
  auto set = MakeRow(10);
  set->SetProperty(fiFormRow::kPropGuid, "OLD");
  // The order matters: GUIDS_NOW_REPLACE swaps a GUID only for one already in the map. Sent alone,
  // as for the unmapped row below, it changes nothing.
  for (const char* key : {"GUIDS_PRE_REPLACE", "GUIDS_NOW_REPLACE"}) {
    empty->Ntfy_broadcast(key, {}, resources);
    set->Ntfy_broadcast(key, {}, resources);
  }
  EXPECT_EQ(empty->Qry_Property(fiFormRow::kPropGuid), "");
  // One entry for two rows: the empty GUID was not entered. This is an ASSERT because the lookups
  // that follow would throw without the entry.
  ASSERT_EQ(replacements.size(), 1u);
  EXPECT_EQ(set->Qry_Property(fiFormRow::kPropGuid), replacements.at("OLD"));
  EXPECT_NE(replacements.at("OLD"), "OLD");

  // Without a map entry the GUID stays.
  auto unmapped = MakeRow(10);
  unmapped->SetProperty(fiFormRow::kPropGuid, "OTHER");
  unmapped->Ntfy_broadcast("GUIDS_NOW_REPLACE", {}, resources);
  EXPECT_EQ(unmapped->Qry_Property(fiFormRow::kPropGuid), "OTHER");

  // Before a zeruriz is saved the GUID goes, the row key stays.
  set->Ntfy_broadcast("ZERURIZ_PRESAV", {}, resources);
  EXPECT_EQ(set->Qry_Property(fiFormRow::kPropGuid), "");
  EXPECT_EQ(set->Qry_Property(formItem::kPropRowKey), "1");
}

TEST(fiFormRow, SheetListsTheRepeatingPropertiesOnlyForARepeatingRow)
{
  std::vector<WORD> plain;
  std::vector<ShapeFlagRow> flags;
  MakeRow(0)->Qry_AttribIds("Form Entry", plain, flags);
  // The order is checked as well as the members, since the whole vectors are compared. The
  // repeating list further down is this one with 1902, 1903, 1906, 1907 and 1912 put in between
  // 509 and 1914.
  EXPECT_EQ(plain, (std::vector<WORD>{1121, 17, 18, 21, 1901, 1908, 1301, 508, 509, 1914, 60, 1103, 1101, 1119, 1116}));
  ASSERT_EQ(flags.size(), 6u);
  // Each pair is a flag set and a bit in it. Set 13 is the row word, so its two entries are the
  // row's own flags among the item's.
  const std::vector<std::pair<int, DWORD>> expectedFlags = {{1, 0x4000000}, {1, 0x2000},     {13, 0x1},
                                                            {13, 0x8},      {1, 0x20000000}, {1, 0x40000000}};
  for (std::size_t i = 0; i < flags.size(); ++i) {
    EXPECT_EQ(flags[i].flagSet, expectedFlags[i].first) << i;
    EXPECT_EQ(flags[i].bit, expectedFlags[i].second) << i;
  }

  std::vector<WORD> repeating;
  flags.clear();
  MakeRow(10)->Qry_AttribIds("Form Entry", repeating, flags);
  EXPECT_EQ(repeating, (std::vector<WORD>{1121, 17,   18,   21,   1901, 1908, 1301, 508,  509,  1902,
                                          1903, 1906, 1907, 1912, 1914, 60,   1103, 1101, 1119, 1116}));
}

// Rows and items on the fixture's "Form Entry" layer.
class fiFormRowLayerTest : public FormPageFixture {
protected:
  // The reference is taken before the move. It stays valid because moving the pointer does not
  // move the row, and the layer keeps the row alive for the test.
  fiFormRow& AddRow(const std::string& key, int type = 0, const std::string& master = {})
  {
    auto row = MakeRow(type, key);
    row->SetProperty(kShape::SavedCopyNumber(formItem::kPropName), master);
    fiFormRow& added = *row;
    layer->Exec_AddShape(std::move(row), false);
    return added;
  }
  // The key need not belong to a row on the layer. Some tests use this to place an item beside the
  // row in question, or below it with a level left out.
  ValuedItem& AddInRow(const std::string& key, const std::string& name, const std::string& value)
  {
    ValuedItem& item = AddValued(name, value);
    item.SetProperty(formItem::kPropRowKey, key);
    return item;
  }
  // Asks the layer for both lists in one pass, as the row queries take them. The pointers are
  // borrowed from the layer.
  std::pair<std::vector<kShape*>, std::vector<kShape*>> RowsAndItems() const
  {
    std::pair<std::vector<kShape*>, std::vector<kShape*>> both;
    layer->Qry_FormRowsAndItems(both.first, both.second);
    return both;
  }
};

TEST_F(fiFormRowLayerTest, FindsItsParentChildrenDescendantsAndItems)
{
  fiFormRow& top = AddRow("1");
  fiFormRow& child = AddRow("1.1");
  fiFormRow& grandchild = AddRow("1.1.1");
  fiFormRow& other = AddRow("2");
  ValuedItem& direct = AddInRow("1", "a", "x");
  AddInRow("1.1", "b", "y");

  // A key without a dot is a top row and has no parent. For "1.1.1" the nearest row is "1.1", not
  // "1".
  EXPECT_EQ(top.Qry_ParentRow(*layer), nullptr);
  EXPECT_EQ(grandchild.Qry_ParentRow(*layer), &child);
  EXPECT_EQ(child.Qry_ParentRow(*layer), &top);

  const auto [rows, items] = RowsAndItems();
  std::vector<kShape*> children;
  top.Qry_ChildRows(rows, children);
  // Only the next level counts as children, so the grandchild "1.1.1" is left out here, while the
  // descendant ids at the end of the test include it.
  EXPECT_EQ(children, std::vector<kShape*>{&child});
  EXPECT_TRUE(top.Qry_HasChildRows(rows));
  EXPECT_FALSE(other.Qry_HasChildRows(rows));
  std::vector<kShape*> directItems;
  top.Qry_DirectItems(items, directItems);
  EXPECT_EQ(directItems, std::vector<kShape*>{&direct});

  std::vector<DWORD> descendants;
  top.Qry_DescendantRowIds(drawing, descendants);
  EXPECT_EQ(descendants, (std::vector<DWORD>{child.Qry_Id(), grandchild.Qry_Id()}));
}

TEST_F(fiFormRowLayerTest, IsEmptyWhenItsChildRowsOrItsItemsAre)
{
  fiFormRow& top = AddRow("1");
  fiFormRow& child = AddRow("1.1");
  ValuedItem& inChild = AddInRow("1.1", "a", "");
  ValuedItem& excluded = AddInRow("1.1", "b", "typed");
  // The item holds text but carries the flag that leaves it out of the emptiness check, so the
  // child row still counts as empty.
  excluded.SetFlag(1, formItem::kExcludeRowEmpty, true);
  AddInRow("1", "c", "ignored while the row has child rows");

  auto [rows, items] = RowsAndItems();
  EXPECT_TRUE(child.Qry_IsRowEmpty(rows, items));
  EXPECT_TRUE(top.Qry_IsRowEmpty(rows, items));

  // One filled item in the child row makes the child and the row above it non-empty, so emptiness
  // is worked out through the child rows down to their items.
  inChild.value = "now filled";
  std::tie(rows, items) = RowsAndItems();
  EXPECT_FALSE(child.Qry_IsRowEmpty(rows, items));
  EXPECT_FALSE(top.Qry_IsRowEmpty(rows, items));
}

TEST_F(fiFormRowLayerTest, FirstEntryAndLastEditableItems)
{
  fiFormRow& row = AddRow("1");
  // Zero stands for no such item, which is the answer for a row without items.
  EXPECT_EQ(row.Qry_FirstEntryItemId(drawing), 0u);
  EXPECT_EQ(row.Qry_LastEditableItemId(drawing), 0u);

  ValuedItem& collapsed = AddInRow("1", "hidden", "");
  // Puts a collapsed item ahead of the first usable one and a read-only item after the last
  // editable one. Each query therefore has to step over an item of its own kind, and both must
  // pass over the item keyed "2".
  collapsed.SetProperty(formItem::kPropCollapsedBy, "1");
  ValuedItem& first = AddInRow("1", "first", "");
  ValuedItem& editable = AddInRow("1", "editable", "");
  ValuedItem& readOnly = AddInRow("1", "readOnly", "");
  readOnly.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  AddInRow("2", "elsewhere", "");

  EXPECT_EQ(row.Qry_FirstEntryItemId(drawing), first.Qry_Id());
  EXPECT_EQ(row.Qry_LastEditableItemId(drawing), editable.Qry_Id());
}

TEST_F(fiFormRowLayerTest, ValidationReportsAffinityDuplicateNamesAndHiding)
{
  fiFormRow& parent = AddRow("1", 0, "Vehicle");
  parent.SetProperty(formItem::kPropName, "Vehicle");
  parent.SetProperty(fiFormRow::kPropAffinity, "10");
  parent.SetFlag(1, formItem::kHideInFrmEditor, true);
  AddRow("1.1", 0, "Driver");
  // Differs from its sibling only in case, which still counts as the same name. The two "Occupant"
  // rows below share a name too, but they are repeating rows with different indexes and are not
  // reported.
  AddRow("1.2", 0, "driver");
  fiFormRow& first = AddRow("1.3", 10, "Occupant");
  first.SetProperty(fiFormRow::kPropRowIndex, "0");
  fiFormRow& second = AddRow("1.4", 10, "Occupant");
  second.SetProperty(fiFormRow::kPropRowIndex, "1");

  XmlCursor xml;
  xml.Parse("<root/>");
  xml.FindNext("root");
  // The cursor goes inside root first, so that the issues are added as its children.
  xml.Enter();
  // The broadcast has no typed field for the cursor, so its address travels as the integer
  // argument. The cursor must therefore outlive the call.
  kBroadcastResources resources(nullptr, reinterpret_cast<std::intptr_t>(&xml));
  resources.drawing = &drawing;
  parent.Exec_ValidateProperties(resources);

  // The form item checks come first (the row has no FormItemGUID).
  std::vector<std::string> messages;
  // Goes back to the top, because the cursor was inside root during validation and the issues are
  // now read as root's children.
  xml.Reset();
  xml.FindNext("root");
  while (xml.FindChild("ItemIssue"))
    messages.push_back(xml.ChildAttribute("Severity") + ": " + xml.ChildAttribute("Indication"));
  EXPECT_EQ(
      messages,
      (std::vector<std::string>{
          "Error: Form Item's GUID is empty",
          "Error: Row \"Vehicle\" has an affinity value other than <b>None</b> but has children rows. Parent rows must "
          "use the <b>None</b> affinity setting",
          "Error: Row name \"driver\" is used for more than one child row.",
          "Warning: Row \"Vehicle\" is hidden in the form editor. Is this intended?"}));
}

TEST_F(fiFormRowLayerTest, ItemsWalkTheirRowsUpwardsFromTheirOwnKey)
{
  fiFormRow& vehicles = AddRow("1", 10);
  vehicles.SetProperty(formItem::kPropName, "Vehicles[1]");
  vehicles.SetProperty(fiFormRow::kPropRowIndex, "1");
  vehicles.SetProperty(fiFormRow::kPropRowCount, "4");
  fiFormRow& driver = AddRow("1.2", 0);
  driver.SetProperty(formItem::kPropName, "Vehicles[1]:Driver");
  // The walk drops one key segment at a time, from "1.2" to "1". The item's own name plays no part
  // in it; only the names of the rows on the way are compared, without regard to case.
  ValuedItem& item = AddInRow("1.2", "Vehicles[1]:Driver:Licence", "");
  ValuedItem& loose = AddValued("loose", "");

  EXPECT_EQ(item.Qry_RowAncestorByName(*layer, "vehicles[1]:driver"), &driver) << "its own key first";
  EXPECT_EQ(item.Qry_RowAncestorByName(*layer, "VEHICLES[1]"), &vehicles);
  EXPECT_EQ(item.Qry_RowAncestorByName(*layer, "Occupant"), nullptr);
  EXPECT_EQ(loose.Qry_RowAncestorByName(*layer, "Vehicles[1]"), nullptr) << "an empty key has no rows";

  // The driver row is nearer, but it is a plain row, so the walk goes on to the repeating row
  // above it.
  EXPECT_EQ(item.Qry_RepeatRowAnchor(*layer), &vehicles);
  // Starts at a value the call cannot give for this row, so the checks show that both results were
  // written.
  int index = -1;
  int count = -1;
  ASSERT_TRUE(item.Qry_RowPosition(*layer, index, count));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(loose.Qry_RowPosition(*layer, index, count));
}

TEST_F(fiFormRowLayerTest, PrintRowNumberTextReadsTheRepeatingRow)
{
  fiFormRow& vehicles = AddRow("1", 10);
  vehicles.SetProperty(fiFormRow::kPropRowIndex, "1");
  vehicles.SetProperty(fiFormRow::kPropRowCount, "5");
  // No row has the key "1.1", yet the walk still reaches the repeating row "1" above it.
  ValuedItem& item = AddInRow("1.1", "number", "");
  item.SetProperty(formItem::kPropFormat, "# of #");
  // The first "#" becomes the index plus one and the second the count: index 1 of 5 prints as "2
  // of 5". An empty format gives the number alone after a blank.
  EXPECT_EQ(item.Qry_RowNumberText(*layer), "2 of 5");
  item.SetProperty(formItem::kPropFormat, "");
  EXPECT_EQ(item.Qry_RowNumberText(*layer), " 2");
  item.SetProperty(formItem::kPropRowKey, "7");
  EXPECT_EQ(item.Qry_RowNumberText(*layer), "") << "no repeating row";
}

namespace {
// A valued item that keeps the colour its classification came with.
class ClassifiedItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  // Records the colour argument after the base has done its work, so that the test can see a value
  // passed down with the classification.
  void Exec_SetClassification(kParentResources& resources, const std::string& code, const std::string& text,
                              COLORREF given) override
  {
    formItem::Exec_SetClassification(resources, code, text, given);
    colour = given;
  }
  COLORREF colour = 0;
};
}  // namespace

TEST_F(fiFormRowLayerTest, ARowClassificationReachesTheItemsOfTheKeyAndBelow)
{
  std::vector<ClassifiedItem*> items;
  // Key "10" begins with the same character as "1" but is not below it, so a bare prefix
  // comparison would wrongly reach it. The item with an empty key belongs to no row and must be
  // left out too.
  for (const char* key : {"1", "1.2", "1.2.3", "2", "", "10"}) {
    auto item = std::make_unique<ClassifiedItem>(std::string("k") + key, "");
    item->SetProperty(formItem::kPropRowKey, key);
    items.push_back(item.get());
    layer->Exec_AddShape(std::move(item), false);
  }
  kParentResources resources(nullptr, nullptr, &drawing, nullptr, nullptr);
  items[0]->Exec_ApplyRowClassification(resources, "", "INJ", "Injured");
  const bool reached[] = {true, true, true, false, false, false};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i]->Qry_Property(formItem::kPropName));
    EXPECT_EQ(items[i]->Qry_Property(formItem::kPropClassCode), reached[i] ? "INJ" : "");
    EXPECT_EQ(items[i]->Qry_Property(formItem::kPropClassification), reached[i] ? "Injured" : "");
    // The value 0x1000000 lies just above the 24 bits of a real colour, so it cannot be mistaken
    // for one. Items that were not reached keep the initial 0.
    EXPECT_EQ(items[i]->colour, reached[i] ? 0x1000000u : 0u) << "no table, no colour";
  }
}

TEST_F(fiFormRowLayerTest, FormRowKeywordPutsARowRecalculationIntoTheRecalculationList)
{
  fiFormRow& row = AddRow("1", fiFormRow::kRepeatingRow);
  kCmdMachine machine(&drawing);
  // The path runs from the outside in, the layer's id before the row's, so that the machine can
  // tell which row the event is for.
  machine.Exec_PushPath(layer->Qry_Id());
  machine.Exec_PushPath(row.Qry_Id());
  event_shapeAttrib event(&context, "formrow", "", "", "", Commands::kRowInsert, 0, 0);
  row.Ntfy_event(event, machine);
  // The request lands in the recalculation list only; the ordinary command list must stay empty.
  EXPECT_EQ(machine.Qry_RecalcCount(), 1u);
  EXPECT_EQ(machine.Qry_CmdCount(), 0u);
}

TEST_F(fiFormRowLayerTest, ADuplicateKeepsItsRightEdgeInsideTheBounds)
{
  fiFormRow& row = AddRow("1", fiFormRow::kRepeatingRow);
  row.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowSupPrint, true);
  const SRect bounds(0, 1000, 600, -1000);
  const struct {
    // The right edge is cut at 600, while the left edge moves freely. Moved by 300 the band would
    // span 300 to 800 and is cut to 600, so it becomes narrower instead of sliding back. Moved by
    // 700 its left edge is already outside, so the right edge is set to 700 and the width is zero.
    const char* name;
    SPoint displacement;
    SRect expected;
  } cases[] = {
      {"Inside", SPoint(50, -10), SRect(50, 90, 550, -10)},
      {"PastTheRightEdge", SPoint(300, -120), SRect(300, -20, 600, -120)},
      {"WhollyPastIt", SPoint(700, 0), SRect(700, 100, 700, 0)},
  };
  for (const auto& c : cases) {
    // The clones of earlier cases stay on the layer, so the count is taken anew for each case. The
    // newest clone is the last row in the list.
    std::vector<kShape*> before;
    layer->Qry_FormRows(before);
    row.Exec_DuplicateAt(layer, c.displacement, bounds);
    std::vector<kShape*> after;
    layer->Qry_FormRows(after);
    ASSERT_EQ(after.size(), before.size() + 1) << c.name;
    const auto* clone = dynamic_cast<const fiFormRow*>(after.back());
    ASSERT_NE(clone, nullptr) << c.name;
    EXPECT_EQ(FormRowFrame(*clone), c.expected) << c.name;
    EXPECT_EQ(clone->Qry_RowFlags(), row.Qry_RowFlags()) << c.name;
  }
  EXPECT_EQ(FormRowFrame(row), kRowBand) << "the original stays";
}

TEST_F(fiFormRowLayerTest, RecalculationAppliesTheFormulaToItsTarget)
{
  fiFormRow& row = AddRow("1");
  AddValued("A", "ab");
  AddValued("B", "c");
  // The row is its own target: "ab" and "c" are joined and "abc" goes into its classification
  // property.
  row.SetProperty(formItem::kPropFormula, "prop(Classification)=concat(A,B)");
  kParentResources resources(nullptr, nullptr, &drawing, nullptr, nullptr);
  std::string message;
  // The formula has to be built before a recalculation can use it, and the build reports a bad
  // formula through the message.
  ASSERT_TRUE(row.Exec_BuildFormula(resources, message)) << message;

  kDrawing elsewhere{"Other", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kParentResources withoutEntryLayer(nullptr, nullptr, &elsewhere, nullptr, nullptr);
  // This call comes first, while the property is still empty, so that an unwanted result would
  // show.
  row.Exec_Recalc(withoutEntryLayer);
  EXPECT_EQ(row.Qry_Property(formItem::kPropClassification), "") << "no \"Form Entry\" layer";
  row.Exec_Recalc(resources);
  EXPECT_EQ(row.Qry_Property(formItem::kPropClassification), "abc");
}
