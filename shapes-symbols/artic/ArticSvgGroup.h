#pragma once
// The SVG export surrounds an articulated symbol's display parts with one "g" element carrying the
// shape's common attributes. The export subsystem installs the writer at start-up; until then the
// display parts are written without the group.

#include <functional>

class IDrawing;
class XmlCursor;
class kShape;

struct ArticSvgGroup {
  // Opens the group element for the shape, lets `content` write into it and closes it.
  std::function<void(const kShape& shape, IDrawing* drawing, XmlCursor& svg, const std::function<void()>& content)>
      writeGroup;
};

// Installs the services and returns the ones they replace.
ArticSvgGroup SetArticSvgGroup(ArticSvgGroup services);
// The installed services; empty while none are.
ArticSvgGroup GetArticSvgGroup();
// Writes the content inside the shape's group element; false, with nothing written, while no writer
// is installed.
bool WriteArticSvgGroup(const kShape& shape, IDrawing* drawing, XmlCursor& svg, const std::function<void()>& content);
