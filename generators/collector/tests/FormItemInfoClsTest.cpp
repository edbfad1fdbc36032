/*
 * Checks how the collector turns fields set one at a time into delimited records, and how
 * SplitRecord takes such a record apart again. A test fills fields through setters, calls a save
 * method and reads the record from the list that belongs to it. Position 0 of a list holds an
 * empty entry, so the first saved record stands at index 1. The delimiter must be set before a
 * save, which the fixture's constructor does. A successful save empties the form item's fields,
 * while one that throws keeps them and adds no record.
 */
#include "generators/collector/FormItemInfoCls.h"

#include "generators/base/GeneratorError.h"
#include "generators/collector/RecordFields.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

// The run's delimiter, character 182 of the Windows code page.
const std::string d = "\xC2\xB6";

// GoogleTest builds a new fixture for each test, so neither records nor half-filled fields pass
// from one test to the next.
class FormItemInfoClsTest : public ::testing::Test {
protected:
  FormItemInfoClsTest() { items_.SetDelimiter(d); }

  // Takes the save method as a member pointer so that one helper serves the form, photo and
  // diagram saves. The bool result is dropped: 0 means that nothing was thrown, not that the save
  // returned true. An exception of another type passes through and fails the test.
  int SaveError(bool (FormItemInfoCls::*save)())
  {
    try {
      (items_.*save)();
    } catch (const GeneratorError& error) {
      return error.Number();
    }
    return 0;
  }

  FormItemInfoCls items_;
};

TEST_F(FormItemInfoClsTest, AFormItemWithoutLinksIsFiveFieldsEachEndedByTheDelimiter)
{
  items_.SetFormItemSlideID("1");
  items_.SetFormItemName("Speed");
  items_.SetFormItemValue("55");
  items_.SetFormItemType("fiText");
  items_.SetFormItemLinkReferenceCount("0");
  ASSERT_TRUE(items_.SaveFormItem());
  // The table header item: name and type only.
  items_.SetFormItemSlideID("1");
  // The value and the link count are left unset. They still take their places in the record as
  // empty fields, so two delimiters stand together after "Tbl" and after "fiText", and "55" and
  // "0" from the first item must not reappear there.
  items_.SetFormItemName("Tbl");
  items_.SetFormItemType("fiText");
  ASSERT_TRUE(items_.SaveFormItem());
  EXPECT_EQ(items_.FormItems(), (FormItemInfoCls::List{"", "1" + d + "Speed" + d + "55" + d + "fiText" + d + "0" + d,
                                                       "1" + d + "Tbl" + d + d + "fiText" + d + d}));
}

TEST_F(FormItemInfoClsTest, LinkReferencesFollowTheirCountAndAreClearedWithTheItem)
{
  items_.SetFormItemName("Skid");
  items_.SetFormItemLinkReferenceCount("2");
  items_.SetFormItemLinkReference(1, "Photo 1");
  items_.SetFormItemLinkReference(2, "Photo 2");
  ASSERT_TRUE(items_.SaveFormItem());
  // Slide id, value and type were not set, so the record begins with a delimiter. The five fixed
  // fields are followed by as many references as the count says: 5 + 2 gives seven fields.
  EXPECT_EQ(items_.FormItems()[1], d + "Skid" + d + d + d + "2" + d + "Photo 1" + d + "Photo 2" + d);
  // A second save with nothing set in between shows what the first one left behind. The empty
  // count is taken as no references, so only the five fixed fields are written.
  ASSERT_TRUE(items_.SaveFormItem());
  EXPECT_EQ(items_.FormItems()[2], d + d + d + d + d) << "nothing carried over";
  // The save empties the reference entries but keeps the list's length: positions 0 to 2 are still
  // there, all blank.
  EXPECT_EQ(items_.FormItemLinkReferences(), (FormItemInfoCls::List{"", "", ""}));
}

