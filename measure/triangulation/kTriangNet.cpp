// The triangulation net's members, copies, labels, unit scale and geometric changes.
#include "measure/triangulation/kTriangNet.h"

#include "core/base/GlobalUtil.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/kDgmScale.h"
#include "shapes/stations/FmMarker.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(kTriangNet, kShape, SerialSchemaOf("kTriangNet"))

namespace {
constexpr UINT kRefPtLetters = 5841;  // "A|B|C|...|Z"
// The unit scale is carried through geometric changes on the segment (0, 0)-(50v, 50v), whose
// length is v·√5000.
constexpr std::int64_t kCarrySegmentFactor = 50;
constexpr double kCarrySegmentNorm = 70.71067811865476;  // √5000
}  // namespace

kTriangNet::kTriangNet()
{
  Exec_ApplyPrintSetting();
}

kTriangNet::kTriangNet(std::unique_ptr<kRefPt> first, const kDgmScale& scale) : kTriangNet()
{
  AddRefPoint(std::move(first));
  SetUnitScale(scale);
}

kTriangNet::kTriangNet(const kTriangNet& other) : kShape(), IFieldSnapSource()
{
  *this = other;
}

kTriangNet& kTriangNet::operator=(const kTriangNet& other)
{
  if (&other == this)
    return *this;
  Exec_CopyFrom(other);
  m_unitScale = other.m_unitScale;
  // Storing does not change a collection; the archive form carries identifiers, labels and the
  // last issued identifier over.
  m_refs.LoadFromGlobalMem(const_cast<kShapeColl&>(other.m_refs).SaveToGlobalMem());
  // Markers name their reference points by identifier, so a copied net must keep the identifiers
  // for its markers to find their points. kRefPt::Clone would not serve here, as it drops labels
  // and descriptions.
  m_markers.LoadFromGlobalMem(const_cast<kShapeColl&>(other.m_markers).SaveToGlobalMem());
  Exec_ResetHandles();
  // The source may be in use by the measurement dialog; its copy starts outside it.
  m_editing = 0;
  return *this;
}

void kTriangNet::Qry_RefPtIds(std::vector<DWORD>& ids) const
{
  ids.clear();
  for (const auto& member : m_refs.Qry_Members())
    ids.push_back(member->Qry_Id());
}

const kRefPt* kTriangNet::FindRefPt(DWORD id) const
{
  kShape* found = nullptr;
  // A member of another kind gives null just as an unknown identifier does, so callers have one
  // case to test.
  return m_refs.Lookup(id, found) ? dynamic_cast<const kRefPt*>(found) : nullptr;
}

kRefPt* kTriangNet::FindRefPt(DWORD id)
{
  return const_cast<kRefPt*>(std::as_const(*this).FindRefPt(id));
}

void kTriangNet::Qry_RefPtLabel(std::string& label, DWORD id) const
{
  const kRefPt* point = FindRefPt(id);
  label = point != nullptr ? point->Qry_Label() : std::string();
}

DWORD kTriangNet::Qry_RefPtIdByLabel(const std::string& label) const
{
  // Points past the last letter have empty labels, so an empty text finds the first of those
  // instead of giving 0.
  for (const auto& member : m_refs.Qry_Members())
    if (const auto* point = dynamic_cast<const kRefPt*>(member.get()); point != nullptr && point->Qry_Label() == label)
      return point->Qry_Id();
  return 0;
}

void kTriangNet::Qry_Markers(std::vector<kMarkerTrPt*>& markers) const
{
  markers.clear();
  for (const auto& member : m_markers.Qry_Members())
    if (auto* marker = dynamic_cast<kMarkerTrPt*>(member.get()))
      markers.push_back(marker);
}

void kTriangNet::AddRefPoint(std::unique_ptr<kRefPt> point)
{
  if (point == nullptr)
    return;
  m_refs.AddTail(std::move(point));
  RelabelRefPoints();
}

DWORD kTriangNet::AddMarker(std::unique_ptr<kMarkerTrPt> marker)
{
  return marker != nullptr ? m_markers.AddTail(std::move(marker)) : 0;
}

void kTriangNet::RelabelRefPoints()
{
  // Letters follow collection order, not identifiers: the 1st point gets A, the 3rd C and a 27th
  // an empty label. Relabelling can change a point's letter without disturbing the markers, which
  // refer to identifiers.
  const std::vector<std::string> letters = GlobalUtil::SplitString(LoadResString(kRefPtLetters), "|");
  std::size_t index = 0;
  for (const auto& member : m_refs.Qry_Members())
    if (auto* point = dynamic_cast<kRefPt*>(member.get())) {
      point->SetLabel(index < letters.size() ? letters[index] : std::string());
      ++index;
    }
}

