/*
 * Checks the rules a form item keeps for its own state: what copies and clones carry over, how its
 * texts are rebuilt for a row instance, and how captions, menus and row numbers follow from its
 * properties. Rebuilding works through master copies. Exec_SnapshotProperty saves live properties
 * under second numbers, and the qualification methods later read those copies and write the live
 * properties anew. A master copy must therefore exist before qualification, made by a snapshot or,
 * as in the tables here, set directly.
 */
#include "forms/items/formItem.h"

#include "core/commands/FormEntryCommands.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
using Properties = std::vector<std::pair<WORD, std::string>>;

// Left, top, right, bottom with y growing upward. The clone test relies on these numbers.
const SRect kItemRect(0, 100, 200, 0);

// A row instance named `name` with the XML path and classification.
kCfWrap Row(const std::string& name, const std::string& xmlPath = {}, const std::string& classCode = {},
            const std::string& classification = {})
{
  // Braces are needed: with parentheses this would declare a function that takes a cfRect named
  // kItemRect.
  kCfWrap row{cfRect(kItemRect)};
  row.SetProperty(formItem::kPropName, name);
  row.SetProperty(formItem::kPropXmlPath, xmlPath);
  row.SetProperty(formItem::kPropClassCode, classCode);
  row.SetProperty(formItem::kPropClassification, classification);
  return row;
}
}  // namespace

TEST(formItem, FlagSetSixIsTheItemWordAndOtherSetsAreTheShapes)
{
  formItem item(cfRect(kItemRect), "A");
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly | formItem::kCaseNote, true);
  // Two bits were set and one is cleared again, so the result shows that clearing touches just the
  // given bits and leaves kReadOnly standing.
  item.SetFlag(formItem::kFlagSet, formItem::kCaseNote, false);
  item.SetFlag(1, formItem::kIgnoreItem, true);
  EXPECT_EQ(item.Qry_ItemFlags(), formItem::kReadOnly);
  EXPECT_EQ(item.Qry_Flag(formItem::kFlagSet, 0xFFFFFFFF), formItem::kReadOnly);
  EXPECT_EQ(item.Qry_Flag(1, formItem::kIgnoreItem), formItem::kIgnoreItem);
  EXPECT_EQ(item.Qry_Flags() & formItem::kReadOnly, 0u) << "set 6 never touches set 1";
}

TEST(formItem, CopiesTakeTheWordOnlyFromFormItems)
{
  formItem source(cfRect(SRect(0, 400, 300, 0)), "Source");
  source.SetFlag(formItem::kFlagSet, formItem::kRememberMe, true);
  source.SetProperty(formItem::kPropLabel, "Label");

  formItem copied(cfRect(kItemRect), "Target");
  copied.Exec_CopyFrom(source);
  EXPECT_EQ(copied.Qry_ItemFlags(), formItem::kRememberMe);
  EXPECT_EQ(copied.Qry_Property(formItem::kPropLabel), "Label");

  formItem fromShape(cfRect(kItemRect), "Target");
  fromShape.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  kCfWrap plain{cfRect(kItemRect)};
  // The source here is no form item, so the target keeps its own word instead of having it reset
  // to 0.
  fromShape.Exec_CopyFrom(plain);
  EXPECT_EQ(fromShape.Qry_ItemFlags(), formItem::kReadOnly) << "a plain shape has no item word to give";

  // Set only now so that the copies below have a linked source they could wrongly take over.
  source.SetLinkedSource(5, 6);
  // Unlike Exec_CopyFrom, construction drops what belongs to the one instance: the item word is 0,
  // the linked source -1, and there is no formula and no dependents. Properties and figure are
  // kept.
  const formItem constructed(source);
  EXPECT_EQ(constructed.Qry_ItemFlags(), 0u) << "the copy constructor starts the word at 0";
  EXPECT_EQ(constructed.Qry_LinkedSourceId(), -1);
  EXPECT_EQ(constructed.Qry_LinkedSourceCounter(), -1);
  EXPECT_FALSE(constructed.Qry_HasFormula());
  EXPECT_TRUE(constructed.Qry_Dependents().empty());
  EXPECT_EQ(constructed.Qry_Property(formItem::kPropName), "Source");
  EXPECT_EQ(constructed.Qry_Figure()->Qry_BoundingRect(), SRect(0, 400, 300, 0));

  formItem assigned(cfRect(kItemRect), "Target");
  // The target gets a linked source of its own first. After the copy its id is -1, so it neither
  // keeps its own 1 nor takes the source's 5.
  assigned.SetLinkedSource(1, 2);
  assigned.Exec_CopyFormItem(source);
  EXPECT_EQ(assigned.Qry_ItemFlags(), formItem::kRememberMe);
  EXPECT_EQ(assigned.Qry_Property(formItem::kPropName), "Source");
  EXPECT_EQ(assigned.Qry_Figure()->Qry_BoundingRect(), SRect(0, 400, 300, 0));
  EXPECT_EQ(assigned.Qry_LinkedSourceId(), -1);
}

