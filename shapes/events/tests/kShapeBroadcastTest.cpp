/*
 * Sends single notifications straight to kShape objects, without a workbook or a layer, and checks
 * the shape's style, properties and the record's changed field afterwards. Most tests put a shape
 * into a known state, often through GiveText, call Ntfy_broadcast and compare. Exec_FixTextHeight
 * is also called directly, since its return value is not visible through a broadcast. The GUID
 * test has to copy the workbook's order itself: one key for all shapes, then the next.
 */
#include "core/display/viColor.h"
#include "geometry/PrintFit.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
// Property numbers used directly; they have to match the name and GUID properties that kShape
// reads, or the dynamic-row tests would no longer reach that code.
constexpr WORD kName = 17;
constexpr WORD kGuid = 60;
// One page inch stands for one inch at 100 logical units each, which makes it an actual-size
// scale.
const kDgmScale kFullSizeInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// Counts how often its grip handles were reset.
class HandleCountingShape : public kShape {
public:
  // Replaces the base version, so a test sees the call without any handles being computed.
  void Exec_ResetHandles() override { ++resets; }
  int resets = 0;
};

// A shape with a text component whose font height is set.
void GiveText(kShape& shape, LONG height)
{
  // Has to come first: a shape without text has no text component, and the last line here
  // dereferences it.
  shape.SetText(nullptr, {}, "text");
  LOGFONT font;
  // Fills the whole record, which is uninitialised until then; only the height is the test's own.
  InitDefaultLogFont(font);
  font.lfHeight = height;
  shape.Qry_Style().Qry_Text()->SetFont(font);
}

// Only for shapes that have a text; the component is dereferenced unchecked.
LONG FontHeight(const kShape& shape)
{
  return shape.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight;
}

// Needs both bases: the record stores it as an IDrawing, and the shape finds the scale by casting
// from there to PrintableDrawing.
class ScaledDrawing : public FakeDrawing, public PrintableDrawing {
public:
  explicit ScaledDrawing(const kDgmScale& scale) : FakeDrawing("Scene"), m_scale(scale) {}
  SRect Qry_Bounds() const override { return {}; }
  const kDgmScale& Qry_Scale() const override { return m_scale; }

private:
  kDgmScale m_scale;
};

// The factor multiplies the signed height, so -240 becomes -480 with "2" and -120 with "0.5". The
// handles are reset once for each real scaling and not at all for a factor of 0.
TEST(kShapeBroadcast, TextSizeScalesByAFactorOtherThanZero)
{
  const struct {
    const char* name;
    const char* data;
    LONG height;
    int resets;
  } cases[] = {
      {"factor 0 changes nothing", "0", -240, 0},
      {"a text that is no number reads as 0", "abc", -240, 0},
      {"factor 2 doubles a point height", "2", -480, 1},
      {"factor 0.5 halves it", "0.5", -120, 1},
  };
  for (const auto& c : cases) {
    HandleCountingShape shape;
    GiveText(shape, -240);
    kBroadcastResources resources;
    shape.Ntfy_broadcast("TxtSize", c.data, resources);
    EXPECT_EQ(FontHeight(shape), c.height) << c.name;
    EXPECT_EQ(shape.resets, c.resets) << c.name;
  }
}

