// Gradient meshes: triangles of coloured vertices that the device shades, built over a fill's
// placement and handed between the context and the state guard.

#include "core/base/MathUtil.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kGradientFullTurn = 6.28318531;
constexpr double kSmallestCentreStep = 0.13962634015954636;  // 8 degrees
constexpr double kLargestCentreStep = 2.0943951023931953;    // 120 degrees
constexpr int kFewestCentreSegments = 3;
constexpr double kLinearGrowthPixels = 3.0;

// The vertex of a point in a display colour: 8-bit channels in the high byte of each 16-bit one.
TRIVERTEX GradientVertex(const SPoint& p, COLORREF shown)
{
  TRIVERTEX vertex;
  vertex.x = p.x;
  vertex.y = p.y;
  // The shift turns 0x80 into 0x8000 and 0xFF into 0xFF00.
  vertex.Red = static_cast<COLOR16>(GetRValue(shown) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(shown) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(shown) << 8);
  vertex.Alpha = 0;
  return vertex;
}

SPoint Midpoint(const SPoint& a, const SPoint& b)
{
  // 64-bit sums: two coordinates near the range's end must not wrap.
  return SPoint(static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2));
}
}  // namespace

// Builds one four-cornered band between each pair of neighbouring stops, as two triangles. Stop
// positions are fractions of the edge length: 0.25 on an edge of 400 units lies 100 units along.
// The old mesh is cleared first, so fewer than two stops leave no gradient behind.
BOOL SDC::Exec_BuildLinearGradient(const kRect& placement, const std::vector<GradientTransition>& stops)
{
  Exec_ClearGradient();
  if (stops.size() < 2)
    return 0;
  // Three pixels taller, so that no seam of background shows along the long edges.
  const int growth = static_cast<int>(std::ceil(kLinearGrowthPixels * m_unitsPerPixel));
  const kRect grown(placement.Qry_Center(), placement.Qry_Width(), placement.Qry_Height() + growth,
                    placement.Qry_Rotation());
  m_gradientRect = grown;
  const auto& corners = grown.Qry_Corners();
  const olLn top(corners[0], corners[3]);
  const olLn bottom(corners[1], corners[2]);
  const double topLength = top.Qry_Length();
  const double bottomLength = bottom.Qry_Length();
  const std::size_t bands = stops.size() - 1;
  m_gradientVertices.resize(4 * bands);
  m_gradientTriangles.resize(2 * bands);
  for (std::size_t k = 0; k < bands; ++k) {
    const double from = stops[k].Qry_Position();
    const double to = stops[k + 1].Qry_Position();
    const COLORREF first = Qry_DisplayColor(stops[k].Qry_Colour().Qry_AdjustedRGB());
    const COLORREF second = Qry_DisplayColor(stops[k + 1].Qry_Colour().Qry_AdjustedRGB());
    // Bands share no vertices. With three stops the second band starts at vertex 4 and its
    // triangles are 4, 5, 6 and 4, 6, 7.
    const ULONG v = static_cast<ULONG>(4 * k);
    m_gradientVertices[v] = GradientVertex(top.Qry_PointAtDistance(from * topLength), first);
    m_gradientVertices[v + 1] = GradientVertex(bottom.Qry_PointAtDistance(from * bottomLength), first);
    m_gradientVertices[v + 2] = GradientVertex(bottom.Qry_PointAtDistance(to * bottomLength), second);
    m_gradientVertices[v + 3] = GradientVertex(top.Qry_PointAtDistance(to * topLength), second);
    m_gradientTriangles[2 * k] = {v, v + 1, v + 2};
    m_gradientTriangles[2 * k + 1] = {v, v + 2, v + 3};
  }
  return 1;
}

