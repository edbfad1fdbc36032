// Painting of the outline stripe: the painted list piece by piece, each piece by its pattern's kind
// on the base line or the edges.

#include "core/base/MathUtil.h"
#include "core/base/MsvcRandom.h"
#include "core/display/DisplayQueries.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/kTracer.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "geometry/kDgmScale.h"
#include "streets/stripes/RoundToShort.h"
#include "streets/stripes/olStrp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The spacing of a dot row without a gap.
constexpr double kDefaultDotSpacing = 100.0;
// The jitter step of an irregular edge without a gap, in inches.
constexpr double kDefaultJitterInches = 3.0;
// No piece repeats its step more often than this: a smaller step would keep the paint from ending.
constexpr double kMaxSteps = 1 << 20;

// The step when it is positive and the span takes it a bearable number of times; else the fallback
// under the same condition; else the span itself, so that the row has a single step.
double UsableStep(double step, double fallback, double span)
{
  const auto usable = [span](double candidate) { return candidate > 0.0 && span / candidate <= kMaxSteps; };
  if (usable(step))
    return step;
  if (usable(fallback))
    return fallback;
  return std::max(span, 1.0);
}

}  // namespace

void olStrp::Draw(FigureDrawContext& dc) const
{
  const outlineFigure* base = Qry_Inner();
  if (base == nullptr)
    return;
  if (m_user.IsEmpty())
    m_user.Add(std::make_unique<kStrpPtrn>());
  if (m_derived.IsEmpty())
    BuildDerivedList();
  // A plain solid stripe over an offset path of one segment draws that segment as it draws itself.
  if (m_derived.GetSize() == 1 && m_derived.GetAt(0).Qry_Kind() == kStrpPtrn::SINGLESOLID)
    if (const auto* offsetBase = dynamic_cast<const olPolyOffsetArc*>(base))
      if (offsetBase->Qry_OffsetPath().Qry_Parts().size() == 1) {
        offsetBase->Qry_OffsetPath().Qry_Parts().front()->Draw(dc);
        return;
      }
  const double pixel = dc.Qry_WorldUnitsPerPixel();
  const double tolerance = GetArcPixelGap() * pixel;
  // Lines stay apart by at least two pixels and the pen's width.
  const std::int16_t allowance = RoundToShort(std::ceil(2.0 * pixel) + dc.Qry_LineWidth());
  if (allowance != m_drawAllowance) {
    m_drawAllowance = allowance;
    if (m_edge1 || m_edge2)
      RebuildEdgeCurves();
  }
  std::vector<Piece> pieces;
  const std::size_t count = m_derived.GetSize();
  if (count == 1) {
    CollectPiece(pieces, dc, m_derived.GetAt(0), 0.0, 1.0, tolerance);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const double from = m_derived.GetAt(i).Qry_Start();
      const double to = i + 1 < count ? m_derived.GetAt(i + 1).Qry_Start() : 1.0;
      if (from < to)
        CollectPiece(pieces, dc, m_derived.GetAt(i), from, to, tolerance);
    }
  }
  for (const Piece& piece : pieces)
    piece(dc);
}

void olStrp::DrawPiece(FigureDrawContext& dc, const kStrpPtrn& pattern, double from, double to, double tolerance) const
{
  std::vector<Piece> pieces;
  CollectPiece(pieces, dc, pattern, from, to, tolerance);
  for (const Piece& piece : pieces)
    piece(dc);
}

