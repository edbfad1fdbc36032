/*
 * Keeps the stored state of a rounded street corner consistent while it is created, copied,
 * loaded, moved and scaled, and derives its bounds and texts from that state. Apex, tangent points
 * and arc centre are plane coordinates, while crossing, tangent and setback are lengths, so each
 * operation treats the two groups differently. The traced curve is a cache of the points: the
 * methods here that change points drop it, except a plain shift, which moves it along. Copying and
 * loading both end up with arc mode off and the sides put in normal order.
 */
#include "streets/curbs/kCrbRet.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "streets/components/kSCStrp.h"
#include "streets/street/StreetSvgWriter.h"

#include <algorithm>
#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(kCrbRet, kShape, SerialSchemaOf("kCrbRet"))

namespace {
constexpr UINT kRadiusLabel = 5037;
constexpr UINT kSetbackLabel = 5038;
constexpr UINT kSetbackJoin = 5046;
constexpr UINT kTab = 9;

void SerializePoint(CArchive& ar, SPoint& point)
{
  if (ar.IsStoring())
    ar << point;
  else
    ar >> point;
}
}  // namespace

// Arc mode is left out of the list, so it starts false even when the source draws an arc, although
// the source's centre is copied.
kCrbRet::kCrbRet(const kCrbRet& other)
    : kShape(),
      m_apex(other.m_apex),
      m_side1(other.m_side1),
      m_side2(other.m_side2),
      m_arcCentre(other.m_arcCentre),
      m_edgeKind(other.m_edgeKind)
{
  Exec_CopyFrom(other);
  Exec_Normalize();
  m_curve.Reset();
  Exec_ResetHandles();
}

// Whole sides are swapped, so ids and distances travel with their point. With t1 (0,0), t2 (10,0)
// and apex (5,5) the test is 50 > 0 and the order stays; with apex (5,-5) it is -50 > 0 and the
// sides swap.
void kCrbRet::Exec_Normalize()
{
  const SPoint& t1 = m_side1.point;
  const SPoint& t2 = m_side2.point;
  // The apex lies left of the chord t1 -> t2 when the cross product of the chord and t1 -> apex is
  // positive (world y grows upwards); 64-bit products keep large coordinates exact.
  const std::int64_t chordX = static_cast<std::int64_t>(t2.x) - t1.x;
  const std::int64_t chordY = static_cast<std::int64_t>(t2.y) - t1.y;
  const std::int64_t apexX = static_cast<std::int64_t>(m_apex.x) - t1.x;
  const std::int64_t apexY = static_cast<std::int64_t>(m_apex.y) - t1.y;
  if (chordX * apexY > apexX * chordY)
    return;
  std::swap(m_side1, m_side2);
  m_curve.Reset();
}

void kCrbRet::Exec_CreateFromCrossing(const SPoint& apex, DWORD street1, const kSCStrp& stripe1, double crossing1,
                                      double tangent1, double setback1, DWORD street2, const kSCStrp& stripe2,
                                      double crossing2, double tangent2, double setback2)
{
  Exec_UpdateFromCrossing(apex, street1, stripe1, crossing1, tangent1, street2, stripe2, crossing2, tangent2);
  // Creation keeps the setbacks it is given rather than the span's length; the sides may have
  // been swapped by the normalisation.
  const bool swapped = m_side1.street != street1 || m_side1.stripe != stripe1.Qry_Id();
  // Given setbacks 300 and 500, a swapped corner gets 500 on side 1 and 300 on side 2, so each
  // value stays with its street.
  m_side1.setback = swapped ? setback2 : setback1;
  m_side2.setback = swapped ? setback1 : setback2;
  m_arcMode = Qry_ArcFits();
}

SRect kCrbRet::Qry_Bounds() const
{
  SRect bounds(m_apex.x, m_apex.y, m_apex.x, m_apex.y);
  for (const SPoint& point : {m_side1.point, m_side2.point}) {
    bounds.left = std::min(bounds.left, point.x);
    bounds.right = std::max(bounds.right, point.x);
    bounds.bottom = std::min(bounds.bottom, point.y);
    bounds.top = std::max(bounds.top, point.y);
  }
  return bounds;
}

