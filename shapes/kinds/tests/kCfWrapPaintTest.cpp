/*
 * Draws closed-figure shapes into a small bitmap and judges them by the pixels, and also checks
 * the hit tests and invalidation rectangles that have to agree with the picture. Most tests set up
 * a style, draw once and read chosen pixels; others plant a ready text layout so that no font
 * decides the numbers. Some replace global makers for figures or line shapes, and these must be
 * put back before the test ends. The bitmap starts out white, so a pixel that is not white counts
 * as painted.
 */
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"
#include "shapes/tests/GradientFillSetup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kcfwrap_paint_test {
using gradient_fill_setup::GiveCentreGradient;
using gradient_fill_setup::GiveShadedGradient;
using Handles = std::vector<std::unique_ptr<CHandlePoint>>;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// A COLORREF keeps red in its low byte and blue in the third, so red is 0x0000FF and blue
// 0xFF0000.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// Paints on a white 200 x 200 picture, one world unit a pixel (the context's plain mapping).
class kCfWrapPaintTest : public ::testing::Test {
protected:
  // Painted relies on this white ground, as a fresh bitmap need not be white.
  kCfWrapPaintTest() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }
  // Every pixel of the picture that is not white.
  std::vector<SPoint> Painted() const
  {
    // Collected row by row over the whole 200 x 200 picture. White drawn on white can't be seen
    // this way, so the tests paint in other colours.
    std::vector<SPoint> points;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (Pixel(x, y) != kWhite)
          points.emplace_back(x, y);
    return points;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kCfWrapPaintTest, AShadedGradientFillsOnlyTheFigureUnderItsOutline)
{
  kCfWrap shape(SPoint(100, 100), 100, 60);
  shape.Qry_Style().SetProfile(0);
  shape.Qry_Style().SetLineColor(kBlack, 0);
  GiveShadedGradient(shape, 2);
  shape.Draw(m_dc);

  // The exact shade is left open; it has just to differ from the ground and from the outline.
  const COLORREF inside = Pixel(100, 100);
  EXPECT_NE(inside, kWhite);
  EXPECT_NE(inside, kBlack);
  // The mesh reaches three pixels beyond the rectangle's height; the clip keeps it inside.
  EXPECT_EQ(Pixel(100, 132), kWhite);
  // The rectangle covers y = 70 to 130, so rows 68 and 132 are each two pixels outside it.
  EXPECT_EQ(Pixel(100, 68), kWhite);
  EXPECT_EQ(Pixel(75, 130), kBlack) << "the outline lies on the gradient";
  EXPECT_EQ(Pixel(75, 70), kBlack);
}

TEST_F(kCfWrapPaintTest, ACentreGradientWithoutTheClosedFigureKindsPaintsSolidAndSaysWhyInTheLog)
{
  // The fixture doesn't register the figure kinds, so this test does it before its first draw.
  RegisterClosedFigureKinds();
  kCfWrap shape(SPoint(100, 100), 100, 60);
  shape.Qry_Style().SetProfile(0);
  GiveCentreGradient(shape);
  shape.Draw(m_dc);
  // Two pixels inside the left edge at x = 50, far from the gradient's centre. The check that
  // follows shows that the two points do differ in a working gradient, which gives the later
  // equality its meaning.
  const COLORREF ring = Pixel(52, 100);
  EXPECT_NE(Pixel(100, 100), ring) << "with the kinds registered the centre differs from the ring";

  // A program that embeds the libraries without the module's start-up has no kinds registered.
  const RectEllipseMakers registeredBoxes = SetRectEllipseMakers({});
  const PolygonMakers registeredPolygons = SetPolygonMakers({});
  kCfWrap unregistered(SPoint(100, 100), 100, 60);
  unregistered.Qry_Style().SetProfile(0);
  GiveCentreGradient(unregistered);
  std::string text;
  {
    LogCapture log;
    unregistered.Draw(m_dc);
    // The second draw is there to show that the message isn't repeated at each paint.
    unregistered.Draw(m_dc);
    text = log.Text();
  }
  // Put back before the checks, so that nothing after this point runs without the makers.
  SetRectEllipseMakers(registeredBoxes);
  SetPolygonMakers(registeredPolygons);
  EXPECT_EQ(Pixel(100, 100), Pixel(52, 100)) << "one colour throughout";
  const std::vector<std::string> records = LogMessages(text, "ERR ");
  const auto said = std::count_if(records.begin(), records.end(), [](const std::string& record) {
    return record.find("closed-figure kinds") != std::string::npos;
  });
  EXPECT_EQ(said, 1) << "said once, not at every paint:\n" << text;
}

