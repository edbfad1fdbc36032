#pragma once
// The SVG export writes a street and a curb return for the web diagram editor, each marked as the
// editor's proxy. The export subsystem installs the writers at start-up; until then neither writes
// anything.

#include <functional>

class IDrawing;
class XmlCursor;
class kCrbRet;
class kStrt;

struct StreetSvgWriter {
  std::function<void(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag)> write;
  std::function<void(const kCrbRet& curbReturn, XmlCursor& svg, bool flag)> writeCurbReturn{};
};

// Installs the services and returns the ones they replace.
StreetSvgWriter SetStreetSvgWriter(StreetSvgWriter services);
// The installed services; empty while none are.
StreetSvgWriter GetStreetSvgWriter();
// Writes the street through the installed writer; nothing while none is installed.
void WriteStreetSvg(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag);
// Writes the curb return through the installed writer; nothing while none is installed.
void WriteCurbReturnSvg(const kCrbRet& curbReturn, XmlCursor& svg, bool flag);
