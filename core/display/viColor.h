#pragma once
// The colour value of styles, gradient stops and colour settings: an RGB value or one of two
// special values, a brightness adjustment applied only when drawing, and flags.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

class viColor : public CObject {
  DECLARE_SERIAL(viColor)

public:
  // rgb of a colour that is not set (a default colour, a query that found nothing).
  static constexpr COLORREF kNotSet = 0x1000000;
  // rgb of a transparent colour: no line, a hollow fill.
  static constexpr COLORREF kTransparent = 0xFFFFFFFF;
  // Flag of a colour that follows the colour of the symbol holding it.
  static constexpr BYTE kFlagInherited = 0x01;

  viColor() = default;
  explicit viColor(COLORREF rgb, std::int16_t brightness = 0) : m_rgb(rgb), m_brightness(brightness) {}
  viColor(const viColor&) = default;
  viColor& operator=(const viColor&) = default;

  friend bool operator==(const viColor& a, const viColor& b)
  {
    return a.m_flags == b.m_flags && a.m_rgb == b.m_rgb && a.m_brightness == b.m_brightness;
  }

  COLORREF Qry_RGB() const { return m_rgb; }
  void SetRGB(COLORREF rgb) { m_rgb = rgb; }
  std::int16_t Qry_Brightness() const { return m_brightness; }
  BYTE Qry_Flags() const { return m_flags; }
  void SetFlags(BYTE flags) { m_flags = flags; }

  // A real colour: neither transparent nor unset.
  bool Qry_IsColour() const { return m_rgb != kTransparent && m_rgb != kNotSet; }
  // The rgb to draw with: the lightness moved by the brightness percentage towards white (positive)
  // or black (negative) in the HSL model, so +100 gives white and -100 black. Transparent stays
  // transparent; black, white and a brightness of 0 return the rgb unchanged.
  COLORREF Qry_AdjustedRGB() const;
  void SetBrightness(std::int16_t brightness) { m_brightness = brightness; }
  // Sets the brightness to 0 and returns 0.
  std::int16_t ResetBrightness() { return m_brightness = 0; }
  bool Qry_IsInherited() const { return (m_flags & kFlagInherited) != 0; }
  // Marks the colour as inherited and takes the symbol's RGB.
  void SetInheritedRGB(COLORREF rgb)
  {
    m_flags |= kFlagInherited;
    m_rgb = rgb;
  }
  // Takes the symbol's RGB only when the colour is inherited; the brightness stays.
  void ApplyInheritedRGB(COLORREF rgb)
  {
    if (Qry_IsInherited())
      m_rgb = rgb;
  }

  // Eight bytes: schema byte 1, rgb (32-bit), brightness (16-bit), flags. Loading reads the three
  // fields whatever the schema byte says.
  void Serialize(CArchive& ar) override;

private:
  BYTE m_flags = 0;
  COLORREF m_rgb = kNotSet;
  std::int16_t m_brightness = 0;
};