TEST(formItem, MasterCopiesKeepTheFiveZerurizTexts)
{
  formItem item(cfRect(kItemRect), "Plate");
  // A master copy's number is the live number plus 34464: the name 17 is saved under 34481, the
  // link 93 under 34557 and 1115 under 35579. The tables of the row test below use the same pairs.
  const Properties live = {{508, "2.1"}, {17, "Plate"}, {1101, "Veh/Plate"}, {93, ":Link"}, {1115, "10"}};
  for (const auto& [number, text] : live)
    item.SetProperty(number, text);
  item.Exec_SnapshotProperty();
  const Properties masters = {{34972, "2.1"}, {34481, "Plate"}, {35565, "Veh/Plate"}, {34557, ":Link"}, {35579, "10"}};
  for (const auto& [number, text] : masters)
    EXPECT_EQ(item.Qry_Property(number), text) << number;
  // Qry_SavedProperty takes the live number and finds the copy itself.
  EXPECT_EQ(item.Qry_SavedProperty(formItem::kPropName), "Plate");

  item.SetProperty(formItem::kPropLinkIntermed, "");
  // The second snapshot has to remove the copy ":Link" left by the first; otherwise a later
  // qualification would bring back a link the item no longer has.
  item.Exec_SnapshotProperty();
  EXPECT_EQ(item.Qry_Property(34557), "") << "an empty property leaves no master copy";
}

TEST(formItem, QualificationForARowRebuildsFromTheMasterCopies)
{
  // The name (17) and link (93) are built from their masters 34481 and 34557. In row "Veh[1]" the
  // master "Plate" gives "Veh[1]:Plate", whose prefix "Veh[1]" then turns the link ":Other" into
  // "Veh[1]:Other". In 1117 the index replaces what stands in the last brackets: "T[1]Cell[3]x"
  // with index 5 becomes "T[1]Cell[5]x". The class code (1119) and classification (1116) come from
  // the row and overwrite the old ones.
  const struct {
    const char* name;
    Properties item;  // live and master properties
    kCfWrap row;
    std::string index;
    Properties expected;
  } cases[] = {
      {"an empty master name becomes unnamed in the row", {}, Row("Row1:"), "0", {{17, "Row1:unnamed"}}},
      {"a name goes under the row", {{34481, "Plate"}}, Row("Veh[1]"), "1", {{17, "Veh[1]:Plate"}}},
      {"a name outside any named row stays", {{34481, "Plate"}}, Row(""), "1", {{17, "Plate"}}},
      {"a reference into another form is copied", {{34557, " Other!Item "}}, Row("Veh[1]"), "1", {{93, "Other!Item"}}},
      {"a relative link resolves against the name prefix",
       {{34481, "Plate"}, {34557, ":Other"}},
       Row("Veh[1]"),
       "1",
       {{93, "Veh[1]:Other"}}},
      {"a relative name stays as it is", {{17, "Was"}, {34481, ":Rel"}}, Row("Veh[1]"), "1", {{17, "Was"}}},
      {"an empty link stays empty", {{34481, "A"}}, Row("Veh[1]"), "1", {{93, ""}}},
      {"the legacy name takes the index", {{34481, "A"}, {1117, "Cell[3]"}}, Row("R"), "5", {{1117, "Cell[5]"}}},
      {"the last brackets take the index",
       {{34481, "A"}, {1117, "T[1]Cell[3]x"}},
       Row("R"),
       "5",
       {{1117, "T[1]Cell[5]x"}}},
      {"a legacy name without brackets stays", {{34481, "A"}, {1117, "Cell"}}, Row("R"), "5", {{1117, "Cell"}}},
      {"classification copied from the row",
       {{34481, "A"}, {1119, "old"}},
       Row("R", "", "C7", "Seven"),
       "0",
       {{1119, "C7"}, {1116, "Seven"}}},
  };
  for (const auto& c : cases) {
    // Starts without a name, so a name found afterwards comes from the table or from the
    // qualification.
    formItem item(cfRect(kItemRect), "");
    // Writes master numbers as ordinary properties, which stands in for a snapshot and lets a row
    // give live and master texts that differ.
    for (const auto& [number, text] : c.item)
      item.SetProperty(number, text);
    item.Exec_QualifyForRow(c.row, c.index);
    for (const auto& [number, text] : c.expected)
      EXPECT_EQ(item.Qry_Property(number), text) << c.name << ", property " << number;
  }
}

