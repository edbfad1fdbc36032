#include "browser/svg/StripeSvg.h"

#include "browser/svg/StripeDashWalk.h"
#include "core/base/MathUtil.h"
#include "geometry/SPoint.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "markup/XmlCursor.h"
#include "streets/stripes/kStrpPtrn.h"
#include "streets/stripes/olStrp.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

DashLengths LengthsOf(const kStrpPtrn& run)
{
  return DashLengths{run.Qry_Dash(), run.Qry_Gap(), run.Qry_DashLeft(), run.Qry_GapLeft()};
}

// The figure's part between the fractions, measured with the figure's own length.
void WriteSolid(const outlineFigure* figure, XmlCursor& svg, int context, double from, double to)
{
  if (figure == nullptr)
    return;
  const double length = figure->Qry_Length();
  figure->SvgWritePart(svg, context, from * length, to * length);
}

void WriteDashed(const outlineFigure* figure, const kStrpPtrn& run, XmlCursor& svg, int context, double from, double to,
                 double minimumRest)
{
  if (figure == nullptr)
    return;
  const double length = figure->Qry_Length();
  WalkDashes(LengthsOf(run), from * length, to * length, minimumRest,
             [&](double a, double b) { figure->SvgWritePart(svg, context, a, b); });
}

void WriteDots(const olStrp& stripe, const kStrpPtrn& run, XmlCursor& svg, double from, double to)
{
  // A spacing that would not advance takes the default, so the row always ends.
  const double spacing = run.Qry_Gap() > 0.0 ? run.Qry_Gap() : 100.0;
  const std::string radius = std::to_string(run.Qry_Width() / 2);
  const double length = stripe.Qry_Length();
  for (double position = from * length; position < to * length; position += spacing) {
    const SPoint centre = stripe.Qry_PointAtDistance(position);
    svg.AddElement("circle");
    svg.SetAttribute("cx", std::to_string(centre.x));
    svg.SetAttribute("cy", std::to_string(centre.y));
    svg.SetAttribute("r", radius);
    if (position + spacing <= position)
      break;
  }
}

// The edge's distance of the base point at `position` moved sideways by `offset`.
double EdgeDistance(const olStrp& stripe, const outlineFigure& edge, double position, double offset)
{
  return edge.Qry_DistanceFromStart(stripe.Qry_PointAndAngleAtDistance(position, offset, nullptr));
}

// Kind 8: the dashes are laid out along the base and carried over to each edge sideways, so the two
// rows stay opposite each other where the edges are longer or shorter than the base.
void WriteSideBySideDashes(const olStrp& stripe, const kStrpPtrn& run, XmlCursor& svg, int context, double from,
                           double to, double minimumRest)
{
  const outlineFigure* first = stripe.Qry_Edge1();
  const outlineFigure* second = stripe.Qry_Edge2();
  if (first == nullptr || second == nullptr)
    return;
  const double halfWidth = RoundToInt(SPoint::Distance(stripe.Qry_Start(), first->Qry_Start()));
  const double length = stripe.Qry_Length();
  WalkDashes(LengthsOf(run), from * length, to * length, minimumRest, [&](double a, double b) {
    for (const auto& [edge, offset] : {std::pair{first, halfWidth}, std::pair{second, -halfWidth}}) {
      const double start = a == 0.0 ? 0.0 : EdgeDistance(stripe, *edge, a, offset);
      const double end = std::min(edge->Qry_Length(), EdgeDistance(stripe, *edge, b, offset));
      edge->SvgWritePart(svg, context, start, end);
    }
  });
}

