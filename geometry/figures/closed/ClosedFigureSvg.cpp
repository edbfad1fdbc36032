// The SVG elements of the closed figures: each about the figure's own centre in world coordinates.

#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/figure/SvgFigureText.h"
#include "markup/XmlCursor.h"

namespace {

// Appends the element with "cx" and "cy" of the centre.
void AddCentred(XmlCursor& svg, const char* name, const SPoint& centre)
{
  // The new element has to come first, as the attributes set afterwards are meant for it.
  svg.AddElement(name);
  SvgSetInt(svg, "cx", centre.x);
  SvgSetInt(svg, "cy", centre.y);
}

}  // namespace

bool cfRect::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  if (!enabled)
    return false;
  svg.AddElement("rect");
  SvgSetBox(svg, Qry_FigureCenter(), Qry_Width(), Qry_Height());
  SvgSetRotation(svg, Qry_Rotation(), Qry_FigureCenter());
  return true;
}

bool cfRndRect::SvgWrite(XmlCursor& svg, int context, bool enabled)
{
  // The base call appends the "rect" element, so the corner radii may only follow when it
  // succeeded; otherwise they would have no element of their own.
  if (!cfRect::SvgWrite(svg, context, enabled))
    return false;
  // Square corners need no attributes, so a radius of 0 gives the same output as a plain
  // rectangle.
  if (m_radius != 0) {
    SvgSetInt(svg, "rx", m_radius);
    SvgSetInt(svg, "ry", m_radius);
  }
  return true;
}

bool cfEllip::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  if (!enabled)
    return false;
  const SPoint centre = Qry_FigureCenter();
  AddCentred(svg, "ellipse", centre);
  // SVG takes half-axes, and the integer halving rounds down: a width of 7 gives rx 3.
  SvgSetInt(svg, "rx", Qry_Width() / 2);
  SvgSetInt(svg, "ry", Qry_Height() / 2);
  SvgSetRotation(svg, Qry_Rotation(), centre);
  return true;
}

bool cfCirc::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  // Without an inner square there is no centre or width to write.
  if (!enabled || !Qry_Inner())
    return false;
  AddCentred(svg, "circle", Qry_FigureCenter());
  SvgSetInt(svg, "r", Qry_Width() / 2);
  return true;
}

bool cfPolyg::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  // A polygon without sides would leave a path without data, so nothing is appended.
  if (!enabled || m_sides.empty())
    return false;
  svg.AddElement("path");
  svg.SetAttribute("d", SvgPathData(m_sides));
  return true;
}

bool cfWrap::SvgWrite(XmlCursor& svg, int context, bool enabled)
{
  // Short-circuiting keeps an empty wrapper from dereferencing a null inner figure.
  return enabled && m_inner && m_inner->SvgWrite(svg, context, enabled);
}
