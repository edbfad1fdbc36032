/*
 * Sizes, builds, paints and hit-tests the arrowheads at the ends of a line. Four stored values
 * describe the arrow; the figures are derived from them and the line, are neither stored nor
 * copied, and have to be rebuilt after a load, an assignment or a scaling. When the line width
 * changes, Exec_FitWidth adapts the size first, and Exec_Rebuild then applies the limits again and
 * builds the requested ends through Exec_BuildAt. Painting, bounds and hit tests work on the
 * figures of the last build, so a changed size shows only after the next one.
 */
#include "shapes-symbols/lines/lnTerm.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "core/xml/XmlExchange.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(lnTerm, CObject, SerialSchemaOf("lnTerm"))

namespace {
// The colour a context reports while no pen is selected.
constexpr COLORREF kNoPenColour = 0xFFFFFFFF;
constexpr COLORREF kBlack = 0;

// The solid style of the arrows: outline and fill in the colour.
DrawStyle ArrowStyle(COLORREF colour, int width)
{
  DrawStyle style;
  style.lineColour = colour;
  style.lineWidth = width;
  style.linePattern = 0;
  style.noFill = true;
  style.solidFill = true;
  style.fillColour = colour;
  return style;
}

// The line's length truncated to an integer, a quarter of it (toward zero) when both ends are built.
std::int64_t SizeLimit(const outlineFigure& line, bool atStart, bool atEnd)
{
  // With both ends built, a length of 1003.9 gives 1003 / 4 = 250. Two arrows reaching 1.5 times
  // that size take 750, which leaves part of the line visible between them.
  const std::int64_t length = TruncateToInt(line.Qry_Length());
  return atStart && atEnd ? length / 4 : length;
}
}  // namespace

lnTerm::lnTerm() = default;

lnTerm::lnTerm(const lnTerm& other)
    : CObject(),
      Style(other.Style),
      WidthLu(other.WidthLu),
      LineWidthMultiplier(other.LineWidthMultiplier),
      WidthUserRequestLu(other.WidthUserRequestLu)
{}

lnTerm& lnTerm::operator=(const lnTerm& other)
{
  // Assign drops the figures, so without this test a self-assignment would lose the built arrows.
  if (this != &other)
    Assign(other);
  return *this;
}

lnTerm::~lnTerm() = default;

void lnTerm::Assign(const lnTerm& other)
{
  Style = other.Style;
  WidthLu = other.WidthLu;
  LineWidthMultiplier = other.LineWidthMultiplier;
  WidthUserRequestLu = other.WidthUserRequestLu;
  m_figures.clear();
}

void lnTerm::Reset()
{
  Assign(lnTerm());
}

void lnTerm::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    // A size without a kind still counts as present, so the archive keeps the size of an arrow
    // that is switched off; the XML form does not.
    const bool present = Style != kNone || WidthLu != 0;
    ar << static_cast<BYTE>(present ? 1 : 0);
    if (present)
      ar << Style << WidthLu << LineWidthMultiplier << WidthUserRequestLu;
    return;
  }
  // Zeroing first means that an absent record leaves a valid empty terminator. The fields below
  // must be read in exactly the order they were written.
  Reset();
  BYTE present = 0;
  ar >> present;
  if (present == 1)
    ar >> Style >> WidthLu >> LineWidthMultiplier >> WidthUserRequestLu;
}

void lnTerm::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!storing)
    Reset();
  if (!XmlEnterElement(xml, storing, "Terminator"))
    return;
  // Storing kind 0 leaves the outer element empty. Loading always tries the core, and the values
  // stay at zero from Reset when it is not there.
  if ((!storing || Style != kNone) && XmlEnterElement(xml, storing, "TerminatorCore")) {
    XmlExchangeUInt8(xml, storing, "Style", Style);
    XmlExchangeInt32(xml, storing, "WidthLu", WidthLu);
    XmlExchangeInt32(xml, storing, "WidthUserRequestLu", WidthUserRequestLu);
    XmlExchangeDouble(xml, storing, "LineWidthMultiplier", LineWidthMultiplier);
    xml.Leave();
  }
  xml.Leave();
}

void lnTerm::Exec_NextKind()
{
  Style = Style < kNotchedArrow ? static_cast<BYTE>(Style + 1) : kNone;
}

void lnTerm::SetSize(std::int32_t size)
{
  WidthLu = size;
  // A ratio left in place would let the next Exec_FitWidth overwrite the chosen size with width
  // times ratio.
  Exec_StopFollowing();
}

