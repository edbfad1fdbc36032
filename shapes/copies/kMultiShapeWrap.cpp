/*
 * Sets clones of a prototype shape along a path and lets the resulting collection draw, hit-test
 * and move as one shape. Qry_PlacedClone does the positioning, both for the copies Exec_Build
 * keeps and for the throwaway clones the two extent queries measure. The path is not kept, so a
 * change to the prototype's geometry, the placement or the spacing shows in the copies only after
 * the owner calls Exec_Build again. Two caches follow the copies: m_bounds in shape coordinates,
 * and m_invalidBounds, which Draw fills and which goes back to all zero when it may no longer fit.
 */
#include "shapes/copies/kMultiShapeWrap.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/copies/PathCopies.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/styles/ksAnnot.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(kMultiShapeWrap, kShape, SerialSchemaOf("kMultiShapeWrap"))

namespace {
// The shortest reference line of Qry_ExtentOnReferenceLine.
constexpr std::int32_t kShortestReferenceLine = 100;

SRect BoundsOf(const kShape& copy)
{
  return copy.Qry_Bounds();
}
}  // namespace

kMultiShapeWrap::kMultiShapeWrap() = default;

// The prototype, placement and spacing are set in the initializer list because Exec_Build in the
// body reads all three. The direction it reports is dropped here; a caller that needs it has to
// build again.
kMultiShapeWrap::kMultiShapeWrap(const kShape& prototype, const outlineFigure& path, std::int32_t distance,
                                 std::int32_t offset, std::int32_t spacing)
    : m_prototype(prototype.Clone()), m_placement(0, distance, offset), m_spacing(spacing)
{
  double angle = 0.0;
  Exec_Build(path, angle);
}

// The members start from their defaults and the assignment operator does the deep copy, so a new
// field needs adding only there.
kMultiShapeWrap::kMultiShapeWrap(const kMultiShapeWrap& other)
{
  *this = other;
}

kMultiShapeWrap& kMultiShapeWrap::operator=(const kMultiShapeWrap& other)
{
  if (&other == this)
    return *this;
  // Cloned, not shared, so a later scale or flip of one group leaves the other's prototype alone.
  // A source without a prototype leaves this group without one too.
  m_prototype = other.m_prototype != nullptr ? other.m_prototype->Clone() : nullptr;
  m_placement = other.m_placement;
  m_spacing = other.m_spacing;
  Exec_CopyFrom(other);
  SetId(other.Qry_Id());
  m_copies.CopyFrom(other.m_copies);
  // Both caches can be taken over as they are, because the copies they describe were taken from
  // the same source.
  m_bounds = other.m_bounds;
  m_invalidBounds = other.m_invalidBounds;
  return *this;
}

kMultiShapeWrap::~kMultiShapeWrap() = default;

void kMultiShapeWrap::Serialize(CArchive& ar)
{
  // The order of the calls from here on is the stored form, so the storing and loading branches
  // have to stay in step.
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_placement.Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_prototype.get());
    ar << m_spacing;
    return;
  }
  // The target may already be built. Its old prototype, copies and remembered rectangle go first,
  // so nothing of them mixes with what is read.
  m_prototype.reset();
  m_copies.RemoveAll();
  m_invalidBounds = SRect();
  m_prototype = ReadOwned<kShape>(ar);
  ar >> m_spacing;
}

void kMultiShapeWrap::SerializeContents(CArchive&) {}

// The mirroring comes before the turn, so it acts along the prototype's own x axis. On a path
// running straight up, mirroring after the turn would swap the sides of the path instead of its
// two directions. When null is returned, angle keeps the caller's value.
std::unique_ptr<kShape> kMultiShapeWrap::Qry_PlacedClone(const outlineFigure& path, std::int32_t distance,
                                                         bool mirrored, double& angle) const
{
  if (m_prototype == nullptr)
    return nullptr;
  std::unique_ptr<kShape> clone = m_prototype->Clone();
  if (clone == nullptr)
    return nullptr;
  if (mirrored)
    clone->Exec_FlipHorz();
  // Only the offset comes from the stored placement; the distance is the caller's, which lets one
  // placement serve many copies.
  const kLnConn place(0, distance, m_placement.Qry_Offset());
  // Has to run before the turn below, since this call also fills in the angle.
  clone->Exec_MoveTo(place.Qry_ConnectPointAndAngle(path, angle));
  clone->Exec_Rotate(angle);
  return clone;
}