TEST(kShapeBroadcast, TextSizeWithoutTextChangesNothing)
{
  HandleCountingShape shape;
  kBroadcastResources resources;
  shape.Ntfy_broadcast("TxtSize", "2", resources);
  EXPECT_EQ(shape.Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(shape.resets, 0);
}

TEST(kShapeBroadcast, KeysCompareWithCaseAndUnknownKeysDoNothing)
{
  // The data "2" is a valid factor, so only the spelling of the key can keep the font at -240.
  for (const char* key : {"txtsize", "TXTSIZE", "RECALC", ""}) {
    HandleCountingShape shape;
    GiveText(shape, -240);
    shape.SetProperty(kShape::kPropRowPlacement, "1");
    kBroadcastResources resources;
    shape.Ntfy_broadcast(key, "2", resources);
    EXPECT_EQ(FontHeight(shape), -240) << key;
    EXPECT_EQ(shape.Qry_Property(kShape::kPropRowPlacement), "1") << key;
    EXPECT_EQ(resources.changed, 0) << key;
  }
}

// Brightness and flags differ from 0 so that the test sees them arrive along with the colour
// itself.
const char* const kRedColour =
    "<Background><Version>1</Version><Color>#FF0000</Color><Brightness>-20</Brightness><Flags>1</Flags></Background>";

TEST(kShapeBroadcast, TextBackgroundTakesTheColourUnlessTheTextHasItsOwn)
{
  kShape inheriting;
  inheriting.SetText(nullptr, {}, "a");
  kBroadcastResources resources;
  inheriting.Ntfy_broadcast("TEXTBKCOLOR_UNINHERIT", kRedColour, resources);
  viColor colour;
  ASSERT_TRUE(inheriting.Qry_Style().Qry_Text()->Qry_BkColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), RGB(255, 0, 0));
  EXPECT_EQ(colour.Qry_Brightness(), -20);
  EXPECT_EQ(colour.Qry_Flags(), 1);
  EXPECT_EQ(resources.changed, 1);

  kShape own;
  own.SetText(nullptr, {}, "b");
  own.Qry_Style().Qry_Text()->SetTextBkColor(viColor(RGB(0, 0, 255)));
  kBroadcastResources untouched;
  // A value no receiver writes: 1 would mean the shape reported a change, 0 that it reset a field
  // which may already hold another shape's report.
  untouched.changed = 7;
  own.Ntfy_broadcast("TEXTBKCOLOR_UNINHERIT", kRedColour, untouched);
  ASSERT_TRUE(own.Qry_Style().Qry_Text()->Qry_BkColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), RGB(0, 0, 255));
  EXPECT_EQ(untouched.changed, 7);
}

// A bare colour text is not enough for this key. The colour has to come as an XML element,
// otherwise neither the background nor the changed field is touched.
TEST(kShapeBroadcast, TextBackgroundIgnoresATextThatIsNoXml)
{
  kShape shape;
  shape.SetText(nullptr, {}, "a");
  kBroadcastResources resources;
  shape.Ntfy_broadcast("TEXTBKCOLOR_UNINHERIT", "#FF0000", resources);
  viColor colour;
  EXPECT_FALSE(shape.Qry_Style().Qry_Text()->Qry_BkColor(colour));
  EXPECT_EQ(resources.changed, 0);
}

TEST(kShapeBroadcast, SymbolColourInheritanceMarksTheFillsColour)
{
  kShape shape;
  shape.Qry_Style().SetFill(viColor(RGB(255, 0, 0)), 1);
  kBroadcastResources resources;
  shape.Ntfy_broadcast("SYMB_COLOR_INHERIT", "#FF0000", resources);
  viColor colour;
  ASSERT_TRUE(shape.Qry_Style().Qry_Fill()->Qry_FillColor(colour));
  EXPECT_TRUE(colour.Qry_IsInherited());
  EXPECT_EQ(resources.changed, 1);

  // Without a fill there is nothing to mark, so no change may be reported.
  kShape unfilled;
  kBroadcastResources untouched;
  unfilled.Ntfy_broadcast("SYMB_COLOR_INHERIT", "#FF0000", untouched);
  EXPECT_EQ(untouched.changed, 0);
}

// The name has to begin with the prefix, in any case: "dynrow7" loses its GUID, "MyDynRow" has the
// word too late and "DYNRO" is one letter short, so both keep theirs. The row properties go in all
// six cases.
TEST(kShapeBroadcast, PresaveRemovesRowKeysAlwaysAndTheGuidOfDynamicRowsOnly)
{
  const struct {
    const char* name;
    bool guidKept;
  } cases[] = {
      {"DynRowContent", false}, {"DYNROW", false}, {"dynrow7", false}, {"MyDynRow", true}, {"DYNRO", true}, {"", true},
  };
  for (const auto& c : cases) {
    kShape shape;
    shape.SetProperty(kName, c.name);
    shape.SetProperty(kGuid, "G");
    shape.SetProperty(kShape::kPropRowPlacement, "2.1");
    shape.SetProperty(kShape::kPropRowHidden, "2");
    kBroadcastResources resources;
    shape.Ntfy_broadcast("ZERURIZ_PRESAV", {}, resources);
    EXPECT_EQ(shape.Qry_Property(kShape::kPropRowPlacement), "") << c.name;
    EXPECT_EQ(shape.Qry_Property(kShape::kPropRowHidden), "") << c.name;
    EXPECT_EQ(shape.Qry_Property(kGuid), c.guidKept ? "G" : "") << c.name;
  }
}