// The integer value of an attribute as the editor reads it: 0 when it is no number.
int IntegerAttribute(const std::string& text)
{
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The first non-zero "stroke-width" of the elements enclosing the writer's position; the position
// is left as it was.
int EnclosingStrokeWidth(XmlCursor& svg)
{
  svg.SavePosition("stripe");
  int width = 0;
  while (width == 0 && svg.Leave())
    width = IntegerAttribute(svg.Attribute("stroke-width"));
  svg.RestorePosition("stripe");
  return width;
}

// The single solid run of a one-part offset path is that part's own element.
bool WriteAsSinglePart(const olStrp& stripe, XmlCursor& svg, int context)
{
  const kSPArray& runs = stripe.Qry_DerivedPatterns();
  if (runs.GetSize() != 1 || runs.GetAt(0).Qry_Kind() != kStrpPtrn::SINGLESOLID)
    return false;
  const auto* path = dynamic_cast<const olPolyOffsetArc*>(stripe.Qry_Base());
  if (path == nullptr || path->Qry_OffsetPath().Qry_Parts().size() != 1)
    return false;
  path->Qry_OffsetPath().Qry_Parts().front()->SvgWrite(svg, context, true);
  return true;
}

}  // namespace

void WriteStripeRunSvg(const olStrp& stripe, const kStrpPtrn& run, XmlCursor& svg, int context, double from, double to,
                       double minimumRest)
{
  switch (run.Qry_Kind()) {
  case kStrpPtrn::SINGLESOLID:
    WriteSolid(stripe.Qry_Base(), svg, context, from, to);
    break;
  case kStrpPtrn::DASH:
    WriteDashed(&stripe, run, svg, context, from, to, minimumRest);
    break;
  case kStrpPtrn::DOUBLESOLID:
    WriteSolid(stripe.Qry_Edge1(), svg, context, from, to);
    WriteSolid(stripe.Qry_Edge2(), svg, context, from, to);
    break;
  case kStrpPtrn::DASHSOLID:
    WriteDashed(stripe.Qry_Edge1(), run, svg, context, from, to, minimumRest);
    WriteSolid(stripe.Qry_Edge2(), svg, context, from, to);
    break;
  case kStrpPtrn::SOLIDDASH:
    WriteSolid(stripe.Qry_Edge1(), svg, context, from, to);
    WriteDashed(stripe.Qry_Edge2(), run, svg, context, from, to, minimumRest);
    break;
  case kStrpPtrn::CIRCLE:
    WriteDots(stripe, run, svg, from, to);
    break;
  case kStrpPtrn::DOUBLEDASH:
    WriteSideBySideDashes(stripe, run, svg, context, from, to, minimumRest);
    break;
  default:
    // Invisible and irregular runs show nothing.
    break;
  }
}

void WriteStripeFigureSvg(olStrp& stripe, XmlCursor& svg, int context, bool enabled)
{
  if (!enabled)
    return;
  if (stripe.Qry_UserPatterns().IsEmpty())
    stripe.SetSinglePattern(kStrpPtrn());
  if (stripe.Qry_DerivedPatterns().IsEmpty())
    stripe.BuildDerivedList();
  if (WriteAsSinglePart(stripe, svg, context))
    return;
  // The enclosing group's stroke width is the stripe's painted width: the edges follow it and the
  // walks leave out a rest no longer than two widths.
  const int width = EnclosingStrokeWidth(svg);
  if (width > 0 && width != stripe.Qry_DrawAllowance()) {
    stripe.SetDrawAllowance(static_cast<std::int16_t>(std::clamp(width, 0, 32767)));
    if (stripe.Qry_Edge1() != nullptr || stripe.Qry_Edge2() != nullptr)
      stripe.RebuildEdges();
  }
  const double minimumRest = 2.0 * width;
  const kSPArray& runs = stripe.Qry_DerivedPatterns();
  if (runs.GetSize() == 1) {
    WriteStripeRunSvg(stripe, runs.GetAt(0), svg, context, 0.0, 1.0, minimumRest);
    return;
  }
  for (std::size_t index = 0; index < runs.GetSize(); ++index) {
    const double from = runs.GetAt(index).Qry_Start();
    const double to = index + 1 < runs.GetSize() ? runs.GetAt(index + 1).Qry_Start() : 1.0;
    if (from < to)
      WriteStripeRunSvg(stripe, runs.GetAt(index), svg, context, from, to, minimumRest);
  }
}
