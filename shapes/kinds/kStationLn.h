#pragma once
// The station line: a measured base line from which field measurements are taken as station
// points. This class fixes the values a new line starts from, owns its station points and gives the
// shape interface's fixed answers; its geometry, painting, archive form, exports and commands belong
// to field measurement.

#include "shapes/kinds/kStationPt.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <vector>

class kStationLn : public kShape {
  DECLARE_SERIAL(kStationLn)

public:
  static constexpr std::int32_t kNewForwardLength = 5500;
  static constexpr std::int32_t kNewBackwardLength = 500;
  static constexpr WORD kNewIncrement = 100;
  // The station line's context menu and property sheet.
  static constexpr UINT kMenu = 2553;
  static constexpr UINT kPropertyDialog = 1163;

  using StationPoints = std::vector<std::unique_ptr<kStationPt>>;

  // Origin (0, 0), angle 0, second value 0.
  kStationLn();
  // The angle is in radians, counter-clockwise from +x with y up, as stored angles are.
  kStationLn(const SPoint& origin, double angle, double secondValue);
  // Deletes every station point, then the list.
  ~kStationLn() override;

  const SPoint& Qry_Origin() const { return m_origin; }
  double Qry_Angle() const { return m_angle; }
  double Qry_SecondValue() const { return m_secondValue; }
  BYTE Qry_PrintOptions() const { return m_printOptions; }
  std::int32_t Qry_ForwardLength() const { return m_forwardLength; }
  std::int32_t Qry_BackwardLength() const { return m_backwardLength; }
  char Qry_ForwardLetter() const { return m_forwardLetter; }
  char Qry_BackwardLetter() const { return m_backwardLetter; }
  char Qry_LeftLetter() const { return m_leftLetter; }
  char Qry_RightLetter() const { return m_rightLetter; }
  WORD Qry_Increment() const { return m_increment; }
  std::int32_t Qry_MarkSize() const { return m_markSize; }
  // The points in list order; the line owns them.
  StationPoints& Qry_StationPoints() { return m_points; }
  const StationPoints& Qry_StationPoints() const { return m_points; }
  // Where the drawn line ends behind and ahead of the origin, rounded to logical units.
  SPoint Qry_BackwardEnd() const;
  SPoint Qry_ForwardEnd() const;

  // --- kShape ---
  UINT Qry_ContextMenuId() const override;
  // The origin, not the centre of the bounds: the rotate commands turn the line about its origin.
  SPoint Qry_Center() const override;
  UINT Qry_PropertyDialogId() const override;
  // False: a station line that depends on a structure stays where it is when the structure moves.
  bool Qry_FollowsStructure() const override;

private:
  // The point at that signed distance from the origin along the line's direction.
  SPoint Qry_PointAlong(double distance) const;

  BYTE m_printOptions = 0;
  SPoint m_origin;
  double m_angle = 0.0;
  double m_secondValue = 0.0;
  std::int32_t m_forwardLength = kNewForwardLength;
  std::int32_t m_backwardLength = kNewBackwardLength;
  char m_forwardLetter = 'E';
  char m_backwardLetter = 'W';
  char m_leftLetter = 'N';
  char m_rightLetter = 'S';
  WORD m_increment = kNewIncrement;
  StationPoints m_points;
  std::int32_t m_markSize = 0;
};