bool kTriangNet::Qry_NearestMarker(const SPoint& point, SPoint& nearest) const
{
  bool found = false;
  double best = 0.0;
  for (const auto& member : m_markers.Qry_Members()) {
    const auto* marker = dynamic_cast<const kMarkerTrPt*>(member.get());
    SPoint at;
    if (marker == nullptr || !marker->Locate(*this, at))
      continue;
    // Squared distances order the candidates the same way and save the root.
    const double distance = SPoint::DistanceSquared(point, at);
    // Only a strictly nearer point replaces the one found first.
    if (!found || distance < best) {
      found = true;
      best = distance;
      nearest = at;
    }
  }
  return found;
}

bool kTriangNet::Qry_SnapPoint(const SPoint& point, SPoint& nearest) const
{
  return Qry_NearestMarker(point, nearest);
}

void kTriangNet::SetUnitScale(const kDgmScale& scale)
{
  // kMarkerTrPt::Locate multiplies its metres by this value: at a unit scale of 100, a distance of
  // 2.5 becomes a radius of 250.
  m_unitScale = scale.UnitsToLogical(1.0, kDgmScale::kMetre);
}

void kTriangNet::Exec_ApplyPrintSetting()
{
  SetPrintBits(IniReadInt("PrintMeasurements", "InclFmMarkers", 0) != 0);
}

void kTriangNet::SetPrintBits(bool on)
{
  if (on)
    m_netFlags |= kPrintRefPoints | kPrintMarkers;
  else
    m_netFlags &= ~(kPrintRefPoints | kPrintMarkers);
}

int kTriangNet::Qry_MarkSize(SDC& dc) const
{
  // 0 stands for not measured. Once set, the size is returned for other contexts too, until
  // Exec_ResetHandles clears it.
  if (m_markSize == 0)
    m_markSize = GetFmMarkSize(dc);
  return m_markSize;
}

// Measures how a change stretches a long test segment and gives the unit scale the same stretch.
// With v = 100 the segment ends at (5000, 5000); scaling by 2 moves that to (10000, 10000), whose
// length 14142.1 over 70.71 gives 200. The factor 50 keeps the rounding of whole coordinates small
// against the result.
template <class Change>
void kTriangNet::Exec_CarryUnitScale(const Change& change)
{
  if (m_unitScale == 0)
    return;
  // The segment from the origin to (50v, 50v), its far end saturated to the coordinate range.
  const std::int32_t reach = SaturateCoordinate(kCarrySegmentFactor * m_unitScale);
  SPoint start(0, 0);
  SPoint end(reach, reach);
  // The same change the geometry takes.
  change(start);
  // Both ends are changed so that a translation in the matrix cancels out in the difference.
  change(end);
  // Its new length in 64 bits, over √5000, rounded half away from zero.
  const double dx = static_cast<double>(std::int64_t{end.x} - start.x);
  const double dy = static_cast<double>(std::int64_t{end.y} - start.y);
  m_unitScale = FmRoundHalfAway(std::sqrt(dx * dx + dy * dy) / kCarrySegmentNorm);
}

void kTriangNet::Exec_Transform(const SMatrix& matrix)
{
  // The unit scale takes the same matrix as the points; otherwise the marker radii would no longer
  // fit the distances between them.
  Exec_CarryUnitScale([&matrix](SPoint& p) { p.Transform(matrix); });
  m_refs.Exec_TransformAll(matrix);
  m_markers.Exec_TransformAll(matrix);
  Exec_ResetHandles();
}

void kTriangNet::Exec_Scale(double factor)
{
  if (factor == 1.0)
    return;
  Exec_CarryUnitScale([factor](SPoint& p) { p.Scale(factor); });
  m_refs.Exec_ScaleAll(factor);
  m_markers.Exec_ScaleAll(factor);
  Exec_ResetHandles();
}

void kTriangNet::Exec_Offset(const SPoint& delta)
{
  // A shift changes no length, so the unit scale stays, and the members move their own cached
  // boxes.
  m_refs.Exec_OffsetAll(delta);
  m_markers.Exec_OffsetAll(delta);
}

void kTriangNet::Exec_Rotate(double)
{
  Exec_ResetHandles();
}

void kTriangNet::Exec_RotateAround(double, const SPoint&)
{
  Exec_ResetHandles();
}

void kTriangNet::Exec_ResetHandles()
{
  Exec_DropHandleCache();
  // The members are reset too, since their boxes were sized with the old mark size; they are
  // measured again at the next paint.
  m_refs.Exec_ResetHandlesAll();
  m_markers.Exec_ResetHandlesAll();
  m_markSize = 0;
  m_twipsFactor = 0.0;
}

std::unique_ptr<kShape> kTriangNet::Clone() const
{
  // Goes through the archive copy in operator=, so identifiers match those in the source and the
  // clone is not marked as being edited.
  return std::make_unique<kTriangNet>(*this);
}

UINT kTriangNet::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kTriangNet::Qry_TypeNameId() const
{
  return kTypeName;
}

UINT kTriangNet::Qry_ContextMenuId() const
{
  return kMenu;
}

bool kTriangNet::Qry_RotateEnabled() const
{
  return false;
}

int kTriangNet::Qry_FlagSet(DWORD*& word)
{
  // The pointer leads into this net, so it must not outlive it.
  word = &m_netFlags;
  return kFlagSet;
}
