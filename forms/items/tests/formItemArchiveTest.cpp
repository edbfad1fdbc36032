/*
 * Pins the byte layout that formItem::Serialize writes and the changes that loading makes to older
 * records. Expected and input records are assembled by hand from a schema byte, an optional flag
 * word and a closed-figure record, then compared with what an item stores or fed to a fresh item.
 * The closed-figure part comes from kCfWrap's own Serialize, so these tests fix the item's head
 * and tail but follow kCfWrap for the middle. Later tests cover a full round trip, shared figures,
 * the fix-ups done on load but not on store, and creation by class name.
 */
#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "core/tables/SerialClassTable.h"
#include "forms/items/formItem.h"
#include "forms/tests/ArchiveBytes.h"
#include "geometry/figures/closed/cfRect.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
using Bytes = ArchiveBytes;
using Properties = std::vector<std::pair<WORD, std::string>>;

// Shared by the hand-built records and the items under test, so a loaded figure can be checked
// against one known bounding rectangle.
const SRect kArchivedRect(0, 100, 200, 0);

void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
  LoadArchived(bytes, read);
}

// The closed-figure record of a rectangle shape holding the properties.
Bytes ClosedRecord(const Properties& properties)
{
  // Serializing a real wrapper keeps the record in step with kCfWrap; a change to its layout moves
  // the expected bytes with it.
  kCfWrap closed{cfRect(kArchivedRect)};
  for (const auto& [number, text] : properties)
    closed.SetProperty(number, text);
  return Archived([&](CArchive& ar) { closed.Serialize(ar); });
}

// A form item record as the schema wrote it: the flag word from schema 4 on, and a trailing name
// with schema 2.
Bytes ItemRecord(BYTE schema, std::optional<DWORD> word, const Properties& properties, const char* name = nullptr)
{
  // The byte after the schema says whether a word follows, so a reader knows if four more bytes
  // belong to the head. Schema 5 with 0x80 gives 05 01 80 00 00 00, and without a word 05 00.
  // Below schema 4 neither part is written and the word argument is ignored.
  Bytes bytes = Archived([&](CArchive& ar) {
    ar << schema;
    if (schema >= 4) {
      ar << static_cast<BYTE>(word.has_value() ? 1 : 0);
      if (word.has_value())
        ar << *word;
    }
  });
  // Properties travel inside the closed-figure record, so it has to follow the head directly and
  // precede the schema 2 name.
  const Bytes closed = ClosedRecord(properties);
  bytes.insert(bytes.end(), closed.begin(), closed.end());
  if (name != nullptr) {
    const Bytes trailing = Archived([&](CArchive& ar) { ar << std::string(name); });
    bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  }
  return bytes;
}

// Returns a new item filled from the record, so no state from an earlier case can hide a field
// that loading failed to set.
std::unique_ptr<formItem> Loaded(const Bytes& bytes)
{
  auto item = std::make_unique<formItem>();
  Load(bytes, [&](CArchive& ar) { item->Serialize(ar); });
  return item;
}
}  // namespace

