/*
 * Checks what a station line is right after construction, that it owns its points, and how it
 * answers fixed questions and a rotate command. The lines are built directly, except in the last
 * test, which creates one by class name as an archive does. The rotate test sends an event to the
 * line and reads the resulting command from a fake machine.
 */
#include "shapes/stations/kStationLn.h"

#include "afx/CRuntimeClass.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kstationln_test {
// Counts its destructions in a counter the test owns.
class CountedPoint : public kStationPt {
public:
  // The counter is held by reference and must outlive the point, which writes to it while being
  // destroyed.
  explicit CountedPoint(int& destroyed) : m_destroyed(destroyed) {}
  ~CountedPoint() override { ++m_destroyed; }

private:
  int& m_destroyed;
};

TEST(kStationLnTest, ANewLineRunsFiveHundredBehindAndFiftyFiveHundredAheadOfItsOrigin)
{
  struct Case {
    const char* name;
    SPoint origin;
    double angle;
    SPoint backward;
    SPoint forward;
  };
  // Each end is the origin plus its length along the angle. Upwards from y = 200 that gives 200 -
  // 500 = -300 and 200 + 5500 = 5700; to the west the signs turn, and the behind end is at -40 +
  // 500 = 460.
  const Case cases[] = {
      {"at the origin, angle 0", SPoint(0, 0), 0.0, SPoint(-500, 0), SPoint(5500, 0)},
      {"turned a quarter counter-clockwise", SPoint(100, 200), std::numbers::pi / 2, SPoint(100, -300),
       SPoint(100, 5700)},
      {"pointing west", SPoint(-40, 7), std::numbers::pi, SPoint(460, 7), SPoint(-5540, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStationLn line(c.origin, c.angle, 0.0);
    EXPECT_EQ(line.Qry_BackwardEnd(), c.backward);
    EXPECT_EQ(line.Qry_ForwardEnd(), c.forward);
    EXPECT_EQ(line.Qry_Origin(), c.origin);
  }
}

TEST(kStationLnTest, ANewLineShowsCompassLettersAndStartsWithoutPoints)
{
  kStationLn line(SPoint(0, 0), 0.0, 2.5);
  EXPECT_EQ(line.Qry_ForwardLetter(), 'E');
  EXPECT_EQ(line.Qry_BackwardLetter(), 'W');
  EXPECT_EQ(line.Qry_LeftLetter(), 'N');
  EXPECT_EQ(line.Qry_RightLetter(), 'S');
  EXPECT_EQ(line.Qry_Increment(), 100);
  EXPECT_TRUE(line.Qry_StationPoints().empty());
  // The mark size stays 0 until the line is painted.
  EXPECT_EQ(line.Qry_MarkSize(), 0);
  EXPECT_EQ(line.Qry_PrintOptions(), 0);
  EXPECT_DOUBLE_EQ(line.Qry_SecondValue(), 2.5);
}

TEST(kStationLnTest, DestroyingALineDeletesEveryStationPoint)
{
  // Declared outside the block, so that it is still there when the line destroys its points.
  int destroyed = 0;
  {
    kStationLn line(SPoint(0, 0), 0.0, 0.0);
    for (int i = 0; i < 3; ++i)
      line.Qry_StationPoints().push_back(std::make_unique<CountedPoint>(destroyed));
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 3);
}

TEST(kStationLnTest, FixedAnswersNameItsMenuAndSheetAndKeepItOffStructures)
{
  const kStationLn line(SPoint(30, 40), 1.0, 0.0);
  EXPECT_EQ(line.Qry_ContextMenuId(), 2553u);
  EXPECT_EQ(line.Qry_PropertyDialogId(), 1163u);
  EXPECT_FALSE(line.Qry_FollowsStructure());
  // The centre is the zero point, not the middle of the line, which would lie 2500 further ahead.
  EXPECT_EQ(line.Qry_Center(), SPoint(30, 40));
}

TEST(kStationLnTest, ARotateCommandOnTheOnlySelectedLineTurnsItAboutItsOrigin)
{
  TempProfile profile;
  FakeWindow window;
  FakeEditingLayer layer;
  FakeCmdMachine machine;
  machine.path = {4, 9};
  machine.layer = &layer;
  kStationLn line(SPoint(300, -120), 0.0, 0.0);
  // The selection has exactly the line's bounds, which is how the line is presented as the only
  // thing selected.
  layer.selection = line.Qry_Bounds();
  event_cmd event(33153, &window);
  line.Ntfy_event(event, machine);
  ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdRotate 7102"});
  EXPECT_DOUBLE_EQ(machine.commands[0].angle, std::numbers::pi / 2);
  // The turn is about the zero point. The middle of the line would be near x = 2800.
  EXPECT_EQ(machine.commands[0].centre, SPoint(300, -120));
}

TEST(kStationLnTest, TheClassIsCreatedByNameWithSchemaOne)
{
  // The lookup by name works only while the class is registered under exactly this name, which
  // archives store.
  const CRuntimeClass* cls = CRuntimeClass::FromName("kStationLn");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->Schema(), 1u);
  std::unique_ptr<CObject> made(cls->CreateObject());
  auto* line = dynamic_cast<kStationLn*>(made.get());
  ASSERT_NE(line, nullptr);
  // A line created this way starts at (0, 0) with angle 0 and the default length ahead.
  EXPECT_EQ(line->Qry_ForwardEnd(), SPoint(5500, 0));
}
}  // namespace kstationln_test