void lnTerm::SetDefaultSize(const kDrawing* drawing)
{
  if (drawing != nullptr)
    WidthLu = drawing->Qry_HitTolerance();
}

void lnTerm::Exec_StopFollowing()
{
  LineWidthMultiplier = 0.0;
  WidthUserRequestLu = 0;
}

void lnTerm::Exec_Transform(const SMatrix& matrix)
{
  if (WidthLu == 0)
    return;
  // Points are row vectors, so x' = x m00 + y m10 + m20: a circle of radius r about the origin
  // spans r * |(m00, m10)| on either side of its mapped centre.
  const double halfWidth = WidthLu * std::hypot(matrix.At(0, 0), matrix.At(1, 0));
  // A quarter turn with scale 2 has m00 = 0 and |m10| = 2, so size 30 becomes 60. A pure shift
  // leaves the size as it was.
  WidthLu = RoundToInt(halfWidth);
  Exec_StopFollowing();
  m_figures.clear();
}

void lnTerm::Exec_Scale(double factor)
{
  if (WidthLu == 0)
    return;
  WidthLu = RoundToInt(WidthLu * factor);
  Exec_StopFollowing();
  m_figures.clear();
}

void lnTerm::Exec_Offset(const SPoint& delta)
{
  // A shift changes neither size nor shape, so the built figures can move along without a rebuild.
  for (const std::unique_ptr<kFigure>& figure : m_figures)
    figure->Exec_Offset(delta.x, delta.y);
}

void lnTerm::Exec_Limit(const outlineFigure& line, std::int32_t lineWidth, bool atStart, bool atEnd)
{
  // 64-bit intermediates: twice a width near the int range must not wrap.
  const std::int64_t least = 2 * std::int64_t{lineWidth};
  if (WidthLu < least) {
    WidthLu = static_cast<std::int32_t>(std::min<std::int64_t>(least, std::numeric_limits<std::int32_t>::max()));
    Exec_StopFollowing();
  }
  // The upper limit comes second and therefore wins: line width 100 on a length of 150, with one
  // end built, first raises the size to 200 and then cuts it to 150.
  const std::int64_t limit = SizeLimit(line, atStart, atEnd);
  if (WidthLu > limit) {
    WidthLu = static_cast<std::int32_t>(limit);
    Exec_StopFollowing();
  }
}

void lnTerm::Exec_FitWidth(const outlineFigure& line, std::int32_t oldWidth, std::int32_t newWidth,
                           const kDrawing* drawing, bool atStart, bool atEnd)
{
  if (Style == kNone)
    return;
  // 1. A line wider than a third of the arrow starts the arrow following it.
  if (LineWidthMultiplier == 0.0 && newWidth > WidthLu / 3) {
    // Size 90 with a line going from 20 to 32: 32 exceeds 90 / 3, so 90 is remembered, the ratio
    // becomes 90 / 20 = 4.5 and step 2 gives 144. An old width of 0 yields no ratio, and step 2 is
    // skipped.
    WidthUserRequestLu = WidthLu;
    if (oldWidth != 0)
      LineWidthMultiplier = static_cast<double>(WidthLu) / oldWidth;
  }
  // 2. While following, the size is the width times the ratio, but never below the size the user
  //    asked for while the line narrows: there the arrow stops following.
  if (LineWidthMultiplier != 0.0) {
    WidthLu = RoundToInt(newWidth * LineWidthMultiplier);
    // Continuing that example, narrowing to 20 gives 90 and still follows; narrowing to 18 would
    // give 81, so the size returns to 90 and following ends.
    if (newWidth < oldWidth && WidthUserRequestLu != 0 && WidthUserRequestLu > WidthLu) {
      WidthLu = WidthUserRequestLu;
      Exec_StopFollowing();
    }
  }
  // 3. An arrow without a size gets three line widths, or the drawing's pick tolerance.
  if (WidthLu <= 0) {
    const std::int64_t tripled = 3 * std::int64_t{newWidth};
    WidthLu = static_cast<std::int32_t>(std::clamp<std::int64_t>(tripled, std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max()));
    if (WidthLu <= 0 && drawing != nullptr)
      WidthLu = drawing->Qry_HitTolerance();
  }
  // 4. The limits with the new width.
  Exec_Limit(line, newWidth, atStart, atEnd);
}

