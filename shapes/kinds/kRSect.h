#pragma once
// The section area: a closed-figure shape that measures the area of a flat or sloped section of a
// drawing. Its pitch is the rise per 12 units of run of the sloped surface; the area it reports is
// that of the sloped surface, in square feet, or square metres when the application works in metric
// units, as string 7210 "Area: %1 square %2".

#include "shapes/kinds/kCfWrap.h"

#include <cstdint>
#include <memory>
#include <string>

class kRSect : public kCfWrap {
  DECLARE_SERIAL(kRSect)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kTypeName = 5027;
  static constexpr UINT kAreaText = 7210;

  // No figure, pitch 0.
  kRSect();
  // Adopts the figure (the area tool gives a new empty polygon); pitch 0.
  explicit kRSect(std::unique_ptr<closedFigure> figure);
  // The closed-figure copy and the other's pitch.
  kRSect(const kRSect& other);

  WORD Qry_Pitch() const { return m_pitch; }
  void SetPitch(WORD pitch) { m_pitch = pitch; }
  // The area text at the scale: the figure's "_area_" (0 for figures without one) turned into the
  // area of the sloped surface, its side rounded to logical units, in square feet or square metres
  // without trailing zeros, with the singular unit word only for exactly "1".
  std::string Qry_AreaText(const kDgmScale& scale) const;

  // Member schema 1, the closed-figure form, then the pitch in 2 bytes; loading reads the pitch
  // whatever the schema.
  void Serialize(CArchive& ar) override;
  // The closed-figure contents form, then the pitch in 2 bytes.
  void SerializeContents(CArchive& ar) override;

  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_TypeNameId() const override;
  // The closed-figure text, ";" when that is not empty, then "_pitch_=" and the pitch.
  std::string Qry_Measurements(const std::string& request) const override;
  // The closed-figure readout while a creation or drag tracker is present; otherwise the area text.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using kCfWrap::Exec_WriteMeasurements;
  // SETDIMENSION of "_pitch_" (exactly) sets the pitch from the low 16 bits of integer 1, recorded
  // as a kCmdMorphPosition with value 3 as its description, and repaints nothing; every other
  // keyword and key goes to the closed-figure shape.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  using kCfWrap::Ntfy_event;
  // The closed-figure handles; a polygon's (or a kind derived from it) lose every handle of kind 2,
  // its segment diamonds and the gradient handles, so that only its vertices can be dragged.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;

private:
  WORD m_pitch = 0;
};
