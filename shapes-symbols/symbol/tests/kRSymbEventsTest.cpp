/*
 * Sends keys, menu commands, attribute keywords, mouse clicks, label drags and broadcasts to a
 * small symbol and checks how it reacts. Most input is wrapped in an event and handed to
 * Ntfy_event together with m_machine, which records the commands the symbol issues; the tests then
 * read their kinds, titles, paths and matrices. Other effects are read from the symbol itself or,
 * for context menus, from m_context. Drag feedback goes through Exec_Drop and Qry_DropTarget,
 * which need no machine.
 */
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rsymb_events_test {
namespace {

using namespace symbol_fixtures;

// The symbol spans (-20, 10)-(120, -10): centre (50, 0), corner 1 (left, bottom) at (-20, -10).
class SymbolEvents : public ::testing::Test {
protected:
  // The path set here is what an issued command must carry; the function key test compares it.
  SymbolEvents() : m_symbol(TwoRectangleSymbol()) { m_machine.path = {1, 7}; }

  // The value between the keyword and value2 is left empty, and value3 comes last here although
  // the event takes it before the integer.
  void Attrib(const std::string& keyword, const std::string& value2, std::int32_t integer = 0,
              const std::string& value3 = "")
  {
    event_shapeAttrib event(&m_context, keyword, "", value2, value3, integer, 0, 0);
    m_symbol->Ntfy_event(event, m_machine);
  }
  void Key(UINT code)
  {
    event_keyboard event(event_keyboard::kKeyDown, code, 1, &m_context);
    m_symbol->Ntfy_event(event, m_machine);
  }
  void Command(UINT command)
  {
    event_cmd event(command, &m_context);
    m_symbol->Ntfy_event(event, m_machine);
  }
  // Where the last command's matrix takes the point.
  SPoint Mirrored(SPoint point) const
  {
    // The point is a copy, so the caller's stays as it was. At least one command must have been
    // recorded, since back() on an empty list is undefined.
    point.Transform(m_machine.commands.back().matrix);
    return point;
  }

  std::unique_ptr<kRSymb> m_symbol;
  kDrawWndContext m_context;
  FakeCmdMachine m_machine;
};

// A layer of the machine's path with a name.
class NamedLayer : public FakeEditingLayer, public ILayerName {
public:
  // Stands in m_machine.layer to give the symbol a layer name to ask for.
  explicit NamedLayer(std::string name) : m_name(std::move(name)) {}
  std::string GetLayerName() const override { return m_name; }

private:
  std::string m_name;
};

TEST_F(SymbolEvents, FunctionKeysFlipAboutTheRectanglesCentreLines)
{
  // 0x71 and 0x72 are the Windows virtual key codes of F2 and F3.
  Key(0x71);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdTransform 5540"});
  EXPECT_EQ(m_machine.commands[0].path, (Ids{1, 7}));
  EXPECT_EQ(Mirrored(SPoint(0, 5)), SPoint(100, 5)) << "front to back: about the vertical line x = 50";
  Key(0x72);
  // Stops the test before commands[1] is read if the second key issued nothing.
  ASSERT_EQ(m_machine.commands.size(), 2u);
  EXPECT_EQ(m_machine.commands[1].title, 5541u);
  EXPECT_EQ(Mirrored(SPoint(0, 5)), SPoint(0, -5)) << "top to bottom: about the horizontal line y = 0";
}

TEST_F(SymbolEvents, TabSeparatesALeftRightLabelOnce)
{
  // The property must be set before the key is pressed, as it is what makes the label a left and
  // right pair split by a tab.
  m_symbol->SetProperty(symbol_props::kTextMultiple, "LR");
  m_symbol->SetText(nullptr, {}, "Left");
  Key(9);
  EXPECT_EQ(m_symbol->GetName(), "Left\t");
  Key(9);
  EXPECT_EQ(m_symbol->GetName(), "Left\t") << "afterwards Tab is the base's";
}

TEST_F(SymbolEvents, TheRightButtonShowsTheMenuOfTheSymbolsFlag)
{
  event_mouse click(&m_context, event_mouse::kRightUp, 0, SPoint(3, 4), SPoint(3, 4));
  m_symbol->Ntfy_event(click, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2543);
  // The flag changes the menu that a click shows, while Qry_ContextMenuId goes on answering 2543.
  // The context is shared by both clicks, so the second result replaces the first.
  m_symbol->SetFlag(1, 8, true);
  m_symbol->Ntfy_event(click, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2567);
  EXPECT_EQ(m_symbol->Qry_ContextMenuId(), 2543u);
}

TEST_F(SymbolEvents, AControlRightClickMovesARadialGradientsCentreInsteadOfShowingTheMenu)
{
  m_symbol->Qry_Style().SetFill(viColor(RGB(255, 0, 0)), 1);
  ksFill* fill = m_symbol->Qry_Style().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  fill->SetCentreGradient(0.5, 0.0, 0.5, viColor(RGB(255, 0, 0)), viColor(RGB(255, 255, 255)));
  // Control is held and the point (80, 5) lies off the centre (50, 0), so a gradient centre that
  // had not moved would fail the checks below.
  event_mouse click(&m_context, event_mouse::kRightUp, event_mouse::kControl, SPoint(80, 5), SPoint(80, 5));
  m_symbol->Ntfy_event(click, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 0) << "no menu";
  SPoint centre;
  ASSERT_TRUE(fill->Qry_GradientCentrePoint(*m_symbol, centre));
  EXPECT_NEAR(centre.x, 80, 1);
  EXPECT_NEAR(centre.y, 5, 1);

  // Setting a plain fill takes the gradient away. The same click then has no centre to move and
  // falls through to the menu.
  m_symbol->Qry_Style().SetFill(viColor(RGB(255, 0, 0)), 1);
  m_symbol->Ntfy_event(click, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2543) << "a plain fill: the menu";
}

TEST_F(SymbolEvents, PropertiesAreTitledByTheLayer)
{
  // The first command is issued before m_machine has a layer, the second with a layer called
  // Symbol; only the title differs between them.
  Command(33350);
  NamedLayer symbolLayer("Symbol");
  m_machine.layer = &symbolLayer;
  Command(33350);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdEditStyle 5818", "kCmdEditStyle 5813"}));
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
}

TEST_F(SymbolEvents, OutlineOnlyIsOneUndoableChange)
{
  std::string text;
  // Both commands must be available before the change is made.
  EXPECT_TRUE(m_symbol->Qry_CommandEnabled(33352, text));
  EXPECT_TRUE(m_symbol->Qry_CommandEnabled(33354, text));
  Command(33352);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 33352"});
  // The snapshot is what lets the command be undone as one step.
  EXPECT_TRUE(m_machine.commands[0].snapshot);
}

TEST_F(SymbolEvents, NextTextPositionCyclesThroughTheCentreBoxOnlyWhenThereIsOne)
{
  std::vector<int> positions;
  // Starting from position 0, five steps go once round all five positions and so show the return
  // to 0.
  for (int step = 0; step < 5; ++step) {
    Attrib("nextTextPosition", "");
    positions.push_back(m_symbol->Qry_TextPosition());
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 0})) << "the own rectangle is the centre box";
  EXPECT_EQ(m_machine.commands.back().title, 5402u);

  // A symbol of nothing has no centre text box.
  m_symbol = std::make_unique<kRSymb>(std::unique_ptr<kShape>());
  // The list is emptied for the second symbol. Position 4 is now skipped, so 3 is followed by 0
  // and the fifth step is back at 1. The capitals in the keyword show that its case does not
  // matter.
  positions.clear();
  for (int step = 0; step < 5; ++step) {
    Attrib("NEXTTEXTPOSITION", "");
    positions.push_back(m_symbol->Qry_TextPosition());
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(SymbolEvents, ACustomTextGivesAnUnlabelledSymbolAStar)
{
  Attrib("SetCustomText", "North", 1);
  EXPECT_EQ(m_symbol->GetName(), "*");
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5532"});
  // A repeated text must not add a second undo step, even with the keyword in other letters.
  Attrib("SETCUSTOMTEXT", "North", 1);
  EXPECT_EQ(m_machine.commands.size(), 1u) << "the same text again changes nothing";
}

TEST_F(SymbolEvents, ADroppedLabelForTheSymbolsClassGoesToTheNearestSide)
{
  m_symbol->SetProperty(symbol_props::kClass, "Unit");
  // The first value is the class the label is meant for and the second its text. Person does not
  // match Unit, so neither a command nor a change may follow.
  event_OLEDrag other(&m_context, event_OLEDrag::kDrop, SPoint(-18, -9), nullptr, "SETTEXT",
                      {"Person", "Mine", "", "", ""});
  m_symbol->Ntfy_event(other, m_machine);
  EXPECT_TRUE(m_machine.commands.empty()) << "another class";

  // The class matches without regard to case. The drop point (-18, -9) is 2 right of and 1 above
  // corner 1 at (-20, -10), which makes below the side chosen.
  event_OLEDrag drop(&m_context, event_OLEDrag::kDrop, SPoint(-18, -9), nullptr, "SETTEXT",
                     {"unit", "Car 1", "", "", ""});
  m_symbol->Ntfy_event(drop, m_machine);
  EXPECT_EQ(m_symbol->GetName(), "Car 1");
  EXPECT_EQ(m_symbol->Qry_TextPosition(), 2) << "near corner 1: below";
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5532"});
  const ksText* text = m_symbol->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  viColor background;
  ASSERT_TRUE(text->Qry_BkColor(background));
  EXPECT_EQ(background.Qry_RGB(), RGB(255, 255, 255));
}

TEST_F(SymbolEvents, ADroppedLabelIsHighlightedWhereItWouldGo)
{
  m_symbol->SetProperty(symbol_props::kClass, "Unit");
  // Without a window the tolerance is 3: the box is 2 x round(3 x 2) = 12 high, (140 + 20) / 4 = 40
  // wide, 12 beyond the nearest corner seen from the centre (50, 0), and drawn round(4.5) = 5 wide.
  struct Case {
    const char* name;
    SPoint drop;
    SPoint centre;
    bool upright;
  };
  // For corner 1 at (-20, -10) the direction from (50, 0) is (-70, -10), of length 70.7. Twelve
  // units further along it add (-11.9, -1.7), which gives (-31.9, -11.7), or (-32, -12) rounded.
  // Corner 0 is the same with y reversed.
  const std::vector<Case> cases = {
      {"corner 1 (left, bottom): along the rectangle", SPoint(-25, -12), SPoint(-32, -12), false},
      {"corner 0 (left, top): turned a quarter", SPoint(-25, 12), SPoint(-32, 12), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    event_OLEDrag drop(&m_context, event_OLEDrag::kDragOver, c.drop, nullptr, "SETTEXT", {"unit", "", "", "", ""});
    // The caller owns the returned shape. Both results are kept alive at once, so different
    // addresses prove two separate objects.
    const std::unique_ptr<kShape> first(m_symbol->Exec_Drop(drop));
    const std::unique_ptr<kShape> second(m_symbol->Exec_Drop(drop));
    const auto* highlight = dynamic_cast<const kRSymb*>(first.get());
    ASSERT_NE(highlight, nullptr);
    EXPECT_NE(first, second) << "a new highlight on every call";
    WORD width = 0;
    EXPECT_TRUE(highlight->Qry_Style().Qry_Profile(width));
    EXPECT_EQ(width, 5);
    // The highlight is itself a symbol of two members: one centred on the target's rectangle and,
    // second, the box at the place the label would take.
    const auto& members = highlight->Qry_Members().Qry_Members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->Qry_Bounds().Qry_Center(), m_symbol->Qry_OrientedRect().Qry_FigureCenter());
    const SRect box = members[1]->Qry_Bounds();
    EXPECT_NEAR(box.Qry_Center().x, c.centre.x, 1);
    EXPECT_NEAR(box.Qry_Center().y, c.centre.y, 1);
    // Turned a quarter, the box has its 40 along the height and its 12 along the width.
    EXPECT_NEAR(c.upright ? box.Height() : box.Width(), 40, 2);
    EXPECT_NEAR(c.upright ? box.Width() : box.Height(), 12, 2);
  }
  event_OLEDrag other(&m_context, event_OLEDrag::kDragOver, SPoint(-25, -12), nullptr, "SETTEXT",
                      {"Person", "", "", "", ""});
  EXPECT_EQ(m_symbol->Exec_Drop(other), nullptr) << "another class";
}

TEST_F(SymbolEvents, OnlyALabelDroppedNearTheSymbolTargetsIt)
{
  // (-19, 0) is on the symbol, just inside its left side at -20. The two events after it fail for
  // one reason each: the distance, then the keyword.
  event_OLEDrag near(&m_context, event_OLEDrag::kDragOver, SPoint(-19, 0), nullptr, "SETTEXT",
                     {"Unit", "", "", "", ""});
  EXPECT_EQ(m_symbol->Qry_DropTarget(near), m_symbol.get());
  event_OLEDrag far(&m_context, event_OLEDrag::kDragOver, SPoint(500, 500), nullptr, "SETTEXT",
                    {"Unit", "", "", "", ""});
  EXPECT_EQ(m_symbol->Qry_DropTarget(far), nullptr);
  event_OLEDrag other(&m_context, event_OLEDrag::kDragOver, SPoint(-19, 0), nullptr, "ADDLINE", {});
  EXPECT_EQ(m_symbol->Qry_DropTarget(other), nullptr);
}

TEST_F(SymbolEvents, ABroadcastReachesTheMembersAndTheirWorldCopies)
{
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  // The text is set before the symbol is built, so that the member and its world copy both have a
  // text style to take the colour.
  shapes[0]->SetText(nullptr, {}, "a");
  m_symbol = std::make_unique<kRSymb>(shapes);
  kBroadcastResources resources(&m_context);
  m_symbol->Ntfy_broadcast("TEXTBKCOLOR_UNINHERIT",
                           "<Background><Version>1</Version><Color>#FF0000</Color><Brightness>0</Brightness>"
                           "<Flags>1</Flags></Background>",
                           resources);
  EXPECT_EQ(resources.windowContext, &m_context) << "given back";
  // The symbol keeps its members and their world copies as separate shapes, so the broadcast has
  // to change both. The const reference makes both accessors give const collections for the list.
  const kRSymb& symbol = *m_symbol;
  for (const kShapeColl* members : {&symbol.Qry_Members(), &symbol.Qry_WorldCopyMembers()}) {
    const ksText* text = members->Qry_Members().front()->Qry_Style().Qry_Text();
    ASSERT_NE(text, nullptr);
    viColor colour;
    ASSERT_TRUE(text->Qry_BkColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), RGB(255, 0, 0));
  }
}

TEST_F(SymbolEvents, ADimensionIsOneCommandOnlyWhenItChanges)
{
  // The symbol is 140 wide, so 280 is a real change. The last value becomes the command's
  // description.
  Attrib("SETDIMENSION", "_width_", 280, "Width");
  ASSERT_EQ(m_machine.commands.size(), 1u);
  EXPECT_EQ(m_machine.commands[0].kind, "kCmdMorphPosition");
  EXPECT_EQ(m_machine.commands[0].description, "Width");
  EXPECT_TRUE(m_machine.commands[0].snapshot);
  // The width is 280 by now, so the same request must leave the undo list alone.
  Attrib("SETDIMENSION", "_width_", 280, "Width");
  EXPECT_EQ(m_machine.commands.size(), 1u) << "unchanged";
}

}  // namespace
}  // namespace rsymb_events_test