void kCrbRet::SerializeContents(CArchive& ar)
{
  SerializePoint(ar, m_apex);
  SerializePoint(ar, m_side1.point);
  SerializePoint(ar, m_side2.point);
  // Reading and writing share this list, so its order is the stored format: both crossings, both
  // tangents, both setbacks.
  double* values[] = {&m_side1.crossing, &m_side2.crossing, &m_side1.tangent,
                      &m_side2.tangent,  &m_side1.setback,  &m_side2.setback};
  for (double* value : values) {
    if (ar.IsStoring())
      ar << *value;
    else
      ar >> *value;
  }
  if (!ar.IsStoring())
    m_curve.Reset();
}

void kCrbRet::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  SerializeContents(ar);
  if (ar.IsStoring()) {
    ar << m_side1.street << m_side1.stripe << m_side2.street << m_side2.stripe;
    return;
  }
  ar >> m_side1.street >> m_side1.stripe >> m_side2.street >> m_side2.stripe;
  // The arc mode is derived: the layer's re-link computes it again from the stripes.
  m_arcMode = false;
  m_arcCentre = m_apex;
  m_edgeKind = kSingleSolid;
  Exec_ResetHandles();
  // Must follow the reading of the ids: a swap before that would leave them attached to the wrong
  // sides.
  Exec_Normalize();
}

void kCrbRet::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (event.code == kTab)
    Exec_KeyboardEvent(event, machine);
}

void kCrbRet::Exec_Transform(const SMatrix& matrix)
{
  // Only the points go through the matrix; the distances along the stripes keep their values.
  for (SPoint* point : {&m_apex, &m_arcCentre, &m_side1.point, &m_side2.point})
    point->Transform(matrix);
  m_curve.Reset();
}

void kCrbRet::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  for (SPoint* point : {&m_apex, &m_arcCentre, &m_side1.point, &m_side2.point}) {
    // Points are rounded to whole units, halves away from zero (5 * 0.5 gives 3), while the
    // distances below stay fractional.
    point->x = static_cast<std::int32_t>(std::lround(point->x * factor));
    point->y = static_cast<std::int32_t>(std::lround(point->y * factor));
  }
  for (Side* side : {&m_side1, &m_side2}) {
    side->crossing *= factor;
    side->tangent *= factor;
    side->setback *= factor;
  }
  m_curve.Reset();
}

void kCrbRet::Exec_Offset(const SPoint& delta)
{
  for (SPoint* point : {&m_apex, &m_arcCentre, &m_side1.point, &m_side2.point}) {
    point->x += delta.x;
    point->y += delta.y;
  }
  // A shift leaves the curve's form unchanged, so the trace is moved instead of being made again.
  m_curve.Exec_Offset(delta);
}

std::string kCrbRet::Qry_Description(int, int) const
{
  if (!m_arcMode)
    return {};
  return LoadResString(kRadiusLabel) + " " + kDgmScale().FormatLength(SPoint::Distance(m_arcCentre, m_side1.point));
}

std::string kCrbRet::Qry_SetbackText(const kDgmScale& scale) const
{
  // Measured straight between the points, which can differ from the stored setbacks, for instance
  // along a curved border.
  const std::string first = scale.FormatLength(SPoint::Distance(m_apex, m_side1.point));
  const std::string second = scale.FormatLength(SPoint::Distance(m_apex, m_side2.point));
  std::string text = LoadResString(kSetbackLabel) + " " + first;
  if (second != first)
    text += LoadResString(kSetbackJoin) + second;
  return text;
}

std::string kCrbRet::Qry_ProfileKeyword() const
{
  // With a profile of 8 the limit is 2.0, so setbacks differing by 1.5 give the arc and by 2.0 the
  // Bezier. A profile of 0 gives the Bezier even for equal setbacks.
  if (std::fabs(m_side1.setback - m_side2.setback) < Qry_EffectiveProfile() / 4.0)
    return "curbreturn/profile/arc";
  return "curbreturn/profile/bezier";
}

int kCrbRet::Qry_EffectiveProfile() const
{
  return Qry_Style().Qry_LineProfile();
}

std::unique_ptr<kShape> kCrbRet::Clone() const
{
  return std::make_unique<kCrbRet>(*this);
}

void kCrbRet::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  WriteCurbReturnSvg(*this, xml, flag);
}
