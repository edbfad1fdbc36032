/*
 * Checks when a kShape is painted: its invalid rectangle must meet the clip, and the current pass
 * must allow it. PaintedShape supplies chosen rectangles and counts the draw calls, so the clip
 * rules are seen without real output. The visibility table uses a plain kShape and sets the pass
 * through flags on the SDC.
 */
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace shape_paint_test {
// A shape that reports chosen invalidation rectangles by flag and counts its paints.
class PaintedShape : public kShape {
public:
  SRect Qry_InvalidBounds(SDC&, int flag) const override
  {
    // Records each request, so a test can check which flags were asked for and in what order. The
    // list is mutable because the query is const.
    asked.push_back(flag);
    return flag == 0 ? invalid : invalidForFlag1;
  }
  void Draw(SDC&) override { ++draws; }
  void Draw_Handles(SDC&) override { ++handleDraws; }

  SRect invalid;
  SRect invalidForFlag1;
  mutable std::vector<int> asked;
  int draws = 0;
  int handleDraws = 0;
};

class ShapePaint : public testing::Test {
protected:
  TempProfile m_profile;
  SDC m_dc;
};

TEST_F(ShapePaint, AnObjectTouchingTheClipIsDrawn)
{
  // Touching counts as visible: a right edge at 10 meets the clip's left edge at 10, while one at
  // 9 misses it.
  const SRect clip(10, 20, 20, 10);
  const struct {
    const char* name;
    SRect invalid;
    int draws;
  } cases[] = {
      {"touches the left edge", SRect(0, 15, 10, 12), 1},
      {"touches a corner", SRect(0, 10, 10, 0), 1},
      {"touches the top edge", SRect(12, 25, 15, 20), 1},
      {"one unit apart", SRect(0, 15, 9, 12), 0},
      {"inside", SRect(12, 18, 18, 12), 1},
  };
  for (const auto& c : cases) {
    PaintedShape shape;
    shape.invalid = c.invalid;
    shape.Draw_IfVisible(m_dc, clip);
    shape.Draw_SelectedIfVisible(m_dc, clip);
    EXPECT_EQ(shape.draws, c.draws) << c.name;
    EXPECT_EQ(shape.handleDraws, c.draws) << c.name;
    // One request with flag 0 from each of the two calls. These rectangles are not zero, so flag 1
    // is never asked for.
    EXPECT_EQ(shape.asked, std::vector<int>(2, 0)) << c.name;
  }
}

TEST_F(ShapePaint, AZeroRectangleAsksForTheFlagOneRectangle)
{
  // The flag 0 rectangle keeps its default value, which makes the shape ask again with flag 1.
  PaintedShape shape;
  shape.invalidForFlag1 = SRect(12, 18, 18, 12);
  shape.Draw_IfVisible(m_dc, SRect(10, 20, 20, 10));
  EXPECT_EQ(shape.asked, (std::vector<int>{0, 1}));
  EXPECT_EQ(shape.draws, 1);

  // The second rectangle is still held against the clip: (100, 200, 200, 100) lies outside it, so
  // nothing is drawn.
  PaintedShape elsewhere;
  elsewhere.invalidForFlag1 = SRect(100, 200, 200, 100);
  elsewhere.Draw_IfVisible(m_dc, SRect(10, 20, 20, 10));
  EXPECT_EQ(elsewhere.asked, (std::vector<int>{0, 1}));
  EXPECT_EQ(elsewhere.draws, 0);
}

TEST_F(ShapePaint, VisibilityFollowsThePass)
{
  enum Pass { kWindow, kEditor, kOutput, kFormEntry };
  const struct {
    const char* name;
    Pass pass;
    bool rowHidden;
    DWORD flags;
    bool dragging;
    bool visible;
  } cases[] = {
      {"plain in the editor", kEditor, false, 0, false, true},
      {"row hidden on paper", kOutput, true, 0, false, false},
      {"row hidden in form entry", kFormEntry, true, 0, false, false},
      {"row hidden in the editor", kEditor, true, 0, false, true},
      {"row hidden in a window", kWindow, true, 0, false, true},
      {"hidden in forms, on paper", kOutput, false, ShapeFlag::kHideInFrmEditor, false, false},
      {"hidden in forms, in the editor", kEditor, false, ShapeFlag::kHideInFrmEditor, false, true},
      {"hidden in the editor", kEditor, false, ShapeFlag::kHideInDgmEditor, false, false},
      {"hidden in the editor, on paper", kOutput, false, ShapeFlag::kHideInDgmEditor, false, true},
      {"dragged in the editor", kEditor, false, 0, true, false},
      {"dragged in a window", kWindow, false, 0, true, true},
  };
  for (const auto& c : cases) {
    SDC dc;
    // At most one of the three flags is set; kWindow sets none of them.
    dc.SetEditorFlag(c.pass == kEditor);
    dc.SetOutputFlag(c.pass == kOutput);
    dc.SetFormEntryFlag(c.pass == kFormEntry);
    kShape shape;
    if (c.rowHidden)
      shape.SetProperty(kShape::kPropRowHidden, "1");
    shape.SetFlag(1, c.flags, true);
    if (c.dragging)
      shape.Qry_Style().InsertNext(std::make_unique<ksDragTracker>(1, SRect(), SPoint()));
    EXPECT_EQ(shape.Qry_VisibleForPass(dc), c.visible) << c.name;
    // For the visible rows the rectangle passes the clip test, so this answer has to match the
    // visibility.
    EXPECT_EQ(shape.Qry_NeedsDraw(dc, SRect(0, 10, 10, 0)), c.visible) << c.name;
  }
}
}  // namespace shape_paint_test
