#pragma once
// The SVG export writes a stripe as its own element, painting the stripe's painted list piece by
// piece. The export subsystem installs the writer at start-up; until then a stripe writes its base
// line's element.

#include "core/seams/module/ServiceSlot.h"

#include <functional>

class XmlCursor;
class olStrp;

struct StripeSvgWriter {
  std::function<void(olStrp& stripe, XmlCursor& svg, int context, int options)> write;
};

inline ServiceSlot<StripeSvgWriter> g_stripeSvgWriter;
