// The linear symbol's data: construction, copying, the archive and contents forms, and how the whole
// symbol moves, turns, flips and scales with its line.
#include "shapes-symbols/linear/kLnSymb.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/shape/kShape.h"

IMPLEMENT_SERIAL(kLnSymb, kLnWrap, SerialSchemaOf("kLnSymb"))

namespace {
// How far beside the line's midpoint the side test's point lies.
constexpr double kSideProbe = 1000.0;

// The point beside the middle of the line on its positive side.
SPoint SideProbe(const kLnWrap& line)
{
  return line.Qry_Figure().Qry_PointAndAngleAtDistance(line.Qry_Length() / 2, kSideProbe, nullptr);
}

// Whether the point lies on the line's positive side: nearer the positive probe than the negative.
bool OnPositiveSide(const kLnWrap& line, const SPoint& point)
{
  const double half = line.Qry_Length() / 2;
  const SPoint positive = line.Qry_Figure().Qry_PointAndAngleAtDistance(half, kSideProbe, nullptr);
  const SPoint negative = line.Qry_Figure().Qry_PointAndAngleAtDistance(half, -kSideProbe, nullptr);
  return SPoint::Distance(point, positive) <= SPoint::Distance(point, negative);
}
}  // namespace

kLnSymb::kLnSymb() = default;

kLnSymb::kLnSymb(std::vector<std::unique_ptr<kShape>> members, std::unique_ptr<outlineFigure> axis)
    : kLnWrap(std::move(axis))
{
  for (std::unique_ptr<kShape>& member : members)
    if (member)
      m_members.AddTail(std::move(member));
  Exec_Recalc();
}

kLnSymb::kLnSymb(const kLnSymb& other) : kLnWrap(other), m_drawBounds(other.m_drawBounds)
{
  m_members.CopyFrom(other.m_members);
  Exec_Recalc();
  m_drawBounds = other.m_drawBounds;
}

kLnSymb::~kLnSymb() = default;

void kLnSymb::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kLnWrap::Serialize(ar);
  m_members.Serialize(ar);
  if (ar.IsLoading()) {
    Exec_Recalc();
    m_widthSnapshot.Free();
  }
}

void kLnSymb::SerializeContents(CArchive& ar)
{
  kLnWrap::SerializeContents(ar);
  m_members.Serialize(ar);
  if (ar.IsLoading()) {
    Exec_Recalc();
    m_widthSnapshot.Free();
  }
}

std::unique_ptr<kShape> kLnSymb::Clone() const
{
  return std::make_unique<kLnSymb>(*this);
}

void kLnSymb::Exec_Transform(const SMatrix& matrix)
{
  // The side test: a point beside the midpoint, carried along by the same transform.
  SPoint probe = SideProbe(*this);
  probe.Transform(matrix);
  kLnWrap::Exec_Transform(matrix);
  // A transform that mirrors the line leaves the carried point on the line's other side.
  if (!OnPositiveSide(*this, probe))
    Exec_FlipSides();
  Exec_Recalc();
}

void kLnSymb::Exec_Scale(double factor)
{
  kLnWrap::Exec_Scale(factor);
  m_members.Exec_ScaleAll(factor);
  m_widthSnapshot.Free();
  Exec_Recalc();
}

void kLnSymb::Exec_Offset(const SPoint& delta)
{
  kLnWrap::Exec_Offset(delta);
  m_members.Exec_OffsetAll(delta);
  if (!m_bounds.IsNull())
    m_bounds.Offset(delta);
  if (!m_drawBounds.IsNull())
    m_drawBounds.Offset(delta);
  if (!m_textRect.IsNull())
    m_textRect.Offset(delta);
  if (m_band)
    m_band->Exec_Offset(delta.x, delta.y);
}

void kLnSymb::Exec_RotateAround(double radians, const SPoint& centre)
{
  kLnWrap::Exec_RotateAround(radians, centre);
  Exec_Recalc();
}

void kLnSymb::Exec_FlipHorzAbout(std::int32_t x)
{
  // The flip mirrors the line; the members change sides so that each stays on its side of the
  // line's direction.
  kLnWrap::Exec_FlipHorzAbout(x);
  Exec_FlipSides();
  Exec_Recalc();
}

void kLnSymb::Exec_FlipVertAbout(std::int32_t y)
{
  kLnWrap::Exec_FlipVertAbout(y);
  Exec_FlipSides();
  Exec_Recalc();
}

void kLnSymb::Exec_ResetHandles()
{
  kLnWrap::Exec_ResetHandles();
  Exec_ClearCaches();
}

void kLnSymb::Exec_ApplyStyleToParts()
{
  m_members.Exec_SetStyleAll(Qry_Style());
  Exec_Recalc();
}

void kLnSymb::SetStyle(const kStyle& style)
{
  // The members take the new style with this shape's own line width and visibility; this shape
  // takes the new style.
  const kStyle forMembers = StyleKeepingOwnLine(style, Qry_Style());
  Qry_Style().Assign(style);
  m_members.Exec_SetStyleAll(forMembers);
  Exec_Recalc();
}
