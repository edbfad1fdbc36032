/*
 * Checks what kArtic answers about itself and what it paints. The query tests build a group from
 * fixture shapes, ask it for parts, rectangles, kinds or measurements, and compare the answers
 * with worked values. The paint tests draw two overlapping rectangles into the fixture's bitmap
 * and read single pixels back, telling merged from separate outlines by colour. The SVG test swaps
 * an installed hook and must put the old one back.
 */
#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kRect.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/artic/ArticSvgGroup.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/artic/tests/ArticFixtures.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlags.h"

#include <gtest/gtest.h>
#include <string>

namespace artic_query_test {
using namespace artic_fixtures;

TEST(kArticQuery, TheNearestPartSkipsThePrimaryAndPrefersTheTopmost)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(Part("Under", SPoint(300, 0)));
  shapes.push_back(Part("Over", SPoint(300, 0)));
  shapes.push_back(Part("Aside", SPoint(300, 100)));
  const kArtic artic(shapes);
  // The answers are ids counted from 1 in the order of the list, so 3 is Over. It lies exactly on
  // Under, and the later part wins the tie.
  EXPECT_EQ(artic.Qry_NearestPart(SPoint(300, 0)), 3) << "equal distances: the topmost";
  EXPECT_EQ(artic.Qry_NearestPart(SPoint(0, 0)), 3) << "never the primary part";
  EXPECT_EQ(artic.Qry_NearestPart(SPoint(300, 95)), 4);
  const kArtic empty;
  EXPECT_EQ(empty.Qry_NearestPart(SPoint(0, 0)), 0);
}

struct LabelCase {
  const char* name;
  double rotation;
  DWORD flags;
  double angle;
};

// The rectangle comes back level whatever the box's rotation, which is reported separately in
// angle. Half of 101 by 51 is 50.5 by 25.5, and the expected corners lie at the next whole units,
// 51 and 26.
TEST(kArticQuery, TheLabelBoxIsTheMarkedRectangle)
{
  // An angle of 2.0 lies beyond a quarter turn, so it becomes 2.0 - pi, about -1.14; exactly pi /
  // 2 is still left alone.
  const LabelCase cases[] = {
      {"level", 0.0, 0, 0.0},
      {"upside down is turned half a turn", 2.0, 0, 2.0 - kPi},
      {"upside down allowed", 2.0, ShapeFlag::kTextInvertOK, 2.0},
      {"no rotation", 2.0, ShapeFlag::kTextNoRotate, 0.0},
      {"a quarter stays", kPi / 2, 0, kPi / 2},
  };
  for (const LabelCase& c : cases) {
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(Part("ArticPrimary", SPoint(500, 500)));
    auto box = std::make_unique<kCfWrap>(std::make_unique<cfRect>(SPoint(0, 0), 101, 51, c.rotation));
    box->SetProperty(kArtic::kPropTxtPosn, "5");
    box->SetFlag(1, c.flags, true);
    box->SetFlag(5, 0x4, true);
    shapes.push_back(std::move(box));
    const kArtic artic(shapes);
    SRect rect;
    // Starts at a value no case expects, so that an expected 0.0 proves the call wrote it.
    double angle = -1.0;
    bool constrain = false;
    ASSERT_TRUE(artic.Qry_LabelBox(rect, angle, constrain)) << c.name;
    EXPECT_EQ(rect, SRect(-51, 26, 51, -26)) << c.name;
    EXPECT_NEAR(angle, c.angle, 1e-6) << c.name;
    EXPECT_TRUE(constrain) << c.name;
    EXPECT_EQ(artic.Qry_FigureKind(), "text") << c.name;
  }
  auto arm = Arm();
  SRect rect;
  double angle = 0.0;
  bool constrain = false;
  EXPECT_FALSE(arm->Qry_LabelBox(rect, angle, constrain));
}

TEST(kArticQuery, MeasurementsAddTheLineWidth)
{
  auto arm = Arm();
  kStyle style;
  style.SetProfile(4);
  arm->SetStyle(style);
  // Turning first shows that the sizes are taken along the arm's own axes: 300 + 4 and 20 + 4 are
  // not swapped by the quarter turn.
  arm->Exec_RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(arm->Qry_Measurements(""), "_height_=24;_width_=304;_rotation_=1.570796");
  style.SetLineColor(viColor(viColor::kTransparent));
  arm->SetStyle(style);
  EXPECT_EQ(arm->Qry_LineWidth(), 0);
}

TEST(kArticQuery, FigureKindsInTheirOrder)
{
  auto arm = Arm();
  EXPECT_EQ(arm->Qry_FigureKind(), "");
  arm->SetProperty(kArtic::kPropClass, "EFP");
  EXPECT_EQ(arm->Qry_FigureKind(), "efp");

  auto pointing = Pointing();
  kArtic& callout = *pointing;
  // The same class gave "efp" for the arm, so this checks that "callout" is decided first.
  callout.SetProperty(kArtic::kPropClass, "efp");
  EXPECT_EQ(callout.Qry_FigureKind(), "callout");
  EXPECT_EQ(callout.Qry_ProjectionId(), 4);
  SPoint tip;
  ASSERT_TRUE(callout.Qry_ProjectionTip(tip));
  EXPECT_EQ(tip, SPoint(350, 0));
  // Aimed at a point above the pointer's joint, the tip lands on it.
  callout.Exec_AimProjection(SPoint(250, 200));
  callout.Exec_Rebuild();
  ASSERT_TRUE(callout.Qry_ProjectionTip(tip));
  EXPECT_NEAR(tip.x, 250, 2);
  EXPECT_NEAR(tip.y, 200, 2);
}

