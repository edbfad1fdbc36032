#pragma once
// The outline point cache of round, curved and compound figures: the traced outline points, whether
// they must be traced again, and the tolerance (world units between points) of the last trace.
// Figures draw from it and other code tests points against it, so tracing happens only when the
// drawing got finer or the figure changed.

#include "geometry/SPoint.h"
#include "geometry/SPointArray.h"
#include "geometry/SRect.h"

#include <array>
#include <functional>

class CArchive;
class DrawContext;
class IStreetEdgeStripes;

class kTracer {
public:
  // The tolerance of a reset tracer: every figure kind traces only its fixed points at it.
  static constexpr double kResetTolerance = 2147483647.0;
  // The least tolerance traced at: a gap of 0 pixels or a context of 0 units per pixel would
  // otherwise give a tolerance at which the arc rule never advances.
  static constexpr double kMinTolerance = 1.0;
  // The most control points a Bezier curve may have (the size of the weight table).
  static constexpr int kMaxBezierPoints = 20;
  // Fills the array with the outline at the tolerance (world units); the array is empty on entry.
  using TraceFunction = std::function<void(SPointArray& points, double tolerance)>;

  kTracer() = default;
  // A copy of the points, in the reset state.
  explicit kTracer(const SPointArray& points);

  const SPointArray& Qry_Points() const { return m_points; }
  bool Qry_IsDirty() const { return m_dirty; }
  double Qry_Tolerance() const { return m_tolerance; }

  // No points, dirty, the reset tolerance.
  void Reset();
  // The four corners, in the reset state.
  void ResetToCorners(const std::array<SPoint, 4>& corners);
  // Reset, then the figure traced at the reset tolerance: its segment end points only.
  void ResetFrom(const TraceFunction& trace);
  // Marks the points as out of date without dropping them.
  void SetDirty() { m_dirty = true; }

  // Keeps the points (0) when clean and traced at a tolerance not above the context's; else
  // traces at the context's tolerance and is clean afterwards (1).
  int Exec_Retrace(const DrawContext& dc, const TraceFunction& trace);
  // The Bezier curve of 2 to 20 control points by the retrace rule: the ends exactly, points
  // between rounded toward the middle of the chord. More control points give no points and 0.
  int Exec_TraceBezier(const SPointArray& controls, const DrawContext& dc);
  // The quadratic curve of the three control points.
  int Exec_TraceBezier(const SPoint& p0, const SPoint& p1, const SPoint& p2, const DrawContext& dc);
  // The closed outline of a street: along its first edge stripe and back along its last, traced
  // at the context's tolerance; no points without both. Stays reset; always 1.
  int Exec_TraceStreetOutline(const IStreetEdgeStripes& street, const DrawContext& dc);

  // The cached points are changed in place; the tolerance and the dirty flag stay.
  void Exec_Offset(const SPoint& delta);
  // Each x (MirrorX) or y (MirrorY) that differs from a becomes 2a - v.
  void Exec_MirrorX(int a);
  void Exec_MirrorY(int a);
  // Roughens the points: points closer than 2.5 amplitudes to the last kept one are dropped, the
  // others moved sideways by up to the amplitude, by the same sequence at every call; the ends stay.
  void Exec_Jitter(double amplitude);

  // True when a point lies within the tolerance of p (a circle test).
  bool Qry_NearVertex(double tolerance, const SPoint& p) const;
  // The distance from p to the nearest point; the largest finite double without points.
  double Qry_MinVertexDistance(const SPoint& p) const;
  // Left the least x, top the greatest y, right the greatest x, bottom the least y; zeros without
  // points.
  SRect Qry_Bounds() const;
  // The even-odd test against the points as a closed outline.
  bool Qry_Contains(const SPoint& point) const;
  // The points as one open polyline; nothing for fewer than two. In halves, each half is drawn
  // from its own end of the curve, so a pattern begins alike at both ends.
  void Draw(DrawContext& dc, bool halves = false) const;
  // The points as a filled polygon; nothing without points.
  void Draw_Filled(DrawContext& dc) const;
  // The tolerance as a 64-bit float: written as it stands, or read into the tolerance.
  void SerializeTolerance(CArchive& ar);

  // The tolerance of the context: [Visual] ArcPixelGap times its world units per device pixel, at
  // least kMinTolerance.
  static double ToleranceFor(const DrawContext& dc);

private:
  void DrawSolidHalves(DrawContext& dc) const;
  void DrawPatternHalves(DrawContext& dc) const;

  SPointArray m_points;
  bool m_dirty = true;
  double m_tolerance = kResetTolerance;
};
