#pragma once
// Where a straight segment meets an arc.

class kIntersectColl;
class olArc;
class olLn;

// A straight arc meets the line as the segment between its ends (IntersectSegments). A curved one:
// each point of IntersectLineCircle on the arc's centre and radius that lies on the arc - strictly
// left of the chord start -> end for a counter-clockwise arc, not left of it for the others, so a
// point on the chord's line counts for clockwise arcs only - is added with its distance along the
// line and along the arc (in the flag's order, AddCrossing). 1 when a point was added, else 0.
int IntersectLineArc(const olLn& line, const olArc& arc, kIntersectColl& found, bool flag);
