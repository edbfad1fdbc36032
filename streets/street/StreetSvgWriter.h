#pragma once
// The SVG export writes a street for the web diagram editor. The export subsystem installs the
// writer at start-up; until then a street writes nothing.

#include "core/seams/module/ServiceSlot.h"

#include <functional>

class IDrawing;
class XmlCursor;
class kStrt;

struct StreetSvgWriter {
  std::function<void(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag)> write;
};

inline ServiceSlot<StreetSvgWriter> g_streetSvgWriter;