TEST(formItemArchive, StoringWritesTheSchemaTheFlagWordAndTheClosedFigureRecord)
{
  const struct {
    const char* name;
    DWORD word;
    Bytes head;
  } cases[] = {
      {"a zero word is one 0 byte", 0, {0x05, 0x00}},
      {"a word is 1 and its four little-endian bytes", 0x12345678, {0x05, 0x01, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const auto& c : cases) {
    formItem item(cfRect(kArchivedRect), "Plate");
    item.SetProperty(formItem::kPropValidationRule, "0");
    // With a zero word this sets no bits, which is how the first case reaches the short head 05
    // 00.
    item.SetFlag(formItem::kFlagSet, c.word, true);
    Bytes expected = c.head;
    const Bytes closed = ClosedRecord({{formItem::kPropName, "Plate"}, {formItem::kPropValidationRule, "0"}});
    expected.insert(expected.end(), closed.begin(), closed.end());
    EXPECT_EQ(Archived([&](CArchive& ar) { item.Serialize(ar); }), expected) << c.name;
  }
}

TEST(formItemArchive, EachSchemaLoadsItsFlagWordAndName)
{
  const struct {
    const char* name;
    Bytes record;
    DWORD word;
    // From schema 3 on the name arrives as property 17, while schema 2 carries it as trailing
    // text; both must end up in kPropName.
    std::string itemName;
  } cases[] = {
      {"schema 5 with a word", ItemRecord(5, 0x80, {{17, "A"}}), 0x80, "A"},
      {"schema 5 without a word", ItemRecord(5, std::nullopt, {{17, "A"}}), 0, "A"},
      {"schema 4 with a word", ItemRecord(4, 0x400, {}), 0x400, ""},
      {"schema 3 has no word", ItemRecord(3, std::nullopt, {{17, "B"}}), 0, "B"},
      {"schema 2 ends with the name", ItemRecord(2, std::nullopt, {}, "Older"), 0, "Older"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<formItem> item = Loaded(c.record);
    EXPECT_EQ(item->Qry_ItemFlags(), c.word) << c.name;
    EXPECT_EQ(item->Qry_Property(formItem::kPropName), c.itemName) << c.name;
    // An assertion rather than an expectation, because the next line dereferences the figure.
    ASSERT_NE(item->Qry_Figure(), nullptr) << c.name;
    EXPECT_EQ(item->Qry_Figure()->Qry_BoundingRect(), kArchivedRect) << c.name;
  }
}

TEST(formItemArchive, AStoredItemLoadsBackWithItsWordPropertiesAndFigure)
{
  formItem item(cfRect(kArchivedRect), "Veh:Plate");
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly | formItem::kRememberMe, true);
  // The path has no leading slash and must come back unchanged: loading reduces several leading
  // slashes to one but does not add one.
  item.SetProperty(formItem::kPropXmlPath, "Case/Veh/Plate");
  // Loading adds a rule to an item that has none, so an explicit "0" is needed for the property
  // and byte comparisons below to match.
  item.SetProperty(formItem::kPropValidationRule, "0");
  const Bytes stored = Archived([&](CArchive& ar) { item.Serialize(ar); });

  auto loaded = std::make_unique<formItem>();
  // Fills the link cache with values other than -1, so that the reset checked below is visible.
  loaded->SetLinkedSource(3, 4);
  Load(stored, [&](CArchive& ar) { loaded->Serialize(ar); });
  EXPECT_EQ(loaded->Qry_ItemFlags(), formItem::kReadOnly | formItem::kRememberMe);
  EXPECT_EQ(loaded->Qry_Properties(), item.Qry_Properties());
  EXPECT_EQ(loaded->Qry_Figure()->Qry_BoundingRect(), kArchivedRect);
  EXPECT_EQ(loaded->Qry_LinkedSourceId(), -1) << "the link cache is reset after loading";
  EXPECT_EQ(loaded->Qry_LinkedSourceCounter(), -1);
  EXPECT_FALSE(loaded->Qry_HasFormula());
  // Storing the loaded item again must give the same bytes, which also catches a difference that
  // the single getters above would miss.
  EXPECT_EQ(Archived([&](CArchive& ar) { loaded->Serialize(ar); }), stored);
}

TEST(formItemArchive, AFigureOwnedByAnotherItemIsRefused)
{
  formItem first(cfRect(kArchivedRect), "First");
  kShape shapePart;
  // The second record's figure is a reference back to the first item's figure.
  const Bytes stored = Archived([&](CArchive& ar) {
    // The figure must already be in this archive: WriteObject writes an object in full once and
    // afterwards only an index referring to it.
    first.Serialize(ar);
    // Hand-written start of a second record: item schema 5, no flag word, then the closed-figure
    // part up to its shape data. The figure is written last, as a back reference.
    ar << static_cast<BYTE>(5) << static_cast<BYTE>(0) << static_cast<BYTE>(kCfWrap::kSchema) << static_cast<BYTE>(0);
    shapePart.Serialize(ar);
    ar.WriteObject(first.Qry_Figure());
  });
  formItem loadedFirst;
  formItem loadedSecond;
  // Stays -1 if nothing is thrown, so a load that silently accepts the shared figure fails the
  // final comparison.
  int cause = -1;
  try {
    Load(stored, [&](CArchive& ar) {
      // The first load succeeds and takes ownership of the figure; the second record then resolves
      // to that same object, and two items owning one figure would both delete it.
      loadedFirst.Serialize(ar);
      loadedSecond.Serialize(ar);
    });
  } catch (const CArchiveException& e) {
    cause = e.m_cause;
  }
  EXPECT_EQ(cause, CArchiveException::badIndex);
}

TEST(formItemArchive, LoadingFixesUpOlderSettings)
{
  // These two bits live in flag set 1, apart from the stored flag word, so the legacy bit has to
  // move from one set to the other.
  constexpr DWORD kSet1Hidden = formItem::kHideInFrmEditor | formItem::kSuppressPrint;
  const struct {
    const char* name;
    BYTE schema;
    DWORD word;
    Properties stored;
    // Properties outside this list go unchecked, such as the rule "0" that a record without a rule
    // also gains.
    Properties expected;  // an empty text: the property is absent
    DWORD expectedWord;
    DWORD expectedSet1;
  } cases[] = {
      {"rule 40 makes the value required", 5, 0, {{1114, "40"}}, {{1114, "40"}}, formItem::kValueRequired, 0},
      {"rule 31 stays optional", 5, 0, {{1114, "31"}}, {{1114, "31"}}, 0, 0},
      {"no rule with the value required becomes 32",
       5,
       formItem::kValueRequired,
       {},
       {{1114, "32"}},
       formItem::kValueRequired,
       0},
      {"no rule otherwise becomes 0", 5, 0, {}, {{1114, "0"}}, 0, 0},
      {"briefing 10 goes into the case notes", 5, 0, {{1115, "10"}}, {}, formItem::kCaseNote, 0},
      {"briefing 15 goes into the case notes", 5, 0, {{1115, "15"}}, {}, formItem::kCaseNote, 0},
      {"briefing 11 does not", 5, 0, {{1115, "11"}}, {}, 0, 0},
      {"schema 4 turns the legacy hide bit into hiding", 4, formItem::kLegacyHide, {}, {}, 0, kSet1Hidden},
      {"schema 5 keeps the bit", 5, formItem::kLegacyHide, {}, {}, formItem::kLegacyHide, 0},
      {"XML path trimmed, slashes forward, one leading", 5, 0, {{1101, " \\\\a\\b "}}, {{1101, "/a/b"}}, 0, 0},
      {"a blank XML path goes", 5, 0, {{1101, "   "}}, {{1101, ""}}, 0, 0},
      {"edit table keeps the text after the first separator", 5, 0, {{63, "fold/er\\Name"}}, {{63, "er\\Name"}}, 0, 0},
      {"edit table without separator stays", 5, 0, {{63, "Colours"}}, {{63, "Colours"}}, 0, 0},
      {"a bare formula gets =", 5, 0, {{1103, "  sum(a)"}}, {{1103, "=sum(a)"}}, 0, 0},
      {"prop( formulas stay", 5, 0, {{1103, "PROP(Label)x"}}, {{1103, "PROP(Label)x"}}, 0, 0},
      {"flag( formulas stay", 5, 0, {{1103, "flag(ReadOnly)1"}}, {{1103, "flag(ReadOnly)1"}}, 0, 0},
      {"= formulas stay", 5, 0, {{1103, "=a+b"}}, {{1103, "=a+b"}}, 0, 0},
      {"properties 55 and 56 go", 5, 0, {{55, "x"}, {56, "y"}, {57, "z"}}, {{55, ""}, {56, ""}, {57, "z"}}, 0, 0},
  };
  for (const auto& c : cases) {
    // A zero word is passed as no word at all, so those records use the short head.
    const std::unique_ptr<formItem> item =
        Loaded(ItemRecord(c.schema, c.word != 0 ? std::optional<DWORD>(c.word) : std::nullopt, c.stored));
    for (const auto& [number, text] : c.expected)
      EXPECT_EQ(item->Qry_Property(number), text) << c.name << ", property " << number;
    EXPECT_EQ(item->Qry_ItemFlags(), c.expectedWord) << c.name;
    // The query returns the bits under the mask, so equality with kSet1Hidden needs both of them
    // set, not just one.
    EXPECT_EQ(item->Qry_Flag(1, kSet1Hidden), c.expectedSet1) << c.name;
  }
}

TEST(formItemArchive, StoringChangesNothing)
{
  // Both settings below are ones that loading would alter: the formula would become "=sum(a)" and
  // property 55 would be removed. Serialize must apply those changes only in the loading
  // direction.
  formItem item(cfRect(kArchivedRect), "A");
  item.SetProperty(formItem::kPropFormula, "  sum(a)");
  item.SetProperty(55, "kept");
  Archived([&](CArchive& ar) { item.Serialize(ar); });
  EXPECT_EQ(item.Qry_Property(formItem::kPropFormula), "  sum(a)");
  EXPECT_EQ(item.Qry_Property(55), "kept");
}

TEST(formItemArchive, TheClassRegistersByNameAndMakesAnEmptyItem)
{
  EXPECT_EQ(formItem::GetThisClass()->m_wSchema, SerialSchemaOf("formItem"));
  EXPECT_TRUE(SerialClassMismatches().empty());
  // CreateObject looks the class up by its registered name and hands over a new object, which the
  // unique_ptr takes over.
  const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("formItem"));
  const auto* item = dynamic_cast<const formItem*>(made.get());
  ASSERT_NE(item, nullptr);
  // An item made this way has no figure until it is loaded, so code that receives one must expect
  // a null figure.
  EXPECT_EQ(item->Qry_Figure(), nullptr);
  EXPECT_EQ(item->Qry_ItemFlags(), 0u);
  EXPECT_TRUE(item->Qry_Properties().empty());
}
