// The parking stall row's data: construction, copying, the archive record, the stall values and
// how the dividers are laid out along the figure.
#include "shapes-symbols/lines/kLnParking.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(kLnParking, kLnWrap, SerialSchemaOf("kLnParking"))

namespace {
// Half a degree: divider angles this close to a whole turn count as 0.
constexpr double kStallAngleTolerance = 0.0087266465;
constexpr double kPerpendicularStalls = std::numbers::pi / 2;
// More dividers than any real row has: a stored row of a tiny width along a long line stops here
// instead of taking the memory and time of billions of dividers.
constexpr std::int64_t kMaxStalls = 10000;
}  // namespace

kLnParking::kLnParking() : m_stallAngle(kPerpendicularStalls) {}

kLnParking::kLnParking(const SPoint& start, const SPoint& end, std::int32_t stallWidth, std::int32_t stallLength,
                       const SPoint& centre)
    : kLnWrap(start, end, false, centre),
      m_stallWidth(stallWidth),
      m_stallLength(stallLength),
      m_stallAngle(kPerpendicularStalls)
{
  RebuildStalls();
}

kLnParking::kLnParking(const kLnParking& other)
    : kLnWrap(other),
      m_stallStyle(other.m_stallStyle),
      m_stallWidth(other.m_stallWidth),
      m_stallLength(other.m_stallLength),
      m_stallAngle(other.m_stallAngle)
{
  RebuildStalls();
}

kLnParking& kLnParking::operator=(const kLnParking& other)
{
  if (this == &other)
    return *this;
  m_stallStyle = other.m_stallStyle;
  m_stallWidth = other.m_stallWidth;
  m_stallLength = other.m_stallLength;
  m_stallAngle = other.m_stallAngle;
  // The line's assignment ends in Exec_Recalc, which rebuilds the stalls from the values above.
  kLnWrap::operator=(other);
  return *this;
}

kLnParking::~kLnParking() = default;

void kLnParking::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kLnWrap::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_stallWidth << m_stallLength << m_stallAngle << static_cast<BYTE>(m_stallStyle);
    return;
  }
  BYTE style = 0;
  ar >> m_stallWidth >> m_stallLength >> m_stallAngle >> style;
  m_stallStyle = style;
  RebuildStalls();
}

void kLnParking::SerializeContents(CArchive& ar)
{
  Serialize(ar);
}

std::unique_ptr<kShape> kLnParking::Clone() const
{
  return std::make_unique<kLnParking>(*this);
}

void kLnParking::SetStallWidth(std::int32_t width)
{
  m_stallWidth = width;
  RebuildStalls();
}

void kLnParking::SetStallLength(std::int32_t length)
{
  m_stallLength = length;
  RebuildStalls();
}

void kLnParking::SetStallAngle(double radians)
{
  m_stallAngle = radians;
  RebuildStalls();
}

void kLnParking::Exec_SwapWidthAndLength()
{
  std::swap(m_stallWidth, m_stallLength);
  RebuildStalls();
}

void kLnParking::Exec_Recalc()
{
  kLnWrap::Exec_Recalc();
  RebuildStalls();
}

SPoint kLnParking::Qry_StallPoint(double d, double r) const
{
  // 1. The figure's point at distance d and its direction there.
  double direction = 0.0;
  const SPoint base = Qry_Figure().Qry_PointAndAngleAtDistance(d, 0.0, &direction);
  // 2. The point r further along the x axis, its x rounded (64-bit sum, so a far point cannot wrap).
  SPoint end(RoundToInt(static_cast<double>(std::int64_t{base.x}) + r), base.y);
  // 3. The divider's angle: the stall angle on top of the direction, brought into one turn, a
  //    whole turn within half a degree counting as none.
  const double angle = NormalizeAngle(m_stallAngle + direction, kStallAngleTolerance);
  // 4. Turned about the figure's point by that angle.
  end.RotateAbout(angle, base);
  return end;
}

SPoint kLnParking::Qry_RotationHandle() const
{
  // The exact length here, so the handle stays on the middle divider of any row.
  return Qry_StallPoint(Qry_Length() / 2, m_stallLength);
}

void kLnParking::RebuildStalls()
{
  m_stallLines.clear();
  if (m_stallWidth <= 0)
    return;
  // Whole stalls only: n = L / width by integer division, n + 1 dividers when there is one stall.
  const std::int64_t length = RoundToInt(Qry_Length());
  const std::int64_t stalls = std::min(length / m_stallWidth, kMaxStalls);
  if (stalls < 1)
    return;
  for (std::int64_t i = 0; i <= stalls; ++i) {
    // Each divider leaves the figure at i widths (64-bit product) and runs the stall length out.
    const double at = static_cast<double>(i * m_stallWidth);
    m_stallLines.emplace_back(Qry_Figure().Qry_PointAtDistance(at), Qry_StallPoint(at, m_stallLength));
  }
}

bool kLnParking::Qry_StallRotation(int& degrees) const
{
  const int c = RadToDegInt(m_stallAngle);
  if (c % 360 == 0)
    return false;
  // The angle the dividers make with the nearest perpendicular, per quarter turn.
  if (c == 180)
    degrees = 90;
  else if (c >= 1 && c <= 89)
    degrees = 90 - c;
  else if (c >= 91 && c <= 179)
    degrees = c - 90;
  else if (c >= 181 && c <= 269)
    degrees = 270 - c;
  else if (c >= 271 && c <= 359)
    degrees = c - 270;
  else
    degrees = 0;
  return true;
}
