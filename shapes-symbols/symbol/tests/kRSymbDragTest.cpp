/*
 * Drives a symbol of two rectangles through resizing, moving, rotating and first placement by
 * mouse, and checks the resulting geometry. An edit starts with Exec_BeginHandleDrag or
 * Exec_BeginDrag, goes through Exec_DragTo and is finished by EndDrag, after which exactly one
 * command must stand in the fixture's m_machine. Placement goes through Exec_CreateStep alone,
 * which returns true on the step that completes it. The bounds taken in the fixture's constructor
 * are the reference that results are compared with.
 */
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace rsymb_drag_test {
namespace {

using namespace symbol_fixtures;

// The symbol, scaled tenfold past the default scale's least dimension, spans about (-200, 100)-(1200,
// -100), centre (500, 0); its rectangle's handles come corner 0, side 0, corner 1 … and the rotation
// handle last.
class SymbolDrag : public LineEditFixture {
protected:
  SymbolDrag() : m_symbol(TwoRectangleSymbol())
  {
    m_symbol->Exec_Scale(10.0);
    m_start = m_symbol->Qry_Bounds();
  }

  // The handles are built afresh on each call and die with the local vector, so the position is
  // returned by value. EXPECT_LT does not stop a function, hence the second range check, which
  // yields a default point for an index past the end.
  SPoint Handle(std::size_t index)
  {
    std::vector<std::unique_ptr<CHandlePoint>> handles;
    m_symbol->Qry_HandlePoints(m_dc, handles);
    EXPECT_LT(index, handles.size());
    return index < handles.size() ? handles[index]->Qry_Position() : SPoint();
  }
  SPoint RotationHandle()
  {
    std::vector<std::unique_ptr<CHandlePoint>> handles;
    m_symbol->Qry_HandlePoints(m_dc, handles);
    return handles.empty() ? SPoint() : handles.back()->Qry_Position();
  }
  // Releases the left button at the given point, which is passed as both positions of the event.
  // The return value is that of Exec_EndDrag.
  bool EndDrag(const SPoint& at)
  {
    event_mouse event(&m_context, event_mouse::kLeftUp, 0, at, at);
    return m_symbol->Exec_EndDrag(event, m_machine);
  }

  std::unique_ptr<kRSymb> m_symbol;
  SRect m_start;
};

TEST_F(SymbolDrag, AResizeKeepsTheCornerOppositeTheHandle)
{
  // Corner 2 (right, bottom) dragged 400 right and 200 down: corner 0 (left, top) stays.
  const SPoint corner0 = m_symbol->Qry_OrientedRect().Qry_Corner(0);
  // Corners and sides alternate, so corner n has index 2n: corner 2 is handle 4.
  const SPoint corner2 = Handle(4);
  const SRect members = m_symbol->Qry_WorldCopyMembers().Qry_Bounds();
  ASSERT_TRUE(m_symbol->Exec_BeginHandleDrag(corner2, m_context));
  // World y grows upwards, so 200 down is y - 200.
  m_symbol->Exec_DragTo(SPoint(corner2.x + 400, corner2.y - 200), m_symbol.get());
  EXPECT_EQ(m_symbol->Qry_WorldCopyMembers().Qry_Bounds(), members) << "only the rectangle follows while dragging";
  // The size is read while the drag is still on, so that the checks after EndDrag can show that
  // the final rectangle is the one the feedback promised.
  const std::int32_t width = m_symbol->Qry_OrientedRect().Qry_Width();
  const std::int32_t height = m_symbol->Qry_OrientedRect().Qry_Height();
  // The starting width is 1400, from -200 to 1200.
  EXPECT_GT(width, 1400);
  EXPECT_TRUE(EndDrag(SPoint(corner2.x + 400, corner2.y - 200)));
  const cfRect& rect = m_symbol->Qry_OrientedRect();
  EXPECT_NEAR(rect.Qry_Width(), width, 2);
  EXPECT_NEAR(rect.Qry_Height(), height, 2);
  EXPECT_NEAR(rect.Qry_Corner(0).x, corner0.x, 1);
  EXPECT_NEAR(rect.Qry_Corner(0).y, corner0.y, 1);
  EXPECT_NE(m_symbol->Qry_WorldCopyMembers().Qry_Bounds(), members);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"});
  // The tracker belongs to the running drag only; one left in the style would mean the drag had
  // not ended.
  EXPECT_EQ(m_symbol->Qry_Style().Qry_DragTracker(), nullptr);
}

TEST_F(SymbolDrag, AMoveOffsetsTheSymbolByTheRectanglesMovement)
{
  event_mouse down(&m_context, event_mouse::kLeftDown, event_mouse::kLeftButton, SPoint(0, 0), SPoint(0, 0));
  ASSERT_NE(m_symbol->Exec_BeginDrag(down), nullptr);
  // Points given to Exec_DragTo are absolute. After (10, 5) and (30, 15) the symbol must lie 30,
  // 15 from its start, not the sum 40, 20.
  m_symbol->Exec_DragTo(SPoint(10, 5), m_symbol.get());
  m_symbol->Exec_DragTo(SPoint(30, 15), m_symbol.get());
  EXPECT_TRUE(EndDrag(SPoint(30, 15)));
  SRect moved = m_start;
  moved.Offset(30, 15);
  EXPECT_EQ(m_symbol->Qry_Bounds(), moved);
  EXPECT_EQ(m_machine.commands.size(), 1u);
}

TEST_F(SymbolDrag, ARotationSnapsToTheQuarterTurnsAboutTheCentre)
{
  // Nearly straight up from the centre (500, 0): 91 degrees snaps to 90.
  ASSERT_TRUE(m_symbol->Exec_BeginHandleDrag(RotationHandle(), m_context));
  // From the centre the point lies 20 left and 1000 up, an angle of about 91.1 degrees, which is
  // close enough to snap.
  m_symbol->Exec_DragTo(SPoint(480, 1000), m_symbol.get());
  EXPECT_NEAR(m_symbol->Qry_OrientedRect().Qry_Rotation(), std::numbers::pi / 2, 1e-9) << "the feedback turns";
  EXPECT_TRUE(EndDrag(SPoint(480, 1000)));
  const SRect bounds = m_symbol->Qry_Bounds();
  // Width and height change places: 1400 x 200 becomes about 200 x 1400.
  EXPECT_NEAR(bounds.Width(), m_start.Height(), 2);
  EXPECT_NEAR(bounds.Height(), m_start.Width(), 2);
  EXPECT_NEAR(m_symbol->Qry_OrientedRect().Qry_FigureCenter().x, 500, 1);
  EXPECT_NEAR(m_symbol->Qry_OrientedRect().Qry_FigureCenter().y, 0, 1);
  EXPECT_EQ(m_machine.commands.size(), 1u);
}

TEST_F(SymbolDrag, APlacementReleasedWithoutADragKeepsTheSymbolsSize)
{
  event_mouse hover(&m_context, event_mouse::kMove, 0, SPoint(300, 300), SPoint(300, 300));
  EXPECT_FALSE(m_symbol->Exec_CreateStep(hover, m_machine));
  event_mouse release(&m_context, event_mouse::kLeftUp, 0, SPoint(300, 300), SPoint(300, 300));
  // The release comes at the position of the hover, so no drag has given a size and the step only
  // ends the placement.
  EXPECT_TRUE(m_symbol->Exec_CreateStep(release, m_machine));
  EXPECT_EQ(m_symbol->Qry_CreateResult(), kRSymb::kPlacedAsIs);
  EXPECT_EQ(m_symbol->Qry_Bounds(), m_start);
  EXPECT_EQ(m_symbol->Qry_Style().Qry_DrawTracker(), nullptr);
}

TEST_F(SymbolDrag, APlacementDragSizesTheSymbolAboutItsStartInItsProportions)
{
  // From (5000, 5000) to 350 right and 100 up: a square 700 across, fitted to 7 : 1.
  event_mouse first(&m_context, event_mouse::kMove, event_mouse::kLeftButton, SPoint(5050, 5000), SPoint(5000, 5000));
  EXPECT_FALSE(m_symbol->Exec_CreateStep(first, m_machine));
  // The last point of the event is where the drag started, and it stays (5000, 5000) through all
  // three steps. The greater distance, 350, is half the width: 2 x 350 = 700, and 700 / 7 = 100
  // high.
  event_mouse move(&m_context, event_mouse::kMove, event_mouse::kLeftButton, SPoint(5350, 5100), SPoint(5000, 5000));
  EXPECT_FALSE(m_symbol->Exec_CreateStep(move, m_machine));
  event_mouse release(&m_context, event_mouse::kLeftUp, 0, SPoint(5350, 5100), SPoint(5000, 5000));
  EXPECT_TRUE(m_symbol->Exec_CreateStep(release, m_machine));
  EXPECT_EQ(m_symbol->Qry_CreateResult(), kRSymb::kPlacedSized);
  const cfRect& rect = m_symbol->Qry_OrientedRect();
  EXPECT_NEAR(rect.Qry_Width(), 700, 2);
  EXPECT_NEAR(rect.Qry_Height(), 100, 2);
  EXPECT_NEAR(rect.Qry_FigureCenter().x, 5000, 1);
  EXPECT_NEAR(rect.Qry_FigureCenter().y, 5000, 1);
}

TEST_F(SymbolDrag, APlacementShowsTheCursorTheSymbolNamesUntilItsDragSizesIt)
{
  struct Case {
    const char* name;
    const char* dragCursor;
    int before;
  };
  // Read before a cursor is named, as the value expected wherever the property gives no number.
  const int move = m_symbol->Qry_MoveCursor();
  const std::vector<Case> cases = {
      {"none named: the move cursor", "", move},
      {"a resource number", "2443", 2443},
      {"a resource number after #", "#2443", 2443},
      {"a name that is no number: the move cursor", "Car", move},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_symbol->SetProperty(symbol_props::kDragCursor, c.dragCursor);
    // A new context for each case keeps the cursor of the case before from passing for this one's.
    // Hovering does not end the placement, so one symbol serves all cases.
    kDrawWndContext hovering{nullptr, &m_dc};
    event_mouse hover(&hovering, event_mouse::kMove, 0, SPoint(300, 300), SPoint(300, 300));
    EXPECT_FALSE(m_symbol->Exec_CreateStep(hover, m_machine));
    EXPECT_EQ(hovering.Qry_Cursor(), c.before);
    EXPECT_EQ(hovering.Qry_CursorPriority(), 5);
  }
  // With the left button held the step sizes the symbol, and the hover cursor takes over from
  // whatever the property names.
  kDrawWndContext sizing{nullptr, &m_dc};
  event_mouse drag(&sizing, event_mouse::kMove, event_mouse::kLeftButton, SPoint(350, 300), SPoint(300, 300));
  EXPECT_FALSE(m_symbol->Exec_CreateStep(drag, m_machine));
  EXPECT_EQ(sizing.Qry_Cursor(), m_symbol->Qry_HoverCursor()) << "while sizing";
}

}  // namespace
}  // namespace rsymb_drag_test
