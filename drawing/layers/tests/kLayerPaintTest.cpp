/*
 * Checks what a layer paints, in which order, and how its style reaches its members. Fake members
 * write each paint call with their id into a shared log, so most painting tests set flags on
 * members, clear the log, run one pass and compare the entries. Other tests look at the drawing
 * context after an exception and at the place given to a gradient. The style tests need no log:
 * they hand the layer a parent style or apply its own, then read the first member's style.
 */
#include "core/display/viColor.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/kRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksFill.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace layer_paint_test {
namespace {

class LayerPaint : public testing::Test {
protected:
  // Three members 1, 2 and 3 writing into the log.
  void AddMembers(int count = 3)
  {
    // The boxes start at 0, 10 and 20 and are 5 wide, so they do not overlap. They are added
    // unselected.
    for (int i = 0; i < count; ++i)
      m_layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(10 * i, 10, 10 * i + 5, 0), &m_log), false);
    // Drops whatever was logged while adding, so the tests see paint calls alone.
    m_log.clear();
  }
  // The id must belong to a member already added. With an unknown id the pointer would stay null
  // and the return would dereference it.
  FakeMember& Member(DWORD id)
  {
    kShape* member = nullptr;
    m_layer.Qry_Shapes().Qry_FindById(id, member);
    return static_cast<FakeMember&>(*member);
  }

  TempProfile m_profile;
  SDC m_dc;
  CallLog m_log;
  kLayer m_layer{"Layer"};
};

TEST_F(LayerPaint, EachPassPaintsTheMembersThatPassItsTestBackToFront)
{
  const SRect clip(0, 100, 100, 0);
  struct Case {
    const char* name;
    std::function<void(FakeMember&)> fail;
    std::function<void(kLayer&, SDC&)> pass;
    const char* call;
  };
  // Draw and Draw_Overlay go by visible, Draw_IfVisible by needsDraw, and the export, background
  // and overlay print passes by printable.
  const Case cases[] = {
      {"Draw", [](FakeMember& m) { m.visible = false; }, [](kLayer& l, SDC& dc) { l.Draw(dc); }, "draw"},
      {"Draw_IfVisible", [](FakeMember& m) { m.needsDraw = false; },
       [&clip](kLayer& l, SDC& dc) { l.Draw_IfVisible(dc, clip); }, "draw"},
      {"Draw_Overlay", [](FakeMember& m) { m.visible = false; }, [](kLayer& l, SDC& dc) { l.Draw_Overlay(dc); },
       "overlay"},
      {"Draw_Export", [](FakeMember& m) { m.printable = false; }, [](kLayer& l, SDC& dc) { l.Draw_Export(dc); },
       "export"},
      {"Draw_Background", [](FakeMember& m) { m.printable = false; }, [](kLayer& l, SDC& dc) { l.Draw_Background(dc); },
       "background"},
      {"Draw_OverlayPrint", [](FakeMember& m) { m.printable = false; },
       [](kLayer& l, SDC& dc) { l.Draw_OverlayPrint(dc); }, "overlay print"},
  };
  AddMembers();
  for (const Case& c : cases) {
    // The members are shared by all cases, so the flag switched off by the case before is restored
    // first.
    for (DWORD id = 1; id <= 3; ++id)
      Member(id).PassAll();
    // Failing the middle member shows both that it is skipped and that the pass goes on to member
    // 3.
    c.fail(Member(2));
    m_log.clear();
    c.pass(m_layer, m_dc);
    EXPECT_EQ(m_log, (CallLog{std::string(c.call) + " 1", std::string(c.call) + " 3"})) << c.name;
  }
}

TEST_F(LayerPaint, TheContextIsRestoredWhenAMemberThrows)
{
  AddMembers(2);
  // Gives the layer a line color of its own to draw with. If painting never touched the pen, the
  // comparison after the exception would prove little.
  m_layer.Qry_Style().SetLineColor(COLORREF{0x0000FF}, std::int16_t{0});
  Member(1).throwOnDraw = true;
  SDCStateTarget target(m_dc);
  kPenRecord before;
  target.Qry_Pen(before);
  EXPECT_THROW(m_layer.Draw(m_dc), std::runtime_error);
  kPenRecord after;
  target.Qry_Pen(after);
  EXPECT_EQ(after, before);
  // Member 1 logs its call before throwing, and the exception leaves the pass before member 2 is
  // reached.
  EXPECT_EQ(m_log, (CallLog{"draw 1"}));
}

TEST_F(LayerPaint, ACompoundPendingShapeShowsItsCreationAfterTheMembers)
{
  AddMembers(1);
  for (const bool compound : {true, false}) {
    auto pending = std::make_unique<FakeMember>(SRect(), &m_log);
    pending->compound = compound;
    // The second round replaces the pending shape of the first. The log is cleared afterwards so
    // that just the painting counts.
    m_layer.Exec_SetPendingShape(std::move(pending), 33801);
    m_log.clear();
    m_layer.Draw(m_dc);
    // The pending shape is not a member and has no id yet, hence the 0. It shows up as tracking,
    // not as a draw call.
    const CallLog expected = compound ? CallLog{"draw 1", "tracking 0"} : CallLog{"draw 1"};
    EXPECT_EQ(m_log, expected) << compound;
  }
}