TEST_F(kCfWrapPaintTest, AFigureWhosePathGivesNoRegionIsPaintedWithoutTheGradient)
{
  // The three points all lie on the line y = x, so the polygon encloses no area and its path gives
  // no region to clip to.
  SPointArray points;
  for (const SPoint& p : {SPoint(40, 40), SPoint(160, 160), SPoint(100, 100)})
    points.Add(p);
  kCfWrap shape(std::make_unique<cfPolyg>(points));
  shape.Qry_Style().SetProfile(0);
  shape.Qry_Style().SetLineColor(kBlack, 0);
  GiveShadedGradient(shape, 2);
  shape.Draw(m_dc);

  // This point and the next lie inside the box around the polygon but far from its line, so a
  // gradient drawn without a clip would colour them.
  EXPECT_EQ(Pixel(60, 140), kWhite);
  EXPECT_EQ(Pixel(140, 60), kWhite);
  EXPECT_EQ(Pixel(70, 70), kBlack) << "the figure itself is drawn";
}

TEST_F(kCfWrapPaintTest, GradientDiagnosticsDrawTheGradientLinesInRedWhileTheSettingIsOne)
{
  kCfWrap shape(SPoint(100, 100), 100, 60);
  shape.Qry_Style().SetProfile(0);
  shape.Qry_Style().SetLineColor(kBlack, 0);
  GiveShadedGradient(shape, 2);
  // Counts pixels of pure red. The count before the setting serves as the baseline, so red from
  // any other source doesn't matter.
  const auto redPixels = [this] {
    int count = 0;
    for (const SPoint& p : Painted())
      count += Pixel(p.x, p.y) == kRed ? 1 : 0;
    return count;
  };

  shape.Draw(m_dc);
  const int withoutSetting = redPixels();
  // Written between two draws of the same shape, which shows that the setting is looked up while
  // painting and not when the shape is made.
  ASSERT_TRUE(IniWriteInt("User", "GradientDiag", 1));
  shape.Draw(m_dc);
  const int withSetting = redPixels();
  // The middle line runs across the whole rectangle at its mid height.
  EXPECT_GT(withSetting, withoutSetting + 90);
  EXPECT_EQ(Pixel(100, 100), kRed);
}

TEST_F(kCfWrapPaintTest, ATurnedRectanglesFittedLabelStaysInItsTurnedRectangle)
{
  const cfRect figure(SPoint(100, 100), 140, 50, 0.5);
  kCfWrap shape(figure);
  // With a transparent outline, no pixel of the line can be taken for part of the label.
  shape.Qry_Style().SetLineColor(viColor::kTransparent, 0);
  shape.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect, true);
  LOGFONT font{};
  font.lfHeight = 40;
  ksText* text = shape.Qry_Style().SetTextStyle(font, 1, 1, viColor(kBlack), viColor(viColor::kTransparent), 0);
  ASSERT_NE(text, nullptr);
  text->SetText("WWWW WWWW");
  shape.Draw(m_dc);

  const std::vector<SPoint> painted = Painted();
  // Without this, a label that was not drawn at all would pass the loop below.
  ASSERT_FALSE(painted.empty());
  cfRect grown(figure);
  // The two extra units allow for glyph edges and rounding. The copy is inflated, so the original
  // figure keeps its size.
  grown.Inflate(2);
  for (const SPoint& p : painted)
    EXPECT_TRUE(grown.Qry_Contains(p)) << p.x << "," << p.y;
}

TEST_F(kCfWrapPaintTest, FitVerticalSharesTheHeightOutAmongTheLines)
{
  struct Case {
    const char* name;
    bool ownFont;
    std::string text;
    LONG height;
  };
  // Height 60 less the profile 4, shared by the lines.
  const Case cases[] = {
      {"one line, the component's font", true, "Label", 56},
      {"two lines, the component's font", true, "Upper\rLower", 28},
      {"two lines, the context's font", false, "Upper\rLower", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(SPoint(100, 100), 100, 60);
    shape.Qry_Style().SetProfile(4);
    shape.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical, true);
    LOGFONT font{};
    // The starting height is far from each expected one, so a passing height must come from the
    // fit.
    font.lfHeight = -240;
    ksText* text = c.ownFont
                       ? shape.Qry_Style().SetTextStyle(font, 1, 1, viColor(kBlack), viColor(viColor::kTransparent), 3)
                       : shape.Qry_Style().Exec_EnsureText(font, 1, 1);
    ASSERT_NE(text, nullptr);
    text->SetText(c.text);
    shape.Draw(m_dc);
    EXPECT_EQ(text->Qry_LogFont().lfHeight, c.height);
    // Fitting sets the height in both cases, but bit 0x10 stays on just where SetTextStyle gave
    // the text a font of its own.
    EXPECT_EQ(text->Qry_IncludeBits(0x10), c.ownFont);
    EXPECT_EQ(text->Qry_Margin(), 0);
    EXPECT_EQ(text->Qry_BreakMode(), 2);
  }
}

