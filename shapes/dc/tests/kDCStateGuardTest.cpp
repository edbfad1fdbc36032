/*
 * Checks that kDCStateGuard applies a style to a drawing context when it is built and puts the
 * former values back on Restore or at the end of its scope. Apart from the last test, the guard
 * works on a RecordingTarget, whose fields stand for the context's state and whose log keeps the
 * order of calls. The tests can thus assert both the values in force and that no needless call was
 * made. The last one nests two guards on a real SDC and compares its state before and after.
 */
#include "shapes/dc/kDCStateGuard.h"

#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace dc_state_guard_test {
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// A drawing context that answers from plain values and records every read and write by name.
class RecordingTarget : public kDCStateTarget, public CallRecorder {
public:
  // Each accessor is one comma expression that logs its name first and then copies or returns the
  // field.
  void Qry_CurrentLogFont(LOGFONT& f) override { Record("Qry_CurrentLogFont"), f = font; }
  void SelectFont(const LOGFONT& f) override { Record("SelectFont"), font = f; }
  void Qry_Pen(kPenRecord& p) override { Record("Qry_Pen"), p = pen; }
  void SelectPen(const kPenRecord& p) override { Record("SelectPen"), pen = p; }
  void Qry_Brush(LOGBRUSH& b) override { Record("Qry_Brush"), b = brush; }
  void SelectBrush(const LOGBRUSH& b) override { Record("SelectBrush"), brush = b; }
  COLORREF Qry_BkColor() const override { return Record("Qry_BkColor"), bkColor; }
  void SetBkColor(COLORREF c) override { Record("SetBkColor"), bkColor = c; }
  int Qry_BkMode() const override { return Record("Qry_BkMode"), bkMode; }
  void SetBkMode(int m) override { Record("SetBkMode"), bkMode = m; }
  int Qry_Rop2() const override { return Record("Qry_Rop2"), rop2; }
  void SetRop2(int r) override { Record("SetRop2"), rop2 = r; }
  COLORREF Qry_ForeColor() const override { return Record("Qry_ForeColor"), foreColor; }
  void SetForeColor(COLORREF c) override { Record("SetForeColor"), foreColor = c; }
  COLORREF Qry_TextColor() const override { return Record("Qry_TextColor"), textColor; }
  void SetTextColor(COLORREF c) override { Record("SetTextColor"), textColor = c; }
  COLORREF Qry_TextBkColor() const override { return Record("Qry_TextBkColor"), textBkColor; }
  void SetTextBkColor(COLORREF c) override { Record("SetTextBkColor"), textBkColor = c; }
  BYTE Qry_HorzAlign() const override { return Record("Qry_HorzAlign"), horzAlign; }
  void SetHorzAlign(BYTE a) override { Record("SetHorzAlign"), horzAlign = a; }
  BYTE Qry_VertAlign() const override { return Record("Qry_VertAlign"), vertAlign; }
  void SetVertAlign(BYTE a) override { Record("SetVertAlign"), vertAlign = a; }
  // This read and the two gradient reads below are not logged, so the expected call lists do not
  // mention them.
  double Qry_WorldUnitsPerPixel() const override { return unitsPerPixel; }
  bool Qry_HasGradient() const override { return !vertices.empty() && !triangles.empty(); }
  void Qry_Gradient(kRect& r, std::vector<TRIVERTEX>& v, std::vector<GRADIENT_TRIANGLE>& t) const override
  {
    r = gradientRect, v = vertices, t = triangles;
  }
  void Exec_TakeGradient(const kRect& r, const std::vector<TRIVERTEX>& v,
                         const std::vector<GRADIENT_TRIANGLE>& t) override
  {
    Record("Exec_TakeGradient"), gradientRect = r, vertices = v, triangles = t;
  }
  void Exec_ClearGradient() override { Record("Exec_ClearGradient"), vertices.clear(), triangles.clear(); }
  bool Exec_BuildLinearGradient(const kRect& r, const std::vector<GradientTransition>& stops) override
  {
    Record("Exec_BuildLinearGradient");
    gradientRect = r;
    // Each pair of neighbouring stops makes one quad of four vertices and two triangles: two stops
    // give 4 and 2. The list must not be empty, because the unsigned size() - 1 would wrap round.
    vertices.assign(4 * (stops.size() - 1), TRIVERTEX{});
    triangles.assign(2 * (stops.size() - 1), GRADIENT_TRIANGLE{});
    return true;
  }
  bool Exec_BuildCentreGradient(const kRect& r, double, double, COLORREF, COLORREF, double) override
  {
    Record("Exec_BuildCentreGradient");
    // Only the rectangle is kept. The vertices and triangles stay as they are, so this call does
    // not change what Qry_HasGradient answers.
    gradientRect = r;
    return true;
  }

