#pragma once
// The drawing XML of figures. A figure's XmlWrite writes (storing) or reads its own element, named by
// the figure's kind ("cfRect", "olLn", "olArc", ...): writing adds it after the cursor's main element;
// reading is called with main on it. Either way it enters the element and leaves it again, so main
// ends on the figure's element. The owners of figures keep them in a holder element ("Geometry",
// "InnerShape") whose first child names the figure's class.

#include "afx/CRuntimeClass.h"
#include "geometry/SPoint.h"

#include <memory>
#include <string_view>

class XmlCursor;
class kFigure;

// The point element of the given name with "X" and "Y"; a missing element reads as (0, 0).
void XmlExchangePoint(XmlCursor& xml, bool storing, std::string_view name, SPoint& point);

// Adds the holder element after main, and inside it the figure's element (nothing without a figure).
void XmlWriteFigure(XmlCursor& xml, std::string_view holder, kFigure* figure, int context);
// The figure of the holder element among the parent's children: a new object of the registered class
// that the holder's first child names, when that class derives from `base`, read from that child.
// Null when the holder is missing or empty, the name is no such class, or holders nest deeper than
// kMaxFigureNesting (hostile input).
std::unique_ptr<kFigure> XmlReadFigure(XmlCursor& xml, std::string_view holder, const CRuntimeClass* base, int context);
constexpr int kMaxFigureNesting = 32;

// Writes or reads the owner's figure of the holder; reading deletes the old figure first.
template <class Figure>
void XmlExchangeFigure(XmlCursor& xml, bool storing, std::string_view holder, std::unique_ptr<Figure>& figure,
                       int context)
{
  if (storing) {
    XmlWriteFigure(xml, holder, figure.get(), context);
    return;
  }
  figure.reset();
  figure.reset(static_cast<Figure*>(XmlReadFigure(xml, holder, Figure::GetThisClass(), context).release()));
}
