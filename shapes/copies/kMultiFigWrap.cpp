/*
 * Places clones of one prototype figure along a path and then treats them as a single shape for
 * drawing, hit tests and extents. Exec_Layout rebuilds the list of copies from the prototype, the
 * anchor and the spacing. Moves, turns and flips change the copies alone, so the next layout
 * discards them, while scaling and changing sides alter the prototype and the anchor and show only
 * after a new layout. Two rectangles are kept beside the list: the bounds of the figures, and the
 * drawing bounds, which stay zero until the shape is drawn.
 */
#include "shapes/copies/kMultiFigWrap.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/copies/PathCopies.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/seams/SymbolMakerServices.h"

#include <algorithm>

IMPLEMENT_SERIAL(kMultiFigWrap, kShape, SerialSchemaOf("kMultiFigWrap"))

namespace {
// The test line of Qry_SideExtents is this long unless twice the anchor's distance is longer.
constexpr std::int32_t kSideTestLine = 1000;

SRect FigureBounds(const kFigure& figure)
{
  return figure.Qry_BoundingRect();
}

// A distance along the path as the anchor record holds it.
std::int32_t AsDistance(std::int64_t distance)
{
  // Layout sums are done in 64 bits and are clamped to the coordinate range only here, so a far
  // distance cannot wrap to a negative one.
  return SaturateCoordinate(distance);
}

// An open figure drawn right to left as its reversed segments: one segment alone, several as a
// poly-arc; any other figure as it is.
std::unique_ptr<kFigure> FacingRight(std::unique_ptr<kFigure> figure)
{
  const auto* open = dynamic_cast<const outlineFigure*>(figure.get());
  // Only the x of the two ends decides: a vertical or closed figure has equal ones and stays as
  // drawn.
  if (open == nullptr || open->Qry_End().x >= open->Qry_Start().x)
    return figure;
  std::vector<std::unique_ptr<olArc>> segments;
  open->Qry_Segments(segments, true);
  if (segments.empty())
    return figure;
  if (segments.size() == 1)
    return std::move(segments.front());
  return std::make_unique<olPolyArc>(std::move(segments));
}
}  // namespace

kMultiFigWrap::kMultiFigWrap() = default;

kMultiFigWrap::kMultiFigWrap(const kFigure& prototype, const outlineFigure& path, std::int32_t position,
                             std::int32_t offset, std::int32_t spacing)
    : m_anchor(0, position, offset), m_spacing(spacing)
{
  // A failed clone leaves the prototype null, and the layout then places nothing.
  if (std::unique_ptr<kFigure> clone = prototype.Clone())
    m_prototype = FacingRight(std::move(clone));
  Exec_Layout(path);
}

kMultiFigWrap::kMultiFigWrap(const kMultiFigWrap& other)
    : m_prototype(other.m_prototype != nullptr ? other.m_prototype->Clone() : nullptr),
      m_anchor(other.m_anchor),
      m_spacing(other.m_spacing),
      m_bounds(other.m_bounds),
      m_paintBounds(other.m_paintBounds)
{
  CopyFigureList(m_figures, other.m_figures);
  // The base part was default constructed above, so the attributes have to be brought over here.
  Exec_CopyFrom(other);
}

kMultiFigWrap& kMultiFigWrap::operator=(const kMultiFigWrap& other)
{
  // Without this test the list copy below would read from the very list it is writing.
  if (&other == this)
    return *this;
  if (other.m_prototype != nullptr)
    m_prototype = other.m_prototype->Clone();
  m_anchor = other.m_anchor;
  m_spacing = other.m_spacing;
  CopyFigureList(m_figures, other.m_figures);
  m_bounds = other.m_bounds;
  m_paintBounds = SRect();
  Exec_CopyFrom(other);
  return *this;
}

kMultiFigWrap::~kMultiFigWrap() = default;