  std::vector<std::string> Calls() const { return calls; }
  // The Qry_ methods are const but must still add to the log. Casting the const away is allowed
  // because the tests create their targets as non-const objects.
  void Record(const std::string& name) const { const_cast<RecordingTarget*>(this)->calls.push_back(name); }

  LOGFONT font;
  kPenRecord pen;
  LOGBRUSH brush;
  // Tests that set nothing beforehand expect these starting values back after Restore, so changing
  // one here changes what they have to assert.
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  COLORREF foreColor = 0;
  COLORREF textColor = 0;
  COLORREF textBkColor = SDC::kNoColor;
  BYTE horzAlign = 1;
  BYTE vertAlign = 0;
  double unitsPerPixel = 1.0;
  kRect gradientRect;
  std::vector<TRIVERTEX> vertices;
  std::vector<GRADIENT_TRIANGLE> triangles;
};

using Calls = std::vector<std::string>;

// A style without components costs not even a read, neither when the guard is built nor on
// Restore.
TEST(DcStateGuard, HeadWithoutComponentsCallsNothing)
{
  RecordingTarget dc;
  kStyle style;
  kDCStateGuard guard(dc, style);
  guard.Restore();
  EXPECT_EQ(dc.Calls(), Calls{});
}

// The pen is read once, changed in its colour and written back as a whole record. Restore writes
// the saved record without reading again.
TEST(DcStateGuard, LineColourTouchesOnlyThePen)
{
  RecordingTarget dc;
  dc.pen.pen.lopnColor = kBlue;
  const kPenRecord before = dc.pen;
  kStyle style;
  style.SetLineColor(kRed, 0);
  kDCStateGuard guard(dc, style);
  EXPECT_EQ(dc.Calls(), (Calls{"Qry_Pen", "SelectPen"}));
  EXPECT_EQ(dc.pen.pen.lopnColor, kRed);
  guard.Restore();
  EXPECT_EQ(dc.Calls(), (Calls{"Qry_Pen", "SelectPen", "SelectPen"}));
  EXPECT_EQ(dc.pen, before);
}

// The reads are needed to find that the values already match; after that neither the guard nor
// Restore writes. They follow the guard's own order, raster operation before background mode, not
// the order in which the style was filled.
TEST(DcStateGuard, ValuesInForceCauseNoCall)
{
  RecordingTarget dc;
  kStyle style;
  style.SetBkMode(OPAQUE);
  style.SetRop2(R2_COPYPEN);
  kDCStateGuard guard(dc, style);
  guard.Restore();
  EXPECT_EQ(dc.Calls(), (Calls{"Qry_Rop2", "Qry_BkMode"}));
}

TEST(DcStateGuard, ProfileAgainstUnitsPerPixel)
{
  const struct {
    const char* name;
    // The profile of 4 is divided by this: 4 / 10 is 0.4 of a pixel, so the pen gets the dash
    // style and width 0, while 4 / 2 is two pixels, so it gets a solid style and width 4. The
    // record keeps pattern and profile in both cases.
    double unitsPerPixel;
    UINT style;
    LONG width;
  } cases[] = {
      {"thinner than a pixel: the device's dashes", 10.0, PS_DASH, 0},
      {"wider: solid, the context strokes the dashes", 2.0, PS_SOLID, 4},
  };
  for (const auto& c : cases) {
    RecordingTarget dc;
    dc.unitsPerPixel = c.unitsPerPixel;
    kStyle style;
    style.SetLinePattern(1);
    style.SetProfile(4);
    kDCStateGuard guard(dc, style);
    EXPECT_EQ(dc.pen.pen.lopnStyle, c.style) << c.name;
    EXPECT_EQ(dc.pen.pen.lopnWidth.x, c.width) << c.name;
    EXPECT_EQ(dc.pen.pattern, 1) << c.name;
    EXPECT_EQ(dc.pen.profile, 4) << c.name;
    guard.Restore();
    EXPECT_EQ(dc.pen, kPenRecord{}) << c.name;
  }
}

