/*
 * Keeps an intersection area's two boundary lines and the four curb-return ids that identify it.
 * The constructors taking break lines set kind, keys and boundaries together, and geometry edits,
 * drawing and bounds then treat both boundaries alike. Reading and writing share one field order,
 * which stored streets depend on.
 */
#include "streets/areas/kSCInt.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SQuad.h"
#include "shapes/dc/SDC.h"
#include "streets/areas/kBrkLn.h"

#include <algorithm>

IMPLEMENT_SERIAL(kSCInt, kStComp, SerialSchemaOf("kSCInt"))

namespace {
olLn LineOf(const kBrkLn& line)
{
  return olLn(line.Qry_Start(), line.Qry_End());
}
}  // namespace

kSCInt::kSCInt() : m_first(SPoint(0, 0), SPoint(100, 0)), m_second(SPoint(0, 0), SPoint(100, 0)) {}

// The start line has no curb returns, so its two keys are 0: a break line with ids 7 and 107 gives
// the keys 0, 0, 7, 107.
kSCInt::kSCInt(const SPoint& startFrom, const SPoint& startTo, const kBrkLn& line)
    : m_keys{0, 0, line.Qry_FirstId(), line.Qry_SecondId()},
      m_first(startFrom, startTo),
      m_second(LineOf(line)),
      m_kind(kAtStart)
{}

kSCInt::kSCInt(const kBrkLn& line, const SPoint& endFrom, const SPoint& endTo)
    : m_keys{line.Qry_FirstId(), line.Qry_SecondId(), 0, 0},
      m_first(LineOf(line)),
      m_second(endFrom, endTo),
      m_kind(kAtEnd)
{}

kSCInt::kSCInt(const kBrkLn& first, const kBrkLn& second)
    : m_keys{first.Qry_FirstId(), first.Qry_SecondId(), second.Qry_FirstId(), second.Qry_SecondId()},
      m_first(LineOf(first)),
      m_second(LineOf(second)),
      m_kind(kBetween)
{}

void kSCInt::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  if (ar.IsStoring()) {
    for (const DWORD key : m_keys)
      ar << static_cast<std::uint32_t>(key);
    ar << m_kind << m_active;
  } else {
    // Each key is read through a 32-bit temporary to match the cast on writing, so the stored
    // width does not depend on DWORD.
    for (DWORD& key : m_keys) {
      std::uint32_t value = 0;
      ar >> value;
      key = value;
    }
    ar >> m_kind >> m_active;
  }
  SerializeContents(ar);
}

void kSCInt::SerializeContents(CArchive& ar)
{
  m_first.Serialize(ar);
  m_second.Serialize(ar);
}

void kSCInt::Exec_Transform(const SMatrix& matrix)
{
  m_first.Exec_Transform(matrix);
  m_second.Exec_Transform(matrix);
}

void kSCInt::Exec_Offset(const SPoint& delta)
{
  m_first.Exec_Offset(delta.x, delta.y);
  m_second.Exec_Offset(delta.x, delta.y);
}

void kSCInt::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_first.Exec_Scale(factor);
  m_second.Exec_Scale(factor);
}

void kSCInt::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_first.Exec_RotateAround(radians, centre);
  m_second.Exec_RotateAround(radians, centre);
}

void kSCInt::Exec_FlipHorzAbout(std::int32_t x)
{
  m_first.Exec_FlipHorzAbout(x);
  m_second.Exec_FlipHorzAbout(x);
}

void kSCInt::Exec_FlipVertAbout(std::int32_t y)
{
  m_first.Exec_FlipVertAbout(y);
  m_second.Exec_FlipVertAbout(y);
}

void kSCInt::Draw_Handles(SDC& dc)
{
  m_first.Draw_WithGuides(dc);
  m_second.Draw_WithGuides(dc);
}

void kSCInt::Draw_Tracking(SDC& dc)
{
  m_first.Draw_Outline(dc);
  m_second.Draw_Outline(dc);
}

SRect kSCInt::Qry_Bounds() const
{
  return UnionWorldRect(m_first.Qry_BoundingRect(), m_second.Qry_BoundingRect());
}

bool kSCInt::Qry_IsNear(const SPoint& point, double) const
{
  // The second boundary is taken end first so that the corners run round the area, as in (0, 100),
  // (0, -100), (1000, -100), (1000, 100); start first would make two sides cross.
  const SQuad area(m_first.Qry_Start(), m_first.Qry_End(), m_second.Qry_End(), m_second.Qry_Start());
  return area.Contains(point);
}

double kSCInt::Qry_Distance(const SPoint& point) const
{
  // Measured to the boundary lines, so a point well inside the area can still be far away by this
  // distance.
  return std::min(m_first.Qry_Distance(point), m_second.Qry_Distance(point));
}
