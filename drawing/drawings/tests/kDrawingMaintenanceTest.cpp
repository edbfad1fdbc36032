/*
 * Checks the upkeep operations of a drawing: detaching and clearing layers, dropping a pending
 * tool object, passing street work on to the street layer, fitting content into a box and setting
 * a shape's text through its layer. Layers are found by exact name, and several tests use a name
 * in the wrong case to show it. Street calls are observed through a recorder shared by the
 * fixture, while the text tests need the global tables loaded first because they read message
 * texts.
 */
#include "core/testing/GlobalsFixture.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace drawing_maintenance_test {
namespace {

class DrawingMaintenance : public ::testing::Test {
protected:
  // Hands the member to the layer and returns a reference to it. The reference is taken before the
  // move, since the pointer is empty afterwards, and it holds for as long as the layer keeps the
  // member.
  kShape& Add(kLayer& layer, const SRect& bounds, bool select = false)
  {
    auto member = std::make_unique<FakeMember>(bounds);
    kShape& added = *member;
    layer.Exec_AddShape(std::move(member), select);
    return added;
  }

  // Declared before the drawing, so the recorder is in place when the drawing is built and is
  // still there when the drawing is destroyed.
  ScopedStreetLayers m_streets;
  kDrawing m_drawing{"Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kDrawWndContext m_context;
};

TEST_F(DrawingMaintenance, ADetachedLayerLeavesTheListAndIsNoLongerActive)
{
  kLayer* kept = m_drawing.Exec_AddLayer("Kept");
  kLayer* map = m_drawing.Exec_AddLayer("Map");
  m_drawing.Exec_ActivateLayer("Map", m_context);

  EXPECT_EQ(m_drawing.Exec_DetachLayer("map"), nullptr) << "names compare exactly";
  // Ownership passes to the caller: the layer lives on in this pointer although the drawing no
  // longer lists it.
  const std::unique_ptr<kLayer> detached = m_drawing.Exec_DetachLayer("Map");
  EXPECT_EQ(detached.get(), map);
  EXPECT_EQ(m_drawing.Qry_Layer("Map"), nullptr);
  // Identifier 0 stands for no active layer; the remaining layer is not activated in its place.
  EXPECT_EQ(m_drawing.Qry_ActiveLayerId(), 0u);
  EXPECT_EQ(m_drawing.Qry_Layer("Kept"), kept);
  EXPECT_EQ(m_drawing.Exec_DetachLayer("Map"), nullptr);
}

TEST_F(DrawingMaintenance, ClearingALayerDeletesItsMembersOnly)
{
  kLayer* cleared = m_drawing.Exec_AddLayer("Symbol");
  kLayer* other = m_drawing.Exec_AddLayer("Other");
  Add(*cleared, SRect(0, 10, 10, 0));
  Add(*cleared, SRect(0, 10, 10, 0));
  Add(*other, SRect(0, 10, 10, 0));

  m_drawing.Exec_ClearLayer("Symbol");
  // An unknown name is accepted and changes nothing.
  m_drawing.Exec_ClearLayer("Missing");
  EXPECT_TRUE(cleared->Qry_Shapes().Qry_Members().empty());
  EXPECT_EQ(other->Qry_Shapes().Qry_Members().size(), 1u);
}

TEST_F(DrawingMaintenance, ClearingTheSelectionDropsTheActiveLayersToolObjectOnly)
{
  kLayer* layer = m_drawing.Exec_AddLayer("A");
  kLayer* inactive = m_drawing.Exec_AddLayer("B");
  m_drawing.Exec_ActivateLayer("A", m_context);
  const kShape& selected = Add(*layer, SRect(0, 10, 10, 0), true);
  layer->Exec_SetPendingShape(std::make_unique<FakeMember>(), 33811);
  // The second layer gets a pending object too, so that the last check can tell the active layer
  // from the others.
  inactive->Exec_SetPendingShape(std::make_unique<FakeMember>(), 33801);

  m_drawing.Exec_ClearSelection();
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
  EXPECT_EQ(layer->Qry_PendingTool(), 0);
  EXPECT_TRUE(layer->Qry_Shapes().Qry_IsSelected(selected.Qry_Id())) << "the members' selection stays";
  EXPECT_NE(inactive->Qry_PendingShape(), nullptr);
}

TEST_F(DrawingMaintenance, OnlyTheActiveStreetLayerNamedStreetsEndsItsConstruction)
{
  m_drawing.Exec_AddLayer("Streets");
  // A real street layer whose name differs in case alone, so the name test is exercised apart from
  // the type test.
  m_drawing.Exec_AppendLayer(std::make_unique<kStrtLayer>("streets"));
  m_drawing.Exec_AddLayer("Plain");

  m_drawing.Exec_EndStreetConstruction();
  EXPECT_TRUE(m_streets.calls.empty()) << "no active layer";
  m_drawing.Exec_ActivateLayer("streets", m_context);
  m_drawing.Exec_EndStreetConstruction();
  m_drawing.Exec_ActivateLayer("Plain", m_context);
  m_drawing.Exec_EndStreetConstruction();
  EXPECT_TRUE(m_streets.calls.empty()) << "a street layer of another name, a plain layer";
  m_drawing.Exec_ActivateLayer("Streets", m_context);
  m_drawing.Exec_EndStreetConstruction();
  // The record is not emptied between steps, so this single entry also proves that the three
  // earlier calls added nothing.
  EXPECT_EQ(m_streets.calls, std::vector<std::string>{"end Streets"});
}

TEST_F(DrawingMaintenance, PendingLaneWidthsReachTheStreetLayerWithTheDrawingsScale)
{
  kDrawing plain("Plain", m_drawing.Qry_Scale());
  // Built as a plain kLayer and appended directly, which gives a layer with the right name but not
  // the street type.
  plain.Exec_AppendLayer(std::make_unique<kLayer>("Streets"));
  plain.Exec_ApplyPendingLaneWidths();
  EXPECT_TRUE(m_streets.calls.empty()) << "a plain layer named Streets";

  m_drawing.Exec_AddLayer("Streets");
  m_drawing.Exec_ApplyPendingLaneWidths();
  EXPECT_EQ(m_streets.calls, std::vector<std::string>{"lanes Streets 2"});
}

TEST_F(DrawingMaintenance, FittingScalesByTheTighterRatioCentresInTheBoxAndTakesCentimetres)
{
  kLayer* layer = m_drawing.Exec_AddLayer("A");
  // The content is 200 wide and 100 high, so the ratios are 100/200 = 0.5 and 400/100 = 4; the
  // smaller one serves both directions. The box centre is x = 1000 + 50 and y = -(500 + 200),
  // negated because the box measures downwards while bounds grow upwards.
  kShape& member = Add(*layer, SRect(0, 100, 200, 0));

  // Box at left 1000, top 500 (downwards), 100 wide, 400 high: the width ratio 0.5 is the tighter.
  m_drawing.Exec_FitIntoBox(1000, 500, 100, 400);
  // Scaled to (0, 50, 100, 0), then centred on (1050, -700).
  EXPECT_EQ(member.Qry_Bounds(), SRect(1000, -675, 1100, -725));
  EXPECT_EQ(m_drawing.Qry_Scale(), kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 1.0, 1000));
}

TEST_F(DrawingMaintenance, FittingContentOfOneDirectionUsesThatRatioAndEmptyContentChangesNothing)
{
  const kDgmScale before = m_drawing.Qry_Scale();
  m_drawing.Exec_AddLayer("A");
  m_drawing.Exec_FitIntoBox(0, 0, 100, 100);
  EXPECT_EQ(m_drawing.Qry_Scale(), before) << "no content";

  // Without height there is no height ratio, so the width decides: 100/400 = 0.25. The line
  // becomes 100 long and is centred on (50, -50), the middle of the box.
  kShape& line = Add(*m_drawing.Qry_Layer("A"), SRect(0, 0, 400, 0));
  m_drawing.Exec_FitIntoBox(0, 0, 100, 100);
  EXPECT_EQ(line.Qry_Bounds(), SRect(0, -50, 100, -50));
}

class DrawingLayerText : public GlobalsFixture {
protected:
  void SetUp() override
  {
    // The base must set up first, because m_globals is used on the next line.
    GlobalsFixture::SetUp();
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
  }
};

TEST_F(DrawingLayerText, AMissingLayerIsRefusedWithItsNameAndTheLayerAnswersOtherwise)
{
  kDrawing drawing("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000));
  kLayer* layer = drawing.Exec_AddLayer("Form Entry");

  const kResult missing = drawing.Exec_SetLayerShapeText("form entry", "Title", "text");
  EXPECT_FALSE(missing.m_ok);
  EXPECT_EQ(missing.m_msgNumber, 5122u);
  EXPECT_NE(missing.m_msgText.find("Layer form entry not found"), std::string::npos) << missing.m_msgText;
  EXPECT_NE(missing.m_msgText.find("@4-5916]"), std::string::npos) << missing.m_msgText;

  const kResult noItem = drawing.Exec_SetLayerShapeText("Form Entry", "Title", "text");
  EXPECT_EQ(noItem.m_msgNumber, 5220u) << "the layer's own refusal";

  auto item = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
  // The layer finds the item by property 17; without it the call would be refused as above.
  item->SetProperty(17, "Title");
  kShape& added = *item;
  layer->Exec_AddShape(std::move(item), false);
  EXPECT_TRUE(drawing.Exec_SetLayerShapeText("Form Entry", "Title", "New text").m_ok);
  EXPECT_EQ(added.GetName(), "New text");
}

}  // namespace
}  // namespace drawing_maintenance_test
