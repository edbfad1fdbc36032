#pragma once
// The grip handles of a chain of arcs (a polygon's sides, a poly-arc's parts): a square at each
// part's start and a diamond at its middle. The handles name no owner: a drag reaches the figure
// through the shape that holds it.

#include "geometry/figures/figure/kFigure.h"

#include <memory>
#include <vector>

class olArc;

void AppendChainHandles(const std::vector<std::unique_ptr<olArc>>& parts, const FigureDrawContext& dc,
                        HandleList& handles);
// The square handle of a vertex.
void AppendVertexHandle(const SPoint& vertex, const FigureDrawContext& dc, HandleList& handles);
