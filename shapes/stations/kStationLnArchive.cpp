// The station line's archive forms, its print setting, its station texts and the import of
// rangefinder raw files.
#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "afx/Codepage.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "geometry/kDgmScale.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/stations/kStationLn.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace {
constexpr UINT kLtiOpenError = 5584;  // "Error opening LTI file "
// A point reference in the array is at least its two-byte tag.
constexpr ULONGLONG kStationMinPointSize = sizeof(WORD);
constexpr COLORREF kStationLineBlue = RGB(0, 0, 255);
constexpr COLORREF kStationFillWhite = RGB(255, 255, 255);

// The text after the first "key=" up to the first comma, CR or LF; empty without the key.
std::string_view GetLtiValue(std::string_view line, std::string_view key)
{
  const std::string marker = std::string(key) + "=";
  const std::size_t at = line.find(marker);
  if (at == std::string_view::npos)
    return {};
  const std::string_view rest = line.substr(at + marker.size());
  return rest.substr(0, rest.find_first_of(",\r\n"));
}

std::string LtiWithoutQuotes(std::string_view text)
{
  std::string result;
  for (const char c : text)
    if (c != '"')
      result += c;
  return result;
}

// The negated value; the most negative one, which has no negation, becomes the largest.
std::int32_t LtiNegated(std::int32_t value)
{
  return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -value;
}
}  // namespace

void kStationLn::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_forwardLetter << m_backwardLetter << m_leftLetter << m_rightLetter << m_printOptions;
  } else {
    ar >> m_forwardLetter >> m_backwardLetter >> m_leftLetter >> m_rightLetter >> m_printOptions;
    // Lines whose style lost its line colour are drawn blue on white again, as files expect.
    viColor colour;
    if (!Qry_Style().Qry_LineColor(colour)) {
      Qry_Style().DeleteRest(true);
      Qry_Style().SetLineColor(kStationLineBlue, 0);
      Qry_Style().SetLinePattern(0);
      Qry_Style().SetProfile(0);
      Qry_Style().SetFill(kStationFillWhite, 1, 0);
    }
    Exec_ApplyPrintSetting();
  }
  SerializeContents(ar);
}

void kStationLn::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << m_origin << m_angle << m_secondValue << m_forwardLength << m_backwardLength << m_increment;
    ar.WriteCount(m_points.size());
    for (const auto& point : m_points)
      ar.WriteObject(point.get());
    return;
  }
  ar >> m_origin >> m_angle >> m_secondValue >> m_forwardLength >> m_backwardLength >> m_increment;
  DeleteAllPoints();
  Exec_ResetHandles();
  const ULONGLONG count = ReadCheckedCount(ar, kStationMinPointSize);
  for (ULONGLONG i = 0; i < count; ++i)
    // The line owns its points: a point named twice is refused; a null entry is no point.
    if (std::unique_ptr<kStationPt> point = ReadOwned<kStationPt>(ar))
      m_points.push_back(std::move(point));
}

void kStationLn::Exec_ApplyPrintSetting()
{
  SetMarkers(IniReadInt("PrintMeasurements", "InclFmMarkers", 0) != 0);
}

void kStationLn::SetMarkers(bool on)
{
  if (on)
    m_printOptions |= kPrintBaseline | kPrintPoints;
  else
    m_printOptions &= static_cast<BYTE>(~(kPrintBaseline | kPrintPoints));
  SetFlag(1, ShapeFlag::kSuppressPrint, (m_printOptions & (kPrintBaseline | kPrintPoints)) == 0);
}

void kStationLn::FormatStation(std::string& text, std::int32_t station, const kDgmScale& scale, bool metric,
                               bool withUnits) const
{
  constexpr int kPrecision = 2;
  if (m_increment < 2) {
    text = FormatFmDistance(station, scale, metric, withUnits);
    return;
  }
  // The station in feet (metres), split into whole increments and the rest, which is shown in the
  // drawing's world unit again.
  const std::int32_t unit = metric ? kDgmScale::kMetre : kDgmScale::kFoot;
  const double value = scale.LogicalToWorld(station) * kDgmScale::UnitRatio(scale.Qry_WorldUnit(), unit);
  const double whole = std::floor(std::fabs(value) / m_increment);
  const double rest = std::fabs(value) - m_increment * whole;
  const std::string restText =
      scale.FormatWorldValue(rest * kDgmScale::UnitRatio(unit, scale.Qry_WorldUnit()), metric, withUnits, kPrecision);
  char head[32];
  std::snprintf(head, sizeof(head), value >= 0 ? "%.0f+" : "-%.0f+", whole);
  text = head + restText;
}

bool kStationLn::ImportLtiFile(const std::string& path, const kDgmScale& scale, std::string& error)
{
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = LoadResString(kLtiOpenError) + path;
    return false;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return ImportLtiText(bytes.str(), scale);
}

bool kStationLn::ImportLtiText(std::string_view text, const kDgmScale& scale)
{
  bool added = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.starts_with("PT"))
      continue;
    const std::string_view x = GetLtiValue(line, "X");
    const std::string_view y = GetLtiValue(line, "Y");
    if (x.empty() || y.empty())
      continue;
    // Y is the distance along the line and X the distance across it, right of the line positive,
    // both in feet.
    const std::int32_t station = scale.UnitsToLogical(AtofClassic(y), kDgmScale::kFoot);
    const std::int32_t offset = LtiNegated(scale.UnitsToLogical(AtofClassic(x), kDgmScale::kFoot));
    m_points.push_back(std::make_unique<kStationPt>(station, offset, Cp1252ToUtf8(GetLtiValue(line, "PT")),
                                                    Cp1252ToUtf8(LtiWithoutQuotes(GetLtiValue(line, "DESC")))));
    added = true;
  }
  return added;
}
