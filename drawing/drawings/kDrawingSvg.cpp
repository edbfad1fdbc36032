// The drawing's SVG document for the web diagram editor.

#include "drawing/drawings/kDrawing.h"
#include "markup/XmlCursor.h"
#include "shapes/seams/ShapeSvgServices.h"

#include <cstdint>
#include <string>

void kDrawing::SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag)
{
  const SRect bounds = Qry_Bounds();
  if (!flag)
    return;
  xml.AddElement("svg");
  xml.SetAttribute("id", "svgroot");
  xml.SetAttribute("xmlns", "http://www.w3.org/2000/svg");
  // The editor reads the XLink namespace from this plain attribute, not from a namespace declaration.
  xml.SetAttribute("xlinkns", "http://www.w3.org/1999/xlink");
  // World y grows upwards: the box starts at the top mirrored, as the viewport group mirrors the content.
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
  const std::int64_t height = std::int64_t{bounds.top} - bounds.bottom;
  if (width > 0 || height > 0)
    xml.SetAttribute("viewBox", std::to_string(bounds.left) + " " + std::to_string(-std::int64_t{bounds.top}) + " " +
                                    std::to_string(width) + " " + std::to_string(height));
  SvgWriteStyleAttributes(xml, *this);
  xml.SetAttribute("overflow", "hidden");
  xml.Enter();
  xml.AddElement("g");
  xml.SetAttribute("data-dojo-attach-point", "viewport");
  xml.SetAttribute("transform", "matrix(1 0 0 -1 0 0)");
  xml.Enter();
  // A drawing read from a file may still hold its layers as stored bytes.
  m_layers.Exec_EnsureLoaded();
  for (const auto& layer : m_layers.Qry_Members())
    layer->SvgWrite(drawing, xml, flag);
  xml.Leave();
  xml.Leave();
}
