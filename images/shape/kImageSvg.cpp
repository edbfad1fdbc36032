// The image shape's SVG form for the web diagram editor.

#include "images/shape/kImage.h"

void kImage::SvgWrite(IDrawing*, XmlCursor& xml, bool flag)
{
  SvgWriteFrame(xml, flag);
}
