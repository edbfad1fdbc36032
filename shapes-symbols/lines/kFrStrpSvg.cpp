// The free stripe's SVG group for the web diagram editor.

#include "geometry/figures/outline/outlineFigure.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes/seams/ShapeSvgServices.h"

void kFrStrp::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  if (!flag)
    return;
  // The stripe finds its stroke width on this group, so the style goes on before it writes.
  xml.AddElement("g");
  SvgWriteStyleAttributes(xml, *this);
  xml.Enter();
  if (m_figure)
    m_figure->SvgWrite(xml, 0, true);
  xml.Leave();
}
