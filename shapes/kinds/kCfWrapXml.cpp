/*
 * Moves the shape's data to or from XML through one routine: the base's part, then a ClosedCore
 * element with version, flags and figure, left again only after being entered.
 */
#include "core/xml/XmlExchange.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/figure/FigureXml.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"

void kCfWrap::XmlWrite(XmlCursor& xml, bool storing)
{
  kShape::XmlWrite(xml, storing);
  if (!XmlEnterElement(xml, storing, "ClosedCore"))
    return;
  std::uint32_t version = 3;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeUInt32(xml, storing, "Flags", m_closedFlags);
  XmlExchangeFigure(xml, storing, "Geometry", m_figure, 0);
  xml.Leave();
}
