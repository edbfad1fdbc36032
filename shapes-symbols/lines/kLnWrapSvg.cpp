// The line shape's SVG form for the web diagram editor.

#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/seams/ShapeSvgServices.h"

void kLnWrap::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  // The wrapper hands the flag on; the style belongs to the element the line wrote, if any.
  if (m_figure.SvgWrite(xml, 0, flag))
    SvgWriteStyleAttributes(xml, *this);
}
