// The French door: its two leaves' geometry, painting, stepping, grips and bounds.
#include "structures/openings/seFrenchDoor.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/SRect.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/OpeningPaint.h"

#include <cstdlib>

// Splits one door opening into two leaves that swing separately, and derives painting, bounds, hit
// tests and drags from them. The two angles inherited from seDoor are the shared state: Qry_Leaf
// joins each with its half of the closed line, and lines, bars and arcs are computed afresh from
// that. A press goes from grip tag to part line to grip kind, after which seDoor's drag code asks
// Qry_GripSwing which angle to write. The step keyword changes both angles at once.
IMPLEMENT_SERIAL(seFrenchDoor, seDoor, SerialSchemaOf("seFrenchDoor"))

namespace {
constexpr std::int32_t kFrenchStep = 45;
constexpr std::int32_t kFrenchWidest = 135;
}  // namespace

seFrenchDoor::seFrenchDoor() = default;

seFrenchDoor::seFrenchDoor(std::int32_t wallId, const olLn& wallLine, double position, double width,
                           std::int32_t thickness)
    : seDoor(wallId, wallLine, position, width, kFrench, thickness, 0, kLeaf1)
{}

std::unique_ptr<kShape> seFrenchDoor::Clone() const
{
  return std::make_unique<seFrenchDoor>(*this);
}

// The closed line is already a quarter of the thickness short at both ends, so the halves come
// from what remains: an opening of 100 with a thickness of 8 leaves 96, and 48 for each leaf. A
// number other than kLeaf1 yields leaf 2 here; the bar and arc queries refuse wrong numbers
// beforehand.
SwingLeaf seFrenchDoor::Qry_Leaf(int leaf) const
{
  olLn base = Qry_ClosedLeaf();
  const double half = base.Qry_Length() / 2.0;
  // Leaf 1 keeps the first half, hung at its start; leaf 2 the second, hung at its end.
  if (leaf == kLeaf1) {
    base.ExtendEnd(-half);
    return MakeSwingLeaf(base, true, m_angle1, m_thickness);
  }
  base.ExtendStart(-half);
  return MakeSwingLeaf(base, false, m_angle2, m_thickness);
}

void seFrenchDoor::Qry_LeafBase(olLn& base, SPoint& hinge, int leaf) const
{
  const SwingLeaf swing = Qry_Leaf(leaf);
  base = swing.base;
  hinge = swing.hinge;
}

void seFrenchDoor::Qry_LeafLine(olLn& line, int leaf) const
{
  line = SwungLeafLine(Qry_Leaf(leaf));
}

bool seFrenchDoor::Qry_LeafRect(cfRect& rect, int leaf) const
{
  if (leaf != kLeaf1 && leaf != kLeaf2)
    return false;
  rect = SwungLeafBar(Qry_Leaf(leaf), m_thickness);
  return true;
}

bool seFrenchDoor::Qry_SwingArc(olArc& arc, double faceWidth, int leaf) const
{
  if (leaf != kLeaf1 && leaf != kLeaf2)
    return false;
  return SwingArcOf(Qry_Leaf(leaf), faceWidth, arc);
}

void seFrenchDoor::Exec_StepSwing()
{
  // Leaf 1's angle alone picks the step: 0, 45, 90, 135, -135, -90, -45 and back to 0.
  switch (m_angle1) {
  case 0:
  case kFrenchStep:
  case 2 * kFrenchStep:
  case -kFrenchWidest:
  case -2 * kFrenchStep:
    // A leaf dragged on its own comes back into mirror symmetry before both step.
    if (std::abs(m_angle1) != std::abs(m_angle2))
      m_angle2 = -m_angle1;
    // From 45 and -90 the magnitudes differ, so leaf 2 is first set to -45 and the step ends at 90
    // and -90.
    m_angle2 -= kFrenchStep;
    m_angle1 += kFrenchStep;
    break;
  case kFrenchWidest:
    // Another 45 would give 180, outside the cycle, so both angles jump to the far side.
    m_angle1 = -kFrenchWidest;
    m_angle2 = kFrenchWidest;
    break;
  default:
    // -45 lands here and ends the cycle; a dragged angle between the steps, such as 30, also
    // closes both leaves.
    m_angle1 = 0;
    m_angle2 = 0;
    break;
  }
}

void seFrenchDoor::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  // seDoor's own handler is bypassed, so SHOWDOOR does not switch this door to a doorway; it goes
  // on to the generic handling.
  Exec_SteppedKeyword(event, machine, false);
}

