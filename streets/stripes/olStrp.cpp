/*
 * Keeps what a stripe paints in step with its base line. The user patterns and the zones are the
 * source; the painted list and the two edge curves are caches worked out from them. Operations
 * that change the base line go to the wrapper first and deal with the edges afterwards, since the
 * edges are offsets of the line as it then stands. Pattern starts are fractions of the length and
 * zones are ratios to their own stored length, so neither needs adjusting when the base line
 * changes length.
 */
#include "streets/stripes/olStrp.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "streets/stripes/StripeSvgWriter.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(olStrp, olWrap, SerialSchemaOf("olStrp"))

namespace {
std::unique_ptr<kStrpPtrn> DefaultPattern()
{
  return std::make_unique<kStrpPtrn>();
}

// CIRCLE and IRREGULAR have a gap as well but are left out, so they keep their phase in front of a
// zone.
bool IsPhasedKind(WORD kind)
{
  return kind == kStrpPtrn::DASH || kind == kStrpPtrn::DASHSOLID || kind == kStrpPtrn::SOLIDDASH ||
         kind == kStrpPtrn::DOUBLEDASH;
}
}  // namespace

olStrp::olStrp() = default;

olStrp::olStrp(const SPoint& start, const SPoint& end, const SPoint&)
    : olWrap(std::make_unique<olArc>(start, end, olArc::kStraight, SPoint()))
{
  m_user.Add(DefaultPattern());
  RebuildEdges();
}

olStrp::olStrp(std::unique_ptr<outlineFigure> base) : olWrap(std::move(base))
{
  m_user.Add(DefaultPattern());
  RebuildEdges();
}

olStrp::olStrp(const outlineFigure& base) : olWrap(base)
{
  m_user.Add(DefaultPattern());
  RebuildEdges();
}

olStrp::olStrp(const olStrp& other) : olWrap(other), IStripeFigure(other), m_user(other.m_user)
{
  RebuildEdges();
}

olStrp& olStrp::operator=(const olStrp& other)
{
  if (this != &other) {
    // CopyFrom leaves this stripe's zones in place, so they are cleared separately here; otherwise
    // they would cut into the assigned patterns.
    CopyFrom(other);
    ClearGaps();
  }
  return *this;
}

olStrp::~olStrp() = default;

void olStrp::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    SerializeByte(ar, kVersion);
    olWrap::Serialize(ar);
    m_user.Serialize(ar);
    ar.WriteCount(m_zones.size());
    for (const auto& zone : m_zones)
      ar.WriteObject(zone.get());
    return;
  }
  const BYTE version = SerializeByte(ar, 0);
  olWrap::Serialize(ar);
  // A base line must exist before RebuildEdges runs below, which makes no edges without one.
  if (Qry_Inner() == nullptr)
    olWrap::SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 100)));
  m_user.Serialize(ar);
  // Goes before either branch: it empties both the zones and the painted list, and the version-1
  // branch then fills that list from the record.
  ClearGaps();
  if (version < 2) {
    // The older record stored what was painted instead of the zones.
    m_derived.Serialize(ar);
  } else {
    const ULONGLONG count = ReadCheckedCount(ar, sizeof(WORD));
    for (ULONGLONG i = 0; i < count; ++i)
      if (std::unique_ptr<kZone> zone = ReadOwned<kZone>(ar))
        m_zones.push_back(std::move(zone));
  }
  m_user.SortByStart();
  m_user.DropTinySegments();
  RebuildEdges();
}

void olStrp::SetBase(std::unique_ptr<outlineFigure> figure)
{
  if (!figure)
    return;
  olWrap::SetFigure(std::move(figure));
  RebuildEdges();
}

void olStrp::CopyFrom(const olStrp& other)
{
  if (this == &other)
    return;
  if (const outlineFigure* base = other.Qry_Inner())
    if (std::unique_ptr<outlineFigure> clone = DowncastFigure<outlineFigure>(base->Clone()))
      olWrap::SetFigure(std::move(clone));
  m_user.CopyFrom(other.m_user);
  m_derived.RemoveAll();
  RebuildEdges();
}

void olStrp::SetBaseOffsetPolyArc(const olPolyArc& path)
{
  if (auto* offsetBase = dynamic_cast<olPolyOffsetArc*>(Qry_Inner()))
    offsetBase->SetBasePath(path);
  else
    olWrap::SetFigure(std::make_unique<olPolyOffsetArc>(path));
  RebuildEdges();
}

void olStrp::RebuildEdges()
{
  RebuildEdgeCurves();
}

void olStrp::RebuildEdgeCurves() const
{
  // Dropped first, so that each early return leaves no edges and hit tests fall back to the base
  // line.
  m_edge1.reset();
  m_edge2.reset();
  const outlineFigure* base = Qry_Inner();
  std::int16_t widest = -1;
  bool anyDouble = false;
  for (const auto& pattern : m_user) {
    if (!kStrpPtrn::IsDoubleKind(pattern->Qry_Kind()))
      continue;
    anyDouble = true;
    widest = std::max(widest, pattern->Qry_Width());
  }
  widest = std::max(widest, m_drawAllowance);
  if (!anyDouble || base == nullptr)
    return;
  // Double kinds of width 12 and 30 with allowance 0 give 30, so edges at 15 and -15; width 0 and
  // allowance 0 give 20, so edges at 10 and -10.
  const int separation = widest == 0 ? 20 : widest;
  // Integer halving truncates toward zero, so an odd separation loses a unit on each side.
  m_edge1 = base->Qry_Offset(separation / 2);
  m_edge2 = base->Qry_Offset(separation / -2);
}

