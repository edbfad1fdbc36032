/*
 * Checks how an SDC converts between world and device coordinates, and how fitting, zooming,
 * scrolling and resizing change that mapping. The SDC keeps its own copy of the mapping beside the
 * one set in the device context; conversions work from the copy, so tests compare both sides or
 * alter one behind the other. Most cases use a 400 x 400 device at 96 pixels per inch. Fits that
 * cannot be computed must leave mapping and zoom as they were, and some of them report through a
 * message box, which the fixture records.
 */
#include "core/display/DisplayQueries.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes/dc/SDC.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace sdc_mapping_test {
// 1 in = 10 ft at 100 logical units per foot: 1000 logical units per page inch.
const kDgmScale kInchFoot(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
const RECT kDevice{0, 0, 400, 400};

class SdcMapping : public testing::Test {
protected:
  TempProfile m_profile;
  // Pixel scales ask for the display's resolution, which a test run has none of.
  MessageBoxRecorder m_boxes;
  CBitmap m_bitmap{400, 400, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
};

SDC::Mapping Anisotropic(SIZE window, SIZE viewport)
{
  // The origins keep their defaults, and with positive extents y runs the same way in world and
  // device.
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = window;
  mapping.viewportExt = viewport;
  return mapping;
}

// World points and the device points a mapping gives them, through the context's own conversions
// and through the drawing-context interface that figures use.
struct MappingCase {
  const char* name;
  kDgmScale scale;
  // False runs the case on an SDC that has a scale but no device context.
  bool withDevice;
  std::function<void(SDC&)> map;
  std::vector<std::pair<SPoint, POINT>> points;
  int mode = 0;                // the map mode expected, when not 0
  double unitsPerPixel = 0.0;  // expected when not 0
};

TEST_F(SdcMapping, MappingTable)
{
  // With this scale neither the zoom nor the point passed in changes the result: the cases at zoom
  // 3 and at 0.5 expect the same device points, one pixel per unit with y negated.
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);
  // MM_HIMETRIC counts hundredths of a millimetre, so 1000 logical units are one centimetre: 96 /
  // 2.54 is 37.8 pixels, rounded to 38, with y running up.
  const kDgmScale metric(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 100.0, 10);
  const auto fit = [](SRect world, bool editor) {
    // The values are captured by copy because the lambda runs later, when the parameters of fit no
    // longer exist.
    return [world, editor](SDC& sdc) {
      sdc.SetEditorFlag(editor);
      sdc.Exec_FitRect(kDevice, world, 0);
    };
  };
  // The fits follow the tighter direction and centre the rest: 1000 units over 400 pixels give 2.5
  // units per pixel, so 500 units take 200 pixels, from y 100 to 300. Small rectangles meet a
  // limit of four pixels per unit, or two with the editor flag. For 10 x 10 that gives 40 pixels,
  // from 180 to 220, or 20 pixels, from 190 to 210. For 120 x 120 the fit needs 3.33 pixels per
  // unit, allowed in the view but cut to two in the editor, which gives 240 pixels starting at 80.
  const MappingCase cases[] = {
      {"two world units per pixel, halves toward zero",
       kInchFoot,
       true,
       [](SDC& sdc) {
         // Halving 3 gives 1.5, which becomes 1, and -9 gives -4.5, which becomes -4.
         sdc.Exec_SetMapping(Anisotropic({2, 2}, {1, 1}));
       },
       {{{3, 3}, {1, 1}}, {{-3, -3}, {-1, -1}}, {{5, 5}, {2, 2}}, {{7, -9}, {3, -4}}},
       MM_ANISOTROPIC,
       2.0},
      {"no window extent", kInchFoot, false, [](SDC&) {}, {{{123, -77}, {0, 0}}, {{5, 5}, {0, 0}}}, 0, 1.0},
      {"pixels at zoom 3",
       pixels,
       true,
       [](SDC& sdc) { sdc.Exec_SetMappingAtZoom(kDevice, 3.0, SPoint(500, 500)); },
       {{{10, 20}, {10, -20}}, {{0, 0}, {0, 0}}},
       MM_ISOTROPIC,
       1.0},
      {"pixels at zoom 0.5 elsewhere",
       pixels,
       true,
       [](SDC& sdc) { sdc.Exec_SetMappingAtZoom(kDevice, 0.5, SPoint(-20, 40)); },
       {{{10, 20}, {10, -20}}, {{0, 0}, {0, 0}}},
       MM_ISOTROPIC,
       1.0},
      {"centimetres",
       metric,
       true,
       [](SDC& sdc) { sdc.Exec_SetMappingAt(kDevice, SPoint(5, 5)); },
       {{{1000, 1000}, {38, -38}}, {{0, 0}, {0, 0}}},
       MM_HIMETRIC},
      {"fit 1000 x 500 into 400 x 400",
       kInchFoot,
       true,
       fit(SRect(0, 500, 1000, 0), false),
       {{{0, 250}, {0, 200}}, {{1000, 250}, {400, 200}}, {{500, 250}, {200, 200}}, {{500, 500}, {200, 100}}},
       MM_ISOTROPIC,
       2.5},
      {"fit 10 x 10 stops at four pixels a unit",
       kInchFoot,
       true,
       fit(SRect(0, 10, 10, 0), false),
       {{{5, 5}, {200, 200}}, {{0, 0}, {180, 220}}, {{10, 10}, {220, 180}}},
       MM_ISOTROPIC,
       0.25},
      {"fit 120 x 120 is under the view's limit",
       kInchFoot,
       true,
       fit(SRect(0, 120, 120, 0), false),
       {{{60, 60}, {200, 200}}, {{0, 60}, {0, 200}}},
       MM_ISOTROPIC,
       0.3},
      {"fit 120 x 120 is over the editor's limit",
       kInchFoot,
       true,
       fit(SRect(0, 120, 120, 0), true),
       {{{60, 60}, {200, 200}}, {{0, 60}, {80, 200}}},
       MM_ISOTROPIC,
       0.5},
      {"fit 10 x 10 in the editor stops at two",
       kInchFoot,
       true,
       fit(SRect(0, 10, 10, 0), true),
       {{{5, 5}, {200, 200}}, {{0, 0}, {190, 210}}, {{10, 10}, {210, 190}}},
       MM_ISOTROPIC,
       0.5},
  };
  for (const auto& c : cases) {
    // Each case starts from a new SDC, so no cached mapping carries over, although the device
    // context under it is shared.
    SDC deviceContext(&m_dc, c.scale, false);
    // Without a mapping this context has no window extent to divide by; its conversions must give
    // 0, and its units per pixel stay at 1.
    SDC bare;
    bare.SetScale(c.scale, 1.0);
    SDC& sdc = c.withDevice ? deviceContext : bare;
    c.map(sdc);
    const DrawContext& context = sdc;
    for (const auto& [world, device] : c.points) {
      EXPECT_EQ(sdc.Qry_WorldToDeviceX(world.x), device.x) << c.name;
      EXPECT_EQ(sdc.Qry_WorldToDeviceY(world.y), device.y) << c.name;
      // The same point goes through the single-axis calls, the in-place call and the interface,
      // and the routes must agree, or figures would land away from shapes drawn with the SDC's own
      // calls.
      SPoint inPlace = world;
      sdc.WorldToDevice(inPlace);
      EXPECT_EQ(inPlace, SPoint(device)) << c.name;
      EXPECT_EQ(context.WorldToDevice(world), device) << c.name;
      // A rectangle without size must stay without size: both corners follow the point rule, with
      // no pixel added.
      const RECT box = context.WorldToDevice(SRect(world.x, world.y, world.x, world.y));
      EXPECT_EQ(box, (RECT{device.x, device.y, device.x, device.y})) << c.name;
    }
    // No GDI map mode has the value 0, so 0 can mean that the case does not check it. The mode is
    // compared in the cached copy and on the device.
    if (c.mode != 0) {
      EXPECT_EQ(sdc.Qry_MappingCache().mode, c.mode) << c.name;
      EXPECT_EQ(m_dc.GetMapMode(), c.mode) << c.name;
    }
    if (c.unitsPerPixel != 0.0) {
      EXPECT_DOUBLE_EQ(context.Qry_WorldUnitsPerPixel(), c.unitsPerPixel) << c.name;
    }
  }
}

TEST_F(SdcMapping, DeviceToWorldIsTheInverse)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_SetMapping(Anisotropic({2, 2}, {1, 1}));
  const DrawContext& context = sdc;
  EXPECT_EQ(sdc.Qry_DeviceToWorldX(3), 6);
  EXPECT_EQ(context.DeviceToWorld(POINT{-2, 5}), SPoint(-4, 10));
  EXPECT_EQ(context.DeviceToWorld(RECT{1, 2, 3, 4}), SRect(2, 4, 6, 8));
  // With no extents to divide by, the inverse gives 0 as well.
  EXPECT_EQ(SDC().Qry_DeviceToWorldX(50), 0);
}

