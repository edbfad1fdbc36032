/*
 * Carries points and figures between objects and an XML cursor. XmlWriteFigure puts a figure's
 * element inside a holder; XmlReadFigure creates an object from the class name found there and
 * lets it read itself. Figures that read inner figures this way recurse, and a counter kept per
 * thread bounds the depth.
 */
#include "geometry/figures/figure/FigureXml.h"

#include "core/xml/XmlExchange.h"
#include "geometry/figures/figure/kFigure.h"
#include "markup/XmlCursor.h"

namespace FigureXmlNesting {
// How many holders the reading of this thread is inside.
thread_local int t_depth = 0;

struct DepthGuard {
  DepthGuard() { ++t_depth; }
  ~DepthGuard() { --t_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace FigureXmlNesting

void XmlExchangePoint(XmlCursor& xml, bool storing, std::string_view name, SPoint& point)
{
  if (!XmlEnterElement(xml, storing, name)) {
    point = SPoint();
    return;
  }
  XmlExchangeInt32(xml, storing, "X", point.x);
  XmlExchangeInt32(xml, storing, "Y", point.y);
  xml.Leave();
}

void XmlWriteFigure(XmlCursor& xml, std::string_view holder, kFigure* figure, int context)
{
  xml.AddElement(holder);
  if (!figure)
    return;
  xml.Enter();
  figure->XmlWrite(xml, true, context);
  xml.Leave();
}

std::unique_ptr<kFigure> XmlReadFigure(XmlCursor& xml, std::string_view holder, const CRuntimeClass* base, int context)
{
  using namespace FigureXmlNesting;
  // The order matters: Enter opens the element that XmlFindField has just found. Depths 0 to 31
  // pass, so a 33rd nested holder yields null before the cursor moves.
  if (t_depth >= kMaxFigureNesting || !XmlFindField(xml, holder) || !xml.Enter())
    return nullptr;
  const DepthGuard guard;
  std::unique_ptr<kFigure> figure;
  if (xml.FindNext()) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(xml.Name());
    // The second test keeps the cast below valid even when the caller's base is a class above
    // kFigure.
    if (cls && cls->IsDerivedFrom(base) && cls->IsDerivedFrom(RUNTIME_CLASS(kFigure))) {
      figure.reset(static_cast<kFigure*>(cls->CreateObject()));
      if (figure)
        figure->XmlWrite(xml, false, context);
    }
  }
  xml.Leave();
  return figure;
}
