// The circuit element's data and geometry: its archive forms, its flag word, the band it covers and
// its hit tests.
#include "structures/circuits/ceElement.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/circuits/ceWire.h"
#include "structures/joins/SpanOnLine.h"

// One band, computed afresh by Qry_Rect, answers the bounds, hit tests and tracking outline here,
// so they follow the current line and width. Storing and loading share one code path. SetLine and
// SerializeContents are virtual, so ceInline refits its symbol through them.
IMPLEMENT_SERIAL(ceElement, kShape, SerialSchemaOf("ceElement"))

ceElement::ceElement() = default;

// The id keeps its bits through the signed cast: 4294967295 is held as -1 and Qry_WireId returns
// 4294967295.
ceElement::ceElement(DWORD wireId, const olLn& line, double position, double length)
    : JoinElementShape(static_cast<std::int32_t>(wireId), line, position, length)
{}

ceElement::ceElement(const ceElement& other) : JoinElementShape(other)
{
  Exec_CopyFrom(other);
}

void ceElement::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_elementFlags, schema >= 2);
  kShape::Serialize(ar);
  // Runs the derived override, so ceInline refits here before its own Serialize reads the symbol.
  SerializeContents(ar);
}

void ceElement::SerializeContents(CArchive& ar)
{
  SerializeHostId(ar);
  SerializeSpan(ar);
}

std::unique_ptr<kShape> ceElement::Clone() const
{
  return std::make_unique<ceElement>(*this);
}

UINT ceElement::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

int ceElement::Qry_FlagSet(DWORD*& word)
{
  // Hands out the live member, so writes through the pointer change this element.
  word = &m_elementFlags;
  return kFlagSet;
}

std::int32_t ceElement::Qry_Width() const
{
  return JoinWidth(*this);
}

void ceElement::SetWireLine(const ceWire& wire)
{
  SetLine(wire.Qry_WorldLine());
}

cfRect ceElement::Qry_Rect() const
{
  return Qry_SegmentBand();
}

cfRect ceElement::Qry_TrackRect(SDC& dc) const
{
  return GrownTrackBand(Qry_Rect(), dc);
}

SRect ceElement::Qry_Bounds() const
{
  return Qry_Rect().Qry_BoundingRect();
}

bool ceElement::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // A point inside hits even at tolerance 0; outside, a distance equal to the tolerance still
  // hits.
  return Qry_Rect().Qry_Contains(point) || Qry_Rect().Qry_Distance(point) <= tolerance;
}

double ceElement::Qry_Distance(const SPoint& point) const
{
  const cfRect rect = Qry_Rect();
  return rect.Qry_Contains(point) ? 0.0 : rect.Qry_Distance(point);
}
