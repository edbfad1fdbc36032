#pragma once
// A stripe figure as the web diagram editor shows it: the visible dashes, double lines and dots of
// its pattern runs, each an element of its own.

class XmlCursor;
class kStrpPtrn;
class olStrp;

// Writes the stripe's runs at the writer's position. Writing changes the stripe: an empty pattern
// list gets the default pattern, the run list is built when empty, and the stroke width found on the
// enclosing elements becomes the stripe's width, its edges rebuilt to it.
void WriteStripeFigureSvg(olStrp& stripe, XmlCursor& svg, int context, bool enabled);
// Writes one run over the fractions [from, to] of the stripe; dash walks stop `minimumRest` short.
void WriteStripeRunSvg(const olStrp& stripe, const kStrpPtrn& run, XmlCursor& svg, int context, double from, double to,
                       double minimumRest);
