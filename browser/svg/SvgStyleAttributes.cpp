#include "browser/svg/SvgStyleAttributes.h"

#include "core/display/viColor.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/kStyle.h"

#include <cstdio>

namespace {

enum class ColourKind { kUnset, kTransparent, kColour };

ColourKind KindOf(const viColor& colour)
{
  if (colour.Qry_RGB() == viColor::kTransparent)
    return ColourKind::kTransparent;
  if (colour.Qry_RGB() == viColor::kNotSet)
    return ColourKind::kUnset;
  return ColourKind::kColour;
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
  viColor line;
  if (style.Qry_LineColor(line)) {
    switch (KindOf(line)) {
    case ColourKind::kTransparent:
      svg.SetAttribute("stroke", "none");
      break;
    case ColourKind::kUnset:
      break;
    case ColourKind::kColour:
      svg.SetAttribute("stroke", SvgColour(line));
      SetProfileWidth(svg, style);
      break;
    }
  } else {
    SetProfileWidth(svg, style);
  }
  viColor fill;
  if (!style.Qry_FillColor(fill))
    return;
  switch (KindOf(fill)) {
  case ColourKind::kTransparent:
    svg.SetAttribute("fill", "none");
    break;
  case ColourKind::kUnset:
    break;
  case ColourKind::kColour:
    svg.SetAttribute("fill", SvgColour(fill));
    break;
  }
}
