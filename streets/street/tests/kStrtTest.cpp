/*
 * Checks a street as a model, without painting: its cross-section, layout, hit testing, surfaces,
 * stored form, copies, style and turning. Streets come either from the support helpers with a
 * standard section or from components put together here, and most checks read the component list
 * by index, where stripes and lanes alternate from the positive side of the axis. Changing the
 * axis or the components leaves the positions as they are until a layout runs, so tests that read
 * positions after such a change call the layout first. A fixture member holds a temporary profile
 * for the length of each test, since default widths are read from settings.
 */
#include "core/base/MathUtil.h"
#include "core/display/viColor.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/styles/ksFill.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
class kStrtTest : public ::testing::Test {
protected:
  TempProfile profile;
};

// A street along (0, 0)-(1000, 0) holding exactly the components, laid out.
std::unique_ptr<kStrt> StreetWith(std::vector<std::unique_ptr<kStComp>> components)
{
  // The axis and all components must be in place before the layout, which gives each component its
  // position from the axis and the widths of the whole section.
  auto street = std::make_unique<kStrt>();
  street->SetAxis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  for (auto& component : components)
    street->Qry_Components().AddTail(std::move(component));
  street->Exec_Layout();
  return street;
}

// Puts a stripe before, between and after the lanes, so n widths give 2n + 1 components: {120,
// 120} gives five, with the lanes at indices 1 and 3.
std::vector<std::unique_ptr<kStComp>> Section(std::initializer_list<std::int32_t> regionWidths)
{
  std::vector<std::unique_ptr<kStComp>> components;
  components.push_back(std::make_unique<kSCStrp>());
  for (const std::int32_t width : regionWidths) {
    components.push_back(std::make_unique<kSCLane>(width, BYTE{0}));
    components.push_back(std::make_unique<kSCStrp>());
  }
  return components;
}

// Gives kNotSet when the style holds no line colour, so a table of cases can expect a missing
// colour like any other value.
COLORREF LineColour(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : viColor::kNotSet;
}

COLORREF FillColour(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_FillColor(colour) ? colour.Qry_RGB() : viColor::kNotSet;
}

TEST_F(kStrtTest, NewStreetsGetTheirCrossSection)
{
  struct Case {
    const char* name;
    int lanes;
    bool shoulders;
    const char* section;
  };
  // In a section string each bar is a stripe followed by its pattern kind, L is a lane and H a
  // shoulder. Lane counts of zero and below fall back to one lane.
  for (const Case& c : {Case{"one lane, the last stripe solid", 1, false, "|1 L |1"},
                        Case{"three lanes dashed between", 3, false, "|1 L |2 L |2 L |1"},
                        Case{"shoulders outside the lanes", 2, true, "|1 H |1 L |2 L |1 H |1"},
                        Case{"no lanes make one", 0, false, "|1 L |1"}, Case{"below zero one", -3, false, "|1 L |1"}})
    EXPECT_EQ(CrossSection(StreetOf(c.lanes, c.shoulders)->Qry_Components()), c.section) << c.name;
}

TEST_F(kStrtTest, TheStripeWidthComesFromTheSettingsWithItsFallback)
{
  WORD profileValue = 0;
  ASSERT_TRUE(StreetOf(1, false)->Qry_Style().Qry_Profile(profileValue));
  EXPECT_EQ(profileValue, kFeet.GetLengthSetting("StreetDefaults", "StripeWidth", "4 in", 5));
  // The fallback 5 must differ from the value of the default text "4 in"; otherwise this test
  // could not tell which of the two was used.
  EXPECT_NE(profileValue, 5);
  // The text "wide" is no length, so the numeric fallback applies. A new street is made after it
  // because the width is taken from the settings at construction.
  TempProfile unreadable("[StreetDefaults]\nStripeWidth=wide\n");
  ASSERT_TRUE(StreetOf(1, false)->Qry_Style().Qry_Profile(profileValue));
  EXPECT_EQ(profileValue, 5);
}

