// The station line's values, copies, geometry and transforms.
#include "shapes/stations/kStationLn.h"

#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/stations/FmMarker.h"

#include <cmath>
#include <cstdio>
#include <limits>

IMPLEMENT_SERIAL(kStationLn, kShape, SerialSchemaOf("kStationLn"))

namespace {
constexpr UINT kStationLeftText = 5585;   // "Left (%c)"
constexpr UINT kStationRightText = 5586;  // "Right (%c)"
// The side of the square whose turn gives a transformed line's angle.
constexpr std::int32_t kStationProbeSide = 1000;

// Whole degrees of the angle, rounded half away from zero; values beyond 16 bits match no axis.
int StationAxisDegrees(double angle)
{
  // Rounding puts an angle within half a degree of an axis on that axis: 89.6 degrees gives 90.
  const double degrees = std::round(angle / kOneDegree);
  // The range test is negated so that NaN, which fails both comparisons, also returns -1 instead
  // of reaching the cast.
  if (!(degrees >= std::numeric_limits<std::int16_t>::min() && degrees <= std::numeric_limits<std::int16_t>::max()))
    return -1;
  return static_cast<int>(degrees);
}

// The first character of a letter's text in the side text's "%c".
std::string StationSideText(UINT number, char letter)
{
  const std::string letterText = GetCompassLetterText(letter);
  const std::string format = LoadResString(number);
  const std::size_t at = format.find("%c");
  if (at == std::string::npos)
    return format;
  // An empty letter text falls back to the letter itself, so the brackets are never left empty.
  // The 2 skips both characters of "%c".
  return format.substr(0, at) + (letterText.empty() ? std::string(1, letter) : letterText.substr(0, 1)) +
         format.substr(at + 2);
}
}  // namespace

kStationLn::kStationLn() : kStationLn(SPoint(0, 0), 0.0, 0.0) {}

kStationLn::kStationLn(const SPoint& origin, double angle, double secondValue)
    : m_origin(origin), m_angle(angle), m_secondValue(secondValue)
{}

kStationLn::kStationLn(const kStationLn& other) : kShape()
{
  *this = other;
}

kStationLn& kStationLn::operator=(const kStationLn& other)
{
  // Without this check a self-assignment would delete the points below before cloning them.
  if (&other == this)
    return *this;
  Exec_CopyFrom(other);
  m_origin = other.m_origin;
  m_angle = other.m_angle;
  m_secondValue = other.m_secondValue;
  m_forwardLength = other.m_forwardLength;
  m_backwardLength = other.m_backwardLength;
  m_forwardLetter = other.m_forwardLetter;
  m_backwardLetter = other.m_backwardLetter;
  m_leftLetter = other.m_leftLetter;
  m_rightLetter = other.m_rightLetter;
  m_increment = other.m_increment;
  m_printOptions = other.m_printOptions;
  DeleteAllPoints();
  for (const auto& point : other.m_points)
    m_points.push_back(point->Clone());
  // The marker size is not copied, and boxes cached for the former geometry no longer apply.
  Exec_ResetHandles();
  return *this;
}

// The points go first, each through its virtual destructor, while the rest of the line still exists.
kStationLn::~kStationLn()
{
  m_points.clear();
}

void kStationLn::SetLengths(std::int32_t forward, std::int32_t backward)
{
  m_forwardLength = forward;
  m_backwardLength = backward;
  Exec_ResetHandles();
}

void kStationLn::SetLetters(char forward, char backward, char left, char right)
{
  m_forwardLetter = forward;
  m_backwardLetter = backward;
  m_leftLetter = left;
  m_rightLetter = right;
}

void kStationLn::DeleteAllPoints()
{
  m_points.clear();
}

void kStationLn::Qry_Ends(SPoint& forward, SPoint& behind) const
{
  forward = m_origin;
  forward.Offset(m_forwardLength, 0);
  behind = m_origin;
  // Negating in 64 bits keeps the most negative length from overflowing before it is saturated.
  behind.Offset(SaturateCoordinate(-std::int64_t{m_backwardLength}), 0);
  if (m_angle != 0.0) {
    // With origin (100, 100), a quarter turn and lengths 5500 and 500, the ends become (100, 5600)
    // and (100, -400).
    forward.RotateAbout(m_angle, m_origin);
    behind.RotateAbout(m_angle, m_origin);
  }
  // Straightened onto the zero point's axis at whole quarter turns, whatever the rotation's rounding.
  switch (StationAxisDegrees(m_angle)) {
  case 0:
  case 180:
  case 360:
    forward.y = behind.y = m_origin.y;
    break;
  case 90:
  case 270:
    forward.x = behind.x = m_origin.x;
    break;
  default:
    break;
  }
}

olLn kStationLn::Qry_Baseline() const
{
  SPoint forward;
  SPoint behind;
  Qry_Ends(forward, behind);
  // The order matters: Qry_ForwardEnd reads the start of this line and Qry_BackwardEnd its end.
  return olLn(forward, behind);
}

SPoint kStationLn::Qry_BackwardEnd() const
{
  return Qry_Baseline().Qry_End();
}

SPoint kStationLn::Qry_ForwardEnd() const
{
  return Qry_Baseline().Qry_Start();
}

SPoint kStationLn::Qry_PointPosition(const kStationPt& point) const
{
  return point.Qry_Position(m_origin, m_angle);
}

bool kStationLn::Qry_NearestPoint(const SPoint& point, SPoint& position, std::string& text) const
{
  const kStationPt* nearest = nullptr;
  double best = 0.0;
  for (const auto& candidate : m_points) {
    const SPoint at = Qry_PointPosition(*candidate);
    // Squared distances order the points the same way as real ones, so no root is needed.
    const double distance = SPoint::DistanceSquared(point, at);
    // Strictly smaller: the first of equally near points stays.
    if (nearest == nullptr || distance < best) {
      nearest = candidate.get();
      best = distance;
      position = at;
    }
  }
  if (nearest == nullptr)
    return false;
  // Only the winner's text is built; without points both outputs stay untouched.
  text = nearest->Qry_DisplayText();
  return true;
}