TEST_F(FormItemInfoClsTest, APhotoWithTwoMetadataItemsIsEighteenFields)
{
  items_.SetPhotoItemID("7");
  items_.SetPhotoItemWidth("640");
  items_.SetPhotoItemHeight("480");
  items_.SetPhotoItemPath("/p/a.jpg");
  items_.SetPhotoItemName("a");
  items_.SetPhotoItemDescrip("front");
  items_.SetPhotoItemGuid("{G}");
  items_.SetPhotoItemClass("SECRET");
  items_.SetPhotoClassMetaItem("Class");
  items_.SetPhotoItemCount(2);
  // Ten fixed fields plus four for each metadata item make 10 + 2 * 4 = 18. The entries are set in
  // ascending order because an indexed setter cuts its list off behind the entry it sets.
  for (std::int16_t k = 1; k <= 2; ++k) {
    const std::string n = std::to_string(k);
    items_.SetPhotoMetaItems(k, "name" + n);
    items_.SetPhotoItemLabel(k, "label" + n);
    items_.SetPhotoItemText(k, "text" + n);
    items_.SetPhotoItemType(k, "type" + n);
  }
  ASSERT_TRUE(items_.SavePhotoItem());
  // Metadata is grouped by item, not by kind: name1, label1, text1 and type1 come before name2.
  const std::string expected = "7" + d + "640" + d + "480" + d + "/p/a.jpg" + d + "a" + d + "front" + d + "{G}" + d +
                               "SECRET" + d + "Class" + d + "2" + d + "name1" + d + "label1" + d + "text1" + d +
                               "type1" + d + "name2" + d + "label2" + d + "text2" + d + "type2" + d;
  EXPECT_EQ(items_.PhotoItems()[1], expected);
}

TEST_F(FormItemInfoClsTest, TheOtherRecordsKeepTheirFieldsInOrder)
{
  // The fields of four record kinds are filled before the first save, so a save that cleared or
  // used another kind's fields would show up below.
  items_.SetDiagramID("3");
  items_.SetDiagramWhr("1.5");
  items_.SetDiagramLinkCount("1");
  items_.SetDiagramLink(1, "spot");
  items_.SetTableSlideID("2");
  items_.SetTableName("T");
  items_.SetTableRow("1");
  items_.SetTableCol("4");
  items_.SetTableValue("v");
  items_.SetHighlightTableSlideID("2");
  items_.SetHighlightTableName("T");
  items_.SetHighlightRow("3");
  items_.SetHighlightValue("h");
  items_.SetCustomImageID("9");
  items_.SetCustomImageGuid("{C}");
  ASSERT_TRUE(items_.SaveDiagramItem());
  ASSERT_TRUE(items_.SaveTableItem());
  ASSERT_TRUE(items_.SaveHighlightTableItem());
  ASSERT_TRUE(items_.SaveCustomImageItem());
  items_.AddTable("Vehicles");
  // Of the eight fixed fields the ratio is the fifth and the link count the eighth; the one link
  // follows as the ninth. Unset fields between them stay as empty places.
  EXPECT_EQ(items_.DiagramItems()[1], "3" + d + d + d + d + "1.5" + d + d + d + "1" + d + "spot" + d);
  EXPECT_EQ(items_.TableItems()[1], "2" + d + "T" + d + "1" + d + "4" + d + "v" + d);
  EXPECT_EQ(items_.HighlightItems()[1], "2" + d + "T" + d + "3" + d + "h" + d);
  EXPECT_EQ(items_.CustomImageItems()[1], "9" + d + d + d + d + d + "{C}" + d);
  // A table name has no fields to gather, so AddTable appends it at once without a save.
  EXPECT_EQ(items_.TableNames(), (FormItemInfoCls::List{"", "Vehicles"}));
}

TEST_F(FormItemInfoClsTest, IndexedSettersResizeTheirListKeepingTheEntriesBelow)
{
  // Setting index 3 makes the list four long. Setting index 1 afterwards shortens it to two, and
  // "c" is lost. Callers therefore have to fill a list from the lowest index upwards.
  items_.SetFormItemLinkReference(3, "c");
  items_.SetFormItemLinkReference(1, "a");
  EXPECT_EQ(items_.FormItemLinkReferences(), (FormItemInfoCls::List{"", "a"}));
  items_.SetFormItemLinkReference(2, "b");
  EXPECT_EQ(items_.FormItemLinkReferences(), (FormItemInfoCls::List{"", "a", "b"}));
}