TEST(formItem, XmlPathsQualifyUnderTheRowsPath)
{
  // A leading slash makes the master absolute, and it is taken unchanged. Otherwise the row's path
  // goes in front, and if either the row's path or the master is empty, the result is empty too.
  const struct {
    const char* name;
    const char* master;
    const char* rowPath;
    const char* expected;
  } cases[] = {
      {"an absolute master stays", "/Abs", "Case/Veh/", "/Abs"},
      {"under the row's path", "Item", "Case/Veh/", "Case/Veh/Item"},
      {"the row without a path empties it", "Item", "", ""},
      {"no master empties it", "", "Case/Veh", ""},
  };
  for (const auto& c : cases) {
    formItem item(cfRect(kItemRect), "A");
    // A leftover live path, so the cases that expect empty text prove that the method clears it
    // and doesn't just leave it alone.
    item.SetProperty(formItem::kPropXmlPath, "was");
    item.SetProperty(kShape::SavedCopyNumber(formItem::kPropXmlPath), c.master);
    item.Exec_QualifyXmlPath(Row("R", c.rowPath), "0");
    EXPECT_EQ(item.Qry_Property(formItem::kPropXmlPath), c.expected) << c.name;
  }
}

TEST(formItem, RelativeNamesResolveAgainstTheNamePrefix)
{
  // The prefix of "A:B:C" is "A:B", and a leading colon resolves against it: ":X" gives "A:B:X". A
  // minus goes one level further up and a number says how many, so "-:X" gives "A:X" and "-2:X"
  // gives "X". Going past the top, as with "-5:X", stops there. Without the colon the rest is
  // joined directly: "-X" gives "AX".
  formItem item(cfRect(kItemRect), "A:B:C");
  const struct {
    const char* text;
    const char* resolved;
  } cases[] = {
      {":X", "A:B:X"}, {"-:X", "A:X"}, {"-2:X", "X"}, {"-5:X", "X"}, {"X", "X"}, {"-X", "AX"}, {"-0:X", "A:B:X"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(item.Qry_ResolveRelativeName(c.text), c.resolved) << c.text;
  EXPECT_EQ(item.Qry_NamePrefix(), "A:B");
  EXPECT_EQ(formItem(cfRect(kItemRect), "ABC").Qry_NamePrefix(), "");
  // A name without a colon has no prefix, so the relative text comes back unresolved.
  EXPECT_EQ(formItem(cfRect(kItemRect), "ABC").Qry_ResolveRelativeName(":X"), ":X");
}

TEST_F(FormPageFixture, BaseAnswersOfTheInterface)
{
  formItem& item = AddItem("Name");
  // An item with neither label nor name is described by its type name, which has to be in the
  // string table for the "(unlabeled ...)" text below.
  strings.Set(item.Qry_TypeNameId(), "Closed Shape");
  EXPECT_EQ(item.Qry_ItemLabel(), "Name");
  item.SetProperty(formItem::kPropLabel, "Label");
  // The label takes precedence over the name once it is set.
  EXPECT_EQ(item.Qry_ItemLabel(), "Label");
  EXPECT_EQ(formItem(cfRect(kItemRect), "").Qry_ItemLabel(), "(unlabeled Closed Shape)");

  item.SetProperty(formItem::kPropXmlPath, "Case/Name");
  // The texts are numbered name, label, XML path; an index past them gives an empty text.
  const std::vector<std::string> lines = {item.Qry_Text(0), item.Qry_Text(1), item.Qry_Text(2), item.Qry_Text(3)};
  EXPECT_EQ(lines, (std::vector<std::string>{"Name", "Label", "Case/Name", ""}));
  std::vector<WORD> ids;
  item.Qry_TextPropertyIds(ids);
  EXPECT_EQ(ids.back(), formItem::kPropLabel);

  EXPECT_TRUE(item.Qry_IsExpanded());
  item.SetProperty(formItem::kPropCollapsedBy, "2");
  EXPECT_FALSE(item.Qry_IsExpanded());
  EXPECT_TRUE(item.Qry_XmlOutputEnabled());
  item.SetFlag(1, formItem::kSuppressXmlOut, true);
  EXPECT_FALSE(item.Qry_XmlOutputEnabled());
  item.SetProperty(formItem::kPropToolTip, "Help");
  EXPECT_EQ(item.Qry_StatusText(), "Help");
  EXPECT_TRUE(item.Qry_InteriorHit());

  EXPECT_EQ(item.Qry_ParentRow(*layer), nullptr) << "an empty key has no row";
  // The key alone makes no parent: a matching row must also be on the layer, and none was added.
  item.SetProperty(formItem::kPropRowKey, "1");
  EXPECT_EQ(item.Qry_ParentRow(*layer), nullptr) << "no row of the key on the layer";

  kParentResources resources;
  item.Exec_SetClassification(resources, "C1", "One", 0);
  EXPECT_EQ(item.Qry_Property(formItem::kPropClassCode), "C1");
  EXPECT_EQ(item.Qry_Property(formItem::kPropClassification), "One");

  std::string message;
  EXPECT_TRUE(item.Exec_Validate(resources, message));
}

TEST(formItem, ClearingTheValueEmptiesTheText)
{
  formItem item(cfRect(kItemRect), "A");
  item.SetText(nullptr, {}, "typed value");
  EXPECT_EQ(item.Qry_Value(), "typed value");
  EXPECT_FALSE(item.Qry_IsValueEmpty());
  item.Exec_ClearValue();
  EXPECT_EQ(item.Qry_Value(), "");
  EXPECT_TRUE(item.Qry_IsValueEmpty());
}

TEST(formItem, TheRowMenuGreysByTheInstance)
{
  // The index counts from 0, so index 2 of 3 is the last and greys the downward moves. A count
  // that has reached the maximum greys the insertions, while maximum 0 sets no limit. A single
  // instance can't be deleted. With index 2147483647, adding 1 would overflow a 32-bit integer, so
  // the test for the last instance must not compute it.
  const struct {
    const char* name;
    const char* index;
    const char* count;
    const char* maximum;
    std::vector<UINT> greyed;
  } cases[] = {
      {"the only instance",
       "0",
       "1",
       "0",
       {Commands::kDynamicMoveUp, Commands::kDynamicMoveToTop, Commands::kDynamicDelete, Commands::kDynamicMoveDown,
        Commands::kDynamicMoveToBottom}},
      {"a middle instance", "1", "3", "0", {}},
      {"the last of a full row",
       "2",
       "3",
       "3",
       {Commands::kDynamicInsert, Commands::kDynamicAddAtBottom, Commands::kDynamicMoveDown,
        Commands::kDynamicMoveToBottom}},
      {"first of several below the maximum", "0", "2", "5", {Commands::kDynamicMoveUp, Commands::kDynamicMoveToTop}},
      {"an index at the top of the integer range", "2147483647", "2147483647", "0", {}},
  };
  for (const auto& c : cases) {
    formItem item(cfRect(kItemRect), "A");
    item.SetProperty(formItem::kPropInstanceIndex, c.index);
    item.SetProperty(formItem::kPropInstanceCount, c.count);
    item.SetProperty(formItem::kPropInstanceMaximum, c.maximum);
    const formItem::RowMenu menu = item.Qry_RowMenu();
    EXPECT_EQ(menu.resource, formItem::kRowMenu) << c.name;
    // Vectors compare in order, so the greyed commands must also come in the sequence given in the
    // table.
    EXPECT_EQ(menu.greyed, c.greyed) << c.name;
  }
}

TEST(formItem, PrintRowNumberTextOfAnItemOutsideRows)
{
  // Index and count are both printed one higher: 1 and 4 fill "# of #" as "2 of 5". Without a mark
  // the number is appended after a blank, which leaves " 2" for an empty format. A third mark has
  // nothing to take and vanishes. Index -2 is still below zero after adding one and gives no text.
  const struct {
    const char* name;
    const char* format;
    const char* index;
    const char* count;
    const char* expected;
  } cases[] = {
      {"number and count", "# of #", "1", "4", "2 of 5"},
      {"empty format", "", "1", "4", " 2"},
      {"format without a mark", "Row", "0", "0", "Row 1"},
      {"a third mark stays empty", "#/#/#", "1", "4", "2/5/"},
      {"index below 0", "#", "-2", "4", ""},
  };
  // The layer is empty, so no row can be found for the item and the numbers come from its own
  // properties.
  kLayer layer("Form Entry");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    formItem item(cfRect(kItemRect), "n");
    item.SetProperty(formItem::kPropFormat, c.format);
    item.SetProperty(formItem::kPropInstanceIndex, c.index);
    item.SetProperty(formItem::kPropInstanceCount, c.count);
    EXPECT_EQ(item.Qry_RowNumberText(layer), c.expected);
  }
}

TEST(formItem, ClonesKeepTheKindAndTheItemWordAndAStyledCloneTakesTheMatrixAndStyle)
{
  fiFormRow row{cfRect(kItemRect)};
  row.SetProperty(formItem::kPropName, "Row");
  // Flags go into two separate words, the item's and the row's, so a clone that copied only one of
  // them would fail.
  row.SetFlag(formItem::kFlagSet, formItem::kReadOnly | formItem::kRowCloneEmpty, true);
  row.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml, true);
  SMatrix matrix;
  // Moves 5 to the right and 5 down. Only the styled clone gets this matrix and the style.
  matrix.SetTranslation(5, -5);
  kStyle style;
  style.SetProfile(44);

  const std::unique_ptr<kShape> clone = row.Clone();
  const std::unique_ptr<kShape> styled = row.Qry_CloneStyled(style, matrix);
  for (const kShape* copy : {clone.get(), styled.get()}) {
    // The clones come back as kShape pointers, so the cast proves the real type; a base-class copy
    // would yield null.
    const auto* copied = dynamic_cast<const fiFormRow*>(copy);
    ASSERT_NE(copied, nullptr) << "the copy is of the same kind";
    EXPECT_EQ(copied->Qry_ItemFlags(), formItem::kReadOnly | formItem::kRowCloneEmpty);
    EXPECT_EQ(copied->Qry_RowFlags(), fiFormRow::kRowGuidInXml);
    EXPECT_EQ(copied->Qry_Property(formItem::kPropName), "Row");
  }
  // The static_cast relies on the loop above, which has already asserted that this clone is a
  // fiFormRow.
  const auto& moved = static_cast<const fiFormRow&>(*styled);
  // The translation is applied to the corners: 0 + 5, 100 - 5, 200 + 5 and 0 - 5.
  EXPECT_EQ(moved.Qry_Figure()->Qry_BoundingRect(), SRect(5, 95, 205, -5));
  EXPECT_EQ(moved.Qry_Style().Qry_RawProfile(), 44);
  EXPECT_EQ(row.Qry_Figure()->Qry_BoundingRect(), kItemRect) << "the source stays";
}
