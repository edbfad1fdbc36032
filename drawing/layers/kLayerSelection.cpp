// The layer's selection and geometry queries: the focus's device bounds, paths and identifiers in
// list order, and the members lying over a shape.

#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "shapes/kinds/kMultShapePath.h"

#include <algorithm>

namespace {
// A line lies over a shape when this many of its sample points hit the shape.
constexpr int kLineHitsNeeded = 3;
// The sample points along a line: its start, quarters and end.
constexpr double kLineSamples[] = {0.0, 0.25, 0.5, 0.75, 1.0};

// Whether the member lies over the shape: three of a line's five sample points hit it, or the centre
// of any other member's bounds does.
bool LiesOver(kShape& member, const kShape& shape, double tolerance, const LayerShapeServices& services)
{
  if (member.Qry_AsLnWrap() != nullptr && services.linePointAt) {
    int hits = 0;
    for (double fraction : kLineSamples)
      if (shape.Qry_IsNear(services.linePointAt(member, fraction), tolerance) && ++hits == kLineHitsNeeded)
        return true;
    return false;
  }
  return shape.Qry_IsNear(member.Qry_Bounds().Qry_Center(), tolerance);
}
}  // namespace

bool kLayer::Qry_CurrentDeviceBounds(SDC& dc, SRect& bounds) const
{
  DWORD focus = 0;
  kShape* member = nullptr;
  if (!m_shapes.Qry_Focus(focus) || !m_shapes.Qry_FindById(focus, member))
    return false;
  bounds = member->Qry_InvalidBounds(dc, 0);
  return true;
}

void kLayer::Qry_PathsOfKind(const CRuntimeClass* kind, kMultShapePath& paths) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (member->IsKindOf(kind))
      paths.AddPath({Qry_Id(), member->Qry_Id()});
}

void kLayer::Qry_ShapeIds(std::vector<DWORD>& ids) const
{
  for (const auto& member : m_shapes.Qry_Members())
    ids.push_back(member->Qry_Id());
}

void kLayer::Qry_IdsAfter(const kShape& shape, std::vector<DWORD>& ids) const
{
  const kShapeColl::Members& members = m_shapes.Qry_Members();
  auto it = std::find_if(members.begin(), members.end(), [&shape](const auto& m) { return m.get() == &shape; });
  if (it == members.end())
    return;
  for (++it; it != members.end(); ++it)
    ids.push_back((*it)->Qry_Id());
}

void kLayer::Qry_ShapesOver(const kShape& shape, double tolerance, std::vector<kShape*>& over) const
{
  const LayerShapeServices services = GetLayerShapeServices();
  for (const auto& member : m_shapes.Qry_Members())
    if (member.get() != &shape && LiesOver(*member, shape, tolerance, services))
      over.push_back(member.get());
}
