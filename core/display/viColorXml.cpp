#include "core/display/viColorXml.h"

#include "core/base/GlobalUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "markup/XmlCursor.h"

#include <cstdlib>
#include <string>

namespace {
// The child's text as a decimal number; 0 when the child is missing.
long ChildNumber(XmlCursor& xml, const char* name)
{
  xml.ResetChild();
  return xml.FindChild(name) ? std::strtol(xml.ChildData().c_str(), nullptr, 10) : 0;
}
}  // namespace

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
  colour = viColor(rgb, static_cast<std::int16_t>(ChildNumber(xml, "Brightness")));
  colour.SetFlags(static_cast<BYTE>(ChildNumber(xml, "Flags")));
  xml.ResetChild();
  return true;
}
