// The symbol shape's SVG form for the web diagram editor.

#include "markup/XmlCursor.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/seams/ShapeSvgServices.h"

void kRSymb::SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag)
{
  if (!flag)
    return;
  xml.AddElement("g");
  SvgWriteStyleAttributes(xml, *this);
  xml.Enter();
  // The world copy is what is painted: the members placed by the transform and styled by the symbol.
  for (const auto& member : m_worldCopy.Qry_Members())
    member->SvgWrite(drawing, xml, flag);
  SvgWriteTextElement(xml, *this);
  xml.Leave();
}
