/*
 * Checks how a triangulation net answers the user: grips and their drags, hits with the mouse, and
 * the menu commands for measurements, properties, paste and delete. Commands go in through
 * Ntfy_event together with a window context, and what the net asks for in return is read from the
 * list FakeCmdMachine records. The net under test has reference points A at (0, 0) and B at (1000,
 * 0), with 100 units to the metre. Positions can be asked for at once, but hits depend on boxes
 * left by a paint.
 */
#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/layers/kLayer.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "measure/triangulation/TriangNetServices.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/PixelMapping.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace triang_net_edit_test {
using triang_net_fixture::kCentimetres;
using triang_net_fixture::TriangNetTest;

class kTriangNetEditTest : public TriangNetTest {
protected:
  kTriangNetEditTest()
  {
    MapOneUnitAPixelYUp(m_dc);
    m_dc.SetDeviceSizeMode(true);
  }

  void Command(UINT command)
  {
    event_cmd event(command, &m_context);
    m_net->Ntfy_event(event, m_machine);
  }

  // The order of these members matters. They are built from top to bottom, and the device, the
  // drawing context and the window context each take the one before.
  CBitmap m_bitmap{64, 64, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  // A screen inch of 96 units: labels of a few units, markers of 4.
  SDC m_dc{&m_device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 96), false};
  kDrawWndContext m_context{nullptr, &m_dc};
  FakeCmdMachine m_machine;
};

TEST_F(kTriangNetEditTest, EachReferencePointHasASquareGripNamedByItsIdentifier)
{
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  m_net->Qry_HandlePoints(m_dc, handles);
  ASSERT_EQ(handles.size(), 2u);
  const SPoint at[] = {SPoint(0, 0), SPoint(1000, 0)};
  const DWORD ids[] = {m_a, m_b};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(dynamic_cast<const CRectHandlePoint*>(handles[i].get()), nullptr);
    EXPECT_EQ(handles[i]->Qry_Position(), at[i]);
    // The direction of a grip holds its point's identifier; the drag tracker later reports that
    // same number as its handle index.
    EXPECT_EQ(handles[i]->Qry_Direction(), static_cast<int>(ids[i]));
    EXPECT_EQ(handles[i]->Qry_Cursor(), 32515);
    EXPECT_EQ(handles[i]->Qry_Priority(), 3);
  }
}

TEST_F(kTriangNetEditTest, DraggingAGripMovesThatReferencePointAndTheMarkersFollow)
{
  const kMarkerTrPt& marker = AddMarker(6.0, 8.0);
  EXPECT_FALSE(m_net->Exec_BeginHandleDrag(SPoint(500, 300), m_context)) << "no grip there";
  ASSERT_TRUE(m_net->Exec_BeginHandleDrag(SPoint(1000, 0), m_context));
  const ksDragTracker* tracker = m_net->Qry_Style().Qry_DragTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->Qry_DragKind(), kTriangNet::kRefPointDrag);
  EXPECT_EQ(tracker->Qry_HandleIndex(), static_cast<std::int32_t>(m_b));

  // B's new place is again 1000 units from A, so the circles of 600 and 800 still cross. The
  // marker is 360 along the new line and 480 to its right, which comes to (216 + 384, 288 - 288) =
  // (600, 0).
  m_net->Exec_DragTo(SPoint(600, 800), nullptr);
  EXPECT_EQ(m_net->FindRefPt(m_a)->Qry_Position(), SPoint(0, 0));
  EXPECT_EQ(m_net->FindRefPt(m_b)->Qry_Position(), SPoint(600, 800));
  SPoint at;
  ASSERT_TRUE(marker.Locate(*m_net, at));
  // Still 6 m from A and 8 m from B, still on the right of A -> B.
  EXPECT_NEAR(SPoint::Distance(at, SPoint(0, 0)), 600.0, 1.0);
  EXPECT_NEAR(SPoint::Distance(at, SPoint(600, 800)), 800.0, 1.0);
  EXPECT_FALSE(IsLeftTurn(SPoint(0, 0), SPoint(600, 800), at));

  // Ending the drag takes the unit scale from the window and records the drag.
  const kDgmScale halfMetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 50);
  // The net began at 100 units to the metre, so the 50 expected below can only come from this
  // change to the context the mouse event carries.
  m_dc.SetScale(halfMetres, 1.0);
  event_mouse up;
  up.context = &m_context;
  up.point = SPoint(600, 800);
  EXPECT_TRUE(m_net->Exec_EndDrag(up, m_machine));
  EXPECT_EQ(m_net->Qry_UnitScale(), 50);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"});
}