TEST_F(FormItemInfoClsTest, ACountThatIsNoNumberOrPastTheEntriesFailsAndSavesNothing)
{
  // No metadata entry has been set, so a count of 3 asks for entries that are not there.
  items_.SetPhotoItemCount(3);
  items_.SetPhotoItemID("7");
  EXPECT_EQ(SaveError(&FormItemInfoCls::SavePhotoItem), kSubscriptOutOfRange);
  items_.SetFormItemName("Speed");
  // The count is held as text and turned into a number by the save, so a bad one fails there and
  // not in the setter. "x" is no number; "40000" is one, but lies above 32767, the largest
  // sixteen-bit value.
  items_.SetFormItemLinkReferenceCount("x");
  EXPECT_EQ(SaveError(&FormItemInfoCls::SaveFormItem), kTypeMismatch);
  items_.SetFormItemLinkReferenceCount("40000");
  EXPECT_EQ(SaveError(&FormItemInfoCls::SaveFormItem), kOverflow);
  items_.SetDiagramLinkCount("2");
  items_.SetDiagramLink(1, "one");
  EXPECT_EQ(SaveError(&FormItemInfoCls::SaveDiagramItem), kSubscriptOutOfRange);
  // A size of 1 is the empty entry at position 0 alone: none of the failed saves added a partial
  // record.
  EXPECT_EQ(items_.PhotoItems().size(), 1u);
  EXPECT_EQ(items_.FormItems().size(), 1u);
  EXPECT_EQ(items_.DiagramItems().size(), 1u);
  // The holder is kept: with the count mended the item saves whole.
  items_.SetFormItemLinkReferenceCount("0");
  ASSERT_TRUE(items_.SaveFormItem());
  EXPECT_EQ(items_.FormItems()[1], d + "Speed" + d + d + d + "0" + d);
  // A negative index is refused by the setter itself, before any save.
  EXPECT_THROW(items_.SetDiagramLink(-1, "x"), GeneratorError);
}

TEST_F(FormItemInfoClsTest, InitializeContainersLeavesEveryListWithPositionZeroOnly)
{
  items_.SetFormItemName("a");
  items_.SaveFormItem();
  items_.SaveTableItem();
  items_.AddTable("T");
  items_.SetPhotoMetaItems(2, "m");
  items_.DiagramLinkSlides().push_back("x");
  items_.CardinalFrameItems().push_back("x");
  items_.SceneCounters().push_back("x");
  items_.CurrentItemFields().push_back("x");
  items_.SetNumOfDuplicates(4);
  items_.InitializeContainers();
  const FormItemInfoCls::List empty{""};
  // A braced range needs one element type. These accessors give const references; the four lists
  // checked after the loop were changed through theirs, so their addresses would have another
  // type.
  for (const FormItemInfoCls::List* list :
       {&items_.FormItems(), &items_.PhotoItems(), &items_.DiagramItems(), &items_.TableItems(),
        &items_.HighlightItems(), &items_.CustomImageItems(), &items_.TableNames(), &items_.FormItemLinkReferences(),
        &items_.PhotoMetaNames(), &items_.PhotoMetaLabels(), &items_.PhotoMetaTexts(), &items_.PhotoMetaTypes(),
        &items_.DiagramLinkEntries()})
    EXPECT_EQ(*list, empty);
  EXPECT_EQ(items_.DiagramLinkSlides(), empty);
  EXPECT_EQ(items_.CardinalFrameItems(), empty);
  EXPECT_EQ(items_.SceneCounters(), empty);
  EXPECT_EQ(items_.CurrentItemFields(), empty);
  EXPECT_EQ(items_.GetNumOfDuplicates(), 0);
}

// A value holding the delimiter, as a narrative quoting "§ 12 ¶ 3" does, and the escape's own character.
const std::string kQuoting = "\xC2\xA7 12 " + d + " 3";
// The literal is in two pieces because a hex escape takes in all hex digits that follow, and "d"
// is one.
const std::string kNonCharacter =
    "a\xEF\xBF\xBF"
    "d";

