/*
 * Writes or reads a layer's XML through one method: the base shape part first, then name, flag
 * word and member shapes inside a LayerCore element.
 */
#include "core/xml/XmlExchange.h"
#include "drawing/layers/kLayer.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/ShapeListXml.h"

void kLayer::XmlWrite(XmlCursor& xml, bool storing)
{
  kShape::XmlWrite(xml, storing);
  if (!XmlEnterElement(xml, storing, "LayerCore"))
    return;
  std::uint32_t version = 3;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeText(xml, storing, "Name", m_name);
  XmlExchangeUInt32(xml, storing, "Flags", m_layerFlags);
  if (storing)
    XmlWriteShapeList(xml, {"ShapeList", "Shape"}, m_shapes);
  else
    XmlReadShapeList(xml, {"ShapeList", "Shape"}, m_shapes, RUNTIME_CLASS(kShape));
  // Reached only after the element was entered, so the two calls stay paired.
  xml.Leave();
}
