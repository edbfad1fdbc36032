/*
 * Describes one stretch of a stripe: where it starts, its kind, and the dash and gap lengths with
 * the parts left over. Lengths come from the street settings when a pattern is made from a kind,
 * or from the record when it is loaded. Kinds without dashes hold zero lengths in both cases.
 */
#include "streets/stripes/kStrpPtrn.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/kDgmScale.h"
#include "streets/stripes/RoundToShort.h"

IMPLEMENT_SERIAL(kStrpPtrn, CObject, SerialSchemaOf("kStrpPtrn"))

namespace {
constexpr std::string_view kSection = "StreetDefaults";

// Kinds whose record carries no lengths.
bool StoresLengths(WORD kind)
{
  return kind != kStrpPtrn::INVISIBLE && kind != kStrpPtrn::SINGLESOLID && kind != kStrpPtrn::DOUBLESOLID;
}
}  // namespace

kStrpPtrn::kStrpPtrn(double start, WORD kind, const kDgmScale& scale) : m_start(start), m_mergeable(1)
{
  Init(kind, scale);
}

kStrpPtrn::kStrpPtrn(double start, WORD kind, std::int16_t width, double dash, double gap, double dashLeft,
                     double gapLeft, BYTE mergeable)
    : m_start(start),
      m_kind(kind),
      m_width(width),
      m_dash(dash),
      m_gap(gap),
      m_dashLeft(dashLeft),
      m_gapLeft(gapLeft),
      m_mergeable(mergeable)
{}

void kStrpPtrn::Init(WORD kind, const kDgmScale& scale)
{
  m_width = RoundToShort(scale.GetLengthSetting(kSection, "InnerStripeGap", "6 in", 6));
  m_kind = kind;
  switch (kind) {
  case DASH:
  case DASHSOLID:
  case SOLIDDASH:
  case CIRCLE:
  case DOUBLEDASH:
    m_dash = scale.GetLengthSetting(kSection, "DashLength", "8 ft", 100);
    m_gap = scale.GetLengthSetting(kSection, "GapLength", "4 ft", 50);
    break;
  case IRREGULAR:
    m_dash = scale.GetLengthSetting(kSection, "DashLength", "8 ft", 100);
    m_gap = scale.GetLengthSetting(kSection, "IrregularGap", "4 in", 50);
    break;
  // Solid, invisible and unknown kinds have no dashes.
  default:
    m_dash = 0.0;
    m_gap = 0.0;
    break;
  }
  // A new pattern begins with a whole dash and no gap pending.
  m_dashLeft = m_dash;
  m_gapLeft = 0.0;
}

void kStrpPtrn::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kVersion << m_start << m_kind << m_width;
    if (StoresLengths(m_kind))
      ar << m_dash << m_gap << m_dashLeft << m_gapLeft;
    return;
  }
  // The version leads the record; those before 2 have no width field, so a fixed width stands in.
  const BYTE version = SerializeByte(ar, 0);
  ar >> m_start >> m_kind;
  if (version >= 2)
    ar >> m_width;
  else
    m_width = kOldRecordWidth;
  if (StoresLengths(m_kind))
    ar >> m_dash >> m_gap >> m_dashLeft >> m_gapLeft;
  else
    m_dash = m_gap = m_dashLeft = m_gapLeft = 0.0;
  // The flag is not part of the record: a pattern stored as not mergeable comes back mergeable.
  m_mergeable = 1;
}

void kStrpPtrn::Scale(double factor)
{
  // The width is rounded at each scaling while the lengths stay exact, so scaling 5 by 0.5 and
  // then by 2 need not give 5 again.
  m_width = RoundToShort(m_width * factor);
  m_dash *= factor;
  m_gap *= factor;
  m_dashLeft *= factor;
  m_gapLeft *= factor;
}

void kStrpPtrn::SetDashLength(double dash)
{
  m_dash = dash;
  // A pending dash restarts at the full new length; zero means no dash is pending and stays so.
  if (m_dashLeft > 0.0)
    m_dashLeft = dash;
}

void kStrpPtrn::SetGapLength(double gap)
{
  m_gap = gap;
  if (m_gapLeft > 0.0)
    m_gapLeft = gap;
}

bool kStrpPtrn::IsDoubleKind(WORD kind)
{
  return kind == DOUBLESOLID || kind == DASHSOLID || kind == SOLIDDASH || kind == DOUBLEDASH;
}

WORD kStrpPtrn::NextKind(WORD kind)
{
  switch (kind) {
  case SINGLESOLID:
    return DOUBLESOLID;
  case DOUBLESOLID:
    return DASH;
  case DASH:
    return DASHSOLID;
  case DASHSOLID:
    return SOLIDDASH;
  case SOLIDDASH:
    return DOUBLEDASH;
  case DOUBLEDASH:
    return CIRCLE;
  case CIRCLE:
    return INVISIBLE;
  // Closes the cycle after INVISIBLE; IRREGULAR, which no step leads to, also enters it here.
  default:
    return SINGLESOLID;
  }
}

std::unique_ptr<kStrpPtrn> kStrpPtrn::Qry_NextPattern(const kDgmScale& scale) const
{
  // Only the start carries over: width and lengths are read from the settings again, and the new
  // pattern is mergeable.
  return std::make_unique<kStrpPtrn>(m_start, NextKind(m_kind), scale);
}

std::optional<WORD> kStrpPtrn::KindFromKeyword(std::string_view keyword)
{
  static constexpr struct {
    std::string_view keyword;
    WORD kind;
  } kKeywords[] = {{"DASH", DASH},           {"SINGLESOLID", SINGLESOLID}, {"DOUBLESOLID", DOUBLESOLID},
                   {"DASHSOLID", DASHSOLID}, {"SOLIDDASH", SOLIDDASH},     {"DOUBLEDASH", DOUBLEDASH},
                   {"INVISIBLE", INVISIBLE}, {"IRREGULAR", IRREGULAR}};
  // The match is exact, including case, and CIRCLE has no entry, so it gives nullopt.
  for (const auto& entry : kKeywords)
    if (entry.keyword == keyword)
      return entry.kind;
  return std::nullopt;
}
