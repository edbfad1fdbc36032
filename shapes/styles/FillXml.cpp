#include "shapes/styles/FillXml.h"

#include "markup/XmlCursor.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/styles/ksFill.h"

std::string FillXmlText(const ksFill& fill)
{
  XmlCursor xml;
  // The exchange reads and writes through one member; storing leaves the component as it is.
  const_cast<ksFill&>(fill).XmlWrite(xml, true);
  return xml.Text();
}

bool ReadFillXmlText(ksFill& fill, const std::string& xml)
{
  XmlCursor document;
  if (!document.Parse(xml) || !document.FindPath("//StyleFill"))
    return false;
  fill.XmlWrite(document, false);
  return true;
}

void InstallFillXml()
{
  SetFillXmlServices({FillXmlText, ReadFillXmlText});
}