// Builds a fan of triangles from one centre vertex to a ring traced on the ellipse within the
// placement. x is a fraction of the middle line and y a fraction of half the height: in a 400 by
// 200 placement, x 0.25 and y 0.5 put the centre 100 units along the line and 50 away from it.
BOOL SDC::Exec_BuildCentreGradient(const kRect& placement, double x, double y, COLORREF centre, COLORREF ring,
                                   double step)
{
  Exec_ClearGradient();
  m_gradientRect =
      kRect(placement.Qry_Center(), placement.Qry_Width(), placement.Qry_Height(), placement.Qry_Rotation());
  // The sign of the step is ignored. A step of 0 is raised to 8 degrees and gives 45 segments, 0.5
  // gives 13, and anything above 120 degrees gives 3.
  const double clamped = std::clamp(std::abs(step), kSmallestCentreStep, kLargestCentreStep);
  const int segments = std::max(kFewestCentreSegments, RoundToInt(kGradientFullTurn / clamped));
  const auto& corners = m_gradientRect.Qry_Corners();
  // The middle line from the middle of the left side to the middle of the right side.
  const olLn middle(Midpoint(corners[0], corners[1]), Midpoint(corners[3], corners[2]));
  double angle = 0.0;
  const SPoint centrePoint =
      middle.Qry_PointAndAngleAtDistance(x * middle.Qry_Length(), y * placement.Qry_Height() * 0.5, &angle);
  // Returning here or on an empty rim leaves the rectangle set but no vertices or triangles.
  if (placement.Qry_Width() < 1 || placement.Qry_Height() < 1)
    return 0;
  SPointArray rim;
  cfEllip(m_gradientRect).TracePoints(rim, segments);
  if (rim.GetSize() == 0)
    return 0;
  const COLORREF ringShown = Qry_DisplayColor(ring);
  // The count comes from the points really traced, not from the segments asked for, since the
  // indices below must match the array.
  const std::size_t n = static_cast<std::size_t>(rim.GetSize());
  m_gradientVertices.reserve(n + 1);
  for (std::size_t k = 0; k < n; ++k)
    m_gradientVertices.push_back(GradientVertex(rim.GetData()[k], ringShown));
  m_gradientVertices.push_back(GradientVertex(centrePoint, Qry_DisplayColor(centre)));
  // The centre sits last, at index n, and the remainder closes the ring: with 45 rim points the
  // final triangle is 44, 0, 45.
  for (std::size_t k = 0; k < n; ++k)
    m_gradientTriangles.push_back({static_cast<ULONG>(k), static_cast<ULONG>((k + 1) % n), static_cast<ULONG>(n)});
  return 1;
}

void SDC::Exec_ClearGradient()
{
  m_gradientVertices.clear();
  m_gradientTriangles.clear();
  m_gradientRect = kRect();
}

// The vertices are taken as they are, already in display colours and not mapped again. The
// triangles index into the vertices, so both arrays must come from the same mesh.
void SDC::Exec_TakeGradient(const kRect& rect, const std::vector<TRIVERTEX>& vertices,
                            const std::vector<GRADIENT_TRIANGLE>& triangles)
{
  // Copies first: the arrays handed in may be this context's own.
  std::vector<TRIVERTEX> takenVertices = vertices;
  std::vector<GRADIENT_TRIANGLE> takenTriangles = triangles;
  const kRect takenRect = rect;
  Exec_ClearGradient();
  m_gradientRect = takenRect;
  m_gradientVertices = std::move(takenVertices);
  m_gradientTriangles = std::move(takenTriangles);
}

// Hands out copies, so the caller can keep them while this context builds another gradient and
// give them back through Exec_TakeGradient.
void SDC::Qry_Gradient(kRect& rect, std::vector<TRIVERTEX>& vertices, std::vector<GRADIENT_TRIANGLE>& triangles) const
{
  rect = m_gradientRect;
  vertices = m_gradientVertices;
  triangles = m_gradientTriangles;
}

// The mesh is in logical units and is painted under the current mapping. No clip is set here, so a
// caller that wants the gradient held to a figure must clip first. The result is 0 without an
// output context, without a gradient or when the fill fails.
BOOL SDC::Exec_PaintGradient()
{
  if (!m_output || !Qry_HasGradient())
    return 0;
  return m_output->GradientFill(m_gradientVertices, m_gradientTriangles) ? 1 : 0;
}
