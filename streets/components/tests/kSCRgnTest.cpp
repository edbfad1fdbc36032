/*
 * Checks the regions of a street, namely lanes, shoulders and dividers over their shared base,
 * from width and hits to commands, copies and records. Most tests lay a region out with
 * SetGeometry, which gives it a centre line parallel to the axis at a signed offset; the width is
 * kept apart from that line. Record tests join separately stored parts into the expected bytes, or
 * read an object back and store it again. The last test shows that moves reach a region's centre
 * line and a label's box.
 */
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/tests/ComponentTestSupport.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace {
// A lane of the width laid out on the straight axis, centre line on it.
std::unique_ptr<kSCLane> LaneOnAxis(std::int32_t width)
{
  auto lane = std::make_unique<kSCLane>(width, 0);
  lane->SetGeometry(StraightAxis(), 0);
  return lane;
}

std::vector<BYTE> LittleEndian(std::int32_t value)
{
  // Shifting the unsigned form keeps negative values well defined. The lowest byte comes first, so
  // 360 gives 104, 1, 0, 0.
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits >> 16),
          static_cast<BYTE>(bits >> 24)};
}

TEST(kSCRgn, ScalingRoundsTheWidthWithHalvesTowardZero)
{
  struct Case {
    const char* name;
    double factor;
    std::int32_t width;
  };
  for (const Case& c : {Case{"exact half truncated", 0.5, 2}, Case{"above half up", 0.52, 3},
                        Case{"negative away from zero", -0.52, -3}})
  {
    // Scaling changes the stored width, so each case starts from a new region of 5. The products
    // are 2.5, 2.6 and -2.6, and only the exact half goes down.
    kSCRgn region(5);
    region.Exec_Scale(c.factor);
    EXPECT_EQ(region.Qry_Width(), c.width) << c.name;
  }
}

TEST(kSCRgn, HitsAndDistancesCountHalfTheWidth)
{
  // A width of 10 reaches 5 to either side of the line: y = 4 is inside and counts as distance 0,
  // while y = 7 is 7 - 5 = 2 away.
  const std::unique_ptr<kSCLane> owned = LaneOnAxis(10);
  const kSCLane& lane = *owned;
  EXPECT_TRUE(lane.Qry_IsNear(SPoint(500, 4), 0.0));
  EXPECT_DOUBLE_EQ(lane.Qry_Distance(SPoint(500, 4)), 0.0);
  EXPECT_DOUBLE_EQ(lane.Qry_Distance(SPoint(500, 7)), 2.0);
  EXPECT_FALSE(lane.Qry_IsNear(SPoint(500, 7), 0.0));
}

TEST(kSCRgn, BoundsAreTheCentreLinesWithoutTheWidth)
{
  kSCLane lane(40, 0);
  // Counting the width of 40 would stretch the bounds from -120 to -80. Equal top and bottom show
  // that they follow the line alone.
  lane.SetGeometry(StraightAxis(), -100);
  const SRect bounds = lane.Qry_Bounds();
  EXPECT_EQ(bounds.top, -100);
  EXPECT_EQ(bounds.bottom, -100);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.right, 1000);
}

TEST(kSCRgn, AnAxisWithoutParallelKeepsTheOldCentreLine)
{
  const std::unique_ptr<kSCLane> owned = LaneOnAxis(10);
  kSCLane& lane = *owned;
  // A wrapper around no figure has no parallel to give. SetGeometry then leaves the earlier line
  // in place, and the offset of 50 has no effect.
  const olWrap empty{std::unique_ptr<outlineFigure>()};
  lane.SetGeometry(empty, 50);
  EXPECT_EQ(lane.Qry_Figure().Qry_End(), SPoint(1000, 0));
}

TEST(kSCRgn, WidthCommandsAreEnabledWithTheSetWidthLabel)
{
  FakeStringTable strings;
  strings.Set(5533, "Set Width.");
  const std::unique_ptr<kSCLane> owned = LaneOnAxis(10);
  kSCLane& lane = *owned;
  // The width commands are not one unbroken range. The second loop tries numbers in the gaps and
  // the first one past the end, so a plain range check would fail there.
  for (UINT command : {33201u, 33203u, 33204u, 33205u, 33206u, 33208u, 33209u, 33211u, 33214u, 33217u, 33218u, 33219u})
  {
    std::string text;
    EXPECT_TRUE(lane.Qry_CommandEnabled(command, text)) << command;
    EXPECT_EQ(text, "Set Width.") << command;
  }
  for (UINT command : {33202u, 33207u, 33210u, 33212u, 33216u, 33220u}) {
    std::string text;
    // Only the label is checked here, not the result, so the test leaves open whether a lane
    // enables these commands in another way.
    lane.Qry_CommandEnabled(command, text);
    EXPECT_NE(text, "Set Width.") << command;
  }
}

