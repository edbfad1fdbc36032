/*
 * Checks that replacing the map swaps the shapes of the "Map" layer for one image as a single
 * history entry. Each test calls Exec_ReplaceMap on the fixture's drawing, then compares the
 * layers, the history and, in the first test, the busy indicator calls.
 */
#include "core/seams/BusyIndicator.h"
#include "drawing/ShapeCmdKinds.h"
#include "drawing/kCmdMachine.h"
#include "drawing/tests/ShapeCmdFixture.h"

#include <gtest/gtest.h>

namespace drawing_map_capture_test {
namespace {

// The fixture's drawing with a "Map" layer of two boxes besides layer "A".
class MapReplaceTest : public ShapeCmdFixture {
protected:
  MapReplaceTest()
  {
    // The command kinds are registered before any test makes the drawing run commands.
    RegisterShapeCmdKinds();
    map = drawing.Exec_AddLayer("Map");
    for (int i = 0; i < 2; ++i)
      mapIds.push_back(map->Exec_AddShape(std::make_unique<BoxMember>(SRect(i * 10, 10, i * 10 + 5, 0)), false));
    previousIndicator = SetBusyIndicator([this](bool busy) { busyCalls.push_back(busy); });
  }
  // The installed indicator captures this fixture, so it must be replaced before the fixture is
  // gone.
  ~MapReplaceTest() override { SetBusyIndicator(previousIndicator); }

  kLayer* map = nullptr;
  std::vector<DWORD> mapIds;
  std::vector<bool> busyCalls;
  BusyIndicator previousIndicator;
};

TEST_F(MapReplaceTest, OneActionReplacesTheMapLayersShapesByTheImage)
{
  auto image = std::make_unique<BoxMember>(SRect(-500, 500, 500, -500));
  // The address is noted before the move, to prove that the layer holds this very object and not a
  // copy.
  const kShape* placed = image.get();
  ASSERT_EQ(drawing.Exec_ReplaceMap(std::move(image), context), 1);

  ASSERT_EQ(map->Qry_Shapes().Qry_Members().size(), 1u);
  EXPECT_EQ(map->Qry_Shapes().Qry_Members().front().get(), placed);
  EXPECT_EQ(Members(), ids) << "layer A is untouched";
  ASSERT_EQ(drawing.Qry_History().Qry_Count(), 1);
  EXPECT_EQ(drawing.Qry_History().Qry_Machine(0)->Qry_CmdCount(), 3u) << "two deletes and one add";
  EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));

  event_cmd undo{0, &context};
  drawing.Qry_History().Exec_Undo(undo);
  EXPECT_EQ(MemberIds(*map), mapIds) << "one undo restores both shapes and removes the image";
}

TEST_F(MapReplaceTest, WithoutAMapLayerNothingChanges)
{
  ASSERT_EQ(drawing.Exec_DeleteLayer("Map"), 1);
  EXPECT_EQ(drawing.Exec_ReplaceMap(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), context), 0);
  // The zero also shows that deleting the layer directly adds no history entry.
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 0);
  EXPECT_EQ(Members(), ids);
}

TEST_F(MapReplaceTest, AnEmptyMapLayerTakesTheImageInOneCommand)
{
  // The fixture's layer already holds two boxes, so it is deleted and added anew to get an empty
  // one; `map` refers to the old layer from here on.
  ASSERT_EQ(drawing.Exec_DeleteLayer("Map"), 1);
  kLayer* empty = drawing.Exec_AddLayer("Map");
  EXPECT_EQ(drawing.Exec_ReplaceMap(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), context), 1);
  EXPECT_EQ(empty->Qry_Shapes().Qry_Members().size(), 1u);
  ASSERT_EQ(drawing.Qry_History().Qry_Count(), 1);
  EXPECT_EQ(drawing.Qry_History().Qry_Machine(0)->Qry_CmdCount(), 1u);
}

}  // namespace
}  // namespace drawing_map_capture_test
