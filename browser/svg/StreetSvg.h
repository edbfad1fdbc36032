#pragma once
// Streets and curb returns as the web diagram editor's proxies: a street is a group whose children are
// marked as its axis, outline and stripes; a curb return is one path marked as such.

class IDrawing;
class XmlCursor;
class kCrbRet;
class kStrt;

void WriteStreetProxySvg(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag);
// Appends the street's outline path: along the first edge stripe and back along the last; nothing
// without both edge stripes.
void WriteStreetOutlineSvg(const kStrt& street, XmlCursor& svg);
void WriteCurbReturnProxySvg(const kCrbRet& curbReturn, XmlCursor& svg, bool flag);
