// The SVG elements of the line and the poly-arc (the arc writes its own in olArc.cpp).

#include "geometry/figures/figure/SvgFigureText.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "markup/XmlCursor.h"

#include <algorithm>

namespace {

void AddUnfilledPath(XmlCursor& svg, const olPolyArc::Parts& parts)
{
  svg.AddElement("path");
  svg.SetAttribute("d", SvgPathData(parts));
  svg.SetAttribute("fill", "none");
}

}  // namespace

bool olLn::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  if (enabled)
    SvgAddLine(svg, m_start, m_end);
  return enabled;
}

void olLn::SvgWritePart(XmlCursor& svg, int context, double from, double to) const
{
  const SPoint start = Qry_PointAtDistance(from);
  const SPoint end = Qry_PointAtDistance(to);
  if (!(start == end))
    olLn(start, end).SvgWrite(svg, context, true);
}

bool olPolyArc::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  if (!enabled || m_parts.empty())
    return false;
  AddUnfilledPath(svg, m_parts);
  return true;
}

void olPolyArc::SvgWritePart(XmlCursor& svg, int context, double from, double to) const
{
  if (from == 0.0 && to == Qry_Length()) {
    if (!m_parts.empty())
      AddUnfilledPath(svg, m_parts);
    return;
  }
  if (m_parts.size() == 1) {
    m_parts.front()->SvgWritePart(svg, context, from, to);
    return;
  }
  // Walk the parts with the piece's ends measured from each part's start: a part that ends before the
  // piece starts only moves both ends back by its length; every other part writes what of it the
  // piece covers, until the piece's end lies behind.
  double start = from;
  double end = to;
  for (const auto& part : m_parts) {
    const double length = part->Qry_Length();
    if (length < start) {
      start -= length;
      end -= length;
      continue;
    }
    part->SvgWritePart(svg, context, std::max(start, 0.0), std::min(end, length));
    start = 0.0;
    end -= length;
    if (end <= 0.0)
      break;
  }
}
