/*
 * Drops text payloads, a keyword with one or two arguments, onto a street and checks how it
 * reacts. Ntfy_event changes the street and records commands, Exec_Drop returns a shape that
 * previews the change, and Qry_DropTarget tells whether the street takes the payload. The fixture
 * replaces the line shape maker and the symbol maker services, which are shared beyond the
 * fixture, and puts the earlier ones back at its end. Most positions rest on the layout of a
 * two-lane street: an axis from x 0 to 1000 with stripes at y 100, 0 and -100.
 */
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/outline/olArc.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace street_drops_test {
using namespace street_editing_test;
using Strings = std::vector<std::string>;

// A group that keeps its members, standing in for the symbol shapes' group.
class FakeGroup : public kShape {
public:
  // The feedback tests count these and expect the name's box to be the last.
  std::vector<std::unique_ptr<kShape>> members;
};

class StreetDrops : public ::testing::Test {
protected:
  StreetDrops()
  {
    // Installing returns the maker that was in place, which the destructor needs. The fake ignores
    // the figure and yields a plain shape.
    m_savedFactory = InstallLineShapeMaker(
        [](std::unique_ptr<outlineFigure>) -> std::unique_ptr<CObject> { return std::make_unique<kShape>(); });
    // Takes over the member shapes and keeps them in the group, so a test can look at them after
    // the feedback call returns.
    SetSymbolMakerServices({[](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      auto group = std::make_unique<FakeGroup>();
      group->members = std::move(members);
      return group;
    }});
  }
  // Both hooks outlive the fixture, so leaving the fakes in place would change the tests that run
  // afterwards.
  ~StreetDrops() override
  {
    InstallLineShapeMaker(m_savedFactory);
    SetSymbolMakerServices(m_savedMaker);
  }

  // Sends the payload the way a finished drop arrives; passing another phase tests what happens
  // before the release. Commands collect in the shared machine, so tests that drop repeatedly
  // clear it in between.
  void Drop(kStrt& street, const std::string& keyword, const std::string& first, const SPoint& point,
            const std::string& second = "", int phase = event_OLEDrag::kDrop)
  {
    event_OLEDrag event(&window.context, phase, point, nullptr, keyword, Texts(first, second));
    street.Ntfy_event(event, machine);
  }
  // Exec_Drop hands over a shape that the caller must delete, so it goes into a unique_ptr at
  // once. The result is null when there is nothing to show.
  std::unique_ptr<kShape> Feedback(kStrt& street, const std::string& keyword, const std::string& first,
                                   const SPoint& point)
  {
    event_OLEDrag event(&window.context, event_OLEDrag::kDragOver, point, nullptr, keyword, Texts(first));
    return std::unique_ptr<kShape>(street.Exec_Drop(event));
  }
  static WORD Profile(const kShape& shape)
  {
    WORD profile = 0;
    // A style without a profile gives 0xFFFF, which cannot be mistaken for the widths 4 and 6 that
    // the tests expect.
    return shape.Qry_Style().Qry_Profile(profile) ? profile : WORD{0xFFFF};
  }

  TempProfile profile;
  StreetWindow window;
  FakeCmdMachine machine;

private:
  LineShapeMaker m_savedFactory;
  // Initialised before the constructor body runs, so it holds the services from before the fake
  // was set.
  SymbolMakerServices m_savedMaker = GetSymbolMakerServices();
};

TEST_F(StreetDrops, LanesBikeLanesDividersAndShoulders)
{
  struct Case {
    const char* name;
    const char* keyword;
    const char* argument;
    // The expected row of components after the drop, from the upper edge down: L is a lane, B a
    // bike lane, H a shoulder and D with a number a divider.
    const char* section;
    // The number recorded with the shape command. It tells a bike lane (5000) from a lane (5003)
    // and both shoulders (5005) from one (5004), while the dividers share 5001.
    UINT title;
  };
  // Keywords match in any case here, but arguments do not: "bike" adds an ordinary lane, "painted"
  // gives the raised divider and "both" gives a single shoulder.
  for (const Case& c : {
           Case{"a bike lane", "ADDLANE", "BIKE", "|1 B |1 L |2 L |1", 5000},
           Case{"an argument compared exactly adds a lane", "AddLane", "bike", "|1 L |2 L |2 L |1", 5003},
           Case{"a painted divider", "ADDDIVIDER", "PAINTED", "|1 L |3 D3 |3 L |1", 5001},
           Case{"a raised divider", "ADDDIVIDER", "RAISEDDEPRESSED", "|1 L |1 D1 |1 L |1", 5001},
           Case{"a turn lane", "ADDDIVIDER", "2WAYLTLANE", "|1 L |5 D2 |4 L |1", 5001},
           Case{"any other divider is raised", "ADDDIVIDER", "painted", "|1 L |1 D1 |1 L |1", 5001},
           Case{"shoulders at both edges", "ADDSHOULDER", "BOTH", "|1 H |1 L |2 L |1 H |1", 5005},
           Case{"a shoulder at the nearer edge", "ADDSHOULDER", "both", "|1 H |1 L |2 L |1", 5004},
       })
  {
    auto street = StreetOf(2, false);
    machine.commands.clear();
    // At y 90 the point is 10 from the upper edge and 190 from the lower one, so a single shoulder
    // goes to the upper edge.
    Drop(*street, c.keyword, c.argument, SPoint(500, 90));
    EXPECT_EQ(CrossSection(street->Qry_Components()), c.section) << c.name;
    EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape " + std::to_string(c.title), "kCmdRecalcStreets 0"}))
        << c.name;
  }
}

TEST_F(StreetDrops, DroppedWidthsComeFromTheSettingsWithTheirFallbacks)
{
  struct Case {
    const char* name;
    const char* settings;
    std::int32_t bike;
    std::int32_t shoulder;
  };
  const std::int32_t fourFeet = kFeet.UnitsToLogical(4.0, kDgmScale::kFoot);
  // A missing setting gives four feet, while a text that cannot be read as a length gives 50
  // logical units.
  for (const Case& c : {Case{"the defaults", "", fourFeet, fourFeet},
                        Case{"unreadable texts", "[StreetDefaults]\nBikeLaneWidth=wide\nShoulderWidth=wide\n", 50, 50}})
  {
    // Built before the drops, which read their widths from the settings of this row.
    TempProfile settings(c.settings);
    auto street = StreetOf(1, false);
    Drop(*street, "ADDLANE", "BIKE", SPoint(500, 40));
    Drop(*street, "ADDSHOULDER", "", SPoint(500, -40));
    for (const kSCRgn* region : street->Qry_Components().Qry_Regions()) {
      // The ordinary lane is passed over, because the setting applies to the lane dropped as a
      // bike lane.
      if (const auto* lane = dynamic_cast<const kSCLane*>(region); lane != nullptr && lane->Qry_BikeLane() != 0) {
        EXPECT_EQ(region->Qry_Width(), c.bike) << c.name;
      }
      if (dynamic_cast<const kSCShldr*>(region) != nullptr) {
        EXPECT_EQ(region->Qry_Width(), c.shoulder) << c.name;
      }
    }
  }
}

TEST_F(StreetDrops, RemoveTakesTheRegionUnderThePoint)
{
  auto street = StreetOf(2, false);
  // The point is in the middle of the lower lane, which runs from y 0 to -100, so that lane goes
  // and one remains.
  Drop(*street, "remove", "", SPoint(500, -50));
  EXPECT_EQ(street->Qry_Components().Qry_LaneCount(), 1);
  ASSERT_EQ(machine.commands.size(), 2u);
  EXPECT_EQ(machine.commands[0].kind, "kCmdMorphShape");
  EXPECT_EQ(machine.commands[1].kind, "kCmdRecalcStreets");
}

TEST_F(StreetDrops, APatternGoesOnlyOntoAPavedStreetsNearbyStripe)
{
  struct Case {
    const char* name;
    int surface;
    SPoint point;
    bool recorded;
  };
  // The gravel and dirt rows drop exactly on the stripe, so the surface alone can be the reason
  // for refusing them.
  for (const Case& c :
       {Case{"paved, on the stripe", kStrt::kPaved, SPoint(500, 4), true},
        Case{"paved, beyond twice the tolerance", kStrt::kPaved, SPoint(500, 20), false},
        Case{"gravel", kStrt::kGravel, SPoint(500, 0), false}, Case{"dirt", kStrt::kDirt, SPoint(500, 0), false}})
  {
    auto street = StreetOf(2, false);
    street->SetSurface(c.surface, kFeet);
    machine.commands.clear();
    // Taken after the surface is set, so that change does not count. Comparing the saved bytes
    // covers whatever the street writes out, not just the patterns.
    const std::vector<BYTE> before = BlockBytes(SaveObjectToGlobalMem(*street));
    Drop(*street, "SETPATTERN", "SINGLESOLID", c.point);
    // A new pattern moves no component, and the street recalculation that follows a lane or
    // divider is not recorded.
    EXPECT_EQ(Recorded(machine), c.recorded ? Strings{"kCmdMorphShape 5536"} : Strings{}) << c.name;
    if (!c.recorded) {
      EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(*street)), before) << c.name;
    }
  }
}

