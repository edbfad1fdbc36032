// Editing of the outline stripe's pattern list: single patterns, counts, kinds at points, splits,
// ranges and boundary moves, and the grips at the boundaries. Each operation names the rule that
// decides which pattern is in force at a point: they differ on a point exactly on a boundary.

#include "core/base/MathUtil.h"
#include "geometry/figures/handles/CSplitHandlePoint.h"
#include "streets/stripes/olStrp.h"

#include <cmath>
#include <cstdio>
#include <optional>

double olStrp::FractionAt(const SPoint& point) const
{
  const outlineFigure* base = Qry_Inner();
  if (base == nullptr)
    return 0.0;
  return base->Qry_DistanceFromStart(base->Qry_Projection(point)) / base->Qry_Length();
}

// Rule A: the last pattern after the first whose start lies strictly before the fraction, else the
// first; a boundary point belongs to the earlier pattern.
int olStrp::PatternBeforeBoundary(double fraction) const
{
  if (m_user.IsEmpty())
    return -1;
  int found = 0;
  for (std::size_t i = 1; i < m_user.GetSize(); ++i)
    if (fraction > m_user.GetAt(i).Qry_Start())
      found = static_cast<int>(i);
  return found;
}

void olStrp::SetSinglePattern(const kStrpPtrn& pattern)
{
  m_user.RemoveAll();
  m_user.Add(pattern.Clone());
  PatternsChanged();
}

void olStrp::SetPatterns(const kSPArray& patterns)
{
  if (!patterns.IsEmpty())
    m_user.CopyFrom(patterns);
  PatternsChanged();
}

void olStrp::SetPatternCount(int count)
{
  const std::size_t wanted = count <= 0 ? 1 : static_cast<std::size_t>(count);
  if (wanted == m_user.GetSize())
    return;
  if (wanted < m_user.GetSize()) {
    m_user.Truncate(wanted);
  } else {
    if (m_user.IsEmpty())
      m_user.Add(std::make_unique<kStrpPtrn>());
    while (m_user.GetSize() < wanted)
      m_user.Add(m_user.Last().Clone());
    for (std::size_t j = 0; j < wanted; ++j)
      m_user.GetAt(j).SetStart(static_cast<double>(j) / static_cast<double>(wanted));
  }
  PatternsChanged();
}

void olStrp::CyclePattern(int index, const kDgmScale& scale)
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_user.GetSize())
    return;
  const auto at = static_cast<std::size_t>(index);
  std::unique_ptr<kStrpPtrn> next = m_user.GetAt(at).Qry_NextPattern(scale);
  m_user.RemoveAt(at);
  m_user.InsertAt(at, std::move(next));
  PatternsChanged();
}

void olStrp::SetPatternByName(std::string_view keyword, const SPoint& point, const kDgmScale& scale)
{
  const std::optional<WORD> kind = kStrpPtrn::KindFromKeyword(keyword);
  if (m_user.IsEmpty() || !kind)
    return;
  SetPatternKindAt(*kind, point, scale);
}

void olStrp::SetPatternKindAt(WORD kind, const SPoint& point, const kDgmScale& scale)
{
  const int index = PatternBeforeBoundary(FractionAt(point));
  if (index < 0)
    return;
  m_user.GetAt(static_cast<std::size_t>(index)).Init(kind, scale);
  PatternsChanged();
}

void olStrp::SplitPatternAt(const SPoint& point)
{
  const double fraction = FractionAt(point);
  const int index = PatternBeforeBoundary(fraction);
  if (index < 0)
    return;
  const auto at = static_cast<std::size_t>(index);
  std::unique_ptr<kStrpPtrn> before = m_user.GetAt(at).Clone();
  m_user.GetAt(at).SetStart(fraction);
  m_user.InsertAt(at, std::move(before));
  PatternsChanged();
}

