#pragma once
// The stroke and fill attributes of a style chain, as the web diagram editor reads them.

#include <string>

class XmlCursor;
class kStyle;
class viColor;

// "#RRGGBB" in upper-case hexadecimal of the colour after its brightness adjustment.
std::string SvgColour(const viColor& colour);
// Sets "stroke", "stroke-width" and "fill" of the style on the current element. A transparent colour
// is "none", an unset one writes nothing; an attribute the element has already is replaced in place.
void SvgWriteStyle(XmlCursor& svg, const kStyle& style);
