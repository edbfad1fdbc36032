// The drawing's row rebuild before a zeruriz save, through the slot start-up fills, on a real layout.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "forms/rows/fiFormRow.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/startup/FormLayoutsStartup.h"

#include <gtest/gtest.h>

namespace {

TEST(FormLayoutRowRebuild, TheDrawingBuildsTheLayoutsRowsThroughStartUpsSlot)
{
  // Emptying the slot first means the rows below can only come from the builder InstallFormLayouts
  // puts in; the earlier one is kept for the end.
  const LayoutRowBuilder saved = InstallLayoutRowBuilder({});
  InstallFormLayouts();
  kDrawing drawing("Page", kDgmScale());
  kLayer* layouts = drawing.Exec_AddLayer("Form Rows");
  kLayer* entry = drawing.Exec_AddLayer("Form Entry");
  // A frame of four lines with a tag in the middle of its left border.
  std::vector<std::unique_ptr<kShape>> lines;
  // The order matters: the left border is the third pair, and members[2] below is taken to be that
  // line.
  const std::pair<SPoint, SPoint> ends[] = {{SPoint(0, 0), SPoint(4000, 0)},
                                            {SPoint(0, 2000), SPoint(4000, 2000)},
                                            {SPoint(0, 0), SPoint(0, 2000)},
                                            {SPoint(4000, 0), SPoint(4000, 2000)}};
  for (const auto& [from, to] : ends)
    lines.push_back(std::make_unique<flLine>(from, to));
  auto layout = std::make_unique<kFormLayout>(lines);
  std::vector<kShape*> members;
  layout->Qry_Members().Qry_Lines(members);
  const auto* left = static_cast<flLine*>(members[2]);
  // The tag is tied to the layout's own line by its identifier; fraction 0.5 of (0, 0) to (0,
  // 2000) is (0, 1000).
  auto tag = std::make_unique<flElement>(static_cast<std::int32_t>(left->Qry_Id()), left->Qry_JoinedLine(), 0.5, 200.0);
  tag->SetProperty(508, "1");
  layout->Qry_FormMembers().AddTail(std::move(tag));
  layout->Exec_Recalc();
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::move(layout));
  layouts->Exec_AddShapes(std::move(shapes));

  drawing.Exec_BuildRowsBeforeZerurizSave();

  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  // Restored ahead of the checks, because a failing ASSERT_EQ returns at once and would leave this
  // builder in place for later tests.
  InstallLayoutRowBuilder(saved);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(dynamic_cast<fiFormRow*>(rows[0]), nullptr);
  // The frame spans 0 to 4000 by 0 to 2000, so one unit outside gives left -1, top 2001, right
  // 4001 and bottom -1, with y growing upwards.
  EXPECT_EQ(rows[0]->Qry_Bounds(), SRect(-1, 2001, 4001, -1)) << "bounds one unit outside the row";
  EXPECT_EQ(rows[0]->Qry_Property(508), "1");
}

}  // namespace
