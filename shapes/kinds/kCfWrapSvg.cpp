// The closed-figure shape's SVG form for the web diagram editor.

#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeSvgServices.h"

void kCfWrap::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  // The style and the text belong to the figure's element, so nothing follows a figure that wrote none.
  if (!flag || !m_figure || !m_figure->SvgWrite(xml, 0, true))
    return;
  SvgWriteStyleAttributes(xml, *this);
  SvgWriteTextElement(xml, *this);
}
