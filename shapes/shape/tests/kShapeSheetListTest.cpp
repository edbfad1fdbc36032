/*
 * Checks three abilities of kShape: listing the property numbers and flag rows that a layer
 * offers, moving properties through a map, and matching a shape's text against a search request.
 * The lists depend on the layer name, the kind of shape and the properties it has set; they are
 * compared whole, so their order counts too. A search adds its hits to the request, which lets
 * several shapes share one.
 */
#include "core/tables/PropertyTables.h"
#include "shapes/shape/kSearchRequest.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The line shape of the line symbols stands in here for the one the attribute list asks about.
class kLnWrap : public kShape {
public:
  // Returning itself is what marks this shape as a line, and it is enough for the attribute list
  // to offer LnSymbFillBound.
  kLnWrap* Qry_AsLnWrap() override { return this; }
};

namespace {
std::vector<std::string> FlagNames(const std::vector<ShapeFlagRow>& flags)
{
  std::vector<std::string> names;
  for (const ShapeFlagRow& row : flags)
    names.emplace_back(row.name);
  return names;
}

TEST(kShapeAttribIds, FormEntryListsRowKeysTheCommonNumbersAndTheFormFlags)
{
  kShape shape;
  std::vector<WORD> numbers;
  std::vector<ShapeFlagRow> flags;
  shape.Qry_AttribIds("Form Entry", numbers, flags);
  // 508 and 509 are the row keys; without them this is the common list that other layers get.
  EXPECT_EQ(numbers, (std::vector<WORD>{17, 18, 9, 508, 509, 21, 22, 20, 32, 4}));
  EXPECT_EQ(FlagNames(flags),
            (std::vector<std::string>{"PositionLocked", "SizeLocked", "SuppressPrint", "HideInFrmEditor"}));
  ASSERT_FALSE(flags.empty());
  EXPECT_EQ(flags.front().flagSet, 1);
  EXPECT_EQ(flags.front().bit, 0x4000u);
}

TEST(kShapeAttribIds, GuidAndSavedFillAppearWhenSet)
{
  kShape shape;
  shape.SetProperty(60, "GUID");
  shape.SetProperty(506, "<fill/>");
  std::vector<WORD> numbers;
  std::vector<ShapeFlagRow> flags;
  shape.Qry_AttribIds("Form Lines", numbers, flags);
  // 60 and 506 come last, and are listed here because the shape has them set.
  EXPECT_EQ(numbers, (std::vector<WORD>{17, 18, 9, 508, 509, 21, 22, 20, 32, 4, 60, 506}));
}

TEST(kShapeAttribIds, OtherLayersHaveNoRowKeysAndLayerNamesCompareWithCase)
{
  // The lower case names get the common list like any other layer, so "form entry" is not taken
  // for "Form Entry".
  for (const char* layer : {"", "Layer 1", "form entry", "symbol"}) {
    kShape shape;
    std::vector<WORD> numbers;
    std::vector<ShapeFlagRow> flags;
    shape.Qry_AttribIds(layer, numbers, flags);
    EXPECT_EQ(numbers, (std::vector<WORD>{17, 18, 9, 21, 22, 20, 32, 4})) << layer;
    EXPECT_EQ(FlagNames(flags), (std::vector<std::string>{"PositionLocked", "SizeLocked", "SuppressPrint"})) << layer;
  }
}

TEST(kShapeAttribIds, SymbolLayerOffersTheSymbolSettingsAndFillBoundOnlyForLineShapes)
{
  // This list replaces the common one rather than extending it: 21, 22, 20, 32 and 4 are gone.
  const std::vector<WORD> symbolNumbers{17, 18, 9, 28, 16, 12, 49, 50, 51, 507};
  kShape plain;
  std::vector<WORD> numbers;
  std::vector<ShapeFlagRow> flags;
  plain.Qry_AttribIds("Symbol", numbers, flags);
  EXPECT_EQ(numbers, symbolNumbers);
  EXPECT_EQ(FlagNames(flags),
            (std::vector<std::string>{"InheritPFC", "SymmetricDrag", "LnSymbReflTerm", "LnSymbStopTerm",
                                      "ArticProjComp", "ArticBBoxExclud", "ArticPaintTop"}));

  kLnWrap line;
  // Emptied so that nothing of the first shape's lists can reach the second comparison.
  numbers.clear();
  flags.clear();
  line.Qry_AttribIds("Symbol", numbers, flags);
  EXPECT_EQ(numbers, symbolNumbers);
  EXPECT_EQ(FlagNames(flags),
            (std::vector<std::string>{"InheritPFC", "SymmetricDrag", "LnSymbReflTerm", "LnSymbStopTerm",
                                      "LnSymbFillBound", "ArticProjComp", "ArticBBoxExclud", "ArticPaintTop"}));
}

TEST(kShapePropertyMap, CopiedPropertiesComeBackAndEmptyTextsRemove)
{
  kShape source;
  source.SetProperty(18, "Label");
  source.SetProperty(77, "Group");
  kShape::PropertyMap map;
  for (const WORD number : {18, 77, 1003})
    source.Exec_CopyPropertyToMap(number, map);
  // 1003 was not set on the source, yet it is copied as an empty text, which lets the map carry a
  // removal to the target.
  EXPECT_EQ(map, (kShape::PropertyMap{{18, "Label"}, {77, "Group"}, {1003, ""}}));

  kShape target;
  target.SetProperty(18, "Old label");
  target.SetProperty(1003, "Old form name");
  target.SetProperty(17, "Kept");
  map[0] = "skipped";
  target.Exec_ApplyPropertyMap(map);
  // 17 is not in the map and stays, 18 is overwritten, 77 is added, the empty 1003 deletes the
  // target's value, and number 0 is passed over.
  EXPECT_EQ(target.Qry_Properties(), (kShape::PropertyMap{{17, "Kept"}, {18, "Label"}, {77, "Group"}}));
}

TEST(kShapeTextSearch, ALowerCaseTextFindsAnyCaseAndKeepsTheTextAsWritten)
{
  kShape shape;
  shape.SetText(nullptr, {}, "ABC xyz");
  shape.SetProperty(18, "Caption");
  kSearchRequest request{"c x", {}};
  EXPECT_TRUE(shape.Qry_MatchName(request, "Page 1"));
  EXPECT_EQ(request.results, (std::vector<std::string>{"Page 1|Caption|ABC xyz"}));

  // The requested text itself is not folded; folding both sides would turn this into "c x" and
  // find it.
  kSearchRequest upper{"C X", {}};
  EXPECT_FALSE(shape.Qry_MatchName(upper, "Page 1"));
  EXPECT_TRUE(upper.results.empty());
}

TEST(kShapeTextSearch, LabelFallsBackToTheTypeNameThenTheClassName)
{
  FakeStringTable strings;
  strings.Set(4242, "Box");
  // A box whose type name is string 4242.
  class NamedBox : public FakeBoxShape {
  public:
    UINT Qry_TypeNameId() const override { return 4242; }
  };
  NamedBox named;
  named.SetText(nullptr, {}, "abc");
  FakeBoxShape unnamed;
  unnamed.SetText(nullptr, {}, "abc");
  kSearchRequest request{"b", {}};
  EXPECT_TRUE(named.Qry_MatchName(request, "L"));
  EXPECT_TRUE(unnamed.Qry_MatchName(request, "L"));
  EXPECT_EQ(request.results, (std::vector<std::string>{"L|Box|abc", "L|FakeBoxShape|abc"}));
}

TEST(kShapeTextSearch, AnEmptyTextNeverMatches)
{
  kShape shape;
  shape.SetProperty(18, "abc");
  kSearchRequest request{"", {}};
  EXPECT_FALSE(shape.Qry_MatchName(request, "L"));
  // First the shape had no text at all, now it has an empty one. A plain std::string::find would
  // report an empty text at position 0, so this result cannot come from such a search alone.
  shape.SetText(nullptr, {}, "");
  EXPECT_FALSE(shape.Qry_MatchName(request, "L"));
  EXPECT_TRUE(request.results.empty());
}
}  // namespace
