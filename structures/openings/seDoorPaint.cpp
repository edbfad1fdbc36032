// The door's painting over its wall: the opening blanked white, the leaf a bar in the door's line
// colour, the swing an arc a tenth of an inch wide; its selection outline and drag feedback.
#include "core/base/StringHelpers.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/OpeningPaint.h"
#include "structures/openings/seDoor.h"

namespace {
// The leaf of a door whose style names no line colour; kept in its style once painted.
constexpr COLORREF kLeafGrey = 0xA4A0A0;
constexpr COLORREF kArcRed = 0x0000FF;
constexpr WORD kArcColourProperty = 23;
constexpr double kArcWidthInches = 0.1;
}  // namespace

COLORREF seDoor::Qry_LeafColour()
{
  viColor line;
  if (!Qry_Style().Qry_LineColor(line)) {
    // The grey stays in the door's own style: later paints and the stored door keep it.
    Qry_Style().SetLineColor(kLeafGrey, 0);
    Qry_Style().Qry_LineColor(line);
  }
  return line.Qry_RGB();
}

void seDoor::Draw_Swing(SDC& dc, olArc& arc, COLORREF colour)
{
  kStyle swing;
  swing.SetLinePattern(0);
  swing.SetProfile(static_cast<WORD>(dc.Qry_Scale().UnitsToLogical(kArcWidthInches, kOpeningInchUnit)));
  swing.SetLineColor(colour, 0);
  swing.ClearFill();
  kDCStateGuard guard(dc, swing);
  arc.Draw(dc);
  guard.Restore();
}

void seDoor::Draw(SDC& dc)
{
  const cfRect padded = Qry_OpeningInvalidRect(dc, 1.0);
  const COLORREF leafColour = Qry_LeafColour();
  Draw_SolidRect(dc, padded, kOpeningWhite, kOpeningWhite);
  if (cfRect leaf; Qry_LeafRect(leaf))
    Draw_SolidRect(dc, leaf, leafColour, leafColour);
  if (olArc arc; Qry_SwingArc(arc, padded.Qry_Height()))
    Draw_Swing(dc, arc, AsciiUpper(Qry_Property(kArcColourProperty)) == "COLORRED" ? kArcRed : kOpeningBlack);
}

void seDoor::Draw_Handles(SDC& dc)
{
  Draw_OpeningOutline(dc, *this);
}

void seDoor::Draw_Tracking(SDC& dc)
{
  // With the context's pen and brush as they are: the tracker set them up in exclusive-or.
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() == kGripBody) {
    Draw_OpeningOutline(dc, *this);
    return;
  }
  if (cfRect leaf; Qry_LeafRect(leaf))
    dc.Polygon(leaf.Qry_Corners().data(), leaf.Qry_Corners().size());
}