TEST_F(kTriangNetEditTest, TheNetNeverTurnsAndAnswersItsFixedQueries)
{
  m_net->Exec_Rotate(1.0);
  m_net->Exec_RotateAround(1.0, SPoint(5, 5));
  EXPECT_EQ(m_net->FindRefPt(m_b)->Qry_Position(), SPoint(1000, 0));
  // Turning is ignored but moving is not: the calls above leave B alone, while this one shifts the
  // whole net.
  m_net->Exec_Offset(SPoint(10, -20));
  EXPECT_EQ(m_net->FindRefPt(m_b)->Qry_Position(), SPoint(1010, -20));
  EXPECT_FALSE(m_net->Qry_RotateEnabled());
  // Even at A's own new position the distance is the largest 32-bit integer, so a hit has to be
  // found through Qry_IsNear instead.
  EXPECT_EQ(m_net->Qry_Distance(SPoint(10, -20)), 2147483647.0);
  EXPECT_EQ(m_net->Qry_Center(), SPoint(510, -20));
  EXPECT_EQ(m_net->Qry_ContextMenuId(), 2604u);
  EXPECT_EQ(m_net->Qry_PropertyDialogId(), 1163u);
  EXPECT_EQ(m_net->Qry_TypeNameId(), 5840u);
}

TEST_F(kTriangNetEditTest, AHitIsOnAPaintedReferencePointOrAMarkersBoxes)
{
  AddMarker(6.0, 8.0);
  EXPECT_FALSE(m_net->Qry_IsNear(SPoint(0, 0), 1.0)) << "nothing painted yet";
  // Painting stores the boxes that Qry_IsNear tests. The marker at (360, -480) lies outside the 64
  // by 64 bitmap and still gets its box.
  m_net->Draw(m_dc);
  const int h = m_net->Qry_MarkSize(m_dc);
  ASSERT_GT(h, 0);
  // This hit and the next sit on box corners, h away from the centre on both axes.
  EXPECT_TRUE(m_net->Qry_IsNear(SPoint(h, -h), 1.0)) << "reference point A's box";
  EXPECT_TRUE(m_net->Qry_IsNear(SPoint(360 - h, -480 + h), 1.0)) << "the marker's box";
  EXPECT_FALSE(m_net->Qry_IsNear(SPoint(500, 300), 1.0));
}

TEST_F(kTriangNetEditTest, EditMeasurementsNeedsTwoReferencePointsThenOpensTheDialog)
{
  // The query and the services outlive this test, so the old values of both are kept and put back
  // at the end.
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  CAppCommon app{ModuleHooks()};
  m_strings.Set(5837, "two needed");
  MessageBoxRecorder boxes;
  const TriangNetServices before = GetTriangNetServices();
  std::vector<kTriangNet*> opened;
  SetTriangNetServices({[&opened](kTriangNet& net, event_cmd&, ICmdMachine&) { opened.push_back(&net); }});

  kTriangNet single(std::make_unique<kRefPt>(SPoint(0, 0)), kCentimetres);
  event_cmd event(33020, &m_context);
  single.Ntfy_event(event, m_machine);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"two needed"});
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(m_machine.commands.empty());

  Command(33020);
  EXPECT_EQ(opened, std::vector<kTriangNet*>{m_net.get()});
  EXPECT_EQ(boxes.shown.size(), 1u);
  // The callback refers to the local list of opened nets, so it must be replaced before the test
  // returns. A failing ASSERT above would return early and skip both of these lines, so keep those
  // checks to EXPECT.
  SetTriangNetServices(before);
  SetMessageDisplayQuery(previous);
}

TEST_F(kTriangNetEditTest, PropertiesEditTheLineStyleUnderTheNetsCaption)
{
  Command(33350);
  ASSERT_EQ(m_machine.commands.size(), 1u);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5823"});
  EXPECT_EQ(m_machine.commands[0].pages, std::vector<UINT>{1021});
}

TEST_F(kTriangNetEditTest, PasteReachesTheNetOnlyOnAFieldMeasurementsLayerWithoutANet)
{
  struct Case {
    const char* name;
    const char* layerName;
    bool holdsNet;
    bool pasted;
  };
  const Case cases[] = {
      {"no layer", nullptr, false, false},
      {"another layer", "Layer 1", false, false},
      {"field measurements holding a net", "Field Measurements", true, false},
      {"field measurements without a net", "Field Measurements", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A layer is built even for the case without one; there the machine gets a null pointer, and
    // the empty name plays no part.
    kLayer layer(c.layerName != nullptr ? c.layerName : "");
    if (c.holdsNet)
      layer.Exec_AddShape(std::make_unique<kTriangNet>(), false);
    m_machine.layer = c.layerName != nullptr ? &layer : nullptr;
    m_machine.commands.clear();
    Command(57637);
    EXPECT_EQ(!m_machine.commands.empty(), c.pasted);
  }
  // Each layer ends with its pass of the loop, so the pointer to the last one must be dropped
  // before another command runs.
  m_machine.layer = nullptr;
  m_machine.commands.clear();
  Command(33009);  // Delete reaches the shape's own handling
  EXPECT_EQ(m_machine.commands.size(), 1u);
}
}  // namespace triang_net_edit_test