void olStrp::SetGaps(std::vector<std::unique_ptr<kZone>>& zones)
{
  m_zones.clear();
  // Null entries are dropped because writing, scaling and deriving dereference each zone
  // unchecked. The zones must arrive in ascending order: BuildDerivedList takes the front one as
  // the first and does not sort.
  for (auto& zone : zones)
    if (zone)
      m_zones.push_back(std::move(zone));
  zones.clear();
  BuildDerivedList();
}

void olStrp::ClearGaps()
{
  m_derived.RemoveAll();
  m_zones.clear();
}

void olStrp::BuildDerivedList() const
{
  if (m_zones.empty()) {
    m_derived.CopyFrom(m_user);
    return;
  }
  m_derived.RemoveAll();
  const auto fractionOf = [](const kZone& zone, double distance) { return distance / zone.Qry_Length(); };
  // Each zone is divided by its own stored length: a start of 200 measured at length 1000 is 0.2,
  // which on a stripe now 2000 long lies at 400.
  const double firstZone = fractionOf(*m_zones.front(), m_zones.front()->Qry_Start());
  for (const auto& pattern : m_user)
    if (pattern->Qry_Start() < firstZone)
      m_derived.Add(pattern->Clone());
  // Must run before the zone loop, while the list holds just the patterns in front of the first
  // zone.
  if (m_derived.GetSize() == 1 && IsPhasedKind(m_derived.GetAt(0).Qry_Kind())) {
    // Phase the single pattern so that, counted from the start, its last dash ends at the zone.
    kStrpPtrn& phased = m_derived.GetAt(0);
    const double toZone = firstZone * Qry_Length();
    const double cycle = phased.Qry_Dash() + phased.Qry_Gap();
    if (cycle > 0.0) {
      // The part of a cycle left over before the zone.
      const double rest = toZone - std::floor(toZone / cycle) * cycle;
      // With dash 100 and gap 50 the cycle is 150. A zone at 350 leaves 50, so the stripe opens
      // with a dash of 50; a zone at 430 leaves 130, more than a dash, so it opens with a gap of
      // 30 and then a full dash.
      if (phased.Qry_Dash() < rest) {
        phased.SetDashLeft(0.0);
        phased.SetGapLeft(rest - phased.Qry_Dash());
      } else {
        phased.SetDashLeft(rest);
        phased.SetGapLeft(0.0);
      }
    }
  }
  for (std::size_t z = 0; z < m_zones.size(); ++z) {
    const kZone& zone = *m_zones[z];
    m_derived.Add(std::make_unique<kStrpPtrn>(fractionOf(zone, zone.Qry_Start()), kStrpPtrn::INVISIBLE, 0, 100.0, 50.0,
                                              100.0, 0.0, 1));
    const double end = fractionOf(zone, zone.Qry_End());
    // A zone that reaches the end of the stripe leaves nothing to resume.
    if (!(end < 1.0) || m_user.IsEmpty())
      continue;
    // The pattern in force at the zone's end resumes there, then those starting before the next zone.
    std::size_t resume = 0;
    for (std::size_t i = 0; i < m_user.GetSize(); ++i)
      if (m_user.GetAt(i).Qry_Start() < end)
        resume = i;
    // With patterns at 0, 0.3 and 0.6 and a zone from 0.2 to 0.4, the one at 0.3 is cloned to
    // start at 0.4, and the one at 0.6 follows if it starts before the next zone.
    std::unique_ptr<kStrpPtrn> resumed = m_user.GetAt(resume).Clone();
    resumed->SetStart(end);
    m_derived.Add(std::move(resumed));
    const bool last = z + 1 == m_zones.size();
    const double nextZone = last ? 0.0 : fractionOf(*m_zones[z + 1], m_zones[z + 1]->Qry_Start());
    for (std::size_t i = resume + 1; i < m_user.GetSize(); ++i) {
      if (!last && !(m_user.GetAt(i).Qry_Start() < nextZone))
        break;
      m_derived.Add(m_user.GetAt(i).Clone());
    }
  }
}

void olStrp::PatternsChanged()
{
  m_derived.RemoveAll();
  RebuildEdges();
}

bool olStrp::SvgWrite(XmlCursor& svg, int context, bool enabled)
{
  // The installed writer writes the stripe's group whenever writing is enabled.
  if (WriteStripeSvg(*this, svg, context, enabled))
    return enabled;
  return olWrap::SvgWrite(svg, context, enabled);
}