// Both "OLD" rows write the same map entry in the first pass and read it in the second, so they
// end with one common GUID.
TEST(kShapeBroadcast, DynamicRowsThatSharedAGuidShareANewOne)
{
  kShape first;
  kShape second;
  kShape other;
  kShape plain;
  for (kShape* shape : {&first, &second, &other})
    shape->SetProperty(kName, "DYNROW_Item");
  first.SetProperty(kGuid, "OLD");
  second.SetProperty(kGuid, "OLD");
  other.SetProperty(kGuid, "OTHER");
  plain.SetProperty(kName, "Item");
  plain.SetProperty(kGuid, "OLD");

  std::map<std::string, std::string> guids;
  kBroadcastResources resources;
  resources.replacementMap = &guids;
  // The key is the outer loop on purpose. With the loops swapped, the first shape would take its
  // new GUID before the second replaced the map entry, and the two would part.
  for (const char* key : {"GUIDS_PRE_REPLACE", "GUIDS_NOW_REPLACE"})
    for (kShape* shape : {&first, &second, &other, &plain})
      shape->Ntfy_broadcast(key, {}, resources);

  EXPECT_NE(first.Qry_Property(kGuid), "OLD");
  // The usual text form without braces: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(first.Qry_Property(kGuid).size(), 36u);
  EXPECT_EQ(second.Qry_Property(kGuid), first.Qry_Property(kGuid));
  EXPECT_NE(other.Qry_Property(kGuid), "OTHER");
  EXPECT_NE(other.Qry_Property(kGuid), first.Qry_Property(kGuid));
  // The map does hold an entry for "OLD", but the name does not begin with the prefix, so the
  // shape never looks it up.
  EXPECT_EQ(plain.Qry_Property(kGuid), "OLD");
}

// A record without a map is ignored in both passes, and the shape keeps its GUID.
TEST(kShapeBroadcast, GuidRenewalNeedsAMap)
{
  kShape shape;
  shape.SetProperty(kName, "DYNROW");
  shape.SetProperty(kGuid, "OLD");
  kBroadcastResources resources;
  shape.Ntfy_broadcast("GUIDS_PRE_REPLACE", {}, resources);
  shape.Ntfy_broadcast("GUIDS_NOW_REPLACE", {}, resources);
  EXPECT_EQ(shape.Qry_Property(kGuid), "OLD");
}

TEST(kShapeBroadcast, FixTextHeightTurnsPointsIntoLogicalUnitsAtFullSize)
{
  kShape points;
  GiveText(points, -240);
  // 240 twips are a sixth of an inch: 16.67 of the 100 logical units per inch.
  EXPECT_EQ(points.Exec_FixTextHeight(kFullSizeInches), 17);
  EXPECT_EQ(FontHeight(points), 17);

  // A positive height is returned as it is, without conversion.
  kShape logical;
  GiveText(logical, 50);
  EXPECT_EQ(logical.Exec_FixTextHeight(kFullSizeInches), 50);
  EXPECT_EQ(FontHeight(logical), 50);

  // One page inch stands for ten feet here, so nothing is converted and 0 is returned.
  kShape scaled;
  GiveText(scaled, -240);
  EXPECT_EQ(scaled.Exec_FixTextHeight(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100)), 0);
  EXPECT_EQ(FontHeight(scaled), -240);

  // A text component alone is not enough; without a font of its own the result is 0.
  kShape unset;
  unset.SetText(nullptr, {}, "no font set");
  EXPECT_EQ(unset.Exec_FixTextHeight(kFullSizeInches), 0);
}

TEST(kShapeBroadcast, FixTextHeightTakesTheScaleOfTheRecordsDrawing)
{
  kShape shape;
  GiveText(shape, -240);
  ScaledDrawing drawing(kFullSizeInches);
  // The record starts without a drawing, so the first broadcast has no scale and leaves -240; the
  // same call converts once the drawing is set.
  kBroadcastResources resources;
  shape.Ntfy_broadcast("FIX_TEXT_HEIGHT", {}, resources);
  EXPECT_EQ(FontHeight(shape), -240);
  resources.drawing = &drawing;
  shape.Ntfy_broadcast("FIX_TEXT_HEIGHT", {}, resources);
  EXPECT_EQ(FontHeight(shape), 17);
}
}  // namespace