// With a path 2500 long, distance 200 and spacing 1000, copies go to 200, 1200 and 2200; the next
// step, 3200, is past the end. A clone that comes back null is skipped and the build goes on.
void kMultiShapeWrap::Exec_Build(const outlineFigure& path, double& angle)
{
  angle = 0.0;
  m_copies.RemoveAll();
  // The fraction is cut off and the walk below stops short of this value, so on a path 2000.7 long
  // with distance 0 and spacing 1000 there is no copy at 2000.
  const std::int32_t wholeLength = TruncateToInt(path.Qry_Length());
  const auto place = [&](std::int32_t distance, bool mirrored) {
    if (std::unique_ptr<kShape> copy = Qry_PlacedClone(path, distance, mirrored, angle))
      m_copies.AddTail(std::move(copy));
  };
  if (m_spacing == kBothEnds) {
    place(0, false);
    // Placed last, so angle ends up with the direction at the far end.
    place(wholeLength, true);
  } else if (m_spacing == 0) {
    place(m_placement.Qry_Distance(), false);
  } else if (m_spacing > 0) {
    // 64-bit steps: a distance near the int range must end the walk rather than wrap.
    for (std::int64_t distance = m_placement.Qry_Distance(), count = 0;
         distance < wholeLength && count < kMaxRepeatedCopies; distance += m_spacing, ++count)
      place(static_cast<std::int32_t>(distance), false);
  } else if (m_spacing != kNoCopies) {
    // Reached by -2 and by values below -3. The copy at the end is not mirrored here, unlike the
    // far one of kBothEnds.
    place(wholeLength, false);
  }
  // Needed even when nothing was placed, as the bounds would otherwise still describe the copies
  // removed above.
  RecomputeBounds();
}

void kMultiShapeWrap::Exec_FlipSide()
{
  // With the centre at y 30 and an offset of 10 the mirror line is y 20, which takes the centre to
  // 10. The offset must still have its old sign here; negated first, it would put the line at 40.
  if (m_prototype != nullptr)
    m_prototype->Exec_FlipVertAbout(
        SaturateCoordinate(std::int64_t{m_prototype->Qry_Center().y} - m_placement.Qry_Offset()));
  m_placement.Exec_FlipSide();
}

void kMultiShapeWrap::Exec_ScaleAcross(double ratio)
{
  m_placement.Exec_ScaleOffset(ratio);
  if (m_prototype != nullptr) {
    // Scales y about the origin and leaves x alone, so a prototype whose centre is off the x axis
    // also has that centre moved nearer or farther.
    SMatrix across;
    across.SetScaling(1.0, ratio, SPoint(0, 0));
    m_prototype->Exec_Transform(across);
  }
  m_invalidBounds = SRect();
}

void kMultiShapeWrap::Exec_RotatePrototype(double radians)
{
  if (m_prototype != nullptr)
    m_prototype->Exec_Rotate(radians);
}

void kMultiShapeWrap::Qry_ExtentOnReferenceLine(std::int32_t& top, std::int32_t& bottom) const
{
  top = 0;
  bottom = 0;
  // Twice the distance in 64 bits, then held to the int range.
  const std::int64_t twice = 2 * std::int64_t{m_placement.Qry_Distance()};
  // Doubling puts the clone at the middle of the line: distance 300 gives a line of 600. Distance
  // 20 would give 40 and is raised to 100.
  const olLn line(SPoint(0, 0), SPoint(SaturateCoordinate(std::max<std::int64_t>(twice, kShortestReferenceLine)), 0));
  double angle = 0.0;
  if (std::unique_ptr<kShape> clone = Qry_PlacedClone(line, m_placement.Qry_Distance(), false, angle)) {
    const SRect bounds = clone->Qry_Bounds();
    top = bounds.top;
    bottom = bounds.bottom;
  }
}

