/*
 * Treats a chain of arcs as one figure by handing each operation to the parts in their stored
 * order. Distances, boxes and lengths are combined from the parts' answers, while moves, turns and
 * flips change the parts in place. The order matters: the start comes from the first part and the
 * end from the last, and saving and tracing follow the same sequence. A figure without parts is
 * valid, and each query has an answer for it.
 */
#include "geometry/figures/olPolyArc.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/FigureDrawContext.h"

#include <algorithm>
#include <limits>

IMPLEMENT_SERIAL(olPolyArc, outlineFigure, SerialSchemaOf("olPolyArc"))

namespace {
constexpr BYTE kPolyArcVersion = 1;
}

// The initialiser copies the base class and the assignment copies the arcs, since the assignment
// deals with the parts alone.
olPolyArc::olPolyArc(const olPolyArc& other) : outlineFigure(other)
{
  *this = other;
}

olPolyArc& olPolyArc::operator=(const olPolyArc& other)
{
  // The parts have a single owner, so the copy gets arcs of its own and later changes to one
  // figure leave the other alone.
  if (this != &other)
    m_parts = CopyArcs(other.m_parts);
  return *this;
}

void olPolyArc::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kPolyArcVersion << static_cast<std::int32_t>(m_parts.size());
    for (const auto& part : m_parts)
      part->Serialize(ar);
    return;
  }
  BYTE version = 0;
  std::int32_t count = 0;
  ar >> version >> count;
  // A negative count can only come from a damaged archive; zero is valid and gives a figure
  // without parts.
  if (count < 0)
    throw CArchiveException(CArchiveException::genericException);
  // Parts are read into a local list first, so an exception halfway through leaves the present
  // parts untouched.
  Parts parts;
  for (std::int32_t i = 0; i < count; ++i) {
    auto part = std::make_unique<olArc>();
    part->Serialize(ar);
    parts.push_back(std::move(part));
  }
  m_parts = std::move(parts);
}

SRect olPolyArc::Qry_BoundingRect() const
{
  if (m_parts.empty())
    return SRect();
  // Starting from the first part's box keeps an empty rectangle at the origin out of the union;
  // joining that part again changes nothing.
  SRect box = m_parts.front()->Qry_BoundingRect();
  for (const auto& part : m_parts)
    box.Union(part->Qry_BoundingRect());
  return box;
}

double olPolyArc::Qry_Distance(const SPoint& point) const
{
  // Without parts this largest double is returned, so an empty figure never counts as near.
  double best = std::numeric_limits<double>::max();
  for (const auto& part : m_parts)
    best = std::min(best, part->Qry_Distance(point));
  return best;
}

bool olPolyArc::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return std::any_of(m_parts.begin(), m_parts.end(),
                     [&](const auto& part) { return part->Qry_HitTest(point, tolerance); });
}

std::unique_ptr<kFigure> olPolyArc::Clone() const
{
  return std::make_unique<olPolyArc>(*this);
}

void olPolyArc::Exec_Transform(const SMatrix& matrix)
{
  for (const auto& part : m_parts)
    part->Exec_Transform(matrix);
}

void olPolyArc::Exec_Scale(double factor)
{
  for (const auto& part : m_parts)
    part->Exec_Scale(factor);
}

int olPolyArc::Exec_Offset(int dx, int dy)
{
  for (const auto& part : m_parts)
    part->Exec_Offset(dx, dy);
  return 0;
}

void olPolyArc::Exec_RotateAround(double angle, const SPoint& pivot)
{
  // The parts turn about one common pivot, not each about its own centre, which would pull the
  // joints apart.
  for (const auto& part : m_parts)
    part->Exec_RotateAround(angle, pivot);
}

void olPolyArc::Exec_FlipHorzAbout(int x)
{
  for (const auto& part : m_parts)
    part->Exec_FlipHorzAbout(x);
}

void olPolyArc::Exec_FlipVertAbout(int y)
{
  for (const auto& part : m_parts)
    part->Exec_FlipVertAbout(y);
}

void olPolyArc::Draw(FigureDrawContext& dc) const
{
  dc.PolyArc(m_parts);
}

std::string olPolyArc::Qry_FigureKind() const
{
  return "polyarc";
}

std::string olPolyArc::Qry_GeometryName() const
{
  return "polyarc";
}

SPoint olPolyArc::Qry_Start() const
{
  return m_parts.empty() ? SPoint() : m_parts.front()->Qry_Start();
}

SPoint olPolyArc::Qry_End() const
{
  return m_parts.empty() ? SPoint() : m_parts.back()->Qry_End();
}

double olPolyArc::Qry_Length() const
{
  double length = 0.0;
  for (const auto& part : m_parts)
    length += part->Qry_Length();
  return length;
}

bool olPolyArc::Qry_IsStraight() const
{
  // Two or more parts count as not straight, even if they lie on one line.
  return m_parts.size() == 1 && m_parts.front()->Qry_IsStraight();
}

std::ptrdiff_t olPolyArc::Exec_Trace(SPointArray& points, double step) const
{
  for (const auto& part : m_parts)
    part->Exec_Trace(points, step);
  // This is the size of the whole array, so points the caller already had in it count too.
  return points.GetSize();
}
