#pragma once
// The SVG writers of an arc, which the arc's SVG operations hand themselves to: the writers of the
// browser subsystem (a straight arc as a "line", a curve as a "path" whose "A" command takes its flags from
// Qry_IsMajorArc and type 2, unfilled). Those subsystems register them at start-up; until then an arc
// writes nothing.

#include <functional>

class XmlCursor;
class olArc;

struct ArcWriters {
  std::function<void(const olArc& arc, XmlCursor& svg, int context, int options)> svg;
  // The arc as a part of its poly-arc's path.
  std::function<void(const olArc& arc, XmlCursor& svg, int a, int b, int c)> svgPart;
};

// Installs the services and returns the ones they replace.
ArcWriters SetArcWriters(ArcWriters services);
// The installed services; empty while none are.
ArcWriters GetArcWriters();
// The arc through the installed writers; nothing while none are installed.
void WriteArcSvg(const olArc& arc, XmlCursor& svg, int context, int options);
void WriteArcSvgPart(const olArc& arc, XmlCursor& svg, int a, int b, int c);