void kMultiFigWrap::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_anchor.Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_prototype.get());
    ar << m_spacing;
    return;
  }
  // The old content goes before anything new is read, so copies of the former prototype never
  // stand beside the loaded one.
  m_prototype.reset();
  DeleteObListContents(m_figures);
  m_bounds = SRect();
  m_paintBounds = SRect();
  m_prototype = ReadOwned<kFigure>(ar);
  ar >> m_spacing;
}

void kMultiFigWrap::SerializeContents(CArchive&) {}

void kMultiFigWrap::PlaceCopy(const outlineFigure& path, std::unique_ptr<kFigure> clone, std::int64_t distance,
                              bool mirrored)
{
  if (clone == nullptr)
    return;
  // Mirroring comes before the turn, while the figure still lies along the x axis; about its own
  // centre it swaps the figure's ends without shifting it.
  if (mirrored)
    clone->Exec_FlipHorzAbout(clone->Qry_BoundingRect().Qry_Center().x);
  double angle = 0.0;
  const kLnConn place(0, AsDistance(distance), m_anchor.Qry_Offset());
  clone->Exec_MoveCenterTo(place.Qry_ConnectPointAndAngle(path, angle));
  clone->Exec_Rotate(angle);
  m_figures.push_back(std::move(clone));
}

void kMultiFigWrap::PlaceCopy(const outlineFigure& path, std::int64_t distance, bool mirrored)
{
  // The prototype is used unchecked: Exec_Layout calls this only after testing it for null.
  PlaceCopy(path, m_prototype->Clone(), distance, mirrored);
}

void kMultiFigWrap::Exec_Layout(const outlineFigure& path)
{
  DeleteObListContents(m_figures);
  const std::int64_t wholeLength = TruncateToInt(path.Qry_Length());
  const std::int64_t position = m_anchor.Qry_Distance();
  if (m_prototype != nullptr) {
    // With a path of 1000 and an anchor distance of 100, spacing -1 places one copy at 100 and a
    // mirrored one at 900; spacing -2 places only the one at 900, not mirrored.
    if (m_spacing < 0) {
      if (m_spacing == kBothEnds)
        PlaceCopy(path, position, false);
      PlaceCopy(path, wholeLength - position, m_spacing == kBothEnds);
    } else if (m_spacing == 0) {
      PlaceCopy(path, position, false);
    } else if (dynamic_cast<const olPolyArc*>(m_prototype.get()) == nullptr) {
      // Copies while they fit: the last one's middle stays half a copy short of the end.
      std::int64_t half = 0;
      std::int64_t placed = 0;
      // With a path of 1000, position 0, spacing 300 and a figure 200 wide, copies go to 0, 300
      // and 600; 900 is not below 1000 - 100. Half the width is still 0 at the first test, so the
      // first copy only has to start before the end. A failed clone counts too, which keeps the
      // loop bounded.
      for (std::int64_t t = position; t < wholeLength - half && placed < kMostCopiesAlongPath; t += m_spacing, ++placed)
      {
        std::unique_ptr<kFigure> clone = m_prototype->Clone();
        if (clone != nullptr && half == 0) {
          // The box is measured before the clone is handed on, because PlaceCopy turns it and its
          // width would no longer be the length along the path.
          const SRect box = clone->Qry_BoundingRect();
          half = (std::int64_t{box.right} - box.left) / 2;
        }
        PlaceCopy(path, std::move(clone), t, false);
      }
    } else {
      LayoutBent(path, wholeLength);
    }
  }
  // This runs even when nothing was placed, so the rectangles do not go on describing the copies
  // just deleted.
  RecomputeBounds();
}

