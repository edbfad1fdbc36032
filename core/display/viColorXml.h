#pragma once
// The XML form of a colour as the drawing XML keeps it: an element (named by its holder) whose child
// elements "Version", "Color", "Brightness" and "Flags" hold the schema, the colour value
// ("TRANSPARENT" or "#RRGGBB"), the brightness and the flag byte.

#include "afx/WinTypes.h"

#include <cstdint>
#include <string_view>

class XmlCursor;
class viColor;

// Reads the colour of the cursor's main element. A missing child reads as 0; a "Color" text that is
// neither "TRANSPARENT" (any case) nor "#RRGGBB" leaves the value 0. False without a main element.
bool ReadColourElement(XmlCursor& xml, viColor& colour);

// The colour value field of the given name: "TRANSPARENT" for -1, else "#RRGGBB". Reading, any case of
// "TRANSPARENT" gives -1, a text starting with "#" is read as hexadecimal RRGGBB, any other text leaves
// the value unchanged, and a missing element gives 0. Reads and writes as XmlExchange.h's routines do.
void XmlExchangeColorValue(XmlCursor& xml, bool storing, std::string_view name, COLORREF& value);
// The colour element of the given name ("Version" 1, "Color", "Brightness", "Flags"); a missing element
// reads as value 0, brightness 0, flags 0.
void XmlExchangeColour(XmlCursor& xml, bool storing, std::string_view name, viColor& colour);
// The colour element tied to a bit of an IncludeBits byte, as XmlExchange.h's optional routines.
void XmlExchangeOptionalColour(XmlCursor& xml, bool storing, std::string_view name, viColor& colour,
                               std::uint8_t& includeBits, std::uint8_t bit);
