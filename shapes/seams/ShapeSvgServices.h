#pragma once
// What the shapes' SVG forms for the web diagram editor share with the SVG writer of the browser
// subsystem, which installs them at start-up: the stroke and fill attributes of a shape's style and
// the shape's text element. Until then a shape writes its figure's element alone.

#include <functional>

class XmlCursor;
class kShape;

struct ShapeSvgServices {
  // Sets the stroke and fill attributes of the shape's style on the current element.
  std::function<void(XmlCursor& svg, const kShape& shape)> writeStyle;
  // Appends the shape's text element after the current element.
  std::function<void(XmlCursor& svg, const kShape& shape)> writeText;
};

// Installs the services and returns the ones they replace.
ShapeSvgServices SetShapeSvgServices(ShapeSvgServices services);
// The installed services; empty while none are.
ShapeSvgServices GetShapeSvgServices();
// The style attributes on the current element; nothing without the services.
void SvgWriteStyleAttributes(XmlCursor& svg, const kShape& shape);
// The text element after the current element; nothing without the services.
void SvgWriteTextElement(XmlCursor& svg, const kShape& shape);
