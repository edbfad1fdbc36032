// The bitmap shape's SVG form for the web diagram editor.

#include "shapes/kinds/kBM.h"

void kBM::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  SvgWriteFrame(xml, flag);
}
