/*
 * Exchanges a drawing with XML through one routine for both directions, chosen by the storing
 * flag. The base shape's part comes first, then a DrawingCore element holding version, name,
 * flags, scale and the layer list.
 */
#include "core/xml/XmlExchange.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/ShapeListXml.h"

void kDrawing::XmlWrite(XmlCursor& xml, bool storing)
{
  kShape::XmlWrite(xml, storing);
  if (!XmlEnterElement(xml, storing, "DrawingCore"))
    return;
  std::uint32_t version = 9;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeText(xml, storing, "Name", m_name);
  XmlExchangeUInt32(xml, storing, "Flags", m_flags);
  m_scale.XmlWrite(xml, storing);
  if (storing)
    XmlWriteShapeList(xml, {"LayerList", "Layer"}, m_layers);
  else
    XmlReadShapeList(xml, {"LayerList", "Layer"}, m_layers, RUNTIME_CLASS(kLayer));
  xml.Leave();
}