bool kStationLn::Qry_SnapPoint(const SPoint& point, SPoint& nearest) const
{
  SPoint position;
  std::string text;
  // No distance limit is applied, so even a far point counts as found.
  if (!Qry_NearestPoint(point, position, text))
    return false;
  nearest = position;
  return true;
}

void kStationLn::Qry_SideTexts(std::vector<std::string>& texts) const
{
  texts.push_back(StationSideText(kStationLeftText, m_leftLetter));
  texts.push_back(StationSideText(kStationRightText, m_rightLetter));
}

void kStationLn::Exec_Offset(const SPoint& delta)
{
  // Moving the origin is enough, because points store station and offset relative to the line and
  // get their world position from its origin and angle.
  m_origin.Offset(delta);
  Exec_ResetHandles();
}

void kStationLn::Exec_Scale(double factor)
{
  if (factor != 1.0) {
    m_origin.Scale(factor);
    // Lengths, stations and offsets take the same factor, so points keep their place relative to
    // the line. Halves round outwards: 5 x 0.5 gives 3, and -5 x 0.5 gives -3.
    m_forwardLength = FmRoundHalfAway(m_forwardLength * factor);
    m_backwardLength = FmRoundHalfAway(m_backwardLength * factor);
    for (const auto& point : m_points) {
      point->SetStation(FmRoundHalfAway(point->Qry_Station() * factor));
      point->SetOffset(FmRoundHalfAway(point->Qry_Offset() * factor));
    }
  }
  Exec_ResetHandles();
}

void kStationLn::Exec_Transform(const SMatrix& matrix)
{
  // The factors along and across the line: the baseline, and the baseline turned a quarter about
  // its midpoint, measured before and after the matrix.
  olLn along = Qry_Baseline();
  olLn across = along;
  across.Exec_RotateAround(kPi / 2, along.Qry_MidPoint());
  const double alongBefore = along.Qry_Length();
  const double acrossBefore = across.Qry_Length();
  along.Exec_Transform(matrix);
  across.Exec_Transform(matrix);
  // A matrix may stretch the two directions differently. For a horizontal line doubled in x and
  // tripled in y, the factors are 2 and 3, so a point at station 100, offset 10 moves to 200 and
  // 30. A baseline of zero length keeps the factor 1 and leaves these values unchanged.
  const double alongFactor = alongBefore != 0.0 ? along.Qry_Length() / alongBefore : 1.0;
  const double acrossFactor = acrossBefore != 0.0 ? across.Qry_Length() / acrossBefore : 1.0;

  // The new direction: the turn of a square centred at the origin with the old angle.
  cfRect probe(SPoint(0, 0), kStationProbeSide, kStationProbeSide, m_angle);
  // The square has a direction even when the baseline has no length, so such a line still turns
  // with the matrix. It takes the old angle and must therefore be built before m_angle is
  // overwritten.
  probe.Exec_Transform(matrix);

  m_origin.Transform(matrix);
  // RoundToInt truncates exact halves, unlike the rounding in Exec_Scale: 2.5 becomes 2 here and 3
  // there.
  m_forwardLength = RoundToInt(m_forwardLength * alongFactor);
  m_backwardLength = RoundToInt(m_backwardLength * alongFactor);
  for (const auto& point : m_points) {
    point->SetStation(RoundToInt(point->Qry_Station() * alongFactor));
    point->SetOffset(RoundToInt(point->Qry_Offset() * acrossFactor));
  }
  m_angle = probe.Qry_Rotation();
  Exec_ResetHandles();
}

void kStationLn::Exec_SetAngle(double angle)
{
  // An angle such as 359.7 degrees lies within the tolerance of a full turn and is stored as 0,
  // for which Qry_Ends skips the rotation.
  m_angle = NormalizeAngle(angle, kAngleTolerance);
  Exec_ResetHandles();
}

void kStationLn::Exec_Rotate(double radians)
{
  // The origin stays fixed, and the station points turn along because their positions are derived
  // from the angle.
  Exec_SetAngle(m_angle + radians);
}

void kStationLn::Exec_RotateAround(double radians, const SPoint& centre)
{
  // The origin travels round the centre while the line turns by the same amount; together they
  // move it as a rigid whole. Exec_SetAngle also resets the cached boxes for the moved origin.
  m_origin.RotateAbout(radians, centre);
  Exec_SetAngle(m_angle + radians);
}

void kStationLn::Exec_ResetHandles()
{
  // Changes to origin, angle or lengths end here, since the cached values depend on the geometry.
  // A new method that alters it must call this too, or stale boxes remain.
  kShape::Exec_ResetHandles();
  for (const auto& point : m_points)
    point->Exec_ClearBoxes();
  // Back to the initial 0, the state before a size has been cached.
  m_markSize = 0;
}

std::unique_ptr<kShape> kStationLn::Clone() const
{
  // The copy constructor clones the points, so the two lines share none and can be changed or
  // deleted independently.
  return std::make_unique<kStationLn>(*this);
}

UINT kStationLn::Qry_ContextMenuId() const
{
  return kMenu;
}

SPoint kStationLn::Qry_Center() const
{
  // Exec_Rotate leaves this point in place, so repeated turns do not make the centre drift.
  return m_origin;
}

UINT kStationLn::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kStationLn::Qry_TypeNameId() const
{
  return kTypeName;
}

bool kStationLn::Qry_FollowsStructure() const
{
  return false;
}
