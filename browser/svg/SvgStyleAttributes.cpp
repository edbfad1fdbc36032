#include "browser/svg/SvgStyleAttributes.h"

#include "core/display/viColor.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/kStyle.h"

#include <cstdio>

namespace {

// Sets the attribute to the colour: "none" when transparent, nothing when unset. True for a real
// colour.
bool SetColourAttribute(XmlCursor& svg, const char* name, const viColor& colour)
{
  switch (colour.Qry_RGB()) {
  case viColor::kTransparent:
    svg.SetAttribute(name, "none");
    return false;
  case viColor::kNotSet:
    return false;
  default:
    svg.SetAttribute(name, SvgColour(colour));
    return true;
  }
}

void SetProfileWidth(XmlCursor& svg, const kStyle& style)
{
  WORD profile = 0;
  if (style.Qry_Profile(profile))
    svg.SetAttribute("stroke-width", std::to_string(profile));
}

}  // namespace

std::string SvgColour(const viColor& colour)
{
  const COLORREF rgb = colour.Qry_AdjustedRGB();
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(GetRValue(rgb)),
                static_cast<unsigned>(GetGValue(rgb)), static_cast<unsigned>(GetBValue(rgb)));
  return text;
}

void SvgWriteStyle(XmlCursor& svg, const kStyle& style)
{
  // The width goes with a line of a real colour, or alone without a line colour: a hidden or unset
  // line has none.
  viColor line;
  if (!style.Qry_LineColor(line) || SetColourAttribute(svg, "stroke", line))
    SetProfileWidth(svg, style);
  viColor fill;
  if (style.Qry_FillColor(fill))
    SetColourAttribute(svg, "fill", fill);
}
