#pragma once
// The line component of a style chain: the colour, pattern and custom dash of a shape's outline.
// Each setting answers only once it has been made; the line thickness is the head's profile.

#include "shapes/styles/kBaseStyle.h"

class XmlCursor;

class ksLn : public kBaseStyle {
  DECLARE_SERIAL(ksLn)

public:
  static constexpr BYTE kSchema = 2;
  // IncludeBits: which settings were made.
  static constexpr BYTE kIncludeColour = 0x01;
  static constexpr BYTE kIncludePattern = 0x02;
  static constexpr BYTE kIncludeDash = 0x04;
  // Pattern of the custom dash and gap.
  static constexpr WORD kCustomPattern = 5;

  // Black, solid, no dash, nothing set.
  ksLn();

  kBaseStyle* SetLineColor(const viColor& colour) override;
  kBaseStyle* SetLineColor(COLORREF rgb, std::int16_t brightness) override;
  // Any pattern but the custom one clears the dash setting; the stored lengths stay.
  kBaseStyle* SetLinePattern(WORD pattern) override;
  // Sets the lengths, then the pattern: custom when dash is not 0, else solid (dash setting cleared).
  kBaseStyle* SetLineDash(WORD dash, WORD gap) override;
  // Rounds each non-zero length times the factor (an exact half toward zero), then forwards.
  void Exec_Scale(double factor) override;
  bool Qry_LineColor(viColor& colour) const override;
  bool Qry_LinePattern(WORD& pattern) const override;
  bool Qry_LineDash(WORD& dash, WORD& gap) const override;
  using kBaseStyle::Qry_Ln;
  const ksLn* Qry_Ln() const override { return this; }
  void Exec_ApplyToDC(kDCStateGuard& guard) const override;
  // The target's line setters for each setting made, then forwards.
  void Exec_CopyTo(kBaseStyle& target) const override;

  // Schema byte 2, the colour record, pattern, dash and gap (16-bit each), the base part. Schema 1
  // has a bare 32-bit rgb in place of the colour record.
  void Serialize(CArchive& ar) override;
  // The drawing XML component element (kBaseStyle::XmlWrite says how).
  void XmlWrite(XmlCursor& xml, bool storing) override;

private:
  viColor m_colour{0};
  WORD m_pattern = 0;
  WORD m_dash = 0;
  WORD m_gap = 0;
};
