#pragma once
// A travel lane or, with its flag, a bike lane: a region whose width follows the street's lane width
// unless it is a bike lane.

#include "streets/components/kSCRgn.h"

class kSCLane : public kSCRgn {
  DECLARE_SERIAL(kSCLane)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kRemoveText = 5480;

  kSCLane() = default;
  kSCLane(std::int32_t width, BYTE bikeLane) : kSCRgn(width), m_bikeLane(bikeLane) {}

  // Schema byte, the whole region form, the bike-lane byte.
  void Serialize(CArchive& ar) override;
  std::string Qry_Keyword() const override { return "lane"; }
  std::string Qry_RemoveLabel() const override;
  UINT Qry_PropertyDialogId() const override;
  std::unique_ptr<kShape> Clone() const override;
  BYTE Qry_BikeLane() const { return m_bikeLane; }
  void SetBikeLane(BYTE bikeLane) { m_bikeLane = bikeLane; }

private:
  BYTE m_bikeLane = 0;
};
