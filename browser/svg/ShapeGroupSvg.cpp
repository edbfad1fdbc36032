#include "browser/svg/SvgStyleAttributes.h"
#include "browser/svg/SvgTextElement.h"
#include "browser/svg/SvgWriters.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/kShape.h"

void WriteShapeGroupSvg(const kShape& shape, XmlCursor& svg, const std::function<void()>& content)
{
  // No transform: the members write their own world coordinates.
  svg.AddElement("g");
  SvgWriteStyle(svg, shape.Qry_Style());
  svg.Enter();
  content();
  SvgWriteShapeText(svg, shape);
  svg.Leave();
}
