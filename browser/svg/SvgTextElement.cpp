#include "browser/svg/SvgTextElement.h"

#include "markup/XmlCursor.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

void SvgWriteShapeText(XmlCursor& svg, const kShape& shape)
{
  // Only painting lays a text out; a text never painted has no lines to write.
  const ksText* text = shape.Qry_Style().Qry_Text();
  if (shape.GetName().empty() || text == nullptr)
    return;
  const ksTextLayout* layout = text->Qry_Layout();
  if (layout == nullptr || layout->lines.empty())
    return;
  // The box's left edge is its smallest x and its top edge its largest y (world y grows upwards).
  std::int32_t left = layout->corners[0].x;
  std::int32_t top = layout->corners[0].y;
  for (const SPoint& corner : layout->corners) {
    left = std::min(left, corner.x);
    top = std::max(top, corner.y);
  }
  svg.AddElement("text", layout->lines.front());
  svg.SetAttribute("transform", "scale(1, -1)");
  svg.SetAttribute("x", std::to_string(left));
  // Mirrored upright, the baseline lies one text height below the box's top.
  svg.SetAttribute("y", std::to_string(std::int64_t{layout->fontHeight} - top));
  svg.SetAttribute("font-family", "Verdana");
  svg.SetAttribute("font-size", std::to_string(layout->fontHeight));
  svg.SetAttribute("fill", "black");
}