TEST_F(FormItemInfoClsTest, AValueHoldingTheDelimiterStaysOneFieldAndLeavesTheLaterFieldsInPlace)
{
  // One row for a place where free text enters a record. The field member is the index of the text
  // under test; last is the index of the empty piece behind the final delimiter, and so equals the
  // number of real fields.
  struct Case {
    const char* name;
    std::function<void(FormItemInfoCls&, const std::string&)> set;
    bool (FormItemInfoCls::*save)();
    const FormItemInfoCls::List& (FormItemInfoCls::*records)() const;
    std::size_t field, last;
  };
  const Case cases[] = {
      {"a form item's value", [](auto& items, auto& text) { items.SetFormItemValue(text); },
       &FormItemInfoCls::SaveFormItem, &FormItemInfoCls::FormItems, 2, 5},
      {"a label, saved as an item of its own",
       [](auto& items, auto& text) {
         items.SetFormItemName("Speedlbl");
         items.SetFormItemValue(text);
       },
       &FormItemInfoCls::SaveFormItem, &FormItemInfoCls::FormItems, 2, 5},
      {"a link reference",
       [](auto& items, auto& text) {
         // The five fixed fields take indexes 0 to 4, so the tested reference is at 5, the second
         // at 6 and the empty end piece at 7.
         items.SetFormItemLinkReferenceCount("2");
         items.SetFormItemLinkReference(1, text);
         items.SetFormItemLinkReference(2, "Photo 2");
       },
       &FormItemInfoCls::SaveFormItem, &FormItemInfoCls::FormItems, 5, 7},
      {"a photograph's meta text",
       [](auto& items, auto& text) {
         // Ten fixed fields take indexes 0 to 9; name, label, text and type follow at 10 to 13,
         // which puts the text at 12 and the end piece at 14.
         items.SetPhotoItemCount(1);
         items.SetPhotoMetaItems(1, "name");
         items.SetPhotoItemLabel(1, "label");
         items.SetPhotoItemText(1, text);
         items.SetPhotoItemType(1, "type");
       },
       &FormItemInfoCls::SavePhotoItem, &FormItemInfoCls::PhotoItems, 12, 14},
      {"a table cell", [](auto& items, auto& text) { items.SetTableValue(text); }, &FormItemInfoCls::SaveTableItem,
       &FormItemInfoCls::TableItems, 4, 5},
  };
  for (const Case& test : cases)
    for (const std::string& text : {kQuoting, "a" + d + "b", d, kNonCharacter}) {
      SCOPED_TRACE(std::string(test.name) + " holding " + text);
      // A new collector for each text, so that back() is the record just saved.
      FormItemInfoCls items;
      items.SetDelimiter(d);
      test.set(items, text);
      ASSERT_TRUE((items.*test.save)());
      const auto fields = SplitRecord((items.*test.records)().back(), d);
      // A delimiter left bare inside the text would cut it in two and raise this count. The test
      // has to stop here, since the next lines index into the fields.
      ASSERT_EQ(fields.size(), test.last + 1);
      EXPECT_EQ(fields[test.field], text);
      EXPECT_EQ(fields[test.last], "");
    }
}

TEST(RecordFields, RecordsMadeWithoutEscapesSplitAsTheyAlwaysDid)
{
  struct Case {
    const char* name;
    std::string record;
    std::vector<std::string> fields;
  };
  // Without a fitting letter behind it the escape character is plain text: before the delimiter or
  // an "x" it stays in the field. A text without a delimiter is one field with no empty piece
  // behind it, and an empty record has no field at all.
  const Case cases[] = {
      {"plain fields", "1" + d + "Speed" + d + "55" + d, {"1", "Speed", "55", ""}},
      {"no delimiter", "whole", {"whole"}},
      {"an empty record", "", {}},
      {"the escape alone at the end", "a\xEF\xBF\xBF" + d, {"a\xEF\xBF\xBF", ""}},
      {"the escape before another letter", "\xEF\xBF\xBFx" + d, {"\xEF\xBF\xBFx", ""}},
      {"letters past the basic plane",
       "\xF0\x9F\x9A\x97" + d + "\xE6\xA1\x88" + d,
       {"\xF0\x9F\x9A\x97", "\xE6\xA1\x88", ""}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(SplitRecord(test.record, d), test.fields);
  }
}

class FindFormItemTest : public FormItemInfoClsTest {
protected:
  // Sets all five fields anew, as a successful save has emptied them.
  void Save(const char* slide, const char* name)
  {
    items_.SetFormItemSlideID(slide);
    items_.SetFormItemName(name);
    items_.SetFormItemValue("v");
    items_.SetFormItemType("fiText");
    items_.SetFormItemLinkReferenceCount("0");
    items_.SaveFormItem();
  }
};

TEST_F(FindFormItemTest, TheFirstRecordOfTheNameInAnyCaseWins)
{
  EXPECT_EQ(items_.FindFormItem("Speed"), -1) << "no record";
  Save("1", "Heading");
  Save("2", "Speed");
  Save("3", "SPEED");
  // The result is the position in FormItems, which here happens to equal the slide id. "Speed" at
  // 2 and "SPEED" at 3 both match, and the scan ends at the first.
  EXPECT_EQ(items_.FindFormItem("speed"), 2);
  EXPECT_EQ(items_.FindFormItem("Heading"), 1);
  // The whole name has to match; a beginning of it does not count.
  EXPECT_EQ(items_.FindFormItem("Spee"), -1);
}

}  // namespace
}  // namespace generators