void olStrp::IsolatePatternAt(const SPoint& point, std::int16_t width)
{
  const double fraction = FractionAt(point);
  const std::size_t count = m_user.GetSize();
  // Rule C: a boundary point lies in both patterns that meet there.
  for (std::size_t i = 0; i < count; ++i) {
    kStrpPtrn& pattern = m_user.GetAt(i);
    const bool inForce =
        pattern.Qry_Start() <= fraction && (i + 1 == count || fraction <= m_user.GetAt(i + 1).Qry_Start());
    if (inForce)
      pattern.SetWidth(width);
    else
      pattern.SetKind(kStrpPtrn::INVISIBLE);
  }
  PatternsChanged();
}

void olStrp::SetDashLength(double length)
{
  for (const auto& pattern : m_user)
    pattern->SetDashLength(length);
  PatternsChanged();
}

void olStrp::SetGapLength(double length)
{
  for (const auto& pattern : m_user)
    pattern->SetGapLength(length);
  PatternsChanged();
}

void olStrp::ApplyPatternToRange(const SPoint& first, const SPoint& second, WORD kind, const kDgmScale& scale)
{
  if (m_user.IsEmpty() || !(Qry_Length() > 0.0))
    return;
  double low = FractionAt(first);
  double high = FractionAt(second);
  if (high < low)
    std::swap(low, high);
  // The last pattern starting before the range, and the last starting at or before its end.
  int before = -1;
  int atEnd = -1;
  for (std::size_t i = 0; i < m_user.GetSize(); ++i) {
    if (m_user.GetAt(i).Qry_Start() < low)
      before = static_cast<int>(i);
    if (!(m_user.GetAt(i).Qry_Start() > high))
      atEnd = static_cast<int>(i);
  }
  auto added = std::make_unique<kStrpPtrn>(low, kind, scale);
  std::size_t addedAt = 0;
  if (atEnd < 0) {
    addedAt = m_user.GetSize();
    m_user.Add(std::move(added));
  } else {
    if (atEnd == before) {
      // Both ends inside one pattern: it goes on before the range and resumes after it.
      m_user.InsertAt(static_cast<std::size_t>(before), m_user.GetAt(static_cast<std::size_t>(before)).Clone());
      ++atEnd;
    }
    addedAt = static_cast<std::size_t>(atEnd);
    m_user.GetAt(addedAt).SetStart(high);
    m_user.InsertAt(addedAt, std::move(added));
  }
  // The patterns that began inside the range are covered by the new one.
  for (std::size_t i = addedAt; i > static_cast<std::size_t>(before + 1); --i)
    m_user.RemoveAt(i - 1);
  m_user.SortByStart();
  m_user.MergeEqualNeighbours();
  m_user.DropTinySegments();
  PatternsChanged();
}

void olStrp::MovePatternBoundary(int index, const SPoint& oldPoint, const SPoint& newPoint)
{
  if (m_user.IsEmpty() || index <= 0 || static_cast<std::size_t>(index) >= m_user.GetSize())
    return;
  const auto moved = static_cast<std::size_t>(index);
  const double from = FractionAt(oldPoint);
  if (moved + 1 == m_user.GetSize() && std::fabs(1.0 - from) <= 0.001)
    return;
  const double to = FractionAt(newPoint);
  const kStrpPtrn* carried = &m_user.GetAt(moved);
  kSPArray result;
  const auto addCarried = [&] {
    std::unique_ptr<kStrpPtrn> clone = carried->Clone();
    clone->SetStart(to <= 0.0 ? 0.0 : to);
    result.Add(std::move(clone));
  };
  if (to <= 0.0) {
    // Dragged back past the start: the moved pattern starts the stripe.
    addCarried();
    for (std::size_t i = 0; i < m_user.GetSize(); ++i)
      if (i != moved && m_user.GetAt(i).Qry_Start() > from)
        result.Add(m_user.GetAt(i).Clone());
  } else if (to >= 1.0) {
    // Dragged past the end: the moved pattern goes.
    for (std::size_t i = 0; i < m_user.GetSize(); ++i)
      if (i != moved && m_user.GetAt(i).Qry_Start() < from)
        result.Add(m_user.GetAt(i).Clone());
  } else {
    double low = to;
    double high = from;
    if (from < to) {
      // Forward over other boundaries: the last pattern overrun carries on after the new position.
      for (std::size_t i = 0; i < m_user.GetSize(); ++i) {
        const double start = m_user.GetAt(i).Qry_Start();
        if (from < start && start < to)
          carried = &m_user.GetAt(i);
      }
      low = from;
      high = to;
    }
    bool placed = false;
    for (std::size_t i = 0; i < m_user.GetSize(); ++i) {
      const double start = m_user.GetAt(i).Qry_Start();
      if (i != moved && (start < low || start > high)) {
        result.Add(m_user.GetAt(i).Clone());
      } else if (!placed) {
        addCarried();
        placed = true;
      }
    }
  }
  if (result.IsEmpty())
    return;
  m_user.CopyFrom(result);
  PatternsChanged();
}