// On false, top and bottom are left as the caller had them.
bool kMultiShapeWrap::Qry_ExtentAtMidpoint(const outlineFigure& path, std::int32_t& top, std::int32_t& bottom) const
{
  double angle = 0.0;
  std::unique_ptr<kShape> clone = Qry_PlacedClone(path, RoundToInt(path.Qry_Length() / 2.0), false, angle);
  if (clone == nullptr)
    return false;
  // Only whether a profile is found matters; the value itself is not used. The substitute goes to
  // the clone before its bounds are read, and the prototype stays without a profile.
  WORD ownProfile = 0;
  if (!clone->Qry_Style().Qry_Profile(ownProfile))
    clone->Qry_Style().SetProfile(Qry_Style().Qry_LineProfile());
  const SRect bounds = clone->Qry_Bounds();
  top = bounds.top;
  bottom = bounds.bottom;
  return true;
}

bool kMultiShapeWrap::Qry_LowestBottomInRange(std::int32_t x0, std::int32_t x1, std::int32_t& value) const
{
  // kept is null for the first match, which then supplies the starting value. Bottoms of -5 and
  // -12 give -12.
  return ExtremeInRange(m_copies.Qry_Members(), BoundsOf, x0, x1, value,
                        [](const SRect& bounds, const std::int32_t* kept) {
                          return kept != nullptr ? std::min(*kept, bounds.bottom) : bounds.bottom;
                        });
}

bool kMultiShapeWrap::Qry_HighestTopInRange(std::int32_t x0, std::int32_t x1, std::int32_t& value) const
{
  return ExtremeInRange(m_copies.Qry_Members(), BoundsOf, x0, x1, value,
                        [](const SRect& bounds, const std::int32_t* kept) {
                          return kept != nullptr ? std::max(*kept, bounds.top) : bounds.top;
                        });
}

// The bounds are taken anew from the copies, because the old rectangle does not tell how a turned
// or skewed copy fills its new one.
void kMultiShapeWrap::Exec_Transform(const SMatrix& matrix)
{
  m_copies.Exec_TransformAll(matrix);
  RecomputeBounds();
}

void kMultiShapeWrap::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  if (m_prototype != nullptr)
    m_prototype->Exec_Scale(factor);
  m_placement.Exec_Scale(factor);
  // Zero and negative spacings choose a layout and are not lengths. Doubling kBothEnds would give
  // -2, a single copy at the end.
  if (m_spacing > 0)
    m_spacing = RoundToInt(m_spacing * factor);
  m_invalidBounds = SRect();
}

// A shift keeps the size of both rectangles, so they are moved along with the copies instead of
// being measured again.
void kMultiShapeWrap::Exec_Offset(const SPoint& delta)
{
  m_copies.Exec_OffsetAll(delta);
  m_bounds.Offset(delta);
  // An unset rectangle has to stay all zero. Moved by (5, 5) it would no longer look unset, and
  // Qry_InvalidBounds would return it as a remembered one.
  if (!m_invalidBounds.IsNull())
    m_invalidBounds.Offset(delta);
}

void kMultiShapeWrap::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_copies.Exec_RotateAroundAll(radians, centre);
  RecomputeBounds();
}

void kMultiShapeWrap::Exec_FlipHorzAbout(std::int32_t x)
{
  m_copies.Exec_FlipHorzAboutAll(x);
  RecomputeBounds();
}

void kMultiShapeWrap::Exec_FlipVertAbout(std::int32_t y)
{
  m_copies.Exec_FlipVertAboutAll(y);
  RecomputeBounds();
}

