#include "core/display/DisplayQueries.h"
#include "gdi/GdiConstants.h"
#include "shapes/IDrawingWindow.h"
#include "shapes/SDC.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace sdc_mapping_test {
// 1 in = 10 ft at 100 logical units per foot: 1000 logical units per page inch.
const kDgmScale kInchFoot(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
// As large as the fixture's bitmap, so a centred fit puts the world centre at pixel (200, 200).
const RECT kDevice{0, 0, 400, 400};

class SdcMapping : public testing::Test {
protected:
  TempProfile m_profile;
  // Pixel scales ask for the display's resolution, which a test run has none of.
  MessageBoxRecorder m_boxes;
  // Declared before the device context, whose initializer takes it; members are destroyed in
  // reverse order, so the bitmap outlives the context.
  CBitmap m_bitmap{400, 400, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
};

// Window extents count world units and viewport extents pixels: {2, 2} over {1, 1} shows two units
// a pixel, without turning y over.
SDC::Mapping Anisotropic(SIZE window, SIZE viewport)
{
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = window;
  mapping.viewportExt = viewport;
  return mapping;
}

TEST_F(SdcMapping, ConversionsRoundHalvesTowardZero)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_SetMapping(Anisotropic({2, 2}, {1, 1}));
  const DrawContext& context = sdc;
  // Each world value but 0 falls on a half: 7 / 2 = 3.5 gives 3, and -7 / 2 = -3.5 gives -3, where
  // rounding down would give -4.
  const struct {
    int world;
    int device;
  } cases[] = {{3, 1}, {-3, -1}, {5, 2}, {0, 0}, {7, 3}, {-7, -3}, {9, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(sdc.Qry_WorldToDeviceX(c.world), c.device) << c.world;
    EXPECT_EQ(sdc.Qry_WorldToDeviceY(c.world), c.device) << c.world;
    EXPECT_EQ(context.WorldToDevice(SPoint(c.world, c.world)).x, c.device) << c.world;
    EXPECT_EQ(context.WorldToDevice(SRect(c.world, c.world, c.world, c.world)).bottom, c.device) << c.world;
    SPoint inPlace(c.world, c.world);
    sdc.WorldToDevice(inPlace);
    EXPECT_EQ(inPlace, SPoint(c.device, c.device)) << c.world;
  }
  EXPECT_EQ(sdc.Qry_DeviceToWorldX(3), 6);
  EXPECT_EQ(context.DeviceToWorld(POINT{-2, 5}), SPoint(-4, 10));
  EXPECT_DOUBLE_EQ(context.Qry_WorldUnitsPerPixel(), 2.0);
}

TEST_F(SdcMapping, ConversionsReadTheCopyNotTheDevice)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_SetMapping(Anisotropic({2, 2}, {1, 1}));
  // Changed behind the SDC's back: the device alone would now map 5 to 5, but the cached extents
  // still give 2.5, rounded to 2.
  m_dc.SetWindowExt(1, 1);
  EXPECT_EQ(sdc.Qry_WorldToDeviceX(5), 2);
}

TEST_F(SdcMapping, WithoutAMappingEverythingConvertsToZero)
{
  // With neither device nor mapping the conversions answer 0, but a pixel still counts as one
  // unit.
  SDC sdc;
  EXPECT_EQ(sdc.Qry_WorldToDeviceX(123), 0);
  EXPECT_EQ(sdc.Qry_WorldToDeviceY(-77), 0);
  EXPECT_EQ(sdc.Qry_DeviceToWorldX(50), 0);
  EXPECT_DOUBLE_EQ(sdc.Qry_WorldUnitsPerPixel(), 1.0);
}

TEST_F(SdcMapping, PixelDrawingsIgnoreZoomAndCentre)
{
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);
  SDC sdc(&m_dc, pixels, false);
  sdc.Exec_SetMappingAtZoom(kDevice, 3.0, SPoint(500, 500));
  const SDC::Mapping first = sdc.Qry_MappingCache();
  sdc.Exec_SetMappingAtZoom(kDevice, 0.5, SPoint(-20, 40));
  EXPECT_EQ(sdc.Qry_MappingCache(), first);
  EXPECT_EQ(first.mode, MM_ISOTROPIC);
  EXPECT_EQ(sdc.WorldToDevice(SPoint(10, 20)), (POINT{10, -20}));
}

TEST_F(SdcMapping, CentimetreDrawingsUseHimetric)
{
  const kDgmScale metric(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 100.0, 10);
  SDC sdc(&m_dc, metric, false);
  sdc.Exec_SetMappingAt(kDevice, SPoint(5, 5));
  EXPECT_EQ(sdc.Qry_MappingCache().mode, MM_HIMETRIC);
  EXPECT_EQ(m_dc.GetMapMode(), MM_HIMETRIC);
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
  EXPECT_DOUBLE_EQ(sdc.Qry_ArcPixelGap(), GetArcPixelGap() * 2.5);
}

TEST_F(SdcMapping, FitShowsTheWholeWidthCentred)
{
  SDC sdc(&m_dc, kInchFoot, false);
  const SRect world(0, 500, 1000, 0);
  sdc.Exec_FitRect(kDevice, world, 0);
  const int left = sdc.Qry_WorldToDeviceX(world.left);
  const int right = sdc.Qry_WorldToDeviceX(world.right);
  // The world is twice as wide as high, so the width decides the scale: 1000 units over 400
  // pixels, a zoom of 400 / 96, about 4.17. The bounds leave two pixels for rounding.
  EXPECT_GE(left, 0);
  EXPECT_LE(right, 400);
  EXPECT_GE(right - left, 398);
  EXPECT_EQ(sdc.WorldToDevice(world.Qry_Center()), (POINT{200, 200}));
  EXPECT_GT(sdc.Qry_WorldToDeviceY(world.bottom), sdc.Qry_WorldToDeviceY(world.top));
  EXPECT_NEAR(sdc.Qry_Zoom(), 4.17, 0.01);
}