void olStrp::CollectPiece(std::vector<Piece>& pieces, const FigureDrawContext& dc, const kStrpPtrn& pattern,
                          double from, double to, double tolerance) const
{
  const outlineFigure* base = Qry_Inner();
  if (base == nullptr)
    return;
  const double length = base->Qry_Length();
  const double start = from * length;
  const double end = to * length;

  const auto addTracers = [&pieces](std::vector<std::unique_ptr<kTracer>>& tracers) {
    for (auto& tracer : tracers)
      pieces.push_back(
          [shared = std::shared_ptr<kTracer>(std::move(tracer))](FigureDrawContext& c) { shared->Draw(c); });
  };
  // The curve's points over the same fractions of its own length.
  const auto trace = [&](const outlineFigure* curve) {
    if (curve == nullptr)
      return;
    const double curveLength = curve->Qry_Length();
    std::vector<std::unique_ptr<kTracer>> tracers;
    tracers.push_back(curve->DashTracer(tolerance, from * curveLength, to * curveLength));
    addTracers(tracers);
  };
  const auto dash = [&](const outlineFigure* curve) {
    if (curve == nullptr)
      return;
    const double curveLength = curve->Qry_Length();
    std::vector<std::unique_ptr<kTracer>> tracers;
    curve->LayDashes(tracers, tolerance, from * curveLength, to * curveLength, pattern.Qry_Dash(), pattern.Qry_Gap(),
                     pattern.Qry_DashLeft(), pattern.Qry_GapLeft(), kMinimumRest);
    addTracers(tracers);
  };

  switch (pattern.Qry_Kind()) {
  case kStrpPtrn::SINGLESOLID:
    trace(base);
    break;
  case kStrpPtrn::DASH:
    dash(base);
    break;
  case kStrpPtrn::DOUBLESOLID:
    trace(m_edge1.get());
    trace(m_edge2.get());
    break;
  case kStrpPtrn::DASHSOLID:
    dash(m_edge1.get());
    trace(m_edge2.get());
    break;
  case kStrpPtrn::SOLIDDASH:
    trace(m_edge1.get());
    dash(m_edge2.get());
    break;
  case kStrpPtrn::CIRCLE: {
    const double spacing = UsableStep(pattern.Qry_Gap(), kDefaultDotSpacing, end - start);
    const int radius = std::max(pattern.Qry_Width(), m_drawAllowance) / 2;
    for (double d = start; d < end; d += spacing) {
      const SPoint centre = base->Qry_PointAtDistance(d);
      // 64-bit corners: a centre near the coordinate limit must not wrap.
      const SRect square = SRect::FromPoints(SPoint(SaturateCoordinate(std::int64_t{centre.x} - radius),
                                                    SaturateCoordinate(std::int64_t{centre.y} - radius)),
                                             SPoint(SaturateCoordinate(std::int64_t{centre.x} + radius),
                                                    SaturateCoordinate(std::int64_t{centre.y} + radius)));
      pieces.push_back([square](FigureDrawContext& c) { c.EllipseInRect(square); });
    }
    break;
  }
  case kStrpPtrn::IRREGULAR: {
    const double fallback = dc.Qry_Scale().UnitsToLogical(kDefaultJitterInches, kDgmScale::kInch);
    const double step = UsableStep(pattern.Qry_Gap(), fallback, end - start);
    // The run-time generator reseeded with 1: the edge is the same at every paint.
    MsvcRandom random(1);
    const int halfPen = dc.Qry_LineWidth() / 2;
    std::vector<SPoint> points{base->Qry_PointAtDistance(start)};
    for (double d = start; d < end; d += step) {
      // Sideways by a uniform share in [-1, 1] of half the pen.
      const double share = (2.0 * random.Next() - 32767.0) / 32767.0;
      points.push_back(base->Qry_PerpendicularPoint(base->Qry_PointAtDistance(d), share * halfPen));
    }
    points.push_back(base->Qry_PointAtDistance(end));
    pieces.push_back([points = std::move(points)](FigureDrawContext& c) {
      c.MoveTo(points.front());
      for (std::size_t i = 1; i < points.size(); ++i)
        c.LineTo(points[i]);
    });
    break;
  }
  case kStrpPtrn::DOUBLEDASH: {
    if (!m_edge1 || !m_edge2)
      break;
    const int across = RoundToInt(SPoint::Distance(m_edge1->Qry_Start(), m_edge2->Qry_Start()));
    std::vector<std::unique_ptr<kTracer>> first;
    std::vector<std::unique_ptr<kTracer>> second;
    base->LayDoubleDashes(first, second, *m_edge1, *m_edge2, across, tolerance, start, end, pattern.Qry_Dash(),
                          pattern.Qry_Gap(), pattern.Qry_DashLeft(), pattern.Qry_GapLeft(), kMinimumRest);
    addTracers(first);
    addTracers(second);
    break;
  }
  default:
    // INVISIBLE and kinds above DOUBLEDASH paint nothing.
    break;
  }
}