TEST_F(kStrtTest, LayoutPutsTheComponentsAtParallelOffsetsFromThePositiveSide)
{
  auto street = StreetWith(Section({120, 120}));
  // The widths add up to 240, so the first edge lies at 120. The first lane's centre is 60 further
  // down, the divider at 0, and the other half mirrors this. Lanes are placed by their centre
  // line, stripes by their own line.
  const std::int32_t expected[] = {120, 60, 0, -60, -120};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(StartAt(*street, i).y, expected[i]) << "component " << i;
  EXPECT_EQ(street->Qry_StartCap().Qry_Start(), SPoint(0, 120));
  EXPECT_EQ(street->Qry_StartCap().Qry_End(), SPoint(0, -120));
  EXPECT_EQ(street->Qry_EndCap().Qry_Start(), SPoint(1000, 120));
  EXPECT_EQ(street->Qry_EndCap().Qry_End(), SPoint(1000, -120));
  EXPECT_EQ(street->Qry_Bounds(),
            UnionWorldRect(street->Qry_Components().Qry_Bounds(), street->Qry_AxisWrap().Qry_BoundingRect()));

  EXPECT_EQ(StartAt(*StreetWith(Section({120, 121})), 0).y, 120) << "241 halves to 120";
}

TEST_F(kStrtTest, ScalingRoundsTheLaneWidthWithHalvesTowardZero)
{
  // The first case is a tie: 101 x 0.5 = 50.5 goes down to 50. The second, 107 x 1.7 = 181.9, goes
  // up to 182 and so rules out plain truncation.
  for (const auto& [width, factor, scaled] : {std::tuple{101, 0.5, 50}, std::tuple{107, 1.7, 182}}) {
    kStrt street(SPoint(0, 0), SPoint(1000, 0), kFeet, 1, width, 0, 50);
    street.Exec_Scale(factor);
    EXPECT_EQ(street.Qry_LaneWidth(), scaled) << width << " x " << factor;
  }
}

TEST_F(kStrtTest, MovingShiftsGeometryAndCachesWithoutALayout)
{
  auto street = StreetOf(2, false);
  const SRect bounds = street->Qry_Bounds();
  street->Exec_Offset(SPoint(10, -20));
  SRect moved = bounds;
  moved.Offset(10, -20);
  EXPECT_EQ(street->Qry_Bounds(), moved);
  EXPECT_EQ(street->Qry_DrawBoundsCache(), SRect()) << "nothing cached stays uncached";
  // Two lanes of 100 put the first edge at y 100; the move by (10, -20) takes its start from (0,
  // 100) to (10, 80).
  EXPECT_EQ(StartAt(*street, 0), SPoint(10, 80));
  EXPECT_EQ(street->Qry_StartCap().Qry_Start(), SPoint(10, 80));
  EXPECT_EQ(street->Qry_AxisWrap().Qry_Start(), SPoint(10, -20));
}

TEST_F(kStrtTest, ContainmentEndsAtTheBoundsAndNeedsTwoEdgeStripes)
{
  auto street = StreetOf(2, false);
  const SRect bounds = street->Qry_Bounds();
  EXPECT_TRUE(street->Qry_ContainsPoint(SPoint(999, 0))) << "just inside the end line";
  EXPECT_FALSE(street->Qry_ContainsPoint(SPoint(bounds.right + 1, 0)));
  // The surface reaches 100 to each side of the axis, so 99 and 101 lie on either side of its
  // edge.
  EXPECT_TRUE(street->Qry_ContainsPoint(SPoint(500, 99)));
  EXPECT_FALSE(street->Qry_ContainsPoint(SPoint(500, 101)));

  auto bare = StreetWith({});
  EXPECT_FALSE(bare->Qry_ContainsPoint(SPoint(50, 0))) << "no edge stripes, no surface";
}

TEST_F(kStrtTest, OnABendTheCrossingParityFindsThePointsTheEndQuadrilateralMisses)
{
  // A half circle from (0, 0) over (1000, 1000) to (2000, 0); the surface is 200 wide.
  auto street = StreetOf(2, false);
  // A new axis does not move the components by itself; the layout after it bends the edge stripes
  // that the hit test relies on.
  street->SetAxis(std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 1000)));
  street->Exec_Layout();
  // The arc has its centre at (1000, 0) and radius 1000, so at x 1000 the surface runs from y 900
  // to 1100. The point at 1050 is on it, while 500 and 1150 are not.
  const SPoint nearTheTop(1000, 1050);
  EXPECT_TRUE(street->Qry_ContainsPoint(nearTheTop));
  EXPECT_FALSE(street->Qry_ContainsPoint(SPoint(1000, 500))) << "inside the bend, off the surface";
  EXPECT_FALSE(street->Qry_ContainsPoint(SPoint(1000, 1150)));
  EXPECT_TRUE(street->Qry_IsNear(nearTheTop, 0.0));
  // The outer edge is at y 1100 here, so the point is 3 away and within the tolerance of 4, though
  // off the surface.
  EXPECT_TRUE(street->Qry_IsNear(SPoint(1000, 1103), 4.0)) << "near the outer edge stripe";
  EXPECT_FALSE(street->Qry_IsNear(SPoint(1000, 500), 4.0));
}

