#pragma once
// Where two straight segments meet.

class kIntersectColl;
class olLn;

// Adds the point where the segments meet, ends included, with its distance from each start (in the
// flag's order, AddCrossing) and returns 1; 0 with nothing added otherwise. Parallel segments never
// meet, not even collinear ones that overlap; segments whose bounding boxes only touch are still
// tested exactly.
int IntersectSegments(const olLn& first, const olLn& second, kIntersectColl& found, bool flag);
