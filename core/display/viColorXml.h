#pragma once
// The XML form of a colour as the drawing XML keeps it: an element (named by its holder) whose child
// elements "Version", "Color", "Brightness" and "Flags" hold the schema, the colour value
// ("TRANSPARENT" or "#RRGGBB"), the brightness and the flag byte.

class XmlCursor;
class viColor;

// Reads the colour of the cursor's main element. A missing child reads as 0; a "Color" text that is
// neither "TRANSPARENT" (any case) nor "#RRGGBB" leaves the value 0. False without a main element.
bool ReadColourElement(XmlCursor& xml, viColor& colour);