TEST_F(SdcMapping, FitStopsAtFourPixelsPerUnitOrTwoInTheEditor)
{
  const struct {
    const char* name;
    bool editor;
    double unitsPerPixel;
    int pixelsPerTenUnits;
  } cases[] = {{"view", false, 0.25, 40}, {"editor", true, 0.5, 20}};
  for (const auto& c : cases) {
    SDC sdc(&m_dc, kInchFoot, false);
    sdc.SetEditorFlag(c.editor);
    // Filling the device would take 40 pixels a unit. The limit of 4 gives 0.25 units a pixel, so
    // ten units cover 40 pixels, or 20 with the editor's limit of 2.
    sdc.Exec_FitRect(kDevice, SRect(0, 10, 10, 0), 0);
    EXPECT_DOUBLE_EQ(sdc.Qry_WorldUnitsPerPixel(), c.unitsPerPixel) << c.name;
    EXPECT_EQ(sdc.Qry_WorldToDeviceX(10) - sdc.Qry_WorldToDeviceX(0), c.pixelsPerTenUnits) << c.name;
    EXPECT_EQ(sdc.WorldToDevice(SPoint(5, 5)), (POINT{200, 200})) << c.name;
  }
}

TEST_F(SdcMapping, AFitThatWouldDivideByZeroKeepsThePreviousMapping)
{
  MessageBoxRecorder& boxes = m_boxes;
  // A scale without units maps nothing itself; the mapping in force shows less than one world unit
  // across the device, so the fit has no width to divide by.
  SDC sdc(&m_dc, kDgmScale(), false);
  // One unit takes 100000 pixels, so the device's 400 span 0.004 of a unit, which is 0 in whole
  // units.
  sdc.Exec_SetMapping(Anisotropic({1, 1}, {100000, 100000}));
  // Set by hand, so that a fit which gives up too late would show by overwriting it.
  sdc.SetZoom(2.5);
  const SDC::Mapping before = sdc.Qry_MappingCache();
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Divisor is 0 at Sdc 1332", "Divisor is 0 at Sdc 1333"}));
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
  EXPECT_EQ(sdc.Qry_Zoom(), 2.5);

  boxes.shown.clear();
  sdc.Exec_FitWidth(SDC::kFitCentre, SRect(0, 500, 1000, 0), kDevice);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Divisor is 0 at Sdc 1397"});
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
  EXPECT_EQ(sdc.Qry_Zoom(), 2.5);
}

TEST_F(SdcMapping, FittingAnEmptyRectangleChangesNothing)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  const SDC::Mapping before = sdc.Qry_MappingCache();
  const double zoom = sdc.Qry_Zoom();
  sdc.Exec_FitRect(kDevice, SRect(10, 10, 10, 10), 0);
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
  EXPECT_EQ(sdc.Qry_Zoom(), zoom);
}

TEST_F(SdcMapping, FitWidthAlignsTopBottomOrCentre)
{
  // Three times as high as wide: at about 394 pixels for 1000 units, the height comes to about
  // 1182 pixels and overflows the device. The mode then decides which world y stays in view, 3
  // pixels from an edge or at the middle.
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
  sdc.Exec_FitWidth(4, world, kDevice);
  EXPECT_EQ(sdc.Qry_MappingCache(), before);
}

// Notes the device's map mode with each scroll, at the same index in both vectors. It holds a
// reference to the context, which must outlive it.
class FakeDrawingWindow : public IDrawingWindow {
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
  // The scroll ran while the device was in text mode, where 40 and -10 are plain pixels; the
  // drawing's mode is back once the call returns.
  EXPECT_EQ(window.modes[0], MM_TEXT);
  EXPECT_EQ(m_dc.GetMapMode(), MM_ISOTROPIC);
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
  // x keeps its share of the width, 0.6 * 800 = 480; y was at 200 of 400 pixels, so half of 800
  // gives 400.
  EXPECT_EQ(mapping.viewportOrg, SPoint(480, 400));

  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);
  SDC pixelSdc(&m_dc, pixels, false);
  pixelSdc.Exec_SetMappingAt(kDevice, SPoint());
  pixelSdc.Exec_ResizeView(0, 300, 200);
  // A pixel drawing keeps both origins at zero instead, so a new window size still leaves one unit
  // a pixel.
  EXPECT_EQ(pixelSdc.Qry_MappingCache().windowOrg, SPoint());
  EXPECT_EQ(pixelSdc.Qry_MappingCache().viewportOrg, SPoint());
  EXPECT_EQ(pixelSdc.WorldToDevice(SPoint(30, 20)), (POINT{30, -20}));
}

TEST_F(SdcMapping, ResetToTextAndBack)
{
  SDC sdc(&m_dc, kInchFoot, false);
  sdc.Exec_FitRect(kDevice, SRect(0, 500, 1000, 0), 0);
  const SDC::Mapping mapping = sdc.Qry_MappingCache();
  sdc.Exec_ResetToText();
  // The reset shows on the device context, so that is asked here and not the SDC.
  EXPECT_EQ(m_dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(m_dc.GetViewportOrg().x, 0);
  EXPECT_EQ(m_dc.GetWindowOrg().x, 0);
  // The conversions still describe the saved mapping.
  EXPECT_EQ(sdc.WorldToDevice(SPoint(500, 250)), (POINT{200, 200}));
  sdc.Exec_RestoreMapping();
  EXPECT_EQ(sdc.Qry_Mapping(), mapping);
}
}  // namespace sdc_mapping_test