TEST_F(kStrtTest, SurfacesSetStyleAndStripes)
{
  struct Case {
    const char* name;
    int kind;
    COLORREF fill;
    WORD fillType;
    COLORREF line;
    const char* section;
  };
  // Colours are COLORREF values with red in the low byte: 0x66CCFF is red 255, green 204, blue
  // 102. An unknown kind changes neither colours nor stripes, yet its number is still stored as
  // the property.
  const Case cases[] = {
      {"paved", 10, 0xFFFFFF, 1, 0x000000, "|1 L |2 L |1"},
      {"gravel", 20, 0xF0F0F0, 1, 0xC0C0C0, "|7 L |0 L |7"},
      {"dirt", 30, 0x66CCFF, 114, 0x66CCFF, "|7 L |0 L |7"},
      {"another value", 40, viColor::kNotSet, 0, viColor::kNotSet, "|1 L |2 L |1"},
  };
  for (const Case& c : cases) {
    auto street = StreetOf(2, false);
    street->SetSurface(c.kind, kFeet);
    EXPECT_EQ(CrossSection(street->Qry_Components()), c.section) << c.name;
    EXPECT_EQ(FillColour(*street), c.fill) << c.name;
    EXPECT_EQ(LineColour(*street), c.line) << c.name;
    // Starts at 0, so the case without a fill also passes if the query leaves the variable
    // untouched.
    WORD fillType = 0;
    street->Qry_Style().Qry_FillType(fillType);
    EXPECT_EQ(fillType, c.fillType) << c.name;
    EXPECT_EQ(street->Qry_Property(kStrt::kPropSurface), std::to_string(c.kind)) << c.name;
  }
  auto dirt = StreetOf(1, false);
  dirt->SetSurface(kStrt::kDirt, kFeet);
  viColor second;
  ASSERT_TRUE(dirt->Qry_Style().Qry_FillPatternColor(second));
  EXPECT_EQ(second.Qry_RGB(), 0xFFFFFFu);
  WORD profileValue = 0;
  dirt->Qry_Style().Qry_Profile(profileValue);
  // Dirt takes its stripe width from a setting of its own, not from the StripeWidth that a new
  // street uses.
  EXPECT_EQ(profileValue, kFeet.GetLengthSetting("StreetDefaults", "DirtStripeWidth", "3 in", 190));

  // Without edge stripes the surface has nothing to style: the property is recorded, but no fill
  // colour is set.
  auto bare = StreetWith({});
  bare->SetSurface(kStrt::kGravel, kFeet);
  EXPECT_EQ(bare->Qry_Property(kStrt::kPropSurface), "20");
  EXPECT_EQ(FillColour(*bare), viColor::kNotSet) << "only the property";
}

TEST_F(kStrtTest, TheSurfaceIsTheValidPropertyElseDerivedFromEdgesAndLineColour)
{
  auto street = StreetOf(1, false);
  street->SetSurface(kStrt::kGravel, kFeet);
  EXPECT_EQ(street->Qry_Surface(), 20);
  // Emptying the property forces the derivation. Irregular edges then leave gravel or dirt, and
  // the line colour decides: the gravel colour gives 20, another colour 30.
  street->SetProperty(kStrt::kPropSurface, "");
  EXPECT_EQ(street->Qry_Surface(), 20) << "irregular edges and a gravel line";
  street->Qry_Style().SetLineColor(0x123456, 0);
  EXPECT_EQ(street->Qry_Surface(), 30);
  street->SetProperty(kStrt::kPropSurface, "10");
  EXPECT_EQ(street->Qry_Surface(), 10);
  // 15 is none of the surface kinds, so the answer falls back to the derived 30 rather than
  // keeping the earlier 10.
  street->SetProperty(kStrt::kPropSurface, "15");
  EXPECT_EQ(street->Qry_Surface(), 30) << "an invalid value is ignored";
  EXPECT_EQ(StreetOf(1, false)->Qry_Surface(), 10);
}