TEST_F(StreetDrops, TheStreetNameIsPlacedAtTheDropPoint)
{
  auto street = StreetOf(2, false);
  Drop(*street, "SETTEXT", "street", SPoint(700, 300), "Main Street");
  const kSCName* label = street->Qry_Components().Qry_NameComponent();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(street->Qry_NameText(), "Main Street");
  // The drop is at x 700 on an axis 1000 long, which gives 700 / 1000 = 0.7 along the street.
  EXPECT_NEAR(label->Qry_RelativePosition(), 0.7, 0.01);
  EXPECT_EQ(Recorded(machine), Strings{"kCmdMorphShape 5529"});
  machine.commands.clear();
  // An argument other than the street's own leaves the name alone and records nothing.
  Drop(*street, "SETTEXT", "Symbol", SPoint(700, 300), "Elm");
  EXPECT_EQ(street->Qry_NameText(), "Main Street");
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetDrops, AProfileDropIsTheProfileCommand)
{
  auto street = StreetOf(2, false);
  Drop(*street, "SETPROFILE", "ARC", SPoint(500, 0));
  EXPECT_NE(dynamic_cast<const olArc*>(street->Qry_Axis()), nullptr);
  // The class alone does not tell a curve from a straight line, so the shape of the axis is asked
  // as well.
  EXPECT_FALSE(street->Qry_Axis()->Qry_IsStraight());
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphPosition 5535", "kCmdRecalcStreets 0"}));
  machine.commands.clear();
  // The argument must match exactly: "arc" is ignored although "ARC" was taken.
  Drop(*street, "SETPROFILE", "arc", SPoint(500, 0));
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetDrops, DraggingOverAndUnknownKeywordsChangeNothing)
{
  auto street = StreetOf(2, false);
  const std::vector<BYTE> before = BlockBytes(SaveObjectToGlobalMem(*street));
  // A known keyword that is still being dragged; the next line is the opposite case, a real drop
  // with an unknown keyword.
  Drop(*street, "ADDLANE", "", SPoint(500, 0), "", event_OLEDrag::kDragOver);
  Drop(*street, "ADDTREE", "", SPoint(500, 0));
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(*street)), before);
}

