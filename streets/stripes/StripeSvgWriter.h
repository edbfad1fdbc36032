#pragma once
// The SVG export writes a stripe as its own element, painting the stripe's painted list piece by
// piece. The export subsystem installs the writer at start-up; until then a stripe writes its base
// line's element.

#include <functional>

class XmlCursor;
class olStrp;

struct StripeSvgWriter {
  std::function<void(olStrp& stripe, XmlCursor& svg, int context, bool enabled)> write;
};

// Installs the services and returns the ones they replace.
StripeSvgWriter SetStripeSvgWriter(StripeSvgWriter services);
// The installed services; empty while none are.
StripeSvgWriter GetStripeSvgWriter();
// Writes the stripe through the installed writer; false, with nothing written, while none is installed.
bool WriteStripeSvg(olStrp& stripe, XmlCursor& svg, int context, bool enabled);