TEST_F(LayerPaint, TheSymbolLayerLaysItsGradientOverItsFillArea)
{
  // The near miss "Symbols" shows that the whole name has to match.
  for (const char* name : {"symbol", "Symbols"}) {
    kLayer layer(name);
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 40, 20, 0)), false);
    layer.Qry_Style().SetFill(COLORREF{0xFF}, WORD{21}, std::int16_t{0});
    kRect area;
    ASSERT_TRUE(layer.Qry_FillRect(area)) << name;
    layer.Draw(m_dc);
    kRect placed;
    const bool hasPlacement = layer.Qry_Style().Qry_Fill()->Qry_Placement(placed);
    // The rectangle is compared only when a placement exists. For "Symbols" the test accepts
    // either no placement or one that differs from the fill area.
    EXPECT_EQ(hasPlacement && placed == area, std::string(name) == "symbol") << name;
  }
}

TEST_F(LayerPaint, SelectionOutlinesInGreenThenGripsInDeviceUnits)
{
  AddMembers();
  for (DWORD id = 1; id <= 3; ++id)
    m_layer.Qry_Shapes().Exec_Select(Member(id));
  // Member 2 is the one with notDragging off, and it is the one that gets no grip. Both outlines
  // are logged before the first grip, so the grips end up on top.
  Member(2).notDragging = false;
  m_layer.Draw_Handles(m_dc);
  EXPECT_EQ(m_log, (CallLog{
                       "outline pen 00FF00 pattern 2 brush FFFFFF style 1 of 1",
                       "outline pen 00FF00 pattern 2 brush FFFFFF style 1 of 3",
                       "grip 1 pen 000000 pattern 0 brush 00FF00 style 0",
                       "grip 3 pen 000000 pattern 0 brush 00FF00 style 0",
                   }));
}

TEST_F(LayerPaint, VisibleSelectionTakesTheTrackedMembersOnly)
{
  AddMembers();
  for (DWORD id = 1; id <= 3; ++id)
    m_layer.Qry_Shapes().Exec_Select(Member(id));
  // Member 1 is untracked and gets no grip. Member 3 keeps its grip although notDragging is off,
  // unlike in Draw_Handles.
  Member(1).tracked = false;
  Member(3).notDragging = false;
  m_layer.Draw_SelectedIfVisible(m_dc, SRect(0, 100, 100, 0));
  ASSERT_EQ(m_log.size(), 4u);
  // Compares just the last four characters, the count, so that this test does not depend on pens
  // and brushes. The size check above makes the indexes valid.
  EXPECT_EQ(m_log[0].substr(m_log[0].size() - 4), "of 2");
  EXPECT_EQ(m_log[1].substr(m_log[1].size() - 4), "of 3");
  EXPECT_EQ(m_log[2].substr(0, 6), "grip 2");
  EXPECT_EQ(m_log[3].substr(0, 6), "grip 3");
}

TEST_F(LayerPaint, NothingIsDrawnWithoutASelection)
{
  AddMembers();
  m_layer.Draw_Handles(m_dc);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(LayerPaint, ShapesByIdPaintsThoseFoundAndReportsAMissingOne)
{
  AddMembers();
  // Id 9 does not exist, which turns the result false but does not stop the pass: member 1 after
  // it is still painted. The order is that of the list, 3 before 1, not that of the layer.
  EXPECT_FALSE(m_layer.Draw_ShapesById(m_dc, {3, 9, 1}));
  EXPECT_EQ(m_log, (CallLog{"draw 3", "draw 1"}));
  m_log.clear();
  EXPECT_TRUE(m_layer.Draw_ShapesById(m_dc, {2}));
  EXPECT_EQ(m_log, (CallLog{"draw 2"}));
}

TEST(kLayerStyle, MembersInheritTheParentWithTheLayersOwnSettings)
{
  kStyle parent;
  parent.SetProfile(1);
  for (const bool ownProfile : {true, false}) {
    kLayer layer("Layer");
    // Set before the parent arrives, so 5 must survive the parent's 1. Without it the 1 reaches
    // both the layer and the member.
    if (ownProfile)
      layer.Qry_Style().SetProfile(5);
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect()), false);
    layer.SetStyle(parent);
    const kStyle& member = layer.Qry_Shapes().Qry_Members()[0]->Qry_Style();
    EXPECT_EQ(member.Qry_RawProfile(), ownProfile ? 5 : 1) << ownProfile;
    EXPECT_EQ(layer.Qry_Style().Qry_RawProfile(), ownProfile ? 5 : 1) << "the layer's own style takes the parent";
  }
}

TEST(kLayerStyle, ALayerWithoutFillPassesItsNoFillState)
{
  kStyle parent;
  parent.SetFill(COLORREF{0xFF0000}, WORD{1}, std::int16_t{0});
  for (const bool ownFillState : {true, false}) {
    kLayer layer("Layer");
    // An explicit lack of fill counts as a setting of the layer's own, so it must win over the
    // parent's fill. Without it the member's no-fill flag stays off.
    if (ownFillState)
      layer.Qry_Style().ClearFill();
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect()), false);
    layer.SetStyle(parent);
    const kStyle& member = layer.Qry_Shapes().Qry_Members()[0]->Qry_Style();
    EXPECT_EQ(member.Qry_FlagBits(kStyle::kFlagNoFill), ownFillState) << ownFillState;
  }
}

TEST(kLayerStyle, PartsTakeTheLayersOwnStyle)
{
  kLayer layer("Layer");
  layer.Qry_Style().SetProfile(7);
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect()), false);
  // No parent style is involved here: the member gets the 7 straight from the layer.
  layer.Exec_ApplyStyleToParts();
  EXPECT_EQ(layer.Qry_Shapes().Qry_Members()[0]->Qry_Style().Qry_RawProfile(), 7);
}
}  // namespace
}  // namespace layer_paint_test