TEST_F(kStrtTest, TheStoredFormRoundTripsWithoutALayout)
{
  auto street = StreetOf(2, true);
  // The divider change and its layout come before the single move below, since a later layout
  // would put the moved component back at its computed offset.
  street->Qry_Components().Exec_SetDivider(3, kFeet);
  street->Exec_Layout();
  // A component moved by itself: a load keeps it there, as no layout runs.
  MemberAt(*street, 0).Exec_Offset(SPoint(0, 7));
  const SPoint moved = StartAt(*street, 0);
  const std::vector<BYTE> bytes = StoredObject(*street);
  const auto loaded = LoadedObject<kStrt>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(CrossSection(loaded->Qry_Components()), CrossSection(street->Qry_Components()));
  EXPECT_EQ(StartAt(*loaded, 0), moved);
  EXPECT_EQ(loaded->Qry_Property(kStrt::kPropSurface), "10") << "filled from the derived surface";
  EXPECT_EQ(loaded->Qry_Property(kStrt::kPropClass), "Street");
  EXPECT_EQ(loaded->Qry_LaneWidth(), 100);
  EXPECT_EQ(loaded->Qry_DrawBoundsCache(), SRect());
  // Both sides start from the loaded street, so this shows that storing and loading settle after
  // the first pass; it does not compare with the bytes of the original.
  EXPECT_EQ(StoredObject(*loaded), StoredObject(*LoadedObject<kStrt>(StoredObject(*loaded))))
      << "a second round trip is byte-exact";
}

TEST_F(kStrtTest, MeasurementsKindsAndNames)
{
  kStrt street(SPoint(0, 0), SPoint(5000, 0), kFeet, 2, 1200, 0, 50);
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  ASSERT_TRUE(street.Qry_Components().Qry_EdgeStripes(first, last));
  // Both edges of a straight street are equally long, so the expected text is built from the last
  // one to pin down which edge wins a tie.
  const std::string edge = last->Qry_Secondary().Qry_Simplified()->Qry_Measurements(kDgmScale(), 0);
  EXPECT_FALSE(edge.empty());
  EXPECT_EQ(street.Qry_Measurements(""), "_rows_=2;_width_=1200;" + edge) << "the last edge on a tie";
  EXPECT_EQ(street.Qry_FigureKind(), "arc_s");

  street.SetAxis(std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 1000)));
  EXPECT_EQ(street.Qry_FigureKind(), "arc_c");
  // A line axis shares the kind name arc_s with the axis made by the constructor, but it is no
  // arc, so the measurements after the layout carry no edge part.
  street.SetAxis(std::make_unique<olLn>(SPoint(0, 0), SPoint(10, 0)));
  EXPECT_EQ(street.Qry_FigureKind(), "arc_s");
  street.Exec_Layout();
  EXPECT_EQ(street.Qry_Measurements(""), "_rows_=2;_width_=1200;") << "only an arc axis adds the edge";
  street.SetAxis(std::make_unique<olPolyArc>());
  EXPECT_EQ(street.Qry_FigureKind(), "");

  auto named = StreetWith(Section({120, 121}));
  // 370.5 is 250 more than 120.5, half of the width 241; the half unit that the layout drops is
  // kept here.
  EXPECT_DOUBLE_EQ(named->Qry_NameClearance(), 370.5);
  EXPECT_EQ(named->Qry_NameText(), "");
  EXPECT_EQ(named->Qry_KindKeyword(), "street");
}

TEST_F(kStrtTest, TheDefaultLaneWidthGoesToTravelLanesOnly)
{
  auto street = StreetOf(1, false);
  // Index 2 is the last stripe of a one-lane street. The bike lane goes in there and is found at
  // index 3 afterwards.
  street->Qry_Components().Exec_AddBikeLaneAt(40, StartAt(*street, 2));
  street->Exec_Layout();
  street->SetDefaultLaneWidth(150);
  EXPECT_EQ(street->Qry_LaneWidth(), 150);
  EXPECT_EQ(MemberAt<kSCLane>(*street, 1).Qry_Width(), 150);
  EXPECT_EQ(MemberAt<kSCLane>(*street, 3).Qry_Width(), 40) << "the bike lane keeps its width";
  // The section is now 150 + 40 = 190 wide, and half of it is 95.
  EXPECT_EQ(StartAt(*street, 0).y, 95) << "laid out again";
}

