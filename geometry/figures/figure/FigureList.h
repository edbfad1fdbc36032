#pragma once
// An owned list of figures, as the multi-figure shape and the line shapes keep their laid-out
// copies, with the operations they share over it.

#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "geometry/figures/figure/kFigure.h"

#include <memory>
#include <vector>

class CArchive;
class FigureDrawContext;

using FigureList = std::vector<std::unique_ptr<kFigure>>;

// Deletes every figure and empties the list.
void DeleteObListContents(FigureList& list);
// Empties the target, then appends a clone of every source figure; a figure that cannot be cloned
// is skipped.
void CopyFigureList(FigureList& target, const FigureList& source);
// Schema byte 1, then the count and the figures as tagged objects. Loading empties the list first
// and reads each figure through the owning read; a count beyond the remaining bytes is refused.
void SerializeFigureList(CArchive& ar, FigureList& list);
// The union of the figures' bounds, all-zero rectangles skipped; all zero when none remains.
SRect FigureListBounds(const FigureList& list);
// The same union of the figures' drawing bounds.
SRect FigureListDrawBounds(const FigureList& list, const FigureDrawContext* dc, int flag);
bool FigureListContains(const FigureList& list, const SPoint& point);
bool FigureListHitTest(const FigureList& list, const SPoint& point, double tolerance);
// The least distance of the figures; the largest finite double for an empty list.
double FigureListDistance(const FigureList& list, const SPoint& point);
