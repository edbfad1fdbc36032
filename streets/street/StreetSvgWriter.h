#pragma once
// The SVG export writes a street for the web diagram editor. The export subsystem installs the
// writer at start-up; until then a street writes nothing.

#include <functional>

class IDrawing;
class XmlCursor;
class kStrt;

struct StreetSvgWriter {
  std::function<void(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag)> write;
};

// Installs the services and returns the ones they replace.
StreetSvgWriter SetStreetSvgWriter(StreetSvgWriter services);
// The installed services; empty while none are.
StreetSvgWriter GetStreetSvgWriter();
// Writes the street through the installed writer; nothing while none is installed.
void WriteStreetSvg(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag);
