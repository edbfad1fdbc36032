#pragma once
// The draw-mode component of a style chain: the raster operation, background mode and background
// colour a shape paints with. Each setting counts only once it has been made.

#include "shapes/styles/kBaseStyle.h"

class XmlCursor;

class ksDrwMod : public kBaseStyle {
  DECLARE_SERIAL(ksDrwMod)

public:
  static constexpr BYTE kSchema = 2;
  static constexpr BYTE kIncludeRop = 0x01;
  static constexpr BYTE kIncludeBkMode = 0x02;
  static constexpr BYTE kIncludeBkColour = 0x04;

  // Copy pen (13), opaque background (2), white; nothing set.
  ksDrwMod();

  kBaseStyle* SetRop2(int rop) override;
  kBaseStyle* SetBkMode(int mode) override;
  kBaseStyle* SetBkColor(const viColor& colour) override;
  using kBaseStyle::Qry_DrwMod;
  const ksDrwMod* Qry_DrwMod() const override { return this; }
  void Exec_ApplyToDC(kDCStateGuard& guard) const override;
  // The raster operation and background mode when set; the background colour is never copied.
  void Exec_CopyTo(kBaseStyle& target) const override;

  BYTE Qry_Rop2() const { return m_rop; }
  BYTE Qry_BkMode() const { return m_bkMode; }
  const viColor& Qry_BkColor() const { return m_bkColour; }

  // Schema byte 2, raster operation, background mode (8-bit each), the colour record, the base
  // part. Schema 1 has a bare 32-bit rgb in place of the colour record.
  void Serialize(CArchive& ar) override;
  // The drawing XML component element (kBaseStyle::XmlWrite says how).
  void XmlWrite(XmlCursor& xml, bool storing) override;

private:
  BYTE m_rop = 13;
  BYTE m_bkMode = 2;
  viColor m_bkColour{0xFFFFFF};
};
