#pragma once
// The text element of a shape for the web diagram editor: the first line of the text's last layout.

class XmlCursor;
class kShape;

// Appends "text" after the current element when the shape has a text that was laid out for painting;
// nothing otherwise. The element is mirrored back upright inside the viewport group.
void SvgWriteShapeText(XmlCursor& svg, const kShape& shape);
