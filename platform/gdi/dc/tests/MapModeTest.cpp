/*
 * Checks how MapMode converts between logical and device coordinates: a table of cases runs
 * logical points through origins and extents in each kind of mode, and separate tests cover the
 * inverse, refused settings and pixel aspect. One test goes through a CDC on a bitmap, to see that
 * the adjusted extents also reach the clip box and text output. Every test builds its own map, so
 * no state passes between them.
 */
#include "gdi/dc/MapMode.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
  const char* name;
  int mode;
  SIZE windowExt;
  SIZE viewportExt;
  POINT windowOrg;
  POINT viewportOrg;
  SIZE expectedViewportExt;
  POINT logical;
  POINT device;
};

class MapModeMapping : public testing::TestWithParam<MappingCase> {};

// The mode has to be set before the extents, since extents are refused outside the scalable modes.
// For the fixed-mode rows the 7 by 7 extents are therefore meant to be ignored, and
// expectedViewportExt shows the mode's own values. In isotropic_origins, x = 600 gives (600 - 100)
// * 400 / 1000 + 10 = 210.
TEST_P(MapModeMapping, MapsLogicalToDeviceAndBack)
{
  const MappingCase& c = GetParam();
  MapMode map(96, 96);
  map.SetMode(c.mode);
  map.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
  map.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
  map.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
  map.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
  EXPECT_EQ(map.ViewportExt(), c.expectedViewportExt);
  EXPECT_EQ(map.LPtoDP(c.logical), c.device);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapModeMapping,
    testing::Values(
        // Isotropic: the viewport shrinks along y so both axes get 0.4 device pixels per unit.
        MappingCase{
            "isotropic_corner", MM_ISOTROPIC, {1000, 500}, {400, 400}, {}, {}, {400, 200}, {1000, 500}, {400, 200}},
        MappingCase{
            "isotropic_middle", MM_ISOTROPIC, {1000, 500}, {400, 400}, {}, {}, {400, 200}, {500, 250}, {200, 100}},
        MappingCase{"isotropic_origins",
                    MM_ISOTROPIC,
                    {1000, 500},
                    {400, 400},
                    {100, 50},
                    {10, 20},
                    {400, 200},
                    {600, 300},
                    {210, 120}},
        // The other way round the x extent shrinks, keeping its sign.
        MappingCase{
            "isotropic_flipped", MM_ISOTROPIC, {500, 1000}, {-400, 400}, {}, {}, {-200, 400}, {500, 1000}, {-200, 400}},
        // A flat window shrinks the viewport extent to one unit at least, never to zero.
        MappingCase{
            "isotropic_flat_window", MM_ISOTROPIC, {2000, 1}, {800, 600}, {}, {}, {800, 1}, {2000, 1}, {800, 1}},
        MappingCase{
            "isotropic_tall_window", MM_ISOTROPIC, {1, 2000}, {-600, 800}, {}, {}, {-1, 800}, {1, 1000}, {-1, 400}},
        MappingCase{"anisotropic_keeps_extents",
                    MM_ANISOTROPIC,
                    {1000, 500},
                    {400, 400},
                    {},
                    {},
                    {400, 400},
                    {1000, 500},
                    {400, 400}},
        // Rounding is half up, also below zero.
        MappingCase{"half_rounds_up", MM_ANISOTROPIC, {4, 4}, {2, 2}, {}, {}, {2, 2}, {1, 3}, {1, 2}},
        MappingCase{"negative_half_rounds_up", MM_ANISOTROPIC, {4, 4}, {2, 2}, {}, {}, {2, 2}, {-1, -3}, {0, -1}},
        MappingCase{"thirds", MM_ANISOTROPIC, {3, 3}, {2, 2}, {}, {}, {2, 2}, {1, 2}, {1, 1}},
        // Fixed modes: y points up and one inch is LOGPIXELS pixels; extents cannot be changed.
        MappingCase{"himetric_inch", MM_HIMETRIC, {7, 7}, {7, 7}, {}, {}, {96, -96}, {2540, -2540}, {96, 96}},
        MappingCase{"lometric_inch", MM_LOMETRIC, {7, 7}, {7, 7}, {}, {}, {96, -96}, {254, -127}, {96, 48}},
        MappingCase{"twips_point", MM_TWIPS, {7, 7}, {7, 7}, {}, {}, {96, -96}, {1440, -720}, {96, 48}},
        MappingCase{"text_with_origins", MM_TEXT, {7, 7}, {7, 7}, {5, 5}, {100, 0}, {1, 1}, {15, 25}, {110, 20}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

// Here 1440 logical units span 96 pixels, so one pixel is 15 units: device y = 48 gives 720, and
// -1 gives -15.
TEST(MapMode, DeviceToLogicalInvertsWithRounding)
{
  MapMode map(96, 96);
  map.SetMode(MM_ANISOTROPIC);
  map.SetWindowExt(1440, 1440);
  map.SetViewportExt(96, 96);
  const struct {
    POINT device;
    POINT logical;
  } cases[] = {{{96, 48}, {1440, 720}}, {{1, 1}, {15, 15}}, {{-1, 0}, {-15, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(map.DPtoLP(c.device), c.logical);
}

// A default map starts in a mode with fixed extents, hence the first refusal. A zero on either
// axis is refused as well, because the extents serve as divisors.
TEST(MapMode, RefusesExtentsOutsideScalableModesAndZeroExtents)
{
  MapMode map;
  EXPECT_FALSE(map.SetWindowExt(10, 10));
  map.SetMode(MM_ANISOTROPIC);
  EXPECT_FALSE(map.SetWindowExt(0, 10));
  EXPECT_FALSE(map.SetViewportExt(10, 0));
  EXPECT_TRUE(map.SetWindowExt(10, 20));
  EXPECT_EQ(map.WindowExt(), (SIZE{10, 20}));
  // An unknown mode returns 0 and leaves the current mode in force.
  EXPECT_EQ(map.SetMode(99), 0);
  EXPECT_EQ(map.Mode(), MM_ANISOTROPIC);
}

// Keeping the ratio would make the viewport 0.4 pixels high, and a zero extent would leave device
// to logical dividing by zero. Held at one pixel, y maps one to one while x maps 800 pixels to
// 2000 units, so the 800 by 600 bitmap clips to 2000 by 600.
TEST(MapMode, FlatIsotropicWindowKeepsDeviceToLogicalDefined)
{
  CBitmap bitmap(800, 600, 24);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(2000, 1);
  dc.SetViewportExt(800, 600);
  EXPECT_EQ(dc.GetViewportExt(), (SIZE{800, 1}));
  RECT box{};
  EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 2000, 600}));
  POINT p{400, 300};
  dc.DPtoLP(&p);
  EXPECT_EQ(p, (POINT{1000, 300}));
  dc.SetTextAlign(TA_UPDATECP);
  EXPECT_TRUE(dc.TextOut(0, 0, "x"));
}

// At 200 by 100 pixels per inch, the resulting 200 by 100 pixels measure one inch each way.
TEST(MapMode, IsotropicAdjustmentFollowsThePixelAspect)
{
  // Pixels twice as tall as wide: a square logical unit needs half as many pixels vertically.
  MapMode map(200, 100);
  map.SetMode(MM_ISOTROPIC);
  map.SetWindowExt(100, 100);
  map.SetViewportExt(200, 200);
  EXPECT_EQ(map.ViewportExt(), (SIZE{200, 100}));
}

}  // namespace
