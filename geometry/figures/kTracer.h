#pragma once
// The outline cache of round and curved figures: the traced outline points, whether they must be
// traced again, and the step (world units between points) of the last trace. Figures draw from it
// and other code tests points against it, so tracing happens only when the drawing got finer.

#include "geometry/SPoint.h"
#include "geometry/SPointArray.h"

#include <array>
#include <functional>

class CArchive;
class DrawContext;

class kTracer {
public:
  // The step of a cache that holds no trace.
  static constexpr double kNoStep = 2147483647.0;
  // Fills the array with the outline at the step (world units); the array is empty on entry.
  using TraceFunction = std::function<void(SPointArray& points, double step)>;

  const SPointArray& Qry_Points() const { return m_points; }
  bool Qry_IsDirty() const { return m_dirty; }
  double Qry_Step() const { return m_step; }

  // The four corners, dirty, no step.
  void ResetToCorners(const std::array<SPoint, 4>& corners);
  // No points, dirty, no step.
  void Empty();
  void Copy(const kTracer& other) { *this = other; }
  // Marks the points as out of date without dropping them.
  void MarkDirty() { m_dirty = true; }
  // Empties the cache and traces once at the coarsest step; the cache stays dirty.
  void TraceCoarse(const TraceFunction& trace);
  // The step for the context: [Visual] ArcPixelGap times its world units per device pixel. Traces
  // again when dirty or when that step is finer than the stored one; clean afterwards.
  void Refresh(const DrawContext& dc, const TraceFunction& trace);
  // The step as a 64-bit float: written as it stands, or read into the step.
  void SerializeStep(CArchive& ar);
  void Offset(int dx, int dy);
  // Each x (MirrorX) or y (MirrorY) that differs from a becomes 2a - v.
  void MirrorX(int a);
  void MirrorY(int a);
  // The points as one open polyline; nothing for fewer than two.
  void DrawOpen(DrawContext& dc) const;
  // The even-odd test against the points as a closed outline.
  bool Contains(const SPoint& point) const;

  // The step for drawing on the context, as Refresh takes it.
  static double StepFor(const DrawContext& dc);

private:
  SPointArray m_points;
  bool m_dirty = true;
  double m_step = kNoStep;
};
