#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace sdc_arc_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// A 200 x 200 bitmap whose world has y up, the origin at the device's centre, and the given world
// units per pixel.
class SdcArc : public testing::Test {
protected:
  SdcArc()
  {
    m_dc.FillSolidRect(0, 0, 200, 200, kWhite);
    MapUnitsPerPixel(1);
  }
  void MapUnitsPerPixel(int units)
  {
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {units, units};
    mapping.viewportExt = {1, -1};
    mapping.viewportOrg = SPoint(100, 100);
    m_sdc.Exec_SetMapping(mapping);
  }
  void SelectPen(std::uint16_t pattern, std::uint16_t profile)
  {
    SDC::PenRecord pen;
    pen.pen.lopnStyle = PS_SOLID;
    pen.pen.lopnColor = kBlack;
    pen.pattern = pattern;
    pen.profile = profile;
    m_sdc.SelectPen(pen);
  }
  // Whether a pixel within one unit of the world point is drawn (the device reads pixels at world
  // points).
  bool InkNear(int x, int y) const
  {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (m_dc.GetPixel(x + dx, y + dy) != kWhite)
          return true;
    return false;
  }
  POINT Position() const { return m_dc.GetCurrentPosition(); }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

// Half circles of radius 80 about the origin from (-80, 0) to (80, 0): counter-clockwise below
// the chord, clockwise above it.
olArc Lower()
{
  return olArc(SPoint(-80, 0), SPoint(80, 0), olArc::kCounterClockwise, SPoint(0, 0));
}
olArc Upper()
{
  return olArc(SPoint(-80, 0), SPoint(80, 0), olArc::kClockwise, SPoint(0, 0));
}

TEST_F(SdcArc, DeviceDrawsOnlyArcsMeetingEverySevenConditions)
{
  const std::int32_t limit = 0x1FFFFFFF;
  const struct {
    const char* name;
    olArc arc;
    int unitsPerPixel;
    std::uint16_t pattern, profile;
    bool metafile;
    bool device;
  } cases[] = {
      {"a half circle", olArc(SPoint(-50, 0), SPoint(50, 0), SPoint(0, -50)), 10, 0, 0, false, true},
      {"straight", olArc(SPoint(-50, 0), SPoint(50, 0), olArc::kStraight, SPoint()), 10, 0, 0, false, false},
      {"in a metafile", olArc(SPoint(-50, 0), SPoint(50, 0), SPoint(0, -50)), 10, 0, 0, true, false},
      {"custom pattern 5", olArc(SPoint(-50, 0), SPoint(50, 0), SPoint(0, -50)), 10, 5, 0, false, false},
      {"a 9-pixel chord", olArc(SPoint(-45, 0), SPoint(45, 0), SPoint(0, -45)), 10, 0, 0, false, false},
      {"9.5 pixels of chord round down", olArc(SPoint(-47, 0), SPoint(48, 0), SPoint(0, -47)), 10, 0, 0, false, false},
      {"a patterned pen wider than a pixel", olArc(SPoint(-50, 0), SPoint(50, 0), SPoint(0, -50)), 10, 1, 11, false,
       false},
      {"a patterned pen of one pixel", olArc(SPoint(-50, 0), SPoint(50, 0), SPoint(0, -50)), 10, 1, 10, false, true},
      {"a solid wide pen", olArc(SPoint(-50, 0), SPoint(50, 0), SPoint(0, -50)), 10, 0, 40, false, true},
      {"a bend of 3.5 pixels", olArc(SPoint(-100, 0), SPoint(100, 0), SPoint(0, -35)), 10, 0, 0, false, false},
      {"a bend of 4.5 pixels", olArc(SPoint(-100, 0), SPoint(100, 0), SPoint(0, -45)), 10, 0, 0, false, true},
      {"a radius at the coordinate limit", olArc(SPoint(-limit, 0), SPoint(limit, 0), olArc::kClockwise, SPoint(0, 0)),
       1000000, 0, 0, false, true},
      {"a radius past the coordinate limit",
       olArc(SPoint(-limit - 1, 0), SPoint(limit + 1, 0), olArc::kClockwise, SPoint(0, 0)), 1000000, 0, 0, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapUnitsPerPixel(c.unitsPerPixel);
    SelectPen(c.pattern, c.profile);
    m_sdc.SetMetafileFlag(c.metafile);
    EXPECT_EQ(m_sdc.Qry_DeviceDrawsArc(c.arc), c.device);
  }
}

TEST_F(SdcArc, CounterClockwiseDeviceArcRunsFromTheStart)
{
  // The device draws counter-clockwise from its first radial point, so the wrong order would paint
  // the other half of the circle.
  ASSERT_TRUE(m_sdc.Qry_DeviceDrawsArc(Lower()));
  EXPECT_EQ(m_sdc.Exec_Arc(Lower()), 1);
  EXPECT_TRUE(InkNear(0, -80));
  EXPECT_FALSE(InkNear(0, 80));
  EXPECT_TRUE(InkNear(57, -57));
}

TEST_F(SdcArc, ClockwiseDeviceArcRunsFromTheEnd)
{
  ASSERT_TRUE(m_sdc.Qry_DeviceDrawsArc(Upper()));
  EXPECT_EQ(m_sdc.Exec_Arc(Upper()), 1);
  EXPECT_TRUE(InkNear(0, 80));
  EXPECT_FALSE(InkNear(0, -80));
}

TEST_F(SdcArc, TracedArcPaintsTheSameHalfAndEndsAtItsEnd)
{
  m_sdc.SetMetafileFlag(true);
  m_sdc.MoveTo(0, 0);
  EXPECT_EQ(m_sdc.Exec_Arc(Lower()), 1);
  EXPECT_TRUE(InkNear(0, -80));
  EXPECT_FALSE(InkNear(0, 80));
  // A trace is a polyline: the position moves to the arc's end, which a device arc leaves alone.
  EXPECT_EQ(Position().x, 80);

  m_sdc.SetMetafileFlag(false);
  m_sdc.MoveTo(0, 0);
  m_sdc.Exec_Arc(Lower());
  EXPECT_EQ(Position().x, 0);
}

TEST_F(SdcArc, StraightArcIsALine)
{
  m_sdc.MoveTo(0, 0);
  EXPECT_EQ(m_sdc.Exec_Arc(olArc(SPoint(-80, 10), SPoint(80, 10), olArc::kStraight, SPoint())), 1);
  EXPECT_TRUE(InkNear(0, 10));
  EXPECT_FALSE(InkNear(0, 0));
  EXPECT_EQ(Position().x, 80);
}

TEST_F(SdcArc, PolyArcMixingDeviceAndTracedArcsIsOneTracedPolyline)
{
  // At ten units a pixel a half circle over a 9-pixel chord cannot go to the device, so the half
  // circle after it is traced too.
  MapUnitsPerPixel(10);
  olPolyArc::Parts mixed;
  mixed.push_back(std::make_unique<olArc>(SPoint(-170, 0), SPoint(-80, 0), SPoint(-125, -45)));
  mixed.push_back(std::make_unique<olArc>(Lower()));
  ASSERT_FALSE(mixed.front()->Qry_IsStraight());
  ASSERT_FALSE(m_sdc.Qry_DeviceDrawsArc(*mixed.front()));
  ASSERT_TRUE(m_sdc.Qry_DeviceDrawsArc(*mixed.back()));
  EXPECT_EQ(m_sdc.Exec_PolyArc(mixed), 1);
  EXPECT_EQ(Position().x, 80);

  // A line and a device arc are each drawn by themselves: the device arc leaves the position at the
  // line's end.
  olPolyArc::Parts device;
  device.push_back(std::make_unique<olArc>(SPoint(-90, 0), SPoint(-80, 0), olArc::kStraight, SPoint()));
  device.push_back(std::make_unique<olArc>(Lower()));
  EXPECT_EQ(m_sdc.Exec_PolyArc(device), 1);
  EXPECT_EQ(Position().x, -80);

  EXPECT_EQ(m_sdc.Exec_PolyArc({}), 0);
}

TEST_F(SdcArc, FiguresDrawThroughTheContextsArcs)
{
  m_sdc.MoveTo(0, 0);
  Lower().Draw(m_sdc);
  EXPECT_TRUE(InkNear(0, -80));
  EXPECT_EQ(Position().x, 0) << "drawn by the device";

  olPolyArc::Parts parts;
  parts.push_back(std::make_unique<olArc>(SPoint(-90, 50), SPoint(90, 50), olArc::kStraight, SPoint()));
  olPolyArc(std::move(parts)).Draw(m_sdc);
  EXPECT_TRUE(InkNear(0, 50));
  EXPECT_EQ(Position().x, 90);
}

}  // namespace sdc_arc_test
