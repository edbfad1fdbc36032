// Export settings from zeruriz content: the first byte chooses how the rest is read. 0: custom
// settings XML, each "Export" child of its root read as an export target. 1: the content selection
// of a Save-as-XML export, also as the drawing viewports read it for their delivery.

#include "casebook/export/CCustomExportSettings.h"
#include "casebook/xml/SaveAsXmlOptions.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    XmlCursor xml;
    if (xml.Parse(text) && xml.FindNext() && xml.Enter())
      while (xml.FindNext("Export"))
        CCustomExportSettings target(xml);
  } else {
    SaveAsXmlOptions::Read(text);
    SaveAsXmlOptions::DiagramFileDelivery(text);
  }
  return 0;
}