void kMultiShapeWrap::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_copies.Exec_DrawAll(dc);
  // Restored before measuring, so the device bounds are taken without the group's style selected,
  // as they are when Qry_InvalidBounds measures.
  guard.Restore();
  m_invalidBounds = m_copies.Qry_DeviceBounds(dc, 0);
}

void kMultiShapeWrap::Exec_ResetHandles()
{
  Qry_Style().Exec_DropHandleCache();
  m_invalidBounds = SRect();
}

void kMultiShapeWrap::Exec_ApplyStyleToParts()
{
  for (const auto& copy : m_copies.Qry_Members())
    copy->SetStyle(Qry_Style());
  if (m_prototype != nullptr)
    m_prototype->SetStyle(Qry_Style());
  RecomputeBounds();
}

void kMultiShapeWrap::SetStyle(const kStyle& style)
{
  // The given style with the group's own settings over it.
  kStyle parts(style);
  // Must come before Assign, which gives the group the new style; after that its earlier settings
  // could no longer be merged into the parts.
  Qry_Style().Exec_MergeTo(parts);
  Qry_Style().Assign(style);
  m_copies.Exec_SetStyleAll(parts);
  if (m_prototype != nullptr)
    m_prototype->SetStyle(parts);
  m_invalidBounds = SRect();
}

void kMultiShapeWrap::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kShape::Ntfy_broadcast(key, data, resources);
  // The parts share this one object, and nothing they put in it reaches the caller's resources.
  kBroadcastResources fresh;
  if (m_prototype != nullptr)
    m_prototype->Ntfy_broadcast(key, data, fresh);
  m_copies.Ntfy_broadcastAll(key, data, fresh);
  m_invalidBounds = SRect();
}

SRect kMultiShapeWrap::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag != 0 || m_invalidBounds.IsNull())
    return m_copies.Qry_DeviceBounds(dc, flag);
  return m_invalidBounds;
}

bool kMultiShapeWrap::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // With a line profile of 10 and a tolerance of 2 the bounds grow by 6, so a wide line is not
  // rejected before the copies are asked.
  if (OutsideGrownBounds(m_bounds, point, std::max(tolerance, Qry_Style().Qry_LineProfile() / 2.0 + 1.0)))
    return false;
  return m_copies.Qry_AnyHit(point, tolerance);
}

double kMultiShapeWrap::Qry_Distance(const SPoint& point) const
{
  return m_copies.Qry_NearestDistance(point);
}

std::unique_ptr<kShape> kMultiShapeWrap::Clone() const
{
  return std::make_unique<kMultiShapeWrap>(*this);
}

std::unique_ptr<kShape> kMultiShapeWrap::Exec_Explode()
{
  std::vector<std::unique_ptr<kShape>> clones;
  for (const auto& copy : m_copies.Qry_Members())
    if (std::unique_ptr<kShape> clone = copy->Clone())
      clones.push_back(std::move(clone));
  if (clones.empty())
    return nullptr;
  if (clones.size() == 1) {
    kShape& single = *clones.front();
    // Starts from the group's style and drops its text and annotation, then lays the copy's own
    // settings over it. The merge has to read the copy's style before ResetFrom replaces it.
    kStyle rebuilt(Qry_Style());
    rebuilt.Exec_RemoveText();
    rebuilt.Exec_RemoveComponent(RUNTIME_CLASS(ksAnnot));
    single.Qry_Style().Exec_MergeTo(rebuilt);
    single.Qry_Style().ResetFrom(rebuilt);
    return std::move(clones.front());
  }
  std::unique_ptr<kShape> symbol = MakeSymbolOfShapes(std::move(clones));
  if (symbol != nullptr)
    symbol->Qry_Style().ResetFrom(Qry_Style());
  return symbol;
}

// To be called after changes that move or restyle copies; it also forgets the device rectangle,
// which described them as last drawn.
void kMultiShapeWrap::RecomputeBounds()
{
  m_bounds = m_copies.Qry_Bounds();
  m_invalidBounds = SRect();
}
