#pragma once
// The writers of an arc's outside forms, which the arc's writer operations hand themselves to: the
// drawing XML writer of the casebook subsystem (an "olArc" element holding "olArcCore" with "Version"
// 2, "PtStart", "PtStop", "PtCenter", "RadiusLu" and "ArcType") and the SVG writers of the browser
// subsystem (a straight arc as a "line", a curve as a "path" whose "A" command takes its flags from
// Qry_IsMajorArc and type 2, unfilled). Those subsystems register them at start-up; until then an arc
// writes nothing.

#include "core/seams/ServiceSlot.h"

#include <functional>

class XmlCursor;
class olArc;

struct ArcWriters {
  std::function<void(const olArc& arc, XmlCursor& xml, bool storing, int context)> xml;
  std::function<void(const olArc& arc, XmlCursor& svg, int context, int options)> svg;
  // The arc as a part of its poly-arc's path.
  std::function<void(const olArc& arc, XmlCursor& svg, int a, int b, int c)> svgPart;
};

inline ServiceSlot<ArcWriters> g_arcWriters;
