#pragma once
// What the drags of walls and wires share inside their turned compound (a structure, a circuit):
// the start of a grip drag, the snapping of a dragged end, the move of the whole line member or of
// one end in the compound's local frame with the landing on other members, and the tracking band.
// The other members are the compound's other line members (IJoinLine beside kShape); a point lies
// on one when it is within half that member's width of its centre line.

#include "geometry/SPoint.h"

#include <vector>

class SDC;
class cfRect;
class event_mouse;
class kDrawWndContext;
class kShape;
class ksDragTracker;
class olLn;

// Starts the member's drag tracker at the grip of the world line the point hits: the grip's kind,
// index and angle; false when no grip is hit.
bool BeginLineGripDrag(kShape& member, const olLn& worldLine, const SPoint& point, kDrawWndContext& context);
// The dragged end's snap about the fixed end: in an unturned compound to 15-degree steps with Ctrl,
// else to the fixed end's axes; in a turned one with Ctrl only, the steps counted in its local frame.
void SnapDraggedEnd(event_mouse& event, const SPoint& anchor, double angle);
// The whole line moved by the local delta: a vertical line sideways only and a horizontal one up
// and down only unless `free`; a slanted line whose end then lies on another member moves onto
// that member's centre line.
void MoveLineWhole(olLn& line, SPoint delta, bool free, const std::vector<const kShape*>& others);
// The end of the tracker's kind moved to the point, onto the centre line of the first other member
// the point lies on.
void MoveLineGrip(olLn& line, SPoint point, const ksDragTracker& tracker, const std::vector<const kShape*>& others);
// The band drawn in exclusive-or, so that drawing it again takes it away.
void DrawTrackBand(SDC& dc, const cfRect& band);
// A point's distance from the member's centre line less half its width, never below 0; the largest
// double for a shape that is no line member.
double LineMemberDistance(const kShape& member, const SPoint& point);
