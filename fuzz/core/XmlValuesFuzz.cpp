// The XML value readers: every kind of value read out of a parsed document, in document order and
// with the cursor kept, and the path index conversion over the raw text.

#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  XmlUtil::IncrementPathIndices(text);

  XmlCursor xml;
  if (!xml.Parse(text))
    return 0;
  // The readers look below the current element: start on the first top-level element.
  xml.FindNext();
  for (const bool save : {true, false}) {
    XmlUtil::ParseXmlString(xml, "Name", "default", save);
    XmlUtil::ParseXmlInt(xml, "Count", -1, save);
    XmlUtil::ParseXmlIntSz(xml, "Size", 7, save);
    XmlUtil::ParseXmlBool(xml, "Visible", true, save);
    XmlUtil::ParseXmlLocalizeableString(xml, "Title", "untitled", save);
  }
  // The same readers with the name of whatever element comes first, so that any element is read.
  xml.Reset();
  xml.FindNext();
  if (xml.FindChild()) {
    const std::string name = xml.ChildName();
    xml.ResetChild();
    XmlUtil::ParseXmlInt(xml, name, 0, true);
    XmlUtil::ParseXmlIntSz(xml, name.c_str(), 0, true);
    XmlUtil::ParseXmlBool(xml, name, false, true);
    XmlUtil::ParseXmlString(xml, name, {}, true);
    XmlUtil::ParseXmlLocalizeableString(xml, name, {}, false);
  }
  return 0;
}
