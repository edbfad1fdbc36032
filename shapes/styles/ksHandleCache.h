#pragma once
// The transient component of a selected shape: its grip handles, in the order the shape gave them,
// built on demand and dropped whenever the shape changes. Never stored.

#include "geometry/SPoint.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/styles/kBaseStyle.h"

#include <memory>
#include <vector>

class SDC;
class kShape;

class ksHandleCache : public kBaseStyle {
  DECLARE_DYNAMIC(ksHandleCache)

public:
  using Handles = std::vector<std::unique_ptr<CHandlePoint>>;

  // No handles.
  ksHandleCache();
  // The shape's handles for the context, pruned (Exec_Rebuild).
  ksHandleCache(kShape& shape, SDC& dc);
  ~ksHandleCache() override;

  using kBaseStyle::Qry_HandleCache;
  const ksHandleCache* Qry_HandleCache() const override { return this; }

  // Deletes the handles, takes the shape's handles for the context (kShape::Qry_HandlePoints) and
  // prunes the overlaps (Exec_PruneOverlaps).
  void Exec_Rebuild(kShape& shape, SDC& dc);
  // Walking from the last handle down to the second, compares each with its predecessor only: when
  // they overlap (touching edges included; in touch-screen mode the later one's rectangle first
  // grows by its own width on every side), the one of lower priority goes, the later one on equal
  // priorities. Then every remaining handle of a removed handle's group (when not 0) goes too.
  void Exec_PruneOverlaps();
  // The position of the last handle whose hit test accepts the point.
  bool Qry_HandlePointAt(const SPoint& point, SPoint& position) const;
  // The last handle whose hit test accepts the point.
  bool Qry_HandleAt(const SPoint& point, CHandlePoint*& handle) const;
  // Every handle under the point, last to first, offers its cursor to the request
  // (CHandlePoint::PickCursor: only a strictly higher priority with a cursor that loads wins).
  void Exec_HitHandle(const SPoint& point, CursorChoice& request) const;
  // The handle of this index becomes active, every other one inactive.
  void SetActiveHandle(int index);

  const Handles& Qry_Handles() const { return m_handles; }
  Handles& Qry_Handles() { return m_handles; }

private:
  Handles m_handles;
};
