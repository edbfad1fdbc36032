// The layer's SVG group for the web diagram editor.

#include "core/base/GlobalUtil.h"
#include "drawing/layers/kLayer.h"
#include "markup/XmlCursor.h"
#include "shapes/seams/ShapeSvgServices.h"

void kLayer::SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag)
{
  if (!flag)
    return;
  const auto& shapes = m_shapes.Qry_Members();
  if (shapes.empty() && m_name != "Symbols")
    return;
  // The editor draws its streets on the layer it calls "Base".
  xml.AddElement("g");
  xml.SetAttribute("id",
                   "zarnik-gLayer-" + (m_name == "Streets" ? std::string("Base") : GlobalUtil::MakeXmlName(m_name)));
  SvgWriteStyleAttributes(xml, *this);
  xml.Enter();
  for (const auto& shape : shapes)
    shape->SvgWrite(drawing, xml, flag);
  xml.Leave();
}