TEST_F(StreetDrops, TheStreetIsTheTargetOfPayloadsNearIt)
{
  auto street = StreetOf(2, false);
  struct Case {
    const char* name;
    const char* keyword;
    SPoint point;
    bool target;
  };
  // The pattern rows need a stripe nearby: y 6 is close to the one at 0, while y 40 is far from
  // those at 0 and 100. ADDLANE needs just the street, whose edge is at 100, but here its spelling
  // must match exactly, unlike in the drop itself.
  for (const Case& c : {Case{"a pattern on a stripe", "setpattern", SPoint(500, 6), true},
                        Case{"a pattern off the stripes", "SETPATTERN", SPoint(500, 40), false},
                        Case{"a lane on the street", "ADDLANE", SPoint(500, 30), true},
                        Case{"a lane compared exactly", "addlane", SPoint(500, 30), false},
                        Case{"a lane away from the street", "ADDLANE", SPoint(500, 400), false},
                        Case{"another keyword", "ADDTREE", SPoint(500, 30), false}})
  {
    event_OLEDrag event(&window.context, event_OLEDrag::kDragOver, c.point, nullptr, c.keyword, Texts(""));
    EXPECT_EQ(street->Qry_DropTarget(event) != nullptr, c.target) << c.name;
  }
}

TEST_F(StreetDrops, FeedbackShowsWhatTheDropWouldChange)
{
  auto street = StreetOf(2, false);
  // 1.5 x 3 is 4.5, rounded toward zero 4; 2 x 3 is 6.
  struct Case {
    const char* name;
    const char* keyword;
    const char* argument;
    SPoint point;
    WORD profile;
  };
  // Rows that preview a stripe use the factor 1.5, and the row that marks a region for removal
  // uses 2.
  for (const Case& c : {Case{"a lane beside a stripe", "ADDLANE", "", SPoint(500, 40), 4},
                        Case{"the stripe at the centre", "ADDDIVIDER", "", SPoint(500, 40), 4},
                        Case{"the nearer edge", "ADDSHOULDER", "", SPoint(500, -90), 4},
                        Case{"the region to remove", "REMOVE", "", SPoint(500, -50), 6}})
  {
    const std::unique_ptr<kShape> feedback = Feedback(*street, c.keyword, c.argument, c.point);
    ASSERT_TRUE(feedback) << c.name;
    EXPECT_EQ(Profile(*feedback), c.profile) << c.name;
    // Dashed stripes show solid.
    if (const auto* stripe = dynamic_cast<const kSCStrp*>(feedback.get())) {
      EXPECT_EQ(stripe->Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Kind(), kStrpPtrn::SINGLESOLID) << c.name;
    }
  }
  const std::unique_ptr<kShape> nearer = Feedback(*street, "ADDSHOULDER", "", SPoint(500, -90));
  // From y -90 the lower edge is 10 away and the upper one 190, so the preview is the stripe that
  // starts at (0, -100).
  EXPECT_EQ(dynamic_cast<const kSCStrp&>(*nearer).Qry_Main().Qry_Start(), SPoint(0, -100));
  EXPECT_FALSE(Feedback(*street, "ADDTREE", "", SPoint(500, 0)));
}