TEST_F(kStrtTest, ACopyHasTheComponentsWithTheirIdsAndNoSelection)
{
  auto street = StreetOf(2, true);
  // With shoulders the order is stripe, shoulder, stripe, lane, so index 3 is the first travel
  // lane.
  street->Qry_Components().Exec_SelectById(MemberAt(*street, 3).Qry_Id());
  ASSERT_NE(street->Qry_SelectedComponent(), nullptr);
  const std::unique_ptr<kShape> copy = street->Clone();
  const auto& twin = dynamic_cast<const kStrt&>(*copy);
  EXPECT_EQ(CrossSection(twin.Qry_Components()), CrossSection(street->Qry_Components()));
  EXPECT_EQ(MemberAt(twin, 3).Qry_Id(), MemberAt(*street, 3).Qry_Id());
  EXPECT_EQ(twin.Qry_SelectedComponent(), nullptr);
  EXPECT_EQ(twin.Qry_Bounds(), street->Qry_Bounds());
  std::vector<DWORD> ids;
  // Collecting gives the street's own identifier first and then that of the selected component,
  // not those of the other components.
  street->Qry_CollectIds(ids);
  EXPECT_EQ(ids, (std::vector<DWORD>{street->Qry_Id(), MemberAt(*street, 3).Qry_Id()}));
}
}  // namespace

namespace {
// An intersection component: a point of its own that turns with the street.
class Corner : public kStComp {
public:
  // Marks the component as an intersection, which is what makes the street turn it directly
  // instead of only laying it out again.
  bool Qry_IsIntersection() const override { return true; }
  void Exec_RotateAround(double radians, const SPoint& centre) override
  {
    // Adds up rather than assigns, so being turned twice would show as a doubled angle.
    turned += radians;
    about = centre;
  }
  double turned = 0.0;
  SPoint about;
};

TEST_F(kStrtTest, TheComponentsInheritTheGivenStyleUnderTheStreetsOwnProfile)
{
  auto street = StreetOf(1, false);
  // Three different profiles and colours would blur the outcome, so just two profiles compete: 7
  // is the street's own and 3 the given one.
  street->Qry_Style().SetProfile(7);
  street->Qry_Style().SetLineColor(0x0000FF, 0);
  kStyle given;
  given.SetProfile(3);
  given.SetLineColor(0x00FF00, 0);
  given.SetFill(0x123456, 1, 0);
  street->SetStyle(given);
  // Components inherit: their heads take the built style's profile, the street's own.
  EXPECT_EQ(MemberAt(*street, 1).Qry_Style().Qry_RawProfile(), 7);
  EXPECT_EQ(MemberAt(*street, 0).Qry_Style().Qry_RawProfile(), 7);
  EXPECT_EQ(street->Qry_Style().Qry_RawProfile(), 7) << "the street keeps the profile it sets";
  EXPECT_EQ(street->Qry_DrawBoundsCache(), SRect());

  auto plain = StreetOf(1, false);
  // Clears the street's own style entries, so nothing is left to override the given profile 3 on
  // its way to the components.
  plain->Qry_Style().DeleteRest(true);
  plain->SetStyle(given);
  EXPECT_EQ(MemberAt(*plain, 1).Qry_Style().Qry_RawProfile(), 3) << "without its own profile, the given one";
}

TEST_F(kStrtTest, TurningTurnsTheAxisAndTheIntersectionsAndLaysOut)
{
  auto street = StreetOf(1, false);
  auto owned = std::make_unique<Corner>();
  // The reference is taken before ownership passes to the component list; it stays valid because
  // the list keeps the same object.
  Corner& corner = *owned;
  street->Qry_Components().AddTail(std::move(owned));
  street->Exec_RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(street->Qry_AxisWrap().Qry_End(), SPoint(0, 1000));
  EXPECT_DOUBLE_EQ(corner.turned, kPi / 2);
  // The edge started at (0, 50), half the lane width of 100 above the axis; a quarter turn
  // counterclockwise takes it to (-50, 0).
  EXPECT_EQ(StartAt(*street, 0), SPoint(-50, 0)) << "the first edge on the positive side of the turned axis";
}

TEST_F(kStrtTest, PathsLeadToTheStreetOrToItsComponents)
{
  auto street = StreetOf(1, false);
  const DWORD lane = MemberAt(*street, 1).Qry_Id();
  // The path names the street, then its lane, then an identifier that nothing in the street has.
  // The first lookup ends at the street, the second goes one step further to the lane, and the
  // last looks for 999 and finds nothing.
  const DWORD path[] = {street->Qry_Id(), lane, 999};
  EXPECT_EQ(street->Qry_FindByIdDeep(path, 1, 1), street.get());
  EXPECT_EQ(street->Qry_FindByIdDeep(path, 1, 2), &MemberAt(*street, 1));
  EXPECT_EQ(street->Qry_FindById(path, 2, 3), nullptr) << "an identifier the street does not hold";
}
}  // namespace