TEST_F(SdcMapping, ConversionsReadTheCopyNotTheDevice)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_SetMapping(Anisotropic({2, 2}, {1, 1}));
  // This changes the device behind the SDC's back. Reading the extents from the device would now
  // give 5 and not 2.
  m_dc.SetWindowExt(1, 1);
  EXPECT_EQ(sdc.Qry_WorldToDeviceX(5), 2);
}

TEST_F(SdcMapping, UpdateMappingGivesUnitsPerPixelAndZoom)
{
  SDC sdc(&m_dc, kInchFoot, false);
  SDC::Mapping mapping;
  mapping.mode = MM_ISOTROPIC;
  mapping.windowExt = {1000, 1000};
  mapping.viewportExt = {400, -400};
  sdc.Exec_SetMapping(mapping);
  EXPECT_DOUBLE_EQ(sdc.Qry_WorldUnitsPerPixel(), 2.5);
  // 400 pixels at 96 per inch show the 1000 logical units of one page inch.
  EXPECT_DOUBLE_EQ(sdc.Qry_Zoom(), 400.0 / 96.0);
  // The arc gap is set in pixels and scaled to world units, here by 2.5.
  EXPECT_DOUBLE_EQ(sdc.Qry_ArcPixelGap(), GetArcPixelGap() * 2.5);
}