void kMultiFigWrap::LayoutBent(const outlineFigure& path, std::int64_t wholeLength)
{
  // The cast relies on Exec_Layout, which comes here only for a poly-arc prototype and a positive
  // spacing; the latter also makes t grow.
  const auto& pattern = static_cast<const olPolyArc&>(*m_prototype);
  const SRect box = pattern.Qry_BoundingRect();
  const std::int64_t left = box.left;
  const std::int64_t centreY = box.Qry_Center().y;
  // The loop below places its first round before testing the length, so an empty path has to be
  // turned away here.
  if (wholeLength <= 0)
    return;
  // Each point of the pattern goes to the path's point x - left + t along, y - centreY (plus the
  // anchor's offset) across.
  const auto map = [&](const SPoint& point, std::int64_t t) {
    // With left 20, centre y 50 and anchor offset 5, the pattern point (70, 60) in the round at t
    // = 200 goes to distance 250 and offset 15. The anchor's distance takes no part: a bent
    // pattern begins at the path's start.
    const kLnConn place(0, AsDistance(point.x - left + t), AsDistance(point.y - centreY + m_anchor.Qry_Offset()));
    return place.Qry_ConnectPoint(path);
  };
  const std::int64_t half = (std::int64_t{box.right} - box.left) / 2;
  std::int64_t t = 0;
  // Rounds stop at the copy bound, and so do the figures of a pattern of many segments.
  std::int64_t rounds = 0;
  do {
    for (const auto& segment : pattern.Qry_Parts()) {
      const SPoint start = map(segment->Qry_Start(), t);
      const SPoint end = map(segment->Qry_End(), t);
      // A straight segment stays straight between its two mapped ends even where the path curves;
      // an arc is rebuilt through three mapped points and so takes up the bend.
      if (segment->Qry_IsStraight())
        m_figures.push_back(std::make_unique<olLn>(start, end));
      else
        m_figures.push_back(std::make_unique<olArc>(start, end, map(segment->Qry_MidPoint(), t)));
    }
    // The bounds are tested between rounds only, so a pattern once begun is completed and the list
    // may pass the limit by part of one pattern.
    t += m_spacing;
  } while (t < wholeLength - half && ++rounds < kMostCopiesAlongPath &&
           static_cast<std::int64_t>(m_figures.size()) < kMostCopiesAlongPath);
}

void kMultiFigWrap::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  const auto append = [&](const std::unique_ptr<kFigure>& figure) {
    // Figures that are not outline figures have no segments to give and are passed over.
    if (const auto* open = dynamic_cast<const outlineFigure*>(figure.get()))
      open->Qry_Segments(segments, reversed);
  };
  // Both the order of the copies and the segments inside each are reversed, so the result reads as
  // the forward list walked backwards.
  if (reversed)
    std::for_each(m_figures.rbegin(), m_figures.rend(), append);
  else
    std::for_each(m_figures.begin(), m_figures.end(), append);
}

std::unique_ptr<kFigure> kMultiFigWrap::Qry_CentredClone(const outlineFigure& path, std::int64_t distance,
                                                         std::int32_t offset) const
{
  if (m_prototype == nullptr)
    return nullptr;
  std::unique_ptr<kFigure> clone = m_prototype->Clone();
  // Unlike PlaceCopy this does not turn the clone to the path's direction, so the extents taken
  // from it are those of the figure as it was drawn.
  if (clone != nullptr)
    clone->Exec_MoveCenterTo(kLnConn(0, AsDistance(distance), offset).Qry_ConnectPoint(path));
  return clone;
}

void kMultiFigWrap::Qry_SideExtents(std::int32_t& above, std::int32_t& below) const
{
  above = 0;
  below = 0;
  const std::int64_t twice = 2 * std::int64_t{m_anchor.Qry_Distance()};
  // Doubling keeps the anchor's point from falling past the middle of the line: a distance of 499
  // gives 998 and so the usual 1000, a distance of 700 gives 1400.
  const olLn line(SPoint(0, 0), SPoint(twice < 999 ? kSideTestLine : AsDistance(twice), 0));
  if (std::unique_ptr<kFigure> clone = Qry_CentredClone(line, m_anchor.Qry_Distance(), m_anchor.Qry_Offset())) {
    const SRect box = clone->Qry_BoundingRect();
    // Zero stands for the line itself: a clone reaching from y = 5 to y = 15 gives 15 above and 0
    // below.
    above = std::max(box.top, 0);
    below = std::min(box.bottom, 0);
  }
}

