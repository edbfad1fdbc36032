/*
 * Converts colours to and from XML child elements. One reader takes the cursor's main element and
 * looks its children up directly; the exchange routines serve both directions, with a flag
 * choosing between storing and loading. The optional form decides by an include bit whether to
 * write, and otherwise delegates to the element form, which in turn uses the value form for the
 * RGB.
 */
#include "core/display/viColorXml.h"

#include "core/base/GlobalUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/xml/XmlExchange.h"
#include "markup/XmlCursor.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace viColorXmlFields {
// The child's text as a decimal number; 0 when the child is missing.
long ChildNumber(XmlCursor& xml, const char* name)
{
  // Restarting from the first child makes the lookup independent of the order of the children and
  // of earlier searches.
  xml.ResetChild();
  return xml.FindChild(name) ? std::strtol(xml.ChildData().c_str(), nullptr, 10) : 0;
}

// Writes of colour values: "TRANSPARENT" or "#RRGGBB" (red in the value's low byte).
std::string ColourText(COLORREF value)
{
  if (value == viColor::kTransparent)
    return "TRANSPARENT";
  // Room for "#", six digits and the terminating zero. RGB(1, 2, 3) is 0x030201 and gives
  // "#010203".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(value & 0xFF),
                static_cast<unsigned>((value >> 8) & 0xFF), static_cast<unsigned>((value >> 16) & 0xFF));
  return text;
}
}  // namespace viColorXmlFields

bool ReadColourElement(XmlCursor& xml, viColor& colour)
{
  if (xml.Name().empty())
    return false;
  COLORREF rgb = 0;
  xml.ResetChild();
  if (xml.FindChild("Color")) {
    const std::string text = xml.ChildData();
    if (AsciiUpper(text) == "TRANSPARENT")
      rgb = viColor::kTransparent;
    else if (!text.empty() && text.front() == '#')
      rgb = GlobalUtil::ParseHtmlColor(text);
  }
  colour = viColor(rgb, static_cast<std::int16_t>(viColorXmlFields::ChildNumber(xml, "Brightness")));
  colour.SetFlags(static_cast<BYTE>(viColorXmlFields::ChildNumber(xml, "Flags")));
  // Leaves the child position at the start, so a caller's next child search misses nothing.
  xml.ResetChild();
  return true;
}

void XmlExchangeColorValue(XmlCursor& xml, bool storing, std::string_view name, COLORREF& value)
{
  if (storing) {
    xml.AddElement(name, viColorXmlFields::ColourText(value));
    return;
  }
  if (!XmlFindField(xml, name)) {
    value = 0;
    return;
  }
  const std::string text = xml.Data();
  if (AsciiUpper(text) == "TRANSPARENT")
    value = viColor::kTransparent;
  else if (!text.empty() && text.front() == '#')
    value = GlobalUtil::ParseHtmlColor(text);
}

void XmlExchangeColour(XmlCursor& xml, bool storing, std::string_view name, viColor& colour)
{
  if (!XmlEnterElement(xml, storing, name)) {
    // A missing element gives 0, which is black, and not the unset value of a default-constructed
    // colour.
    colour = viColor(0);
    return;
  }
  std::uint32_t version = 1;
  // The locals start from the present colour because they are the source when storing; when
  // loading, a "Color" text that can't be read keeps the old RGB.
  COLORREF rgb = colour.Qry_RGB();
  std::int16_t brightness = colour.Qry_Brightness();
  std::uint8_t flags = colour.Qry_Flags();
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeColorValue(xml, storing, "Color", rgb);
  XmlExchangeInt16(xml, storing, "Brightness", brightness);
  XmlExchangeUInt8(xml, storing, "Flags", flags);
  xml.Leave();
  // The constructor leaves the flags at 0, so they are set separately after it.
  if (!storing) {
    colour = viColor(rgb, brightness);
    colour.SetFlags(flags);
  }
}

void XmlExchangeOptionalColour(XmlCursor& xml, bool storing, std::string_view name, viColor& colour,
                               std::uint8_t& includeBits, std::uint8_t bit)
{
  if (storing) {
    if (includeBits & bit)
      XmlExchangeColour(xml, true, name, colour);
    return;
  }
  // The bit is cleared first and set again only when the element is found: 0x03 with bit 0x02 and
  // no element becomes 0x01. In that case the colour itself keeps its value, unlike in
  // XmlExchangeColour.
  includeBits = static_cast<std::uint8_t>(includeBits & ~bit);
  if (XmlFindField(xml, name)) {
    XmlExchangeColour(xml, false, name, colour);
    includeBits = static_cast<std::uint8_t>(includeBits | bit);
  }
}
