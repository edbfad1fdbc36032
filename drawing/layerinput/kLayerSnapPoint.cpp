/*
 * Picks, among the snap points that the layer's members offer, the one nearest to a given point;
 * with no offer it returns false and leaves `nearest` unchanged.
 */
#include "drawing/layers/kLayer.h"
#include "shapes/seams/IFieldSnapSource.h"

bool kLayer::Qry_SnapPoint(const SPoint& point, SPoint& nearest) const
{
  bool found = false;
  double best = 0.0;
  for (const auto& member : m_shapes.Qry_Members()) {
    const auto* source = dynamic_cast<const IFieldSnapSource*>(member.get());
    SPoint offered;
    if (source == nullptr || !source->Qry_SnapPoint(point, offered))
      continue;
    // Squares keep the order without a root: offers 3 and 5 units away compare as 9 and 25.
    const double distance = SPoint::DistanceSquared(point, offered);
    // Only a strictly nearer point replaces the one found first.
    if (!found || distance < best) {
      found = true;
      best = distance;
      nearest = offered;
    }
  }
  return found;
}