int kMultiFigWrap::Qry_ExtentAtMid(const outlineFigure& line, std::int32_t& top, std::int32_t& bottom) const
{
  std::unique_ptr<kFigure> clone = Qry_CentredClone(line, RoundToInt(line.Qry_Length() / 2.0), m_anchor.Qry_Offset());
  // Both outputs keep the caller's values in this case.
  if (clone == nullptr)
    return 0;
  const SRect box = clone->Qry_BoundingRect();
  top = SaturateCoordinate(std::int64_t{box.top} + Qry_HalfLineWidth());
  bottom = SaturateCoordinate(std::int64_t{box.bottom} - Qry_HalfLineWidth());
  return 1;
}

bool kMultiFigWrap::Qry_HighestTopInRange(std::int32_t x0, std::int32_t x1, std::int32_t& result) const
{
  // The overlap test uses the bare figure bounds, so a copy whose stroke alone reaches into the
  // range does not count. The half width is added once, after the fold, and the result is left
  // untouched when no copy overlaps.
  if (!ExtremeInRange(m_figures, FigureBounds, x0, x1, result, [](const SRect& bounds, const std::int32_t* kept) {
        return kept != nullptr ? std::max(*kept, bounds.top) : bounds.top;
      }))
    return false;
  result = SaturateCoordinate(std::int64_t{result} + Qry_HalfLineWidth());
  return true;
}

bool kMultiFigWrap::Qry_LowestBottomInRange(std::int32_t x0, std::int32_t x1, std::int32_t& result) const
{
  if (!ExtremeInRange(m_figures, FigureBounds, x0, x1, result, [](const SRect& bounds, const std::int32_t* kept) {
        return kept != nullptr ? std::min(*kept, bounds.bottom) : bounds.bottom;
      }))
    return false;
  result = SaturateCoordinate(std::int64_t{result} - Qry_HalfLineWidth());
  return true;
}

void kMultiFigWrap::Exec_Transform(const SMatrix& matrix)
{
  for (const auto& figure : m_figures)
    figure->Exec_Transform(matrix);
  RecomputeBounds();
}

void kMultiFigWrap::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  if (m_prototype != nullptr)
    m_prototype->Exec_Scale(factor);
  m_anchor.Exec_Scale(factor);
  // Zero and negative spacings are codes, not lengths: -1 scaled by 2 would become -2 and lose the
  // copy at the near end.
  if (m_spacing > 0)
    m_spacing = RoundToInt(m_spacing * factor);
  // The style's line width has changed, so the remembered drawing bounds no longer hold; the
  // figure bounds stay because the copies have not been touched.
  m_paintBounds = SRect();
}

void kMultiFigWrap::Exec_FlipSide()
{
  // The axis needs the offset as it was, so the anchor is flipped last. Where the mirrored
  // prototype ends up does not matter, since the layout centres it again; only its reversed
  // outline counts.
  if (m_prototype != nullptr)
    m_prototype->Exec_FlipVertAbout(
        SaturateCoordinate(std::int64_t{m_prototype->Qry_Center().y} - m_anchor.Qry_Offset()));
  m_anchor.Exec_FlipSide();
}

void kMultiFigWrap::Exec_ScaleAcross(double ratio)
{
  m_anchor.Exec_ScaleOffset(ratio);
  if (m_prototype != nullptr) {
    SMatrix across;
    // Scaling about the origin may also shift the prototype, which is harmless for the same
    // reason: the layout works from its box centre.
    across.SetScaling(1.0, ratio, SPoint(0, 0));
    m_prototype->Exec_Transform(across);
  }
  m_paintBounds = SRect();
}

void kMultiFigWrap::Exec_Offset(const SPoint& delta)
{
  for (const auto& figure : m_figures)
    figure->Exec_Offset(delta.x, delta.y);
  m_bounds.Offset(delta);
  // All zero means unset, and moving such a rectangle would make it look like remembered bounds.
  if (!m_paintBounds.IsNull())
    m_paintBounds.Offset(delta);
}

