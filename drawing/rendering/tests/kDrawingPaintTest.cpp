/*
 * Paints drawings and checks the result in one of two ways: by reading pixels back from a bitmap
 * in memory, or by comparing the calls that fake members log. The pixel tests cover the greying of
 * inactive layers and the alignment lines; the logged ones cover overlays, the drag image,
 * selection feedback and arranging. Much of the outcome hangs on state of the shared context,
 * namely its editor flag, output flag and grey mode, so tests that paint more than once set these
 * again before each painting.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>

namespace drawing_paint_test {
namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds red in its lowest byte and blue in its third, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
// 100 logical units per inch, one inch of page per inch of world.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// True when the three channels are equal, which holds for black and white as well as for the
// shades between them.
bool IsGrey(COLORREF colour)
{
  return GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour);
}

// Paints on a white 240 x 80 picture. With the drawing's scale of units 0 the context keeps the
// device's plain mapping, one world unit a pixel.
class DrawingPaint : public testing::Test {
protected:
  DrawingPaint() { m_device.FillSolidRect(0, 0, 240, 80, kWhite); }

  // A red square of 40 pixels at x on a new layer.
  void AddRedLayer(const std::string& name, int x)
  {
    kLayer* layer = m_drawing.Exec_AddLayer(name);
    // The layer takes over the shape, so the id it returns is the way back to the square for
    // styling it.
    const DWORD id = layer->Exec_AddShape(std::make_unique<kCfWrap>(SRect(x, 60, x + 40, 20)), false);
    kShape* square = nullptr;
    layer->Qry_Shapes().Qry_FindById(id, square);
    square->Qry_Style().SetFill(kRed, 1, std::int16_t{0});
    square->Qry_Style().SetLineColor(kRed, std::int16_t{0});
  }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  TempProfile m_profile;
  // The order of these members matters: the device is made for the bitmap and the context keeps
  // the device's address. Members are built in this order and destroyed in reverse, so each one
  // outlives what relies on it.
  CBitmap m_bitmap{240, 80, 24};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
  kDrawing m_drawing{"d", kDgmScale()};
};

TEST_F(DrawingPaint, InactiveLayersAreGreyedWhileEditingOnlyAndAlwaysWhenPaintedIfVisible)
{
  struct Case {
    const char* name;
    bool editing;
    bool ifVisible;
    bool otherGrey;
  };
  // Draw greys the other layer only with the editor flag set; Draw_IfVisible greys it even with
  // the flag clear.
  const Case cases[] = {
      {"Draw while editing", true, false, true},
      {"Draw for viewing", false, false, false},
      {"Draw_IfVisible for viewing", false, true, true},
  };
  AddRedLayer("Active", 20);
  AddRedLayer("Other", 100);
  AddRedLayer("Field Measurements", 180);
  m_drawing.Exec_ActivateLayer("Active");
  for (const Case& c : cases) {
    // Wipes the squares of the previous case, which would otherwise still be there to be read as
    // this one's result.
    m_device.FillSolidRect(0, 0, 240, 80, kWhite);
    m_dc.SetEditorFlag(c.editing);
    if (c.ifVisible)
      m_drawing.Draw_IfVisible(m_dc, SRect(0, 80, 240, 0));
    else
      m_drawing.Draw(m_dc);
    // The squares span x 20 to 60, 100 to 140 and 180 to 220, and y 20 to 60, so the points at x
    // 40, 120 and 200 with y 40 are their centres.
    EXPECT_EQ(Pixel(40, 40), kRed) << c.name;
    EXPECT_EQ(Pixel(200, 40), kRed) << c.name << ": the field measurements are never greyed";
    if (c.otherGrey) {
      EXPECT_NE(Pixel(120, 40), kRed) << c.name;
      EXPECT_TRUE(IsGrey(Pixel(120, 40))) << c.name;
    } else {
      EXPECT_EQ(Pixel(120, 40), kRed) << c.name;
    }
    // The greying is undone by the time the painting returns, so the context can be used again
    // without resetting it.
    EXPECT_EQ(m_dc.Qry_GrayMode(), SDC::kGrayNone) << c.name;
  }
}

TEST_F(DrawingPaint, WithoutAnActiveLayerNothingIsGreyed)
{
  AddRedLayer("One", 20);
  AddRedLayer("Two", 100);
  // Editing would grey inactive layers if there were an active one; no layer has been activated
  // here.
  m_dc.SetEditorFlag(true);
  m_drawing.Draw(m_dc);
  EXPECT_EQ(Pixel(40, 40), kRed);
  EXPECT_EQ(Pixel(120, 40), kRed);
}

TEST_F(DrawingPaint, AFormPagePaintsTheFormEntryOverlayFirstOnlyForViewing)
{
  CallLog log;
  // Property 82 at "1" makes the drawing a form page; further down, "3" makes it a diagram.
  m_drawing.SetProperty(82, "1");
  m_drawing.Exec_AddLayer("Form Entry")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0), &log), false);
  log.clear();
  m_drawing.Draw(m_dc);
  EXPECT_EQ(log, (CallLog{"overlay 1", "draw 1"}));

  log.clear();
  m_dc.SetEditorFlag(true);
  m_drawing.Draw(m_dc);
  EXPECT_EQ(log, (CallLog{"draw 1"}));

  log.clear();
  m_dc.SetEditorFlag(false);
  m_drawing.SetProperty(82, "3");
  m_drawing.Draw(m_dc);
  EXPECT_EQ(log, (CallLog{"draw 1"})) << "a diagram has no overlay";
}

TEST_F(DrawingPaint, AMissingLayerIsNotPaintedAndTheDragImageInvertsForGood)
{
  CallLog log;
  kLayer* drag = m_drawing.Exec_AddLayer("Drag Image");
  drag->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0), &log), false);
  log.clear();
  // The result tells whether a layer of that name was found: 0 here, 1 for the drag image below.
  EXPECT_EQ(m_drawing.Draw_Layer(m_dc, "Nothing", SPoint()), 0);
  EXPECT_EQ(m_drawing.Draw_LayerShapes(m_dc, "Nothing", {1}), 0);

  // The layer is centred on the point. Its bounds of 0 to 10 have their centre at (5, 5), so
  // reaching (105, 205) moves it by (100, 200).
  EXPECT_EQ(m_drawing.Draw_Layer(m_dc, "Drag Image", SPoint(105, 205)), 1);
  EXPECT_EQ(log, (CallLog{"offset 1", "draw 1"}));
  EXPECT_EQ(drag->Qry_Bounds(), SRect(100, 210, 110, 200)) << "the layer moved to the offset";
  // The drawing mode is read from the layer's own style after the painting, so it was stored there
  // and not just used for the one call.
  const ksDrwMod* mode = drag->Qry_Style().Qry_DrwMod();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->Qry_Rop2(), 6);

  log.clear();
  EXPECT_EQ(m_drawing.Draw_Layer(m_dc, "Drag Image", SPoint()), 1);
  EXPECT_EQ(log, (CallLog{"draw 1"})) << "no offset: no move";
}

// Alignment lines on a picture of 100 x 320 pixels that shows the world from (-50, 150) to (450,
// -1450) at the inch scale (1 in = 100 units).
class AlignmentLines : public testing::Test {
protected:
  AlignmentLines()
  {
    Clear();
    // 500 world units on 100 pixels and 1600 on 320 make 5 units a pixel on both axes. The world
    // point (200, -100), for example, lies at pixel (50, 50).
    m_dc.Exec_FitRect(RECT{0, 0, 100, 320}, SRect(-50, 150, 450, -1450), 0);
    m_drawing.Exec_AddLayer("Layer");
    // The lines need this flag on the drawing as well as the editor flag on the context, so the
    // fixture sets both and the tests add only the line positions.
    m_drawing.SetFlag(2, 8, true);
    m_dc.SetEditorFlag(true);
  }
  void Clear()
  {
    // Writes straight to the bitmap's pixels, so clearing works the same whatever mapping the
    // context has put on the device.
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 100; ++x)
        m_bitmap.SetPixel(x, y, kWhite);
  }
  // The picture's pixel at the world point (the device takes logical coordinates).
  COLORREF At(int x, int y) const { return m_bitmap.GetPixel(m_dc.Qry_WorldToDeviceX(x), m_dc.Qry_WorldToDeviceY(y)); }

  TempProfile m_profile;
  CBitmap m_bitmap{100, 320, 24};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kInchScale, false};
  kDrawing m_drawing{"d", kInchScale};
};

TEST_F(AlignmentLines, AreParsedFromTheTwoPropertiesSkippingWhatIsNoLength)
{
  m_drawing.SetProperty(1004, "1 in;x;3 in");
  m_drawing.SetProperty(1005, "2 in");
  // The lists start with a stray 7 to show that they are replaced and not added to.
  std::vector<std::int32_t> xs{7};
  std::vector<std::int32_t> ys{7};
  m_drawing.Qry_AlignmentLines(xs, ys);
  // 1 in and 3 in give 100 and 300, and the "x" between them is dropped without ending the list.
  // Horizontal lines are measured downwards, so 2 in becomes -200.
  EXPECT_EQ(xs, (std::vector<std::int32_t>{100, 300}));
  EXPECT_EQ(ys, (std::vector<std::int32_t>{-200}));
}

TEST_F(AlignmentLines, OnAFormPageRunDownAFixedLetterPageWhateverItsSizeProperties)
{
  m_drawing.SetProperty(82, "1");
  m_drawing.SetProperty(1010, "4");
  m_drawing.SetProperty(1011, "5");
  m_drawing.SetProperty(1004, "2 in");
  m_drawing.Draw(m_dc);
  // The page runs from 0 to -1100, which is 11 in. A line following the height of 5 in would end
  // at -500, well before the second point.
  EXPECT_EQ(At(200, -100), kBlue);
  EXPECT_EQ(At(200, -1050), kBlue) << "the line reaches 11 in below 0, past the page height 1011 gives";
  EXPECT_EQ(At(200, -1300), kWhite);
  EXPECT_EQ(At(200, 100), kWhite) << "nor does it start above 0";
}

TEST_F(AlignmentLines, OnOtherDrawingsSpanTheCoordinateRange)
{
  m_drawing.SetProperty(1004, "2 in");
  m_drawing.SetProperty(1005, "10 in");
  m_drawing.Draw(m_dc);
  // The four points lie 10 units, or two pixels, inside the edges of the world shown, so each line
  // crosses the whole picture.
  EXPECT_EQ(At(200, 140), kBlue);
  EXPECT_EQ(At(200, -1440), kBlue);
  EXPECT_EQ(At(-40, -1000), kBlue) << "the horizontal line at -10 in";
  EXPECT_EQ(At(440, -1000), kBlue);
}

TEST_F(AlignmentLines, AppearOnlyWhileEditingWithTheFlagAndWithoutTheOutputFlag)
{
  struct Case {
    const char* name;
    std::function<void(SDC&, kDrawing&)> change;
    COLORREF expected;
  };
  // Every case starts from a state in which the lines appear, and all but the first take away one
  // condition.
  const Case cases[] = {
      {"editing with the flag", [](SDC&, kDrawing&) {}, kBlue},
      {"viewing", [](SDC& dc, kDrawing&) { dc.SetEditorFlag(false); }, kWhite},
      {"printing or copying", [](SDC& dc, kDrawing&) { dc.SetOutputFlag(true); }, kWhite},
      {"flag 8 clear", [](SDC&, kDrawing& d) { d.SetFlag(2, 8, false); }, kWhite},
  };
  for (const Case& c : cases) {
    kDrawing drawing{"d", kInchScale};
    drawing.Exec_AddLayer("Layer");
    drawing.SetProperty(1004, "2 in");
    drawing.SetFlag(2, 8, true);
    // The context is shared by all cases, so flags changed by the one before are put back first.
    // The drawing is new in each round and needs no such reset.
    m_dc.SetEditorFlag(true);
    m_dc.SetOutputFlag(false);
    Clear();
    c.change(m_dc, drawing);
    drawing.Draw(m_dc);
    EXPECT_EQ(At(200, -500), c.expected) << c.name;
  }
}
}  // namespace
}  // namespace drawing_paint_test

namespace drawing_paint_test {
namespace {
// Works without a bitmap: these tests look at the call log, the bounds and the grey mode.
class DrawingPasses : public testing::Test {
protected:
  TempProfile m_profile;
  SDC m_dc;
  CallLog m_log;
  kDrawing m_drawing{"d", kDgmScale()};
};

TEST_F(DrawingPasses, SelectionFeedbackIsTheActiveLayersWithGreyModeOff)
{
  kLayer* other = m_drawing.Exec_AddLayer("Other");
  other->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0), &m_log), true);
  m_log.clear();
  // Set beforehand so that the check for kGrayNone shows the call itself switching greying off,
  // even when there is no active layer to paint.
  m_dc.SetGrayMode(SDC::kGrayInactive);
  m_drawing.Draw_Handles(m_dc);
  EXPECT_TRUE(m_log.empty()) << "no active layer";
  EXPECT_EQ(m_dc.Qry_GrayMode(), SDC::kGrayNone);

  kLayer* active = m_drawing.Exec_AddLayer("Active");
  active->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0), &m_log), true);
  m_drawing.Exec_ActivateLayer("Active");
  m_log.clear();
  m_dc.SetGrayMode(SDC::kGrayInactive);
  m_drawing.Draw_SelectedIfVisible(m_dc, SRect(0, 10, 10, 0));
  ASSERT_FALSE(m_log.empty());
  // A search limited to position 0 is a test for the beginning of the string; it leaves open what
  // follows "outline".
  EXPECT_EQ(m_log.front().rfind("outline", 0), 0u) << m_log.front();
  EXPECT_EQ(m_dc.Qry_GrayMode(), SDC::kGrayNone);

  SRect bounds;
  EXPECT_TRUE(m_drawing.Qry_SelectionBounds(bounds));
  EXPECT_EQ(bounds, SRect(0, 1, 1, 0));
  kDrawing inactive;
  EXPECT_FALSE(inactive.Qry_SelectionBounds(bounds));
}

TEST_F(DrawingPasses, PaintBoundsUniteWhatEveryLayerReports)
{
  m_drawing.Exec_AddLayer("One")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  m_drawing.Exec_AddLayer("Two")->Exec_AddShape(std::make_unique<FakeMember>(SRect(20, 40, 30, 5)), false);
  SRect bounds(1, 1, 1, 1);
  m_drawing.Qry_PaintBounds(bounds, m_dc);
  // With y growing upwards the union takes the larger top and the smaller bottom: 40 from the
  // second member and 0 from the first.
  EXPECT_EQ(bounds, SRect(0, 40, 30, 0));
}

TEST_F(DrawingPasses, EveryLayerArrangesItsMembersInFittedRows)
{
  for (const char* name : {"One", "Two"}) {
    kLayer* layer = m_drawing.Exec_AddLayer(name);
    layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(500, 520, 520, 500), &m_log), false);
  }
  m_log.clear();
  m_drawing.Exec_ArrangeLayersFitted(2, 100, m_dc, 0, 0);
  EXPECT_EQ(m_log, (CallLog{"offset 1", "offset 1", "offset 1", "offset 1"})) << "a move and a top alignment each";
  // The centre is half of the 100 passed above. The second layer gets it too, so its row does not
  // continue after that of the first.
  EXPECT_EQ(m_drawing.Qry_Layer("Two")->Qry_Bounds().Qry_Center().x, 50);
}
}  // namespace
}  // namespace drawing_paint_test