TEST_F(StreetDrops, NameAndProfileFeedbackGroupsBothEdges)
{
  auto street = StreetOf(2, false);
  struct Case {
    const char* name;
    const char* keyword;
    const char* argument;
    std::size_t members;
  };
  // The two edges make up the group, and a name adds its box as a third member.
  for (const Case& c : {Case{"a profile", "setprofile", "", 2}, Case{"both shoulders", "ADDSHOULDER", "BOTH", 2},
                        Case{"a name", "SetText", "STREET", 3}})
  {
    const std::unique_ptr<kShape> feedback = Feedback(*street, c.keyword, c.argument, SPoint(300, 20));
    const auto* group = dynamic_cast<const FakeGroup*>(feedback.get());
    ASSERT_NE(group, nullptr) << c.name;
    ASSERT_EQ(group->members.size(), c.members) << c.name;
    EXPECT_EQ(Profile(*group), 4) << c.name;
  }
  // The name's box: e = 2 x round(2 x 3) = 12, 10 e by 2 e about the point.
  const std::unique_ptr<kShape> named = Feedback(*street, "SETTEXT", "Street", SPoint(300, 20));
  auto& nameBox = dynamic_cast<kCfWrap&>(*dynamic_cast<const FakeGroup&>(*named).members.back());
  const SRect box = nameBox.Qry_Figure()->Qry_BoundingRect();
  EXPECT_EQ(box.Width(), 120);
  // The sign of the height depends on which of top and bottom is larger, so the size alone is
  // compared: 2 x 12 = 24.
  EXPECT_EQ(std::abs(box.Height()), 24);
  // Without a maker no group can be built, so the preview is null. The destructor still puts back
  // the services saved at the start.
  SetSymbolMakerServices({});
  EXPECT_FALSE(Feedback(*street, "SETPROFILE", "", SPoint(300, 20)));
}
}  // namespace street_drops_test
