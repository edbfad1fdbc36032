// The stripe component's SVG group for the web diagram editor.

#include "markup/XmlCursor.h"
#include "shapes/seams/ShapeSvgServices.h"
#include "streets/components/kSCStrp.h"

void kSCStrp::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  if (!flag)
    return;
  // The stripes find their stroke width on this group, so the style goes on before they write.
  xml.AddElement("g");
  SvgWriteStyleAttributes(xml, *this);
  xml.Enter();
  m_main.SvgWrite(xml, 0, true);
  if (Qry_SecondaryShown())
    m_secondary.SvgWrite(xml, 0, true);
  xml.Leave();
}