void seFrenchDoor::Draw(SDC& dc)
{
  const cfRect padded = Qry_OpeningInvalidRect(dc, 1.0);
  const COLORREF leafColour = Qry_LeafColour();
  // Blanking comes first, because it would cover whatever part of a leaf lies within the opening.
  Draw_SolidRect(dc, padded, kOpeningWhite, kOpeningWhite);
  for (const int leaf : {kLeaf1, kLeaf2})
    if (cfRect bar; Qry_LeafRect(bar, leaf))
      Draw_SolidRect(dc, bar, leafColour, leafColour);
  // Always black: the arc colour property plays no part here.
  for (const int leaf : {kLeaf1, kLeaf2})
    if (olArc arc; Qry_SwingArc(arc, padded.Qry_Height(), leaf))
      Draw_Swing(dc, arc, kOpeningBlack);
}

void seFrenchDoor::Draw_Tracking(SDC& dc)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() == kGripBody) {
    Draw_OpeningOutline(dc, *this);
    return;
  }
  // Both bars are drawn though one leaf moves: the drag calls this before and after the change,
  // and in exclusive-or the still leaf's second drawing cancels its first.
  for (const cfRect& bar : Qry_PartRects())
    dc.Polygon(bar.Qry_Corners().data(), bar.Qry_Corners().size());
}

std::vector<cfRect> seFrenchDoor::Qry_PartRects() const
{
  std::vector<cfRect> bars(2);
  Qry_LeafRect(bars[0], kLeaf1);
  Qry_LeafRect(bars[1], kLeaf2);
  return bars;
}

SRect seFrenchDoor::Qry_Bounds() const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  for (const int leaf : {kLeaf1, kLeaf2}) {
    if (cfRect bar; Qry_LeafRect(bar, leaf))
      bounds = UnionWorldRect(bounds, bar.Qry_BoundingRect());
    if (olArc arc; Qry_SwingArc(arc, 2.0 * m_thickness, leaf))
      bounds = UnionWorldRect(bounds, arc.Qry_BoundingRect());
  }
  return bounds;
}

SRect seFrenchDoor::Qry_InvalidBounds(SDC& dc, int) const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  for (const int leaf : {kLeaf1, kLeaf2}) {
    if (cfRect bar; Qry_LeafRect(bar, leaf))
      bounds = UnionWorldRect(bounds, bar.Qry_BoundingRect());
    if (olArc arc; Qry_SwingArc(arc, dc.Qry_LineWidth(), leaf))
      bounds = UnionWorldRect(bounds, WidenedForPaint(arc.Qry_BoundingRect(), dc));
  }
  return bounds;
}

void seFrenchDoor::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  // Each leaf's grip at its free end, anchored at its hinge end and tagged with the leaf.
  olLn line;
  Qry_LeafLine(line, kLeaf1);
  line.Exec_BuildEndHandle(dc, handles, 1, true, 0, 0);
  Qry_LeafLine(line, kLeaf2);
  line.Exec_BuildEndHandle(dc, handles, 2, true, 0, 0);
}

olLn seFrenchDoor::Qry_PartLine(int tag) const
{
  // The line follows the leaf's current angle, because a press compares its ends with the grip's
  // anchor for equality and starts no drag when neither matches.
  if (tag != kLeaf1 && tag != kLeaf2)
    return seDoor::Qry_PartLine(tag);
  olLn line;
  Qry_LeafLine(line, tag);
  return line;
}

bool seFrenchDoor::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  // seDoor's version would set a hinged style and clear angle2; this route keeps both and records
  // the pressed leaf.
  return Exec_BeginPartGripDrag(point, context);
}

bool seFrenchDoor::Qry_GripSwing(std::int32_t grip, LeafSwing& swing)
{
  // Grip 2 swings leaf 1 about its start, grip 3 leaf 2 about its end.
  if (grip != kGripLeafStart && grip != kGripLeafEnd)
    return false;
  const int leaf = grip == kGripLeafStart ? kLeaf1 : kLeaf2;
  Qry_LeafBase(swing.base, swing.hinge, leaf);
  swing.hingedAtStart = leaf == kLeaf1;
  // The pointer leads into this door, so the drag writes the angle in place and the other leaf
  // keeps its own.
  swing.angle = leaf == kLeaf1 ? &m_angle1 : &m_angle2;
  return true;
}
