// Drawing XML: any bytes parsed as XML and read as a workbook's "WorkbookCore" from the children of the
// first element (drawings, layers, shapes, styles, figures and properties by the same routines that
// write them), then written again.

#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  XmlCursor xml;
  if (!xml.Parse(std::string_view(reinterpret_cast<const char*>(data), size)) || !xml.FindNext() || !xml.Enter())
    return 0;
  kWrkBk workbook;
  workbook.XmlWrite(xml, false);
  XmlCursor out;
  out.AddElement("Workbook");
  out.Enter();
  workbook.XmlWrite(out, true);
  return 0;
}
