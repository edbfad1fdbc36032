// The wall's painting: the filled footprint with a white dashed centre line when the wall is
// dashed, and the green selection feedback.
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "structures/walls/seWall.h"

#include <cmath>

namespace {
constexpr WORD kSolidFill = 1;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGreen = 0x00FF00;
// Feedback outlines are this many device pixels wide.
constexpr double kFeedbackPixels = 3.0;

// The wall's line colour, when its style has a line.
bool LineColourOf(const kShape& wall, COLORREF& colour)
{
  viColor line;
  if (!wall.Qry_Style().Qry_LineColor(line) || line.Qry_RGB() == viColor::kTransparent)
    return false;
  colour = line.Qry_RGB();
  return true;
}
}  // namespace

void seWall::Draw_Footprint(SDC& dc, COLORREF fill, COLORREF outline, WORD outlineProfile, COLORREF patternColour)
{
  kStyle band;
  band.SetLinePattern(0);
  band.SetProfile(outlineProfile);
  band.SetLineColor(outline, 0);
  band.SetFill(fill, kSolidFill, 0);
  const std::array<SPoint, 4> corners = Qry_Footprint();
  {
    kDCStateGuard guard(dc, band);
    dc.Polygon(corners.data(), corners.size());
    guard.Restore();
  }

  WORD pattern = 0;
  if (!Qry_Style().Qry_LinePattern(pattern) || pattern == 0)
    return;
  kStyle centreLine;
  centreLine.SetProfile(static_cast<WORD>(Qry_Thickness() / 3));
  centreLine.SetLinePattern(pattern);
  centreLine.SetLineColor(patternColour, 0);
  centreLine.ClearFill();
  kDCStateGuard guard(dc, centreLine);
  Qry_ReferenceLine().Draw(dc);
  guard.Restore();
}

void seWall::Draw(SDC& dc)
{
  COLORREF colour = 0;
  if (!LineColourOf(*this, colour))
    colour = dc.Qry_PenColor();
  Draw_Footprint(dc, colour, colour, 0, kWhite);
}

void seWall::Draw_InOwner(SDC& dc, kShape&)
{
  Draw(dc);
}

void seWall::Draw_Handles(SDC& dc)
{
  COLORREF outline = kBlack;
  LineColourOf(*this, outline);
  const auto profile = static_cast<WORD>(std::floor(kFeedbackPixels * dc.Qry_WorldUnitsPerPixel()));
  Draw_Footprint(dc, kGreen, outline, profile, kBlack);
}