WORD olStrp::Qry_KindAtPoint(const SPoint& point) const
{
  if (m_user.IsEmpty())
    return kStrpPtrn::SINGLESOLID;
  // Rule B: the pattern before the first later one starting beyond the point; a boundary point
  // belongs to the later pattern.
  const double fraction = FractionAt(point);
  for (std::size_t i = 1; i < m_user.GetSize(); ++i)
    if (m_user.GetAt(i).Qry_Start() > fraction)
      return m_user.GetAt(i - 1).Qry_Kind();
  return m_user.Last().Qry_Kind();
}

std::string olStrp::Qry_DashGapText() const
{
  std::optional<double> dash;
  std::optional<double> gap;
  for (const auto& pattern : m_user) {
    const WORD kind = pattern->Qry_Kind();
    const bool dashed = kind == kStrpPtrn::DASH || kind == kStrpPtrn::DASHSOLID || kind == kStrpPtrn::SOLIDDASH ||
                        kind == kStrpPtrn::DOUBLEDASH;
    if (dashed)
      dash = dash ? std::max(*dash, pattern->Qry_Dash()) : pattern->Qry_Dash();
    if (dashed || kind == kStrpPtrn::CIRCLE || kind == kStrpPtrn::IRREGULAR)
      gap = gap ? std::max(*gap, pattern->Qry_Gap()) : pattern->Qry_Gap();
  }
  char text[64];
  std::snprintf(text, sizeof text, "_dash_=%d; _gap_=%d", dash ? RoundToInt(*dash) : 0, gap ? RoundToInt(*gap) : 0);
  return text;
}

bool olStrp::HasVisiblePattern() const
{
  for (const auto& pattern : m_user)
    if (pattern->Qry_Kind() != kStrpPtrn::INVISIBLE)
      return true;
  return false;
}

bool olStrp::Qry_BoundaryAt(const SPoint& point, int& kind, int& index) const
{
  const outlineFigure* base = Qry_Inner();
  if (base == nullptr)
    return false;
  const double length = base->Qry_Length();
  for (std::size_t i = 1; i < m_user.GetSize(); ++i) {
    if (base->Qry_PointAtDistance(length * m_user.GetAt(i).Qry_Start()) == point) {
      kind = kBoundaryHandle;
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

std::unique_ptr<CHandlePoint> olStrp::BoundaryHandle(const FigureDrawContext& dc, std::size_t index) const
{
  const outlineFigure* base = Qry_Inner();
  double angle = 0.0;
  const SPoint at =
      base->Qry_PointAndAngleAtDistance(base->Qry_Length() * m_user.GetAt(index).Qry_Start(), 0.0, &angle);
  return std::make_unique<CSplitHandlePoint>(at, angle, this, CHandlePoint::kCrossCursor, 0, dc,
                                             static_cast<int>(index));
}

void olStrp::Qry_BoundaryHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  if (Qry_Inner() == nullptr)
    return;
  for (std::size_t i = 1; i < m_user.GetSize(); ++i)
    handles.push_back(BoundaryHandle(dc, i));
}

void olStrp::DrawBoundaryHandle(FigureDrawContext& dc, int index) const
{
  if (Qry_Inner() == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_user.GetSize())
    return;
  BoundaryHandle(dc, static_cast<std::size_t>(index))->Draw(dc);
}