void lnTerm::Exec_Rebuild(const kShape& owner, const outlineFigure& line, bool atStart, bool atEnd)
{
  // Cleared before the kind is tested, so switching the arrow off also removes its old figures.
  m_figures.clear();
  if (Style == kNone || WidthLu == 0)
    return;
  // The limits change the stored size itself: an arrow shrunk by a short line does not grow back
  // when the line gets longer.
  Exec_Limit(line, owner.Qry_Style().Qry_LineProfile(), atStart, atEnd);
  if (atStart)
    Exec_BuildAt(line, true);
  if (atEnd)
    Exec_BuildAt(line, false);
}

void lnTerm::Exec_BuildAt(const outlineFigure& line, bool atStart)
{
  if (Style == kNone || Style > kNotchedArrow)
    return;
  const double s = WidthLu;
  const double length = line.Qry_Length();
  const double depth = Qry_Depth();
  // Distances along the line are measured from its start, so the end terminator counts back from
  // the length.
  const auto along = [&](double fromTip) { return atStart ? fromTip : length - fromTip; };
  const SPoint tip = atStart ? line.Qry_Start() : line.Qry_End();
  const SPoint base = line.Qry_PointAtDistance(along(depth));

  // The corners run tip, one side, notch if there is one, other side. For size 20 and the notched
  // kind, the sides lie 30 along the line and 10 across, and the notch 20 along.
  SPointArray points;
  points.Add(tip);
  points.Add(line.Qry_PerpendicularPoint(base, 0.5 * s));
  if (Style == kNotchedArrow)
    points.Add(line.Qry_PointAtDistance(along(s)));
  points.Add(line.Qry_PerpendicularPoint(base, -0.5 * s));
  m_figures.push_back(std::make_unique<cfPolyg>(points));

  if (Style == kBarArrow)
    m_figures.push_back(
        std::make_unique<olLn>(line.Qry_PerpendicularPoint(tip, 0.5 * s), line.Qry_PerpendicularPoint(tip, -0.5 * s)));
}

void lnTerm::Draw(FigureDrawContext& dc) const
{
  if (Style == kNone || m_figures.empty())
    return;
  const COLORREF pen = dc.Qry_PenColor();
  const COLORREF colour = pen == kNoPenColour ? kBlack : pen;
  // Read before the guards below put their own line width into the context.
  const int barWidth = dc.Qry_LineWidth() / 4;
  {
    // The inner block ends this guard before the bar's style is set.
    DrawStateGuard guard(dc, ArrowStyle(colour, 0));
    for (const std::unique_ptr<kFigure>& figure : m_figures)
      if (dynamic_cast<const closedFigure*>(figure.get()) != nullptr)
        figure->Draw(dc);
  }
  DrawStateGuard guard(dc, ArrowStyle(colour, barWidth));
  for (const std::unique_ptr<kFigure>& figure : m_figures)
    if (dynamic_cast<const closedFigure*>(figure.get()) == nullptr)
      figure->Draw(dc);
}

void lnTerm::Qry_Bounds(SRect& bounds) const
{
  if (Style == kNone)
    return;
  for (const std::unique_ptr<kFigure>& figure : m_figures) {
    const SRect box = figure->Qry_BoundingRect();
    if (bounds.IsEmpty())
      bounds = box;
    else
      bounds.Union(box);
  }
}

bool lnTerm::Qry_HitTest(const SPoint& point, double tolerance) const
{
  if (Style == kNone)
    return false;
  // Contains covers the inside of a filled arrow, the tolerance test its outline and the bar.
  return std::any_of(m_figures.begin(), m_figures.end(), [&](const std::unique_ptr<kFigure>& figure) {
    return figure->Qry_Contains(point) || figure->Qry_HitTest(point, tolerance);
  });
}

double lnTerm::Qry_Distance(const SPoint& point) const
{
  double nearest = std::numeric_limits<double>::max();
  for (const std::unique_ptr<kFigure>& figure : m_figures) {
    if (figure->Qry_Contains(point))
      return 0.0;
    nearest = std::min(nearest, figure->Qry_Distance(point));
  }
  return nearest;
}

double lnTerm::Qry_Depth() const
{
  switch (Style) {
  case kNone:
    return 0.0;
  case kBarArrow:
    return 0.5 * WidthLu;
  default:
    return 1.5 * WidthLu;
  }
}

// The line is trimmed by less than the depth of the long arrow, so it ends beneath the fill: for
// size 20 it stops 20 from the tip while the arrow reaches 30. For the notched kind that is
// exactly the notch.
double lnTerm::Qry_Setback() const
{
  switch (Style) {
  case kNone:
    return 0.0;
  case kBarArrow:
    return 0.5 * WidthLu;
  default:
    return WidthLu;
  }
}
