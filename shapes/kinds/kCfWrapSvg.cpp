// The closed-figure shape's SVG form for the web diagram editor.

#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeSvgServices.h"

bool kCfWrap::SvgWriteFrame(XmlCursor& xml, bool flag)
{
  // The style belongs to the figure's element, so nothing follows a figure that wrote none.
  if (!flag || !m_figure || !m_figure->SvgWrite(xml, 0, true))
    return false;
  SvgWriteStyleAttributes(xml, *this);
  return true;
}

void kCfWrap::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  if (SvgWriteFrame(xml, flag))
    SvgWriteTextElement(xml, *this);
}