TEST(kSCRgn, DropFeedbackIsTheCentreLineTwiceTheHitToleranceWide)
{
  // The feedback shape comes from an installed maker, so the test puts in one that returns a plain
  // kShape and hands the earlier one back at the end.
  const LineShapeMaker saved = InstallLineShapeMaker(
      [](std::unique_ptr<outlineFigure>) -> std::unique_ptr<CObject> { return std::make_unique<kShape>(); });
  const std::unique_ptr<kSCLane> owned = LaneOnAxis(10);
  const kSCLane& lane = *owned;
  struct Case {
    const char* name;
    double unitsPerPixel;
    bool touch;
    WORD profile;
  };
  // The profile is 6 pixels in drawing units, or 24 for touch: 2.5 x 6 = 15, 2.5 x 24 = 60, and
  // 0.25 x 6 = 1.5, which goes down to 1. The lane's own width of 10 plays no part.
  for (const Case& c :
       {Case{"plain", 2.5, false, 15}, Case{"touch", 2.5, true, 60}, Case{"exact half toward zero", 0.25, false, 1}})
  {
    const std::unique_ptr<kShape> feedback = lane.Qry_DropFeedback(c.unitsPerPixel, c.touch);
    ASSERT_TRUE(feedback) << c.name;
    WORD profile = 0;
    ASSERT_TRUE(feedback->Qry_Style().Qry_Profile(profile)) << c.name;
    EXPECT_EQ(profile, c.profile) << c.name;
  }
  InstallLineShapeMaker(saved);
}

TEST(kSCRgn, ThePlainRegionIsNeverCopiedItsKindsAre)
{
  // Code that clones through the base has to expect null from a plain region.
  EXPECT_EQ(kSCRgn(10).Clone(), nullptr);
  kSCDiv divider(30, 2);
  divider.SetGeometry(StraightAxis(), 15);
  const std::unique_ptr<kShape> copy = divider.Clone();
  auto* copied = dynamic_cast<kSCDiv*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Qry_DividerKind(), 2);
  EXPECT_EQ(copied->Qry_Width(), 30);
  EXPECT_EQ(copied->Qry_Figure().Qry_Start(), SPoint(0, 15));
}

TEST(kSCRgn, KindsNameTheirKeywordsLabelsAndMenus)
{
  FakeStringTable strings;
  strings.Set(5479, "Remove Divider.");
  strings.Set(5480, "Remove Lane.");
  strings.Set(5482, "Remove Shoulder.");
  EXPECT_EQ(kStComp().Qry_Width(), 0);
  EXPECT_EQ(kSCRgn().Qry_Keyword(), "streetregion");
  EXPECT_EQ(kSCRgn().Qry_RemoveLabel(), "");
  EXPECT_EQ(kSCLane().Qry_RemoveLabel(), "Remove Lane.");
  EXPECT_EQ(kSCShldr().Qry_RemoveLabel(), "Remove Shoulder.");
  EXPECT_EQ(kSCDiv().Qry_RemoveLabel(), "Remove Divider.");
  EXPECT_EQ(kSCDiv().Qry_ContextMenuId(), 2522u);
  EXPECT_EQ(kSCLane().Qry_ContextMenuId(), 0u);
  EXPECT_EQ(kSCShldr().Qry_PropertyDialogId(), 1163u);
  EXPECT_TRUE(kSCLane().Qry_IsStreetPart());
}

TEST(kSCRgn, TheComponentFlagSetIsSixteenAndNotStored)
{
  const std::unique_ptr<kSCLane> owned = LaneOnAxis(10);
  kSCLane& lane = *owned;
  lane.SetFlag(16, 2, true);
  // The mask 3 covers two bits, so a result of 2 shows that the second is set and the first is
  // not. After the round trip both are clear.
  EXPECT_EQ(lane.Qry_Flag(16, 3), 2u);
  const auto read = LoadedObject<kSCLane>(StoredObject(lane));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Qry_Flag(16, 3), 0u);
}