TEST_F(SdcMapping, AFitThatWouldDivideByZeroKeepsThePreviousMapping)
{
  MessageBoxRecorder& boxes = m_boxes;
  // A scale without units maps nothing itself; the mapping in force shows less than one world unit
  // across the device, so the fit has no width to divide by.
  SDC sdc(&m_dc, kDgmScale(), false);
  // At 100000 pixels per unit the 400-pixel device spans 0.004 world units, which comes out as a
  // width of 0 in whole units.
  sdc.Exec_SetMapping(Anisotropic({1, 1}, {100000, 100000}));
  // A zoom set by hand serves as a marker: a fit that failed halfway but had already stored its
  // own zoom would show up below.
  sdc.SetZoom(2.5);
  const SDC::Mapping before = sdc.Qry_MappingCache();
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Divisor is 0 at Sdc 1332", "Divisor is 0 at Sdc 1333"}));
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
  EXPECT_EQ(sdc.Qry_Zoom(), 2.5);

  // Without this the list would still hold the two messages from FitRect.
  boxes.shown.clear();
  sdc.Exec_FitWidth(SDC::kFitCentre, SRect(0, 500, 1000, 0), kDevice);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Divisor is 0 at Sdc 1397"});
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
  EXPECT_EQ(sdc.Qry_Zoom(), 2.5);
}

TEST_F(SdcMapping, FittingAnEmptyRectangleChangesNothing)
{
  SDC sdc(&m_dc, kInchFoot, false);
  // A real fit comes first, so that an unchanged mapping can be told from a default one.
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  const SDC::Mapping before = sdc.Qry_MappingCache();
  const double zoom = sdc.Qry_Zoom();
  sdc.Exec_FitRect(kDevice, SRect(10, 10, 10, 10), 0);
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
  EXPECT_EQ(sdc.Qry_Zoom(), zoom);
}

TEST_F(SdcMapping, FitWidthAlignsTopBottomOrCentre)
{
  // Fitted by width, with a margin of about 3 pixels at each side, 1000 units take 394 pixels. The
  // height of 3000 units then needs about 1182, far more than the device has, so the mode decides
  // which part is visible. The tolerance of 1 allows for rounding.
  const SRect world(0, 3000, 1000, 0);
  const struct {
    const char* name;
    int mode;
    int worldY;
    int deviceY;
  } cases[] = {
      {"top", SDC::kFitTop, 3000, 3},
      {"bottom", SDC::kFitBottom, 0, 397},
      {"centre", SDC::kFitCentre, 1500, 200},
  };
  for (const auto& c : cases) {
    SDC sdc(&m_dc, kInchFoot, false);
    sdc.Exec_FitWidth(c.mode, world, kDevice);
    EXPECT_NEAR(sdc.Qry_WorldToDeviceX(0), 3, 1) << c.name;
    EXPECT_NEAR(sdc.Qry_WorldToDeviceX(1000), 397, 1) << c.name;
    EXPECT_NEAR(sdc.Qry_WorldToDeviceY(c.worldY), c.deviceY, 1) << c.name;
  }
  SDC sdc(&m_dc, kInchFoot, false);
  const SDC::Mapping before = sdc.Qry_MappingCache();
  // A mode of 4 leaves the mapping as it was.
  sdc.Exec_FitWidth(4, world, kDevice);
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
}

