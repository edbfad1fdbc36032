#pragma once
// Where two arcs meet, either of them possibly straight.

class kIntersectColl;
class olArc;

// Straight arcs go to IntersectSegments or IntersectLineArc (as the line of the pair, with the
// flag negated when it is the second). Two curved arcs: the crossings of their circles
// (CircleCrossingCandidates, the first arc being the big one on equal radii), the +alpha candidate
// first, each tested strictly against the small arc and then the big one, so the arcs' end points
// themselves never count. Each point on both is added with its distance along each arc (in the
// flag's order, AddCrossing). 1 when a point was added, else 0.
int IntersectArcs(const olArc& first, const olArc& second, kIntersectColl& found, bool flag);