// Each kind's record is its own schema byte in front of the region's whole form.
TEST(kSCRgn, RecordsNestTheirSchemaBytes)
{
  kSCLane lane(360, 1);
  lane.SetGeometry(StraightAxis(), -180);
  const std::vector<BYTE> shapePart = StoredBytes([&](CArchive& ar) { lane.kShape::Serialize(ar); });
  olWrap figure = lane.Qry_Figure();
  const std::vector<BYTE> figurePart = StoredBytes([&](CArchive& ar) { figure.Serialize(ar); });
  // The region's form is its schema byte, the kShape part, the centre line and then the width in
  // four bytes.
  const std::vector<BYTE> region = Joined({{1}, shapePart, figurePart, LittleEndian(360)});

  // The first byte is the lane's schema and the last is the bike lane value given to the
  // constructor. A divider ends with its kind in the same way, while a shoulder adds nothing after
  // the region.
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { lane.Serialize(ar); }), Joined({{1}, region, {1}}));
  kSCShldr shoulder(360);
  shoulder.SetGeometry(StraightAxis(), -180);
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { shoulder.Serialize(ar); }), Joined({{1}, region}));
  kSCDiv divider(360, 3);
  divider.SetGeometry(StraightAxis(), -180);
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { divider.Serialize(ar); }), Joined({{1}, region, {3}}));
  // The contents form holds the centre line alone, so the width does not travel with it.
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { lane.SerializeContents(ar); }), figurePart);
}

TEST(kSCRgn, EveryKindRoundTripsInItsObjectRecord)
{
  kSCLane lane(360, 1);
  kSCShldr shoulder(120);
  kSCDiv divider(240, 2);
  kSCRgn region(90);
  for (kSCRgn* original : std::initializer_list<kSCRgn*>{&lane, &shoulder, &divider, &region}) {
    original->SetGeometry(StraightAxis(), 75);
    const std::vector<BYTE> bytes = StoredObject(*original);
    const std::string name = original->GetRuntimeClass()->m_lpszClassName;
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), name.begin(), name.end()), bytes.end()) << name;
    // Asking for the base type and then comparing runtime classes shows that the class name in the
    // record, not the requested type, decides which object is created.
    const auto read = LoadedObject<kSCRgn>(bytes);
    ASSERT_TRUE(read) << name;
    EXPECT_EQ(read->GetRuntimeClass(), original->GetRuntimeClass());
    EXPECT_EQ(read->Qry_Width(), original->Qry_Width()) << name;
    EXPECT_EQ(StoredObject(*read), bytes) << name;
  }
  // The value that a lane or a divider adds cannot be seen through the base, so each is read once
  // more as its own type.
  const auto read = LoadedObject<kSCLane>(StoredObject(lane));
  EXPECT_EQ(read->Qry_BikeLane(), 1);
  EXPECT_EQ(LoadedObject<kSCDiv>(StoredObject(divider))->Qry_DividerKind(), 2);
}
}  // namespace

namespace {
TEST(kStComp, MovesGoToTheComponentsOwnFigure)
{
  kSCShldr shoulder(20);
  shoulder.SetGeometry(StraightAxis(), 0);
  shoulder.Exec_Offset(SPoint(5, 30));
  EXPECT_EQ(shoulder.Qry_Figure().Qry_Start(), SPoint(5, 30));
  // Flipping about y = 0 changes only the sign of y, so 30 becomes -30 and x stays 5.
  shoulder.Exec_FlipVertAbout(0);
  EXPECT_EQ(shoulder.Qry_Figure().Qry_Start(), SPoint(5, -30));

  kSCName label;
  label.SetLabelBox(cfRect(SPoint(100, 100), 40, 20, 0.0));
  label.Exec_Offset(SPoint(-100, 50));
  EXPECT_EQ(label.Qry_LabelBox().Qry_FigureCenter(), SPoint(0, 150));
  // The label's figure is its box, not a line, yet it takes the same route. Flipping about x = 50
  // takes the centre from 0 to 2 x 50 - 0 = 100.
  label.Exec_FlipHorzAbout(50);
  EXPECT_EQ(label.Qry_LabelBox().Qry_FigureCenter(), SPoint(100, 150));
}
}  // namespace
