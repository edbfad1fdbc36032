// The form layout in a drawing, edited through the layer and run as one action of the command
// machine: line moves and the layout's recalculation command, forward and back.

#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/dc/SDC.h"
#include "structures/formlayout/flInline.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/startup/FormLayoutsStartup.h"

#include <gtest/gtest.h>

namespace form_layout_actions_test {

constexpr UINT kVkDown = 0x28;

// The layer's sample layout, (0, 0)-(8000, 0), (0, 6000)-(8000, 6000) and (0, 0)-(0, 6000), on the
// form rows layer of a drawing, with a window over a bitmap.
class FormLayoutActionsTest : public ::testing::Test {
protected:
  FormLayoutActionsTest()
  {
    RegisterShapeCmdKinds();
    InstallFormLayouts();
    rows = drawing.Exec_AddLayer("Form Rows");
    drawing.Exec_AddLayer("Form Lines");
    drawing.Exec_AddLayer("Form Entry");
    // The sample the layer's console makes.
    rows->Exec_LayerCommand(context, "*kFormLayout");
    if (!rows->Qry_Shapes().Qry_Members().empty())
      layout = dynamic_cast<kFormLayout*>(rows->Qry_Shapes().Qry_Members().front().get());
  }
  // The layout's line from `from` to `to`.
  flLine* LineAt(const SPoint& from, const SPoint& to) const
  {
    std::vector<kShape*> lines;
    layout->Qry_Members().Qry_Lines(lines);
    for (kShape* shape : lines)
      if (auto* line = dynamic_cast<flLine*>(shape);
          line != nullptr && line->Qry_Line().Qry_Start() == from && line->Qry_Line().Qry_End() == to)
        return line;
    return nullptr;
  }
  // The line selected in the layout, the layout alone in its layer, and the key pressed there, held
  // for 50 repeats.
  void Press(flLine& line, unsigned flags)
  {
    rows->Qry_Shapes().Exec_DeselectAll(context);
    rows->Qry_Shapes().Exec_SelectById(layout->Qry_Id());
    layout->Qry_FormMembers().Exec_DeselectAll(context);
    layout->Qry_FormMembers().Exec_SelectById(line.Qry_Id());
    machine.Exec_PushPath(rows->Qry_Id());
    event_keyboard event(event_keyboard::kKeyDown, kVkDown, 50, &context, flags);
    rows->Ntfy_event(event, machine);
  }

