// The tag's data and geometry: its archive forms with the conversions of older records, its place
// and length on its line, the span and band it covers, the transformations, which move its copy of
// the line's segment, and the broadcasts that name it and give it a GUID.
#include "structures/formlayout/flElement.h"

#include "afx/CArchive.h"
#include "core/base/GuidText.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/formlayout/FormRowTypes.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/SpanOnLine.h"

#include <cmath>

IMPLEMENT_SERIAL(flElement, kShape, SerialSchemaOf("flElement"))

namespace {
// A double read from a file that is no finite number counts as 0.
double Finite(double value)
{
  return std::isfinite(value) ? value : 0.0;
}
}  // namespace

flElement::flElement() = default;

flElement::flElement(std::int32_t lineId, const olLn& segment, double position, double length)
    : m_lineId(lineId), m_position(position), m_length(length), m_segment(segment)
{}

flElement::flElement(const flElement& other)
    : m_lineId(other.m_lineId), m_position(other.m_position), m_length(other.m_length), m_segment(other.m_segment)
{
  Exec_CopyFrom(other);
}

void flElement::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_tagFlags, schema >= 2);
  kShape::Serialize(ar);
  if (!ar.IsStoring() && schema < kSchema) {
    // Older records kept automatic row adding as a flag, and could leave the stale row flag set.
    if ((m_tagFlags & kOldAutoAdd) != 0) {
      SetProperty(kFormRowAutoAdd, "20");
      m_tagFlags &= ~kOldAutoAdd;
    }
    SetFlag(1, kStaleRowFlag, false);
  }
  SerializeContents(ar);
}

void flElement::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << m_lineId;
    m_segment.Serialize(ar);
    ar << m_position << m_length;
    return;
  }
  ar >> m_lineId;
  m_segment.Serialize(ar);
  ar >> m_position >> m_length;
  m_position = Finite(m_position);
  m_length = Finite(m_length);
}

std::unique_ptr<kShape> flElement::Clone() const
{
  return std::make_unique<flElement>(*this);
}

int flElement::Qry_FlagSet(DWORD*& word)
{
  word = &m_tagFlags;
  return kFlagSet;
}

std::int32_t flElement::Qry_Thickness() const
{
  return JoinWidth(*this);
}

void flElement::SetPosition(double position)
{
  m_position = ClampedSpanPosition(position, m_position, m_length, Qry_SegmentLength());
}

void flElement::SetLength(double length)
{
  m_length = ClampedSpanLength(length, m_length, m_position, Qry_SegmentLength());
}

void flElement::SetLine(const olLn& segment)
{
  m_segment = segment;
}

void flElement::SeatOnLine(const flLine& line)
{
  SetLine(line.Qry_JoinedLine());
}

olLn flElement::Qry_Segment() const
{
  return SpanOf(m_segment, m_position, m_length);
}

cfRect flElement::Qry_BoxRect() const
{
  return SpanBand(Qry_Segment(), m_length, Qry_Thickness());
}

cfRect flElement::Qry_TrackRect(SDC& dc) const
{
  return GrownTrackBand(Qry_BoxRect(), dc);
}

std::string flElement::Qry_Measurements(const std::string&) const
{
  // The length as a whole number, rounded half away from zero and held to the 32-bit range.
  const double rounded = std::round(m_length);
  const double held = std::isfinite(rounded) ? std::fmin(std::fmax(rounded, -2147483648.0), 2147483647.0) : 0.0;
  return "_length_=" + std::to_string(static_cast<std::int32_t>(held));
}

void flElement::Ntfy_broadcast(const std::string& key, const std::string&, kBroadcastResources&)
{
  if (key == "ZERURIZ_PRESAV") {
    if (Qry_Property(kTagName).empty())
      SetProperty(kTagName, RowTypeName(Qry_PropertyInt(kTagFormRowType), Qry_PropertyInt(kTagFormRowAffinity)));
    return;
  }
  if (key == "ASSIGN_GUIDS" && Qry_Property(kTagFormItemGuid).empty())
    SetProperty(kTagFormItemGuid, CreateGuidString());
}

void flElement::Exec_Transform(const SMatrix& matrix)
{
  m_length = TransformedSpanLength(m_length, matrix);
  m_segment.Exec_Transform(matrix);
}

void flElement::Exec_Scale(double factor)
{
  m_length *= factor;
  m_segment.Exec_Scale(factor);
}

void flElement::Exec_Offset(const SPoint& delta)
{
  m_segment.Exec_Offset(delta.x, delta.y);
}

void flElement::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_segment.Exec_RotateAround(radians, centre);
}