TEST(DcStateGuard, TransparentPatternColourMasks)
{
  RecordingTarget dc;
  // Differs from the target's default of 0, so the check after Restore proves that the saved
  // colour came back.
  dc.foreColor = kBlue;
  kStyle style;
  style.SetFill(kRed, 110, 0);
  style.SetFillPatternColor(SDC::kNoColor, 0);
  kDCStateGuard guard(dc, style);
  // R2_MASKPEN combines the drawn colour with the pixel by a bitwise AND. White has all its bits
  // set and leaves the pixel as it was, so the parts drawn in the foreground colour let the
  // background show through.
  EXPECT_EQ(dc.rop2, R2_MASKPEN);
  EXPECT_EQ(dc.foreColor, 0xFFFFFFu);
  EXPECT_EQ(dc.brush.lbStyle, BS_PATTERN);
  EXPECT_EQ(dc.brush.lbHatch, 110u);
  EXPECT_EQ(dc.brush.lbColor, kRed);
  guard.Restore();
  EXPECT_EQ(dc.rop2, R2_COPYPEN);
  EXPECT_EQ(dc.foreColor, kBlue);
}

TEST(DcStateGuard, DrawModeWithOnlyItsBackgroundColour)
{
  RecordingTarget dc;
  kStyle style;
  style.SetBkColor(viColor(kRed));
  kDCStateGuard guard(dc, style);
  // The raster operation and background mode were not set in the style, so they are not even read.
  EXPECT_EQ(dc.Calls(), (Calls{"Qry_BkColor", "SetBkColor"}));
  EXPECT_EQ(dc.bkColor, kRed);
  guard.Restore();
  EXPECT_EQ(dc.bkColor, 0xFFFFFFu);
}

TEST(DcStateGuard, GradientInTheContextComesBackAndAMadeOneGoes)
{
  RecordingTarget dc;
  dc.vertices.assign(3, TRIVERTEX{});
  // The 77 marks the context's own gradient. With it the test can tell the saved vertices from any
  // that were merely made again.
  dc.vertices[0].x = 77;
  dc.triangles.assign(1, GRADIENT_TRIANGLE{});
  kStyle style;
  style.SetFill(kRed, 5, 0);
  ksFill* fill = style.Qry_Fill();
  fill->SetShadedGradient(viColor(kRed), viColor(kBlue), 0.0, 5);
  fill->SetFillRect(kRect(SPoint(50, 50), 40, 20, 0.0));
  kDCStateGuard guard(dc, style);
  // Two colours make two stops, hence 4 * (2 - 1) vertices in place of the three put in above.
  EXPECT_EQ(dc.vertices.size(), 4u) << "the guard's own gradient";
  guard.Restore();
  ASSERT_EQ(dc.vertices.size(), 3u);
  EXPECT_EQ(dc.vertices[0].x, 77);
  EXPECT_EQ(dc.triangles.size(), 1u);
}

TEST(DcStateGuard, RestoresInTheOrderOfTheProperties)
{
  RecordingTarget dc;
  kStyle style;
  style.SetRop2(R2_XORPEN);
  style.SetLineColor(kRed, 0);
  style.SetFill(kBlue, 1, 0);
  kDCStateGuard guard(dc, style);
  // Drops the calls made while applying the style, so that the log holds those of Restore alone.
  dc.calls.clear();
  guard.Restore();
  // The style was filled in the order raster operation, line, fill, yet the pen comes back first
  // and the raster operation last. The background colour is restored too, although the style never
  // had SetBkColor called on it.
  EXPECT_EQ(dc.Calls(), (Calls{"SelectPen", "SelectBrush", "SetBkColor", "SetRop2"}));
}

