// The door's data: its construction, archive forms, flag set, default thickness, description and the
// transformations, which change its width, thickness and wall line copy.
#include "structures/openings/seDoor.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/language/MessageTexts.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/kDgmScale.h"
#include "structures/openings/OpeningPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(seDoor, seWallElement, SerialSchemaOf("seDoor"))

namespace {
constexpr UINT kOpenDescription = 5465;
constexpr double kDefaultThicknessInches = 2.0;
constexpr std::int32_t kThickest = 127;
constexpr std::int32_t kOpenAngle = 90;

// Half away from zero, saturated to the int32 range; NaN gives 0.
std::int32_t RoundThicknessHalfAway(double value)
{
  if (!std::isfinite(value))
    return 0;
  return static_cast<std::int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

void SerializeDoorInt(CArchive& ar, std::int32_t& value)
{
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}
}  // namespace

seDoor::seDoor() = default;

seDoor::seDoor(std::int32_t wallId, const olLn& wallLine, double position, double width, std::int32_t style,
               std::int32_t thickness, std::int32_t overheadDepth, std::int32_t activePart)
    : seWallElement(wallId, wallLine, position, width),
      m_style(style),
      m_angle1(style == kHingedAtStart ? kOpenAngle : 0),
      m_angle2(style == kHingedAtEnd ? kOpenAngle : 0),
      m_thickness(thickness),
      m_overheadDepth(overheadDepth),
      m_activePart(activePart)
{}

seDoor::seDoor(const seDoor& other)
    : seWallElement(other),
      m_doorFlags(other.m_doorFlags),
      m_style(other.m_style),
      m_angle1(other.m_angle1),
      m_angle2(other.m_angle2),
      m_thickness(other.m_thickness),
      m_overheadDepth(other.m_overheadDepth),
      m_showOverhead(other.m_showOverhead),
      m_activePart(other.m_activePart)
{
  // A copy belongs to no wall until the structure that copies it says which.
  SetWallId(0);
}

std::unique_ptr<kShape> seDoor::Clone() const
{
  return std::make_unique<seDoor>(*this);
}

void seDoor::Serialize(CArchive& ar)
{
  const int schema = SerializeByte(ar, kSchema);
  SerializeByte(ar, seWallElement::kSchema);
  kShape::Serialize(ar);
  std::int32_t wallId = Qry_HostId();
  SerializeDoorInt(ar, wallId);
  SetWallId(wallId);
  seWallElement::SerializeContents(ar);
  if (ar.IsLoading()) {
    // What an older record lacks.
    m_doorFlags = 0;
    m_style = kDoorway;
    m_angle1 = m_angle2 = m_thickness = m_overheadDepth = 0;
    m_showOverhead = 1;
    m_activePart = 0;
  }
  SerializeStyleFields(ar, schema);
  SerializeMembers(ar, schema);
}

void seDoor::SerializeStyleFields(CArchive& ar, int schema)
{
  if (schema < 2)
    return;
  if (ar.IsStoring()) {
    ar << m_doorFlags << static_cast<BYTE>(m_style);
    return;
  }
  BYTE style = 0;
  ar >> m_doorFlags >> style;
  m_style = style;
}

void seDoor::SerializeContents(CArchive& ar)
{
  seWallElement::SerializeContents(ar);
  SerializeMembers(ar, kSchema);
}

void seDoor::SerializeMembers(CArchive& ar, int schema)
{
  if (schema < 2)
    return;
  SerializeDoorInt(ar, m_angle1);
  SerializeDoorInt(ar, m_angle2);
  SerializeDoorInt(ar, m_thickness);
  if (schema < 3)
    return;
  SerializeDoorInt(ar, m_overheadDepth);
  SerializeDoorInt(ar, m_showOverhead);
}

int seDoor::Qry_FlagSet(DWORD*& word)
{
  word = &m_doorFlags;
  return kFlagSet;
}

void seDoor::SetSwing(std::int32_t style, std::int32_t angle1, std::int32_t angle2)
{
  m_style = style;
  m_angle1 = angle1;
  m_angle2 = angle2;
}

void seDoor::SetOverhead(std::int32_t depth, std::int32_t shown)
{
  m_overheadDepth = depth;
  m_showOverhead = shown;
}

void seDoor::Exec_DefaultThickness(const kDgmScale& scale)
{
  if (m_thickness != 0)
    return;
  m_thickness = std::min(scale.UnitsToLogical(kDefaultThicknessInches, kOpeningInchUnit), kThickest);
}

std::string seDoor::Qry_Description(int, int) const
{
  // The hinged door reports its leaf's angle; the French door, the sliding and the pocket door the
  // angle or opening of the part pressed last (the pocket door's side).
  std::int32_t angle = 0;
  switch (m_style) {
  case kHingedAtStart:
    angle = m_angle1;
    break;
  case kHingedAtEnd:
    angle = m_angle2;
    break;
  case kFrench:
  case kSliding:
  case kPocket:
    angle = m_activePart == 1 ? m_angle1 : (m_activePart == 2 ? m_angle2 : 0);
    break;
  default:
    break;
  }
  if (angle == 0)
    return {};
  std::string text;
  FormatMessageNumber(text, kOpenDescription, std::abs(angle));
  return text;
}

void seDoor::Exec_Transform(const SMatrix& matrix)
{
  seWallElement::Exec_Transform(matrix);
  // The thickness is the transformed length of a segment as long as the thickness.
  SPoint start(0, 0);
  SPoint end(m_thickness, 0);
  start.Transform(matrix);
  end.Transform(matrix);
  m_thickness = RoundThicknessHalfAway(SPoint::Distance(start, end));
}

void seDoor::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_thickness = RoundThicknessHalfAway(m_thickness * factor);
  seWallElement::Exec_Scale(factor);
}
