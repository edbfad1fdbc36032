// The shapes' handling of street parts, seen with a real lane.
#include "core/testing/GlobalsFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/FakeClipboard.h"
#include "shapes/tests/ShapeFakes.h"
#include "streets/components/kSCLane.h"
#include "streets/components/tests/ComponentTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
std::unique_ptr<kSCLane> Lane(DWORD id)
{
  auto lane = std::make_unique<kSCLane>(360, 0);
  // Without this step the lane would have no centre line from the axis; with offset 0 it runs from
  // (0, 0) to (1000, 0).
  lane->SetGeometry(StraightAxis(), 0);
  lane->SetId(id);
  return lane;
}

TEST(StreetPart, BringingToFrontSkipsALane)
{
  kShapeColl coll;
  auto plain = std::make_unique<kShape>();
  plain->SetId(1);
  coll.AddTail(std::move(plain));
  // The lane is added behind shape 1, so it is the only shape that shape 1 could pass. Counting it
  // as a neighbour would give a result other than 0.
  coll.AddTail(Lane(2));
  EXPECT_EQ(coll.Exec_BringToFront(1), 0u) << "no neighbour but the lane";
}

TEST(StreetPart, ALaneHandlesOnlyTheProperties)
{
  TempProfile profile;
  FakeWindow window;
  FakeEditingLayer layer;
  FakeEditingDrawing drawing;
  FakeCmdMachine machine;
  machine.path = {4, 9};
  machine.layer = &layer;
  machine.drawing = &drawing;
  const auto lane = Lane(9);
  // All the commands go to the same lane and machine, so the exact match on the whole list below
  // also proves that the others recorded nothing.
  for (UINT command : {33009u, 33110u, 33154u, 33265u, 33280u, 57637u, 33350u}) {
    event_cmd event(command, &window);
    lane->Ntfy_event(event, machine);
  }
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5813"});
}

TEST(StreetPart, AKeyDoesNotMoveALane)
{
  FakeWindow window;
  FakeCmdMachine machine;
  const auto lane = Lane(9);
  event_keyboard event(event_keyboard::kKeyDown, 0x25, 1, &window);
  lane->Ntfy_event(event, machine);
  // An empty command list alone would not rule out a direct move, so the start of the centre line
  // is checked too.
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_EQ(lane->Qry_Figure().Qry_Start(), SPoint(0, 0));
}
class StreetPartClipboard : public GlobalsFixture {};

TEST_F(StreetPartClipboard, ALaneIsNeverCopiedInThePrivateFormat)
{
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  FakeClipboard clipboard;
  kShapeManager manager;
  std::unique_ptr<kShape> lane = Lane(7);
  manager.MoveToPosition(lane, 0);
  CBitmap bitmap(200, 100, 32);
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc(&device, kFeet, false);
  manager.Exec_CopyShapesToClipboard(dc, nullptr, "Streets", {7});
  // The copy itself still takes place: one put that offers a bitmap. Only the private format is
  // held back, so a lane can be pasted as a picture but not as a shape.
  EXPECT_EQ(clipboard.puts, 1);
  EXPECT_EQ(clipboard.offered.count(m_globals->GetCmdClipFormat()), 0u);
  EXPECT_EQ(clipboard.offered.count(kClipboardDibFormat), 1u);
}
}  // namespace
