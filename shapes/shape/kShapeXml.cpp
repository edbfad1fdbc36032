/*
 * Exchanges a shape's core data with an XML element in both directions, each call writing or
 * overwriting its value according to storing.
 */
#include "core/tables/PropertyListXml.h"
#include "core/xml/XmlExchange.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/kShape.h"

void kShape::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!XmlEnterElement(xml, storing, "ShapeCore"))
    return;
  std::uint32_t version = 5;
  XmlExchangeUInt32(xml, storing, "Version", version);
  DWORD id = Qry_Id();
  XmlExchangeUInt32(xml, storing, "Id", id);
  if (!storing) {
    SetId(id);
    m_editState = 0;
  }
  XmlExchangeUInt32(xml, storing, "Flags", m_flags);
  m_style.XmlWriteShapeStyle(xml, storing);
  XmlExchangePropertyList(xml, storing, "ShapePropertyList", m_properties);
  xml.Leave();
  // Has to follow both the flags and the style, since it reads one and changes the other.
  if (!storing && Qry_Flag(1, 1))
    m_style.SetFlagBits(kStyle::kFlagFollowFill);
}
