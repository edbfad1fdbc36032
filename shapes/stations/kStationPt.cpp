/*
 * Keeps one measured point relative to its line's zero point, stores and loads it, and turns it
 * into a place and a painted mark. Draw leaves its two boxes behind for hit tests; loading clears
 * them and a clone starts without them, as they only describe the last paint.
 */
#include "shapes/stations/kStationPt.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/stations/FmMarker.h"

#include <utility>

IMPLEMENT_SERIAL(kStationPt, CObject, SerialSchemaOf("kStationPt"))

kStationPt::kStationPt(std::int32_t station, std::int32_t offset, std::string id, std::string description)
    : m_station(station), m_offset(offset), m_id(std::move(id)), m_description(std::move(description))
{}

void kStationPt::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar << m_station << m_offset << m_id << m_description;
    return;
  }
  // Must read in the order the storing branch writes.
  ar >> m_station >> m_offset >> m_id >> m_description;
  Exec_ClearBoxes();
}

std::unique_ptr<kStationPt> kStationPt::Clone() const
{
  return std::make_unique<kStationPt>(m_station, m_offset, m_id, m_description);
}

std::string kStationPt::Qry_DisplayText() const
{
  if (m_description.empty())
    return m_id;
  if (m_id.empty())
    return m_description;
  return m_id + " - " + m_description;
}

SPoint kStationPt::Qry_Position(const SPoint& zero, double angle) const
{
  SPoint position(zero);
  // Station 300 and offset 40 from a zero point of (100, 200) give (400, 240) before the turn.
  position.Offset(m_station, m_offset);
  if (angle != 0.0)
    position.RotateAbout(angle, zero);
  return position;
}

void kStationPt::Exec_ClearBoxes()
{
  m_markerBox = SRect();
  m_labelBox = SRect();
}

void kStationPt::Draw(SDC& dc, const SPoint& position, int size, bool labels)
{
  m_markerBox = FmMarkerBox(position, size);
  m_labelBox = FmLabelBox(dc, position, size, m_id);
  PaintFmMarker(dc, position, size, kFmMarkPlus, 0);
  if (labels && !m_id.empty())
    PaintFmLabel(dc, position, m_labelBox, m_id);
}
