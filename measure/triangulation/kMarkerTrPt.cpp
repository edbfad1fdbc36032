#include "measure/triangulation/kMarkerTrPt.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectCircles.h"
#include "measure/triangulation/kRefPt.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "shapes/stations/FmMarker.h"

#include <utility>

IMPLEMENT_SERIAL(kMarkerTrPt, kShape, SerialSchemaOf("kMarkerTrPt"))

kMarkerTrPt::kMarkerTrPt(DWORD firstRef, double firstDistance, DWORD secondRef, double secondDistance, std::string name,
                         std::string description)
    : m_firstRef(firstRef),
      m_secondRef(secondRef),
      m_firstDistance(firstDistance),
      m_secondDistance(secondDistance),
      m_name(std::move(name)),
      m_description(std::move(description))
{}

bool kMarkerTrPt::Locate(const kTriangNet& net, SPoint& position) const
{
  // Step 1: both reference points, and a unit scale that makes metres into lengths.
  const kRefPt* first = net.FindRefPt(m_firstRef);
  const kRefPt* second = net.FindRefPt(m_secondRef);
  if (first == nullptr || second == nullptr || net.Qry_UnitScale() <= 0)
    return false;
  // Step 2: the radii in logical units, truncated toward zero (saturating; a distance that is no
  // number gives 0, which no circle crossing accepts).
  const int r1 = TruncateToInt(m_firstDistance * net.Qry_UnitScale());
  const int r2 = TruncateToInt(m_secondDistance * net.Qry_UnitScale());
  // Step 3: the two crossings; circles apart, touching or one inside the other give none.
  SPoint p;
  SPoint q;
  if (IntersectCircles(first->Qry_Position(), r1, second->Qry_Position(), r2, p, q) == 0)
    return false;
  // Step 4: the shaded side is strictly left of first -> second; the unshaded side is the other.
  const bool pLeft = IsLeftTurn(first->Qry_Position(), second->Qry_Position(), p);
  position = pLeft == Qry_Shaded() ? p : q;
  return true;
}

void kMarkerTrPt::Exec_ClearBoxes()
{
  m_markerBox = SRect();
  m_labelBox = SRect();
}

void kMarkerTrPt::Exec_CalcBoxes(const kTriangNet& net, SDC& dc, int size)
{
  SPoint at;
  if (!Locate(net, at)) {
    Exec_ClearBoxes();
    return;
  }
  m_markerBox = FmMarkerBox(at, size);
  m_labelBox = FmLabelBox(dc, at, size, m_name);
}

void kMarkerTrPt::Draw(const kTriangNet& net, SDC& dc, int size, bool labels)
{
  if (m_markerBox.IsNull())
    Exec_CalcBoxes(net, dc, size);
  if (m_markerBox.IsNull())
    return;
  const SPoint centre = m_markerBox.Qry_Center();
  PaintFmMarker(dc, centre, m_markerBox.Width() / 2, kFmMarkPlus, 0);
  if (labels && !m_name.empty())
    PaintFmLabel(dc, centre, m_labelBox, m_name);
}

bool kMarkerTrPt::Qry_IsHit(const SPoint& point) const
{
  return (!m_markerBox.IsNull() && m_markerBox.Contains(point)) || (!m_labelBox.IsNull() && m_labelBox.Contains(point));
}

void kMarkerTrPt::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_flags, schema >= 1);
  kShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_firstRef << m_secondRef << m_firstDistance << m_secondDistance << m_name << m_description;
    return;
  }
  ar >> m_firstRef >> m_secondRef >> m_firstDistance >> m_secondDistance >> m_name >> m_description;
  Exec_ClearBoxes();
}

void kMarkerTrPt::Exec_Offset(const SPoint& delta)
{
  // The point itself follows its reference points; only the boxes of the last paint move.
  if (!m_markerBox.IsNull())
    m_markerBox.Offset(delta);
  if (!m_labelBox.IsNull())
    m_labelBox.Offset(delta);
}

void kMarkerTrPt::Exec_ResetHandles()
{
  kShape::Exec_ResetHandles();
  Exec_ClearBoxes();
}

std::unique_ptr<kShape> kMarkerTrPt::Clone() const
{
  auto copy =
      std::make_unique<kMarkerTrPt>(m_firstRef, m_firstDistance, m_secondRef, m_secondDistance, m_name, m_description);
  copy->m_flags = m_flags;
  return copy;
}

int kMarkerTrPt::Qry_FlagSet(DWORD*& word)
{
  word = &m_flags;
  return kFlagSet;
}