bool olStrp::Qry_HitTest(const SPoint& point, double tolerance) const
{
  // With two edges the base line itself is no target: for edges 10 to either side, a point on a
  // straight base line misses at tolerance 3.
  if (m_edge1 && m_edge2)
    return m_edge1->Qry_HitTest(point, tolerance) || m_edge2->Qry_HitTest(point, tolerance);
  return olWrap::Qry_HitTest(point, tolerance);
}

double olStrp::Qry_Distance(const SPoint& point) const
{
  if (m_edge1 && m_edge2)
    return std::min(m_edge1->Qry_Distance(point), m_edge2->Qry_Distance(point));
  return olWrap::Qry_Distance(point);
}

SRect olStrp::Qry_BoundingRect() const
{
  SRect bounds = olWrap::Qry_BoundingRect();
  if (m_edge1)
    bounds.Union(m_edge1->Qry_BoundingRect());
  if (m_edge2)
    bounds.Union(m_edge2->Qry_BoundingRect());
  return bounds;
}

std::unique_ptr<kFigure> olStrp::Clone() const
{
  return std::make_unique<olStrp>(*this);
}

std::unique_ptr<CObject> olStrp::CreateShape() const
{
  return outlineFigure::CreateShape();
}

bool olStrp::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  // Pattern boundaries are tried first, so a boundary lying on one of the base line's handles
  // wins; the angle is then left as the caller set it.
  if (Qry_BoundaryAt(point, kind, index))
    return true;
  return olWrap::Qry_HandleAt(point, kind, index, angle);
}

void olStrp::Exec_Transform(const SMatrix& matrix)
{
  olWrap::Exec_Transform(matrix);
  RebuildEdges();
}

void olStrp::Exec_Scale(double factor)
{
  olWrap::Exec_Scale(factor);
  m_user.Scale(factor);
  // The painted list is scaled rather than emptied, so one read from a version-1 record is kept.
  m_derived.Scale(factor);
  for (const auto& zone : m_zones)
    zone->Scale(factor);
  // The allowance belongs to the old scale; cleared before the rebuild, it leaves the separation
  // to the scaled pattern widths.
  m_drawAllowance = 0;
  RebuildEdges();
}

int olStrp::Exec_Offset(int dx, int dy)
{
  const int result = olWrap::Exec_Offset(dx, dy);
  // A shift keeps the shape, so the edges are moved along instead of being computed again.
  if (m_edge1)
    m_edge1->Exec_Offset(dx, dy);
  if (m_edge2)
    m_edge2->Exec_Offset(dx, dy);
  return result;
}

int olStrp::Exec_MoveCenterTo(const SPoint& point)
{
  const int result = olWrap::Exec_MoveCenterTo(point);
  RebuildEdges();
  return result;
}

void olStrp::Exec_Rotate(double angle)
{
  olWrap::Exec_Rotate(angle);
  RebuildEdges();
}

void olStrp::Exec_RotateAround(double angle, const SPoint& pivot)
{
  olWrap::Exec_RotateAround(angle, pivot);
  RebuildEdges();
}

void olStrp::Exec_FlipHorzAbout(int x)
{
  olWrap::Exec_FlipHorzAbout(x);
  RebuildEdges();
}

void olStrp::Exec_FlipVertAbout(int y)
{
  olWrap::Exec_FlipVertAbout(y);
  RebuildEdges();
}

int olStrp::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  int result = 0;
  if (kind == kBoundaryHandle) {
    // While a boundary is dragged its start follows the pointer; the list is put in order when the
    // drag ends (MovePatternBoundary).
    if (index >= 0 && static_cast<std::size_t>(index) < m_user.GetSize()) {
      // The index is a position in the user list, as Qry_BoundaryAt reports it, so the list must
      // not be sorted in mid-drag.
      m_user.GetAt(static_cast<std::size_t>(index)).SetStart(FractionAt(point));
      m_derived.RemoveAll();
    }
  } else {
    result = olWrap::Exec_MoveHandle(point, kind, index, angle);
  }
  RebuildEdges();
  return result;
}

void olStrp::Exec_ReleaseCache(int what)
{
  olWrap::Exec_ReleaseCache(what);
  m_derived.RemoveAll();
  // The edges are made again at once because hit tests, distances and bounds read them without
  // rebuilding.
  RebuildEdges();
}

void olStrp::SetFromCorners(const SPoint& first, const SPoint& second)
{
  olWrap::SetFromCorners(first, second);
  RebuildEdges();
}

std::unique_ptr<outlineFigure> olStrp::Qry_Offset(double distance) const
{
  std::unique_ptr<outlineFigure> offset = olWrap::Qry_Offset(distance);
  if (!offset)
    return nullptr;
  // The new stripe carries the default pattern, not this one's patterns or zones.
  // RebuildEdgeCurves offsets the inner figure directly, so the edges do not come through here.
  return std::make_unique<olStrp>(std::move(offset));
}

void olStrp::SetStart(const SPoint& point)
{
  olWrap::SetStart(point);
  RebuildEdges();
}

void olStrp::SetEnd(const SPoint& point)
{
  olWrap::SetEnd(point);
  RebuildEdges();
}