void kMultiFigWrap::Exec_RotateAround(double radians, const SPoint& centre)
{
  for (const auto& figure : m_figures)
    figure->Exec_RotateAround(radians, centre);
  // The box of a turned figure is not its turned box, so the bounds are taken afresh from the
  // copies.
  RecomputeBounds();
}

void kMultiFigWrap::Exec_FlipHorzAbout(std::int32_t x)
{
  for (const auto& figure : m_figures)
    figure->Exec_FlipHorzAbout(x);
  RecomputeBounds();
}

void kMultiFigWrap::Exec_FlipVertAbout(std::int32_t y)
{
  for (const auto& figure : m_figures)
    figure->Exec_FlipVertAbout(y);
  RecomputeBounds();
}

void kMultiFigWrap::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  for (const auto& figure : m_figures)
    figure->Draw(dc);
  // The bounds are measured before the guard restores the device context, while the shape's style
  // still applies to it.
  m_paintBounds = FigureListDrawBounds(m_figures, &dc, 0);
  guard.Restore();
}

void kMultiFigWrap::Exec_ResetHandles()
{
  Qry_Style().Exec_DropHandleCache();
  m_paintBounds = SRect();
}

SRect kMultiFigWrap::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag != 0 || m_paintBounds.IsNull())
    return FigureListDrawBounds(m_figures, &dc, flag);
  return m_paintBounds;
}

std::int32_t kMultiFigWrap::Qry_HalfLineWidth() const
{
  return Qry_Style().Qry_LineProfile() / 2;
}

bool kMultiFigWrap::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // With a line width of 10 the reach is at least 6, so a tolerance of 3 is raised to 6 and a
  // click on the visible stroke counts as a hit. The bounds test below must use the same reach, or
  // it would reject such points.
  const double reach = std::max(tolerance, Qry_HalfLineWidth() + 1.0);
  if (OutsideGrownBounds(m_bounds, point, reach))
    return false;
  if (!Qry_Style().Qry_FlagBits(kStyle::kFlagNoFill) && FigureListContains(m_figures, point))
    return true;
  return FigureListHitTest(m_figures, point, reach);
}

double kMultiFigWrap::Qry_Distance(const SPoint& point) const
{
  if (!Qry_Style().Qry_FlagBits(kStyle::kFlagNoFill) && FigureListContains(m_figures, point))
    return 0.0;
  // With a line width of 10, a point 20 from the nearest figure is 14 away, and one within 6 is at
  // distance 0.
  return std::max(0.0, FigureListDistance(m_figures, point) - (Qry_HalfLineWidth() + 1.0));
}

std::unique_ptr<kShape> kMultiFigWrap::Clone() const
{
  return std::make_unique<kMultiFigWrap>(*this);
}

std::unique_ptr<kShape> kMultiFigWrap::Exec_Explode()
{
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const auto& figure : m_figures) {
    std::unique_ptr<CObject> made = figure->CreateShape();
    // Ownership passes over only once the cast has succeeded; an object that is no kShape stays
    // with its first owner and is destroyed there.
    if (auto* shape = dynamic_cast<kShape*>(made.get())) {
      made.release();
      shapes.push_back(std::unique_ptr<kShape>(shape));
    }
  }
  if (shapes.empty())
    return nullptr;
  std::unique_ptr<kShape> symbol = MakeSymbolOfShapes(std::move(shapes));
  if (symbol != nullptr)
    symbol->Exec_CopyFrom(*this);
  return symbol;
}

void kMultiFigWrap::RecomputeBounds()
{
  m_bounds = FigureListBounds(m_figures);
  // Changed copies make the remembered drawing bounds stale; zero makes Qry_InvalidBounds compute
  // them until the next Draw.
  m_paintBounds = SRect();
}
