/*
 * Appends a square and a diamond for each arc, after whatever the list already holds. A part's end
 * gets no handle: in a closed chain the next start covers it, while an open chain needs
 * AppendVertexHandle for its last end.
 */
#include "geometry/figures/handles/ChainHandles.h"

#include "geometry/figures/handles/CDiamondHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/outline/olArc.h"

namespace {
// Above the diamond's 2, so a vertex wins in PickCursor where both are hit.
constexpr int kVertexHandlePriority = 3;
}  // namespace

void AppendVertexHandle(const SPoint& vertex, const FigureDrawContext& dc, HandleList& handles)
{
  handles.push_back(std::make_unique<CRectHandlePoint>(vertex, vertex, nullptr, CHandlePoint::kCrossCursor,
                                                       kVertexHandlePriority, 0, dc));
}

void AppendChainHandles(const std::vector<std::unique_ptr<olArc>>& parts, const FigureDrawContext& dc,
                        HandleList& handles)
{
  for (const auto& part : parts) {
    AppendVertexHandle(part->Qry_Start(), dc, handles);
    const SPoint middle = part->Qry_MidPoint();
    handles.push_back(std::make_unique<CDiamondHandlePoint>(middle, middle, nullptr, dc));
  }
}
