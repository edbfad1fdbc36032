/*
 * Sends menu commands and a right click to an articulated symbol and compares what the recording
 * machine or the context collects with what is expected. For the ungroup command 33356 the symbol
 * must first be on the layer with the machine's path naming it, which Placed does. Requests pile
 * up in m_machine.commands, so a test that issues several commands clears them in between. Added
 * picks the new shapes out of those requests so that their style, properties and flags can be
 * checked.
 */
#include "core/display/KeyState.h"
#include "shapes-symbols/artic/tests/ArticEditFixture.h"
#include "shapes/shape/ShapeFlags.h"

#include <memory>
#include <vector>

namespace artic_menu_test {
using namespace artic_fixtures;

class ArticMenuTest : public ArticEditFixture {
protected:
  // The symbol on the layer with one shape after it; the machine's path names the symbol.
  kArtic* Placed(std::unique_ptr<kArtic> artic)
  {
    // The raw pointer is taken before the move, since artic is null afterwards. From then on it is
    // good only while the layer keeps the symbol.
    kArtic* placed = artic.get();
    const DWORD id = m_layer->Exec_AddShape(std::move(artic), false);
    m_after = m_layer->Exec_AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), false);
    m_machine.path = {m_layer->Qry_Id(), id};
    m_machine.layer = m_layer;
    return placed;
  }
  std::vector<kShape*> Added() const
  {
    // The shapes stay owned by the recorded requests, so these pointers dangle once
    // m_machine.commands is cleared.
    std::vector<kShape*> added;
    for (const CmdRequest& c : m_machine.commands)
      if (c.kind == "kCmdAddShape")
        added.push_back(c.made.get());
    return added;
  }

  DWORD m_after = 0;
};

TEST_F(ArticMenuTest, PropertiesOpenTheTextPageOnlyWithALabelBox)
{
  auto arm = Arm();
  Command(*arm, 33350);
  ASSERT_EQ(Recorded(), (std::vector<std::string>{"kCmdEditStyle 5813"}));
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021, 1020}));

  m_machine.commands.clear();
  auto shapes = ArmShapes();
  // One part with a label position is enough for the whole symbol to get page 1022 as well.
  shapes[1]->SetProperty(kArtic::kPropTxtPosn, "5");
  kArtic labelled(shapes);
  Command(labelled, 33350);
  ASSERT_EQ(m_machine.commands.size(), 1u);
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
}

TEST_F(ArticMenuTest, TheRightButtonOffersMenu2512)
{
  auto arm = Arm();
  RightClick(*arm, SPoint(10, 0));
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2512);
}

TEST_F(ArticMenuTest, UngroupReplacesTheSymbolByItsPartsInItsPlace)
{
  kArtic* arm = Placed(Arm());
  arm->Qry_Style().SetLineColor(viColor(0x0000FF));
  Command(*arm, 33356);
  // The order matters for stacking: the symbol goes, its three parts are added, and then the shape
  // that followed the symbol is brought to the front so that it lies above the parts again.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdDelete 5554", "kCmdAddShape 5559", "kCmdAddShape 5559",
                                                  "kCmdAddShape 5559", "kCmdBringToFront 5555"}));
  EXPECT_EQ(m_machine.commands.back().path.back(), m_after);
  for (kShape* part : Added()) {
    viColor colour;
    ASSERT_TRUE(part->Qry_Style().Qry_LineColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), 0x0000FFu) << "the symbol's colour";
    EXPECT_EQ(m_machine.commands[1].inserted, 1);
  }
}

TEST_F(ArticMenuTest, UngroupWithNoMergePointsUnwiresTheParts)
{
  auto pointing = Pointing();
  // The flag sits on the symbol, but its effect is checked on each added part.
  pointing->SetFlag(1, ShapeFlag::kArticNoMergePnt, true);
  kArtic* placed = Placed(std::move(pointing));
  Command(*placed, 33356);
  const std::vector<kShape*> added = Added();
  ASSERT_EQ(added.size(), 4u);
  for (kShape* part : added) {
    EXPECT_EQ(part->Qry_Property(kArtic::kPropName), "");
    EXPECT_EQ(part->Qry_Flag(1, ShapeFlag::kArticProjComp), 0u);
  }
}

TEST_F(ArticMenuTest, WithoutShiftAGradientBecomesAPlainFillAndShiftKeepsWhatThePartsShow)
{
  struct Case {
    const char* name;
    bool shift;
    bool plainFill;
  };
  const std::vector<Case> cases = {{"merged: the gradient's first colour as a plain fill", false, true},
                                   {"Shift held: the part's own fill, none", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    const bool shift = c.shift;
    // The provider is shared state, so the previous one goes back straight after the command,
    // before an ASSERT can leave the test early.
    KeyStateProvider previous = SetKeyStateProvider([shift] {
      KeyState state;
      state.shift = shift;
      return state;
    });
    kArtic* arm = Placed(Arm());
    arm->Qry_Style().SetFill(0x00FF00, 21, 0);
    arm->Exec_Rebuild();
    Command(*arm, 33356);
    SetKeyStateProvider(previous);
    const std::vector<kShape*> added = Added();
    ASSERT_EQ(added.size(), 3u);
    WORD fill = 0;
    const bool filled = added[0]->Qry_Style().Qry_FillType(fill);
    // The merged case needs fill type 1 exactly, not the symbol's 21. The Shift case passes when
    // the style reports no fill type, or one other than 1.
    EXPECT_EQ(filled && fill == 1, c.plainFill);
  }
}
}  // namespace artic_menu_test