// Stands in for the window being scrolled: it notes the distances and the map mode in force at the
// moment of the call. It keeps a reference to the device context, which must outlive it.
class FakeDrawingWindow : public RecordingDrawingWindow {
public:
  explicit FakeDrawingWindow(const CDC& dc) : m_dc(dc) {}
  void ScrollWindow(int dx, int dy) override
  {
    scrolls.push_back({dx, dy});
    modes.push_back(m_dc.GetMapMode());
  }
  std::vector<POINT> scrolls;
  std::vector<int> modes;

private:
  const CDC& m_dc;
};

TEST_F(SdcMapping, ScrollingMovesTheContentsAndTheMapping)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  const POINT before = sdc.WorldToDevice(SPoint(500, 250));
  FakeDrawingWindow window(m_dc);
  sdc.Exec_ScrollView(window, 40, -10);
  ASSERT_EQ(window.scrolls.size(), 1u);
  EXPECT_EQ(window.scrolls[0].x, 40);
  EXPECT_EQ(window.scrolls[0].y, -10);
  // The distances are in pixels, so the device must be in MM_TEXT during the scroll and back in
  // its former mode afterwards.
  EXPECT_EQ(window.modes[0], MM_TEXT);
  EXPECT_EQ(m_dc.GetMapMode(), MM_ISOTROPIC);
  // The origin moves with the contents: the fitted point at (200, 200) is now at (240, 190), where
  // its pixels were scrolled to.
  EXPECT_EQ(sdc.WorldToDevice(SPoint(500, 250)), (POINT{before.x + 40, before.y - 10}));
}

TEST_F(SdcMapping, ResizingKeepsTheOriginsRelativePlace)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  FakeDrawingWindow window(m_dc);
  sdc.Exec_ScrollView(window, 40, 0);  // the origin at 240 of 400 pixels: 0.6
  sdc.Exec_ResizeView(0, 800, 800);
  const SDC::Mapping& mapping = sdc.Qry_MappingCache();
  EXPECT_EQ(mapping.viewportExt.cx, 800);
  EXPECT_EQ(mapping.viewportExt.cy, -800);
  // The origin keeps its share of each side: 0.6 x 800 is 480, and vertically 200 of 400 is 0.5,
  // giving 400.
  EXPECT_EQ(mapping.viewportOrg, SPoint(480, 400));

  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);
  SDC pixelSdc(&m_dc, pixels, false);
  pixelSdc.Exec_SetMappingAt(kDevice, SPoint());
  // With the pixel scale a resize moves no origin, so points stay at the same pixels.
  pixelSdc.Exec_ResizeView(0, 300, 200);
  EXPECT_EQ(pixelSdc.Qry_MappingCache().windowOrg, SPoint());
  EXPECT_EQ(pixelSdc.Qry_MappingCache().viewportOrg, SPoint());
  EXPECT_EQ(pixelSdc.WorldToDevice(SPoint(30, 20)), (POINT{30, -20}));
}

TEST_F(SdcMapping, ResetToTextAndBack)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  const SDC::Mapping mapping = sdc.Qry_MappingCache();
  // This resets the device only. The SDC's copy of the mapping survives, which lets the
  // conversions go on working and gives Exec_RestoreMapping something to put back.
  sdc.Exec_ResetToText();
  EXPECT_EQ(m_dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(m_dc.GetViewportOrg().x, 0);
  EXPECT_EQ(m_dc.GetWindowOrg().x, 0);
  // The conversions still describe the saved mapping.
  EXPECT_EQ(sdc.WorldToDevice(SPoint(500, 250)), (POINT{200, 200}));
  sdc.Exec_RestoreMapping();
  EXPECT_EQ(sdc.Qry_Mapping(), mapping);
}
}  // namespace sdc_mapping_test
