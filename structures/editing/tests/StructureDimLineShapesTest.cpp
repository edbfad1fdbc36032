// The structure's editing with the line shapes' real dimension lines installed.
#include "gdi/FixedTextMeasurer.h"
#include "geometry/PointMath.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>

namespace structure_dim_line_shapes_test {
using namespace structure_fixtures;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;

// A white overlay large enough for the whole room.
class WhiteOverlay : public IFeedbackSurface {
public:
  WhiteOverlay() { m_dc.FillSolidRect(0, 0, 1300, 1000, kWhite); }
  CDC& Qry_FeedbackDC() override { return m_dc; }
  COLORREF Pixel(const POINT& p) const { return m_bitmap.GetPixel(p.x, p.y); }
  int NonWhite() const
  {
    int n = 0;
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 1300; ++x)
        n += m_bitmap.GetPixel(x, y) != kWhite ? 1 : 0;
    return n;
  }

private:
  CBitmap m_bitmap{1300, 1000, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
};

class StructureDimLineShapesTest : public ::testing::Test {
protected:
  StructureDimLineShapesTest()
  {
    InstallStructDimLines();
    // One unit a pixel, y up, the room's corner (0, 0) at device (100, 900).
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {1, -1};
    mapping.viewportOrg = SPoint(100, 900);
    m_window.dc.Exec_SetMapping(mapping);
    m_window.device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
    m_window.dc.SetFeedbackSurface(&m_overlay);
  }
  ~StructureDimLineShapesTest() override { g_structDimLines.Set(m_previous); }

  kShape* Hover(const SPoint& point)
  {
    event_mouse event = m_window.Event(event_mouse::kMove, point, event_mouse::kControl);
    FakeCmdMachine machine;
    m_room->Ntfy_event(event, machine);
    kShape* focus = nullptr;
    return m_room->Qry_FocusMember(focus) ? focus : nullptr;
  }
  POINT DeviceMidpoint(const IStructDimLine& line) const
  {
    return m_window.dc.WorldToDevice(MidPoint(line.Qry_Start(), line.Qry_End()));
  }

  TempProfile m_profile;
  StructDimLineServices m_previous = g_structDimLines.Get();
  WhiteOverlay m_overlay;
  EditingWindow m_window;
  std::unique_ptr<scStructure> m_room = ThickRoom();
};

TEST_F(StructureDimLineShapesTest, HoveringAWallShowsItsRealLinesOnTheOverlayAndErasingTakesThemOff)
{
  const std::vector<seWall*> walls = WallsOf(*m_room);
  ASSERT_EQ(Hover(SPoint(500, 2)), walls[0]);
  const scStructure::DimLineRefs shown = m_room->Qry_WallDimLines(*walls[0], m_window.dc, true, true);
  ASSERT_FALSE(shown.empty());
  int drawn = 0;
  for (IStructDimLine* line : shown) {
    const auto* shape = dynamic_cast<kStructDimLine*>(line);
    ASSERT_NE(shape, nullptr) << "the structure makes the line shapes' class";
    EXPECT_FALSE(shape->Qry_LabelText().empty()) << "placed with its length";
    EXPECT_FALSE(shape->Qry_LabelRect().IsEmpty());
    if (line->Qry_LabelDrawn()) {
      ++drawn;
      EXPECT_EQ(m_overlay.Pixel(DeviceMidpoint(*line)), kBlue) << line->Qry_Key();
    }
  }
  EXPECT_GT(drawn, 0);
  EXPECT_GT(m_overlay.NonWhite(), 0);

  m_room->Exec_EraseAllDimLines(m_window.dc);
  EXPECT_EQ(m_overlay.NonWhite(), 0) << "exclusive-or: the same pictures take themselves off";
}

TEST_F(StructureDimLineShapesTest, ExteriorLinesAreOutsideAndInteriorOnesNot)
{
  m_room->Exec_BuildDimLines(0.0, m_window.dc, false);
  const scStructure::DimLines& lines = m_room->Qry_DimLines();
  ASSERT_FALSE(lines.empty());
  int outside = 0;
  int inside = 0;
  for (const auto& line : lines) {
    // Lines beyond the room's walls are exterior; those within its inner faces are not.
    const SPoint middle = MidPoint(line->Qry_Start(), line->Qry_End());
    const bool beyond = middle.x < 0 || middle.x > 1000 || middle.y < 0 || middle.y > 600;
    const bool within = middle.x > 20 && middle.x < 980 && middle.y > 20 && middle.y < 580;
    if (beyond) {
      EXPECT_TRUE(line->Qry_Outside()) << line->Qry_Key();
      ++outside;
    } else if (within) {
      EXPECT_FALSE(line->Qry_Outside()) << line->Qry_Key();
      ++inside;
    }
  }
  EXPECT_GT(outside, 0);
  EXPECT_GT(inside, 0);
}
}  // namespace structure_dim_line_shapes_test