TEST(kArticQuery, FillRectangles)
{
  auto arm = Arm();
  // The frame (-50, 10)-(250, -10), 300 x 20 about (100, 0).
  arm->Qry_Style().SetFill(0x00FF00, 21, 0);
  kRect rect;
  ASSERT_TRUE(arm->Qry_FillRect(rect));
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(kRect(SPoint(100, 0), 300, 20, 0.0).Qry_CircumscribedEllipseSize(width, height));
  EXPECT_EQ(rect, kRect(SPoint(100, 0), width, height, 0.0));

  arm->Qry_Style().SetFill(0x00FF00, 6, 0);
  arm->Qry_Style().SetFillAngle(kPi / 2);
  ASSERT_TRUE(arm->Qry_FillRect(rect));
  EXPECT_EQ(rect.Qry_Center(), SPoint(100, 0));
  // The area is still that of the 300 by 20 frame: the rectangle itself is turned a quarter, so
  // its own width runs along the frame's short side and the sizes swap.
  EXPECT_EQ(rect.Qry_Width(), 20);
  EXPECT_EQ(rect.Qry_Height(), 300);
  EXPECT_NEAR(rect.Qry_Rotation(), kPi / 2, 1e-9);

  arm->Qry_Style().SetFill(0x00FF00, 1, 0);
  EXPECT_FALSE(arm->Qry_FillRect(rect));

  // An empty symbol has no rectangle to fill.
  kArtic empty;
  empty.Qry_Style().SetFill(0x00FF00, 22, 0);
  EXPECT_FALSE(empty.Qry_FillRect(rect));
}

TEST(kArticQuery, TheSvgGroupSurroundsTheDisplayParts)
{
  auto arm = Arm();
  std::string written;
  ArticSvgGroup group;
  group.writeGroup = [&](const kShape& shape, IDrawing*, XmlCursor&, const std::function<void()>& content) {
    written += &shape == arm.get() ? "<g>" : "<other>";
    content();
    written += "</g>";
  };
  const ArticSvgGroup previous = SetArticSvgGroup(group);
  XmlCursor svg;
  arm->SvgWrite(nullptr, svg, true);
  EXPECT_EQ(written, "<g></g>");
  written.clear();
  arm->SvgWrite(nullptr, svg, false);
  EXPECT_EQ(written, "") << "no group without the flag";
  // The installed hook refers to written and arm, which end with this test, so leaving it in place
  // would let a later write use dead variables.
  SetArticSvgGroup(previous);
}

// Paints on a white 200 x 200 picture through the context's plain mapping (one unit per pixel).
class kArticPaintTest : public ::testing::Test {
protected:
  static constexpr COLORREF kWhite = 0xFFFFFF;
  static constexpr COLORREF kRed = 0x0000FF;
  static constexpr COLORREF kGreen = 0x00FF00;

  // Two overlapping 60 x 40 rectangles, (40, 120)-(100, 80) and (80, 120)-(140, 80), as a plain
  // group outlined red, 8 units thick, and filled green.
  static std::unique_ptr<kArtic> Overlapping()
  {
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<kCfWrap>(SPoint(70, 100), 60, 40));
    shapes.push_back(std::make_unique<kCfWrap>(SPoint(110, 100), 60, 40));
    auto artic = std::make_unique<kArtic>(shapes);
    kStyle style;
    style.SetProfile(8);
    style.SetLineColor(kRed, 0);
    style.SetFill(kGreen, 1, 0);
    artic->Qry_Style().ResetFrom(style);
    artic->Exec_Rebuild();
    return artic;
  }

  // Clears the picture first, so that calls in one test do not see each other's paint, then maps
  // the world point through the same context to find its pixel.
  COLORREF Painted(kArtic& artic, const SPoint& at)
  {
    m_device.FillSolidRect(0, 0, 200, 200, kWhite);
    artic.Draw(m_dc);
    const RECT device = m_dc.WorldToDevice(SRect(at.x, at.y, at.x, at.y));
    return m_device.GetPixel(device.left, device.top);
  }

  // Declaration order matters: the device context is made for the bitmap and m_dc takes a pointer
  // to that device context, so each must be built after the one it uses and destroyed before it.
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kArticPaintTest, MergedPaintingShowsOneSilhouette)
{
  auto artic = Overlapping();
  // The first rectangle's right side runs through the second one: covered by the fill.
  EXPECT_EQ(Painted(*artic, SPoint(100, 100)), kGreen);
  EXPECT_EQ(Painted(*artic, SPoint(80, 110)), kGreen);
  // The outer edge keeps its outline, outside the fill.
  EXPECT_EQ(Painted(*artic, SPoint(60, 122)), kRed);
  // This point is 30 units above the top edge at 120, far beyond the 4 units the outline reaches
  // outward.
  EXPECT_EQ(Painted(*artic, SPoint(90, 150)), kWhite);
}

TEST_F(kArticPaintTest, PlainPaintingOutlinesEveryPart)
{
  auto artic = Overlapping();
  artic->SetFlag(1, ShapeFlag::kArticNoMergePnt, true);
  // The second rectangle's left side, drawn over the first one's fill.
  EXPECT_EQ(Painted(*artic, SPoint(80, 110)), kRed);
}

TEST_F(kArticPaintTest, PartsPaintedOnTopKeepTheirOutline)
{
  auto artic = Overlapping();
  kShape* first = nullptr;
  ASSERT_TRUE(const_cast<kShapeManager&>(artic->Qry_Parts()).Qry_FindById(1, first));
  first->SetFlag(1, ShapeFlag::kArticPaintTop, true);
  artic->Exec_Rebuild();
  // The first rectangle's right side at x = 100 is hidden by the fill in the merged painting; with
  // the flag it shows.
  EXPECT_EQ(Painted(*artic, SPoint(100, 100)), kRed);
}
}  // namespace artic_query_test
