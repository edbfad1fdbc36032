// The tag's data and geometry: its archive forms with the conversions of older records, its flag
// word, the band it covers, its measurement, and the broadcasts that name it and give it a GUID.
#include "structures/formlayout/flElement.h"

#include "afx/CArchive.h"
#include "core/base/GuidText.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/formlayout/FormRowTypes.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/SpanOnLine.h"

#include <cmath>

IMPLEMENT_SERIAL(flElement, kShape, SerialSchemaOf("flElement"))

flElement::flElement() = default;

flElement::flElement(std::int32_t lineId, const olLn& segment, double position, double length)
    : JoinElementShape(lineId, segment, position, length)
{}

flElement::flElement(const flElement& other) : JoinElementShape(other)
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
  SerializeHostId(ar);
  SerializeSpan(ar);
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

void flElement::SeatOnLine(const flLine& line)
{
  SetLine(line.Qry_JoinedLine());
}

cfRect flElement::Qry_BoxRect() const
{
  return Qry_SegmentBand();
}

cfRect flElement::Qry_TrackRect(SDC& dc) const
{
  return GrownTrackBand(Qry_BoxRect(), dc);
}

std::string flElement::Qry_Measurements(const std::string&) const
{
  // The length as a whole number, rounded half away from zero and held to the 32-bit range.
  const double rounded = std::round(Qry_Length());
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