  kDrawing drawing{"Form", kDgmScale()};
  kLayer* rows = nullptr;
  kFormLayout* layout = nullptr;
  CBitmap bitmap{50, 50, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc{&device, kDgmScale(), false};
  kDrawWndContext context{nullptr, &dc};
  kCmdMachine machine{&drawing};
};

TEST_F(FormLayoutActionsTest, ShiftControlDownOnTheMiddleLineMovesWhatLiesBelowItInOneAction)
{
  ASSERT_NE(layout, nullptr);
  // A middle line across the sample, and a tag on the left border below it.
  auto middle = std::make_unique<flLine>(SPoint(0, 3000), SPoint(8000, 3000));
  flLine& across = *middle;
  layout->Qry_FormMembers().AddTail(std::move(middle));
  flLine* left = LineAt(SPoint(0, 0), SPoint(0, 6000));
  ASSERT_NE(left, nullptr);
  layout->Qry_FormMembers().AddTail(std::make_unique<flInline>(static_cast<std::int32_t>(left->Qry_Id()),
                                                               left->Qry_JoinedLine(), 0.25, 200.0, nullptr));
  layout->Exec_Recalc();
  flLine* bottom = LineAt(SPoint(0, 0), SPoint(8000, 0));
  const flLine* top = LineAt(SPoint(0, 6000), SPoint(8000, 6000));
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(top, nullptr);
  const auto tagY = [this] {
    for (const auto& member : layout->Qry_Members().Qry_Members())
      if (const auto* tag = dynamic_cast<const flInline*>(member.get()))
        return tag->Qry_Bounds().Qry_Center().y;
    return 0;
  };
  const std::int32_t tagBefore = tagY();
  const std::int32_t leftJoinedBefore = left->Qry_JoinedLine().Qry_Start().y;

  Press(across, event_mouse::kShift | event_mouse::kControl);
  ASSERT_GT(machine.Qry_CmdCount(), 1U) << "the moves are commands of one action";
  ASSERT_EQ(machine.Exec_Do(context), 1);

  // Everything below the middle line went down by the same step; the top line stayed.
  const std::int32_t step = 3000 - across.Qry_Line().Qry_Start().y;
  EXPECT_EQ(step, 50) << "50 repeats of one pixel";
  EXPECT_EQ(across.Qry_Line().Qry_End().y, 3000 - step);
  EXPECT_EQ(bottom->Qry_Line().Qry_Start(), SPoint(0, -step));
  EXPECT_EQ(bottom->Qry_Line().Qry_End(), SPoint(8000, -step));
  EXPECT_EQ(tagY(), tagBefore - step) << "the tag below the line went along";
  EXPECT_EQ(top->Qry_Line().Qry_Start(), SPoint(0, 6000));
  EXPECT_EQ(left->Qry_Line().Qry_Start(), SPoint(0, -step)) << "the border that met the bottom line followed it";
  EXPECT_EQ(left->Qry_Line().Qry_End(), SPoint(0, 6000));

  // One undo puts the lines back where they were and the tag back on its place along its line.
  machine.Exec_Undo(context);
  EXPECT_EQ(across.Qry_Line().Qry_Start(), SPoint(0, 3000));
  EXPECT_EQ(bottom->Qry_Line().Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(left->Qry_Line().Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(left->Qry_JoinedLine().Qry_Start().y, leftJoinedBefore);
  EXPECT_NEAR(tagY(), tagBefore, 1) << "within the unit the tag's own snapshot is restored in";
}

TEST_F(FormLayoutActionsTest, TheRecalculationCommandCarriesTheLinesThatMetTheMovedLineAndUndoRunsItAgain)
{
  ASSERT_NE(layout, nullptr);
  flLine* bottom = LineAt(SPoint(0, 0), SPoint(8000, 0));
  flLine* left = LineAt(SPoint(0, 0), SPoint(0, 6000));
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(left, nullptr);
  const SRect boundsBefore = layout->Qry_Bounds();

  Press(*bottom, 0);
  ASSERT_EQ(machine.Qry_CmdCount(), 2U) << "the line's offset and the layout's recalculation: "
                                        << machine.Qry_Description();
  ASSERT_EQ(machine.Exec_Do(context), 1);
  const std::int32_t step = -bottom->Qry_Line().Qry_Start().y;
  ASSERT_EQ(step, 50);
  EXPECT_EQ(left->Qry_Line().Qry_Start(), SPoint(0, -step)) << "the line that met the old end followed";
  EXPECT_EQ(layout->Qry_Bounds().bottom, boundsBefore.bottom - step) << "the layout recalculated";

  // Undo: the offset is taken back, then the recalculation runs on the restored lines.
  machine.Exec_Undo(context);
  EXPECT_EQ(bottom->Qry_Line().Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(left->Qry_Line().Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(layout->Qry_Bounds(), boundsBefore);

  // A path to the layout itself names no line: the command does nothing.
  CmdRequest request;
  request.kind = "kCmdRecalcFormLayout";
  request.path = {rows->Qry_Id(), layout->Qry_Id()};
  request.formerFigure = bottom->Qry_Line().Clone();
  std::unique_ptr<kCmd> toLayout = MakeCmd(&drawing, request);
  ASSERT_NE(toLayout, nullptr);
  EXPECT_EQ(toLayout->Exec_Do(context), 0);
}
}  // namespace form_layout_actions_test