// The values differ from the target's defaults, so both the applying and the restoring show. The
// height of 0 expected at the end is the one a default LOGFONT has in the target.
TEST(DcStateGuard, TextComponentAppliesFontAndAlignmentsAlways)
{
  RecordingTarget dc;
  LOGFONT font;
  font.lfHeight = -300;
  kStyle style;
  style.SetTextStyle(font, 2, 1, viColor(kRed), viColor(kBlue), 3);
  kDCStateGuard guard(dc, style);
  EXPECT_EQ(dc.font.lfHeight, -300);
  EXPECT_EQ(dc.horzAlign, 2);
  EXPECT_EQ(dc.vertAlign, 1);
  EXPECT_EQ(dc.textColor, kRed);
  EXPECT_EQ(dc.textBkColor, kBlue);
  guard.Restore();
  EXPECT_EQ(dc.font.lfHeight, 0);
  EXPECT_EQ(dc.horzAlign, 1);
  EXPECT_EQ(dc.vertAlign, 0);
  EXPECT_EQ(dc.textColor, 0u);
  EXPECT_EQ(dc.textBkColor, SDC::kNoColor);
}

TEST(DcStateGuard, EndsWithoutRestoreAsIfRestored)
{
  RecordingTarget dc;
  kStyle style;
  style.SetRop2(R2_XORPEN);
  {
    // The inner block ends the guard's life before the last check, so the destructor alone has to
    // bring R2_COPYPEN back.
    kDCStateGuard guard(dc, style);
    EXPECT_EQ(dc.rop2, R2_XORPEN);
  }
  EXPECT_EQ(dc.rop2, R2_COPYPEN);
}

TEST(DcStateGuard, NestedGuardsLeaveARealContextAsItWas)
{
  TempProfile profile;
  CBitmap bitmap(20, 20, 32);
  CDC device = CDC::ForBitmap(bitmap);
  SDC sdc(&device, kDgmScale(), false);
  SDC::PenRecord penBefore;
  sdc.Qry_Pen(penBefore);
  LOGBRUSH brushBefore;
  sdc.Qry_Brush(brushBefore);
  const COLORREF bkBefore = sdc.Qry_BkColor();
  const int ropBefore = sdc.Qry_Rop2();
  const int modeBefore = sdc.Qry_BkMode();

  kStyle outer;
  outer.SetLineColor(kRed, 0);
  outer.SetProfile(3);
  outer.SetFill(kBlue, 1, 0);
  kStyle inner;
  inner.SetLineColor(kBlue, 0);
  inner.SetLinePattern(2);
  inner.SetRop2(R2_XORPEN);
  inner.SetBkMode(TRANSPARENT);
  inner.ClearFill();
  {
    kDCStateGuard first(sdc, outer);
    kDCStateGuard second(sdc, inner);
    EXPECT_EQ(device.GetROP2(), R2_XORPEN);
    EXPECT_EQ(device.GetCurrentPen().Color(), kBlue);
    // Guards must be undone last in, first out. The second one saved the state the first had set,
    // a red pen of width 3; restored after the first, it would put that pen back and leave it in
    // the context.
    second.Restore();
    EXPECT_EQ(device.GetCurrentPen().Color(), kRed);
    EXPECT_EQ(device.GetCurrentPen().Width(), 3);
    first.Restore();
  }
  SDC::PenRecord penAfter;
  sdc.Qry_Pen(penAfter);
  LOGBRUSH brushAfter;
  sdc.Qry_Brush(brushAfter);
  EXPECT_EQ(penAfter, penBefore);
  EXPECT_EQ(brushAfter, brushBefore);
  EXPECT_EQ(sdc.Qry_BkColor(), bkBefore);
  EXPECT_EQ(sdc.Qry_Rop2(), ropBefore);
  EXPECT_EQ(sdc.Qry_BkMode(), modeBefore);
  // The device's own pen is checked as well as the record the SDC reports, since the two are held
  // separately.
  EXPECT_EQ(device.GetCurrentPen().Color(), 0u);
}
}  // namespace dc_state_guard_test
