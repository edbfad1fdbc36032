// The frame's commands on the diagram editor's drawing: the basic tools button's state and its end
// of the tool under way (33004), and the drawing options at their page (40653).

#include "control/framecommands/FrameDrawingCommands.h"

#include "control/framecommands/FrameCommands.h"
#include "control/tests/CommandStateFake.h"
#include "core/app/CAppCommon.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/globals/CConfigMgr.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace frame_drawing_commands_test {
namespace {

namespace fc = FrameCommands;

// A drawing with two layers, and the module object with its settings, which the options start from.
class FrameDrawingCommandsTest : public ::testing::Test {
protected:
  // The module object is made from the hooks, so the maker of its settings has to be set first.
  // Symbols is activated last, which makes it the layer that a tool is armed on unless a test
  // picks another.
  FrameDrawingCommandsTest()
  {
    ModuleHooks hooks;
    hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
    m_app = std::make_unique<CAppCommon>(hooks);
    m_app->GetConfigMgr()->GetSettings()->ApplySettingsSnapshot({{"Visual.Grid", "1"}});
    drawing.Exec_AddLayer("Symbols");
    drawing.Exec_AddLayer("Field Measurements");
    drawing.Exec_ActivateLayer("Symbols", context);
  }
  // The active layer gets a tool object under way, made by the tool's command.
  void ArmTool(UINT tool)
  {
    // The shape is only a placeholder. What the button's state depends on is the tool number
    // stored with it, so one kind of shape serves for all the tools.
    drawing.Qry_ActiveLayer()->Exec_SetPendingShape(std::make_unique<kCfWrap>(SPoint(5, 5), 10, 10),
                                                    static_cast<std::int32_t>(tool));
  }

  TempProfile profile;
  std::unique_ptr<CAppCommon> m_app;
  kDrawing drawing{"Scene", kDgmScale()};
  kDrawWndContext context;
};

TEST_F(FrameDrawingCommandsTest, TheButtonIsCheckedWhileABasicToolIsUnderWay)
{
  const struct {
    const char* name;
    const char* layer;
    UINT tool;
    bool enabled;
    bool checked;
  } cases[] = {
      {"line under way", "Symbols", 33811, true, true},
      {"measuring tape under way", "Symbols", 33812, true, true},
      {"a tool that is not basic", "Symbols", 33809, true, false},
      {"nothing under way", "Symbols", 0, true, false},
      {"the field measurements take no line", "Field Measurements", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing.Exec_ActivateLayer(c.layer, context);
    // The cases share one drawing. A tool left on the layer by an earlier case would otherwise
    // count in the cases that expect nothing under way.
    drawing.Qry_ActiveLayer()->Exec_ClearPendingShape();
    if (c.tool != 0)
      ArmTool(c.tool);
    FrameCommandFacts facts;
    fc::AddEditorDrawingFacts(facts, &drawing);
    control_test::CommandStateFake state(Commands::kBasicTools);
    ASSERT_TRUE(fc::Update(state, facts));
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.checked, c.checked);
  }
  FrameCommandFacts none;
  // Both fields start with values that would enable and check the button, so the call without a
  // drawing has to reset them and not just leave them alone.
  none.basicToolsAllowed = true;
  none.selectionType = 33811;
  fc::AddEditorDrawingFacts(none, nullptr);
  EXPECT_FALSE(none.basicToolsAllowed) << "no diagram editor drawing";
  EXPECT_EQ(none.selectionType, 0U);
}

TEST_F(FrameDrawingCommandsTest, TheCommandEndsTheToolUnderWay)
{
  ArmTool(33816);
  EXPECT_TRUE(fc::EndBasicTool(drawing));
  EXPECT_EQ(drawing.Qry_ActiveLayer()->Qry_PendingShape(), nullptr);
  // The object and the tool number are checked apart: a number left behind without its shape would
  // keep the button checked.
  EXPECT_EQ(drawing.Qry_ActiveLayer()->Qry_PendingTool(), 0);
  FrameCommandFacts facts;
  fc::AddEditorDrawingFacts(facts, &drawing);
  EXPECT_EQ(facts.selectionType, 0U) << "no longer checked";
  // The first call has already ended the tool, so the second finds none and says so by returning
  // false.
  EXPECT_FALSE(fc::EndBasicTool(drawing)) << "nothing under way";
}

TEST_F(FrameDrawingCommandsTest, TheOptionsOpenAtTheirPageOverTheDrawingWindow)
{
  std::vector<std::string> sheets;
  DrawingDialogs dialogs;
  // The context is recognised by its address, which shows that the very one passed in reaches the
  // sheet. The page number goes into the text as well, so one comparison covers drawing, page and
  // window.
  dialogs.optionsSheet = [&](IDrawingWindow*, const std::string&, kDrawWndContext* on, kDrawing& of, UINT page) {
    sheets.push_back(of.GetName() + " page " + std::to_string(page) + (on == &context ? " in the window" : ""));
    return false;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  fc::ShowDrawingOptions(drawing, &context);
  // The sheet's lambda refers to locals of this test, so the previous dialogs return as soon as
  // the call is over, ahead of the check.
  SetDrawingDialogs(previous);
  EXPECT_EQ(sheets, std::vector<std::string>{"Scene page 1044 in the window"});
}

}  // namespace
}  // namespace frame_drawing_commands_test
