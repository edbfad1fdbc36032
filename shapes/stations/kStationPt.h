#pragma once
// A station point of a station line: a measured point given by its distance along the line
// (station) and its signed offset across it, greater than 0 to the left of the measuring direction.
// It keeps the boxes it was last painted with for the line's hit tests; the line owns its points.

#include "afx/CObject.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>

class SDC;

class kStationPt : public CObject {
  DECLARE_SERIAL(kStationPt)

public:
  static constexpr BYTE kSchema = 1;

  kStationPt() = default;
  kStationPt(std::int32_t station, std::int32_t offset, std::string id, std::string description);
  ~kStationPt() override = default;

  // Schema byte 1, station, offset (32-bit), identifier and description; loading clears the boxes.
  void Serialize(CArchive& ar) override;
  // A new point with the same values and no cached boxes.
  std::unique_ptr<kStationPt> Clone() const;

  std::int32_t Qry_Station() const { return m_station; }
  std::int32_t Qry_Offset() const { return m_offset; }
  const std::string& GetId() const { return m_id; }
  const std::string& GetDescription() const { return m_description; }
  void SetStation(std::int32_t station) { m_station = station; }
  void SetOffset(std::int32_t offset) { m_offset = offset; }
  // "id - description"; the identifier or the description alone when the other is empty.
  std::string Qry_DisplayText() const;
  // (zero.x + station, zero.y + offset) turned about the zero point by the angle (radians) when it
  // is not 0.
  SPoint Qry_Position(const SPoint& zero, double angle) const;

  // The cached boxes of the last paint; empty until painted and after Exec_ClearBoxes.
  const SRect& Qry_MarkerBox() const { return m_markerBox; }
  const SRect& Qry_LabelBox() const { return m_labelBox; }
  void Exec_ClearBoxes();
  // Computes both boxes at the position with the marker size, paints the plus mark and, with
  // labels on and an identifier, the identifier with its leader and underline.
  void Draw(SDC& dc, const SPoint& position, int size, bool labels);

private:
  std::int32_t m_station = 0;
  std::int32_t m_offset = 0;
  std::string m_id;
  std::string m_description;
  SRect m_markerBox;
  SRect m_labelBox;
};
