/*
 * Writes a street as one SVG group that the web editor can take apart again: axis, outline area,
 * stripes and text. The XML cursor is the shared state, and attributes go to the element added
 * last, so marks follow the call that writes their element. Children are written between Enter and
 * Leave, which must stay paired. The two edge stripes from the street's components bound both the
 * outline and the stripe rows; without them only the axis and the text can appear.
 */
#include "browser/svg/StreetSvg.h"

#include "browser/svg/SvgStyleAttributes.h"
#include "browser/svg/SvgTextElement.h"
#include "geometry/SPoint.h"
#include "geometry/figures/outline/olArc.h"
#include "markup/XmlCursor.h"
#include "streets/components/kSCStrp.h"
#include "streets/street/kStCompColl.h"
#include "streets/street/kStrt.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The marks of an element that the editor uses only to find a street's parts, never to paint them.
void MarkInvisibleComponent(XmlCursor& svg, const char* component)
{
  svg.SetAttribute("data-zarnikcomponent", component);
  svg.SetAttribute("stroke", "none");
  svg.SetAttribute("stroke-width", "0");
  // Transparent rather than none: by default, SVG elements take pointer hits on a transparent fill
  // but not where the fill is none.
  svg.SetAttribute("fill", "transparent");
}

// The straight line along an edge stripe's secondary figure, by which the editor finds the border.
void WriteBorderLine(kSCStrp& edge, XmlCursor& svg, const char* component)
{
  const olStrp& border = edge.Qry_Secondary();
  svg.AddElement("line");
  svg.SetAttribute("x1", std::to_string(border.Qry_Start().x));
  svg.SetAttribute("y1", std::to_string(border.Qry_Start().y));
  svg.SetAttribute("x2", std::to_string(border.Qry_End().x));
  svg.SetAttribute("y2", std::to_string(border.Qry_End().y));
  MarkInvisibleComponent(svg, component);
}

}  // namespace

void WriteStreetOutlineSvg(const kStrt& street, XmlCursor& svg)
{
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!street.Qry_Components().Qry_EdgeStripes(first, last))
    return;
  std::vector<std::unique_ptr<olArc>> along;
  std::vector<std::unique_ptr<olArc>> back;
  first->Qry_Main().Qry_Segments(along, false);
  // The last edge is taken in reverse so that the path runs on round the area instead of crossing
  // it.
  last->Qry_Main().Qry_Segments(back, true);
  // Guards the calls to front and back below, which are undefined on an empty list.
  if (along.empty() || back.empty())
    return;
  // Out along the first edge, across to the last edge's end and back along it: the street's area.
  std::string data;
  // Only the first segment starts with a move. A further move would begin a new subpath and break
  // the area apart.
  bool move = true;
  for (const auto& segment : along) {
    data += segment->Qry_SvgPathData(move) + ' ';
    move = false;
  }
  // The connecting line is straight, so its centre is just a default point. The other end needs no
  // line, because a fill closes an open path by itself.
  data += olArc(along.back()->Qry_End(), back.front()->Qry_Start(), olArc::kStraight, SPoint()).Qry_SvgPathData(false);
  data += ' ';
  for (const auto& segment : back)
    data += segment->Qry_SvgPathData(false) + ' ';
  // Drops the trailing blank. The text cannot be empty here, since each segment added one.
  data.pop_back();
  svg.AddElement("path");
  svg.SetAttribute("stroke", "none");
  svg.SetAttribute("stroke-width", "0");
  svg.SetAttribute("fill", "transparent");
  svg.SetAttribute("d", data);
}

void WriteStreetProxySvg(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag)
{
  if (!flag)
    return;
  svg.AddElement("g");
  svg.SetAttribute("data-zarnikproxy", "street");
  SvgWriteStyle(svg, street.Qry_Style());
  svg.Enter();
  // The axis is marked only if it wrote an element; otherwise the marks would land on something
  // else.
  if (street.Qry_AxisWrap().SvgWrite(svg, 0, true))
    MarkInvisibleComponent(svg, "axis");
  // The outline comes before the stripes because later SVG elements lie on top, and the area would
  // otherwise cover them.
  WriteStreetOutlineSvg(street, svg);
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  std::vector<kSCStrp*> inner;
  if (street.Qry_Components().Qry_InnerStripes(first, last, inner)) {
    WriteBorderLine(*first, svg, "borderStripe1");
    first->SvgWrite(drawing, svg, true);
    for (kSCStrp* stripe : inner) {
      stripe->SvgWrite(drawing, svg, true);
      svg.SetAttribute("data-zarnikcomponent", "innerStripe");
    }
    WriteBorderLine(*last, svg, "borderStripe2");
    last->SvgWrite(drawing, svg, true);
  }
  SvgWriteShapeText(svg, street);
  svg.Leave();
}
