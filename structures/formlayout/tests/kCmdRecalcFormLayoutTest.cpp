/*
 * Checks the command that brings a form layout back in step after one of its lines has moved.
 * Every test builds the command from a path of shape id and member id, with or without the figure
 * the line had before, and runs it on a bar, a stem that starts on the bar, a separate line and a
 * tag on the bar. The bar is moved by the test beforehand, which leaves the neighbours, the tag
 * and the recalculation to the command.
 */
#include "structures/formlayout/kCmdRecalcFormLayout.h"

#include "drawing/commands/kCmdKinds.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "structures/formlayout/tests/FormLayoutFixtures.h"
#include "structures/startup/FormLayoutsStartup.h"
#include "structures/tests/FakeCmdDrawing.h"

#include <gtest/gtest.h>

namespace kcmdrecalcformlayout_test {
using namespace form_fixtures;

class kCmdRecalcFormLayoutTest : public ::testing::Test {
protected:
  kCmdRecalcFormLayoutTest()
  {
    InstallFormLayouts();
    m_drawing.holder.shapes = {{7, &m_layout}, {8, &m_other}};
    bar = &AddLine(Layout(), SPoint(0, 0), SPoint(1000, 0));
    stem = &AddLine(Layout(), SPoint(500, 0), SPoint(500, 600));
    apart = &AddLine(Layout(), SPoint(2000, 0), SPoint(2000, 600));
    tag = &AddTag(Layout(), *bar, 0.5, 100.0);
    // The counter restarts once the members are in, so the tests count only recalculations caused
    // by a command.
    Layout().recalcs = 0;
  }
  FakeFormLayout& Layout() { return m_layout; }
  std::unique_ptr<kCmd> Make(std::vector<DWORD> path, const olLn* former)
  {
    CmdRequest request;
    request.kind = "kCmdRecalcFormLayout";
    request.path = std::move(path);
    if (former != nullptr)
      request.formerFigure = former->Clone();
    return MakeCmd(&m_drawing, request);
  }

  FakeFormLayout m_layout;
  kShape m_other;
  FakeCmdDrawing m_drawing;
  kDrawWndContext m_context;
  flLine* bar = nullptr;
  flLine* stem = nullptr;
  flLine* apart = nullptr;
  flInline* tag = nullptr;
};

TEST_F(kCmdRecalcFormLayoutTest, APathToAnythingButALineInALayoutAnswers0AndChangesNothing)
{
  const olLn former(SPoint(0, 0), SPoint(1000, 0));
  struct Case {
    const char* name;
    std::vector<DWORD> path;
  };
  // Shape 8 exists in the drawing but is a plain kShape, so that path fails at the layout and not
  // at the line.
  const Case cases[] = {
      {"the layout", {7}}, {"no such member", {7, 99}}, {"a tag", {7, tag->Qry_Id()}}, {"a line in no layout", {8, 1}}};
  for (const Case& c : cases) {
    std::unique_ptr<kCmd> cmd = Make(c.path, &former);
    ASSERT_NE(cmd, nullptr) << c.name;
    EXPECT_EQ(cmd->Qry_IsRecalc(), 0) << "an ordinary command";
    EXPECT_EQ(cmd->Exec_Do(m_context), 0) << c.name;
  }
  EXPECT_EQ(Layout().recalcs, 0);
}

TEST_F(kCmdRecalcFormLayoutTest, AMovedLineCarriesTheLinesThatMetItAndUndoRunsTheSame)
{
  // Copied before the offset: the stem starts at (500, 0), which is on this figure but no longer
  // on the bar at y -100.
  const olLn former = bar->Qry_Line();
  bar->Exec_Offset(SPoint(0, -100));
  std::unique_ptr<kCmd> cmd = Make({7, bar->Qry_Id()}, &former);
  EXPECT_EQ(cmd->Exec_Do(m_context), 1);
  EXPECT_EQ(stem->Qry_Start(), SPoint(500, -100)) << "the stem followed";
  EXPECT_EQ(apart->Qry_Start(), SPoint(2000, 0)) << "a line not on the bar stays";
  EXPECT_EQ(tag->Qry_Line().Qry_Start(), SPoint(0, -100)) << "the tag sits on the moved line";
  EXPECT_EQ(Layout().recalcs, 1);

  // Undo: the earlier commands put the lines back, then the layout follows them again.
  bar->Exec_Offset(SPoint(0, 100));
  stem->SetCentreLine(olLn(SPoint(500, 0), SPoint(500, 600)));
  cmd->Exec_Undo(m_context);
  EXPECT_EQ(Layout().recalcs, 2);
  EXPECT_EQ(tag->Qry_Line().Qry_Start(), SPoint(0, 0));
}

TEST_F(kCmdRecalcFormLayoutTest, WithoutAFigureOnlyTheRecalculationRuns)
{
  // The bar now lies at y -100 with the stem still at y 0, and without the former figure the gap
  // stays open although the command answers 1.
  bar->Exec_Offset(SPoint(0, -100));
  std::unique_ptr<kCmd> cmd = Make({7, bar->Qry_Id()}, nullptr);
  EXPECT_EQ(cmd->Exec_Do(m_context), 1);
  EXPECT_EQ(stem->Qry_Start(), SPoint(500, 0)) << "nothing joined";
  EXPECT_EQ(Layout().recalcs, 1);
}
}  // namespace kcmdrecalcformlayout_test