TEST_F(kCfWrapPaintTest, HitTestsFollowTheFillTheOutlineAndTheLabel)
{
  struct Case {
    const char* name;
    bool filled;
    bool line;
    bool text;
    SPoint point;
    bool near;
  };
  // A 100 x 60 rectangle about (100, 100) with a line profile of 6: tolerance at least 4.
  const Case cases[] = {
      {"filled, inside", true, true, false, SPoint(100, 100), true},
      {"unfilled with a line, inside", false, true, false, SPoint(100, 100), false},
      {"unfilled with a line, within the tolerance of the outline", false, true, false, SPoint(100, 133), true},
      {"unfilled with a line, beyond the tolerance", false, true, false, SPoint(100, 136), false},
      {"unfilled without line or text, inside", false, false, false, SPoint(100, 100), true},
      {"unfilled without line but with text, inside", false, false, true, SPoint(100, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(SPoint(100, 100), 100, 60);
    shape.Qry_Style().SetProfile(6);
    if (c.filled)
      shape.Qry_Style().SetFill(kBlue, 1, 0);
    else
      shape.Qry_Style().ClearFill();
    shape.Qry_Style().SetLineColor(c.line ? kBlack : viColor::kTransparent, 0);
    if (c.text) {
      LOGFONT font{};
      // The text gets no string; its mere presence is enough to change the answer for the
      // interior.
      shape.Qry_Style().Exec_EnsureText(font, 1, 1);
    }
    EXPECT_EQ(shape.Qry_IsNear(c.point, 1.0), c.near);
  }
}

TEST_F(kCfWrapPaintTest, APointOnTheCachedLabelIsAHit)
{
  kCfWrap shape(SPoint(100, 100), 100, 60);
  shape.Qry_Style().ClearFill();
  shape.Qry_Style().SetLineColor(kBlack, 0);
  LOGFONT font{};
  ksText* text = shape.Qry_Style().Exec_EnsureText(font, 1, 1);
  auto layout = std::make_unique<ksTextLayout>();
  // The label is placed far from the figure, which ends at x = 150, so a hit here can come only
  // from the cached layout.
  layout->corners = {SPoint(300, 310), SPoint(340, 310), SPoint(340, 300), SPoint(300, 300)};
  text->SetLayout(std::move(layout));
  EXPECT_TRUE(shape.Qry_IsNear(SPoint(320, 305), 1.0));
  // Twenty units to the right of the label, at the same height, so the width of the layout is
  // tested as well.
  EXPECT_FALSE(shape.Qry_IsNear(SPoint(360, 305), 1.0));
}

TEST_F(kCfWrapPaintTest, TheInvalidationRectangleTakesTheLabelTheInnerStopsAndTheRotationHandle)
{
  kCfWrap shape(SPoint(100, 100), 100, 60);
  shape.Qry_Style().SetProfile(0);
  const SRect plain = shape.Qry_InvalidBounds(m_dc, 0);
  // The figure spans 50 to 150 by 130 to 70. A profile of 0 widens it by 0 / 2 + 1 = 1 on each
  // side, in the order left, top, right, bottom.
  EXPECT_EQ(plain, SRect(49, 131, 151, 69));

  // A label whose cached layout reaches beyond the figure.
  LOGFONT font{};
  ksText* text = shape.Qry_Style().Exec_EnsureText(font, 1, 1);
  text->SetText("Label");
  auto layout = std::make_unique<ksTextLayout>();
  layout->corners = {SPoint(0, 180), SPoint(30, 180), SPoint(30, 170), SPoint(0, 170)};
  text->SetLayout(std::move(layout));
  // The union of (49, 131, 151, 69) and the label's box (0, 180, 30, 170): the label sets the left
  // and top, the figure keeps the right and bottom.
  EXPECT_EQ(shape.Qry_InvalidBounds(m_dc, 0), SRect(0, 180, 151, 69));

  // The rotation handle point lies fifteen pixels beyond the right side.
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  shape.Qry_HandlePoints(m_dc, handles);
  ASSERT_NE(shape.Qry_RotationHandlePoint(), nullptr);
  // 150 + 15 = 165, past the 151 of the figure alone. The point counts from here on because
  // Qry_HandlePoints has just recorded it.
  EXPECT_EQ(shape.Qry_InvalidBounds(m_dc, 0).right, 165);
}

TEST_F(kCfWrapPaintTest, TheInnerStopsOfAShadedGradientWidenTheInvalidationRectangle)
{
  // A gradient turned by 45 degrees on a flat rectangle is laid over the square that holds the
  // turned rectangle: its axis reaches beyond the figure's top and bottom.
  kCfWrap shape(SPoint(100, 100), 100, 20);
  shape.Qry_Style().SetProfile(0);
  GiveShadedGradient(shape, 3);
  // An eighth of a full turn, pi / 4 in radians.
  shape.Qry_Style().SetFillAngle(0.7853982);
  const SRect middle = shape.Qry_InvalidBounds(m_dc, 0);
  // Moves the one inner stop close to the end of the axis, where it leaves the flat rectangle.
  shape.Qry_Style().Qry_Fill()->SetStopPosition(ksFill::kFirstStopKey, 0.95);
  const SRect moved = shape.Qry_InvalidBounds(m_dc, 0);
  // Run after both rectangles have been taken, because collecting the handles records the rotation
  // handle point, and that would widen them too. Direction 12 marks the handles of the gradient
  // stops.
  const std::vector<SPoint> stops = [&] {
    std::vector<SPoint> points;
    Handles handles;
    shape.Qry_HandlePoints(m_dc, handles);
    for (const auto& handle : handles)
      if (handle->Qry_Direction() == 12)
        points.push_back(handle->Qry_Position());
    return points;
  }();
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_TRUE(moved.Contains(stops[0]));
  EXPECT_FALSE(middle.Contains(stops[0])) << "the stop lies beyond the figure's bounds";
}

TEST_F(kCfWrapPaintTest, DragFeedbackDrawnTwiceLeavesThePictureAsItWas)
{
  kCfWrap shape(SPoint(100, 100), 100, 60);
  // The fill is there to be ignored: if the feedback filled the figure, the centre would not stay
  // white.
  shape.Qry_Style().SetFill(kBlue, 1, 0);
  shape.Draw_Tracking(m_dc);
  EXPECT_FALSE(Painted().empty());
  EXPECT_EQ(Pixel(100, 100), kWhite) << "an outline without fill";
  // The second pass over the same pixels has to undo the first, which is how the feedback is
  // removed while the mouse moves.
  shape.Draw_Tracking(m_dc);
  EXPECT_TRUE(Painted().empty());
}
// The line shape the line maker builds for the blast radius: it records what it is asked to draw.
class RadiusLine : public kShape {
public:
  explicit RadiusLine(std::unique_ptr<outlineFigure> figure) : figure(std::move(figure)) {}
  void Draw(SDC&) override
  {
    // Draws nothing and notes the text and font height instead, so the circle's own picture
    // doesn't matter.
    ++drawn;
    const ksText* text = Qry_Style().Qry_Text();
    label = text != nullptr ? text->Qry_String() : "";
    height = text != nullptr ? text->Qry_LogFont().lfHeight : 0;
  }
  std::unique_ptr<outlineFigure> figure;
  // The results are static because the line shape is built inside the circle's Draw, where the
  // test can't get hold of the object.
  static inline int drawn = 0;
  static inline std::string label;
  static inline LONG height = 0;
  static inline SPoint from;
  static inline SPoint to;
};

TEST_F(kCfWrapPaintTest, ACircleWithTextBlastRadiusDrawsItsRadiusWithItsLength)
{
  const LineShapeMaker old =
      InstallLineShapeMaker([](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<CObject> {
        // The end points must be read before the figure is moved into the new shape; after that
        // the pointer is empty.
        RadiusLine::from = figure->Qry_Start();
        RadiusLine::to = figure->Qry_End();
        return std::make_unique<RadiusLine>(std::move(figure));
      });
  // Static counters outlive a test run, so a repeated run would otherwise start with the old
  // count.
  RadiusLine::drawn = 0;
  kCfWrap circle(std::make_unique<cfCirc>(SPoint(100, 100), 50));
  circle.Draw(m_dc);
  EXPECT_EQ(RadiusLine::drawn, 0) << "without the flag";
  circle.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextBlastRadius, true);
  circle.Draw(m_dc);
  // The maker is global and is put back once the drawing is done, ahead of the checks.
  InstallLineShapeMaker(old);

  EXPECT_EQ(RadiusLine::drawn, 1);
  EXPECT_EQ(RadiusLine::from, SPoint(100, 100));
  // The radius goes straight up from the centre to the top of the bounding rectangle, so x stays
  // at 100.
  EXPECT_EQ(RadiusLine::to, SPoint(100, circle.Qry_Figure()->Qry_BoundingRect().top));
  EXPECT_EQ(RadiusLine::label, m_dc.Qry_Scale().FormatLength(50));
  EXPECT_EQ(RadiusLine::height, 10);
}
}  // namespace kcfwrap_paint_test
