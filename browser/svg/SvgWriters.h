#pragma once
// The SVG writers that the lower subsystems' shapes and figures reach through their seams, and their
// installation at start-up.

#include <functional>

class XmlCursor;
class kShape;

// Appends a "g" with the shape's stroke and fill, lets `content` write into it, appends the shape's
// text element inside it and leaves it.
void WriteShapeGroupSvg(const kShape& shape, XmlCursor& svg, const std::function<void()>& content);

// Installs the style and text helpers of the shapes, the stripe, street and curb-return writers, the
// articulated symbol's group and the library exports.
void InstallSvgWriters();
// Whether every one of them is installed.
bool IsSvgWritersInstalled();
