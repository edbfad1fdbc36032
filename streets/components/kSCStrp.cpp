/*
 * Keeps one painted line of a street as two stripes, a main one and a secondary one that takes
 * part in drawing, hits, distances and bounds while its shown flag is set. SetGeometry derives a
 * poly-arc from the street's axis, gives it to both stripes and then has UpdateSecondary adjust
 * the secondary's patterns. Movements and scaling reach both stripes even while the secondary is
 * hidden, so it is in place when it appears. Pattern drops and their previews choose the stripe
 * through the same test, Qry_DropsOnSecondary.
 */
#include "streets/components/kSCStrp.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/seams/FreeStripeServices.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/components/RegionDialog.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(kSCStrp, kStComp, SerialSchemaOf("kSCStrp"))

namespace {
// A hidden pattern at the start with the default lengths.
kStrpPtrn Invisible(double start)
{
  kStrpPtrn pattern;
  pattern.SetKind(kStrpPtrn::INVISIBLE);
  pattern.SetStart(start);
  return pattern;
}

// The sideways-moved copy of a point of the axis.
SPoint Moved(const outlineFigure& axis, const SPoint& point, double offset)
{
  return axis.Qry_PerpendicularPoint(point, offset);
}

// The new base line of a stripe at the offset from the axis (algorithm 6, steps 1 to 3); null when
// none can be made.
std::unique_ptr<olPolyArc> BaseAtOffset(const outlineFigure& axis, double offset)
{
  // The simplified figure decides which case applies, but the moved points below are still taken
  // from the axis itself. A null result means the axis is used as it stands.
  const outlineFigure* simplified = axis.Qry_Simplified();
  if (simplified == nullptr)
    simplified = &axis;
  // 1. Poly-arcs and offset arcs have parallels of their own.
  if (dynamic_cast<const olPolyArc*>(simplified) != nullptr || dynamic_cast<const olOffsetArc*>(simplified) != nullptr)
  {
    std::unique_ptr<outlineFigure> parallel = simplified->Qry_Offset(offset);
    // The pointer is released after the cast has succeeded; in the other cases the parallel still
    // owns its figure and frees it on return.
    if (auto* path = dynamic_cast<olPolyArc*>(parallel.get())) {
      parallel.release();
      return std::unique_ptr<olPolyArc>(path);
    }
    if (const auto* arc = dynamic_cast<const olArc*>(parallel.get()))
      return std::make_unique<olPolyArc>(*arc);
    // Reached when there is no parallel or it is of another kind. SetGeometry then leaves both
    // stripes alone.
    return nullptr;
  }
  const SPoint start = Moved(axis, axis.Qry_Start(), offset);
  const SPoint end = Moved(axis, axis.Qry_End(), offset);
  // 2. A straight arc stays straight between its moved ends.
  if (const auto* arc = dynamic_cast<const olArc*>(simplified); arc != nullptr && arc->Qry_IsStraight())
    return std::make_unique<olPolyArc>(olArc(start, end, false, SPoint()));
  // 2-3. Anything else: the arc through the moved start, end and middle.
  const SPoint middle = Moved(axis, axis.Qry_MidPoint(), offset);
  return std::make_unique<olPolyArc>(olArc(start, end, middle));
}
}  // namespace

kSCStrp::kSCStrp()
{
  // One hidden pattern agrees with the shown flag, which starts at 0.
  m_secondary.SetSinglePattern(Invisible(0.0));
}

kSCStrp::kSCStrp(const SPoint& start, const SPoint& end) : m_main(start, end), m_secondary(start, end)
{
  m_secondary.SetSinglePattern(Invisible(0.0));
}

void kSCStrp::Serialize(CArchive& ar)
{
  SerializeByte(ar, kVersion);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

// The divider kind is not in the record, so loading leaves that field unchanged.
void kSCStrp::SerializeContents(CArchive& ar)
{
  m_main.Serialize(ar);
  // The reserved byte is kept as read, so it survives loading and saving again.
  m_reserved = SerializeByte(ar, m_reserved);
  // The flag comes before the secondary because it tells the reader whether that record follows.
  // Writing and reading must both test for 1, or the archive would get out of step.
  m_secondaryShown = SerializeByte(ar, m_secondaryShown);
  if (ar.IsStoring()) {
    if (m_secondaryShown == 1)
      m_secondary.Serialize(ar);
    return;
  }
  if (m_secondaryShown == 1) {
    m_secondary.Serialize(ar);
    LockSecondaryPieces();
    return;
  }
  // Hidden: the main stripe with a single hidden pattern.
  m_secondary.CopyFrom(m_main);
  // This has to follow the copy, which brings the main stripe's patterns along with its base.
  m_secondary.SetSinglePattern(Invisible(0.0));
}

void kSCStrp::Exec_Transform(const SMatrix& matrix)
{
  m_main.Exec_Transform(matrix);
  m_secondary.Exec_Transform(matrix);
}

void kSCStrp::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_main.Exec_Scale(factor);
  m_secondary.Exec_Scale(factor);
}

void kSCStrp::Exec_Offset(const SPoint& delta)
{
  m_main.Exec_Offset(delta.x, delta.y);
  m_secondary.Exec_Offset(delta.x, delta.y);
}

void kSCStrp::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_main.Exec_RotateAround(radians, centre);
  m_secondary.Exec_RotateAround(radians, centre);
}

void kSCStrp::Exec_FlipHorzAbout(std::int32_t x)
{
  m_main.Exec_FlipHorzAbout(x);
  m_secondary.Exec_FlipHorzAbout(x);
}

void kSCStrp::Exec_FlipVertAbout(std::int32_t y)
{
  m_main.Exec_FlipVertAbout(y);
  m_secondary.Exec_FlipVertAbout(y);
}

void kSCStrp::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_main.Draw(dc);
  if (Qry_SecondaryShown())
    m_secondary.Draw(dc);
  guard.Restore();
}

void kSCStrp::Draw_Handles(SDC& dc)
{
  m_main.Draw_WithGuides(dc);
  if (Qry_SecondaryShown())
    m_secondary.Draw_WithGuides(dc);
}

std::int32_t kSCStrp::Qry_HalfWidth() const
{
  WORD profile = 0;
  viColor colour;
  // A transparent line has no visible thickness, so its profile is ignored: a profile of 20 gives
  // 1 here instead of 11.
  if (Qry_Style().Qry_LineColor(colour) && colour.Qry_RGB() == viColor::kTransparent)
    profile = 0;
  else
    Qry_Style().Qry_Profile(profile);
  // Whole-number division, then one more: a profile of 5 gives 3, and 0 still gives 1, so the
  // result is at least 1.
  return profile / 2 + 1;
}

std::string kSCStrp::Qry_Measurements(const std::string&) const
{
  const std::string dashes = m_main.Qry_DashGapText();
  // The arc is read from the secondary even while it is hidden, because SetGeometry gives that
  // stripe the plain base without transitions. When it is not an arc, the dash text stands alone.
  const auto* arc = dynamic_cast<const olArc*>(m_secondary.Qry_Simplified());
  if (arc == nullptr)
    return dashes;
  // The arc's text, then ";" and the dash text, even after an arc text that ends in ";".
  std::string text = arc->Qry_Measurements(kDgmScale(), 0);
  if (!dashes.empty())
    text += ";" + dashes;
  return text;
}

// Describes the same arc as Qry_Measurements, and is empty when the secondary's figure is not an
// arc.
std::string kSCStrp::Qry_FigureKind() const
{
  const auto* arc = dynamic_cast<const olArc*>(m_secondary.Qry_Simplified());
  return arc != nullptr ? arc->Qry_FigureKind() : std::string();
}

SRect kSCStrp::Qry_Bounds() const
{
  SRect bounds = m_main.Qry_BoundingRect();
  // The main stripe's rectangle grown by the half width on every side.
  const std::int64_t half = Qry_HalfWidth();
  // The sums are made in 64 bits and then limited, so a rectangle near the edge of the range
  // cannot wrap: -2147483640 less 11 becomes -2147483648. Bottom is the lower value here, so it
  // shrinks while top grows.
  bounds.left = static_cast<std::int32_t>(std::max<std::int64_t>(INT32_MIN, bounds.left - half));
  bounds.bottom = static_cast<std::int32_t>(std::max<std::int64_t>(INT32_MIN, bounds.bottom - half));
  bounds.right = static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, bounds.right + half));
  bounds.top = static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, bounds.top + half));
  if (Qry_SecondaryShown()) {
    const SRect secondary = m_secondary.Qry_BoundingRect();
    bounds.left = std::min(bounds.left, secondary.left);
    bounds.bottom = std::min(bounds.bottom, secondary.bottom);
    bounds.right = std::max(bounds.right, secondary.right);
    bounds.top = std::max(bounds.top, secondary.top);
  }
  return bounds;
}

void kSCStrp::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  m_main.Ntfy_BaseChanged(dc, handles);
  m_main.Qry_BoundaryHandles(dc, handles);
}

bool kSCStrp::Qry_IsNear(const SPoint& point, double tolerance) const
{
  return m_main.Qry_HitTest(point, tolerance) || (Qry_SecondaryShown() && m_secondary.Qry_HitTest(point, tolerance));
}

double kSCStrp::Qry_Distance(const SPoint& point) const
{
  double distance = m_main.Qry_Distance(point);
  if (Qry_SecondaryShown())
    distance = std::min(distance, m_secondary.Qry_Distance(point));
  // With a half width of 6, a main stripe 30 away and a shown secondary 20 away, the result is 14;
  // with the secondary hidden it is 24. Points on the paint give 0.
  return std::max(0.0, distance - Qry_HalfWidth());
}

// Finds the cached handle through the base and then matches its position, not the pointer's,
// against the stripes. The main stripe's extra handles come first, then its boundaries, then the
// secondary's. Kind and index have a meaning for the caller only when the result is true.
bool kSCStrp::Qry_GripAt(const SPoint& point, kDrawWndContext& context, int& kind, int& index)
{
  CHandlePoint* handle = kShape::Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  const SPoint position = handle->Qry_Position();
  double angle = 0.0;
  bool found = m_main.Qry_ExtraHandleAt(position, kind, index, angle);
  // The kind is overwritten after the lookup, since both stripes answer the same boundary call and
  // the drag code must tell them apart.
  if (!found && m_main.Qry_BoundaryAt(position, kind, index))
    found = true, kind = kMainBoundaryGrip;
  if (!found && Qry_SecondaryShown() && m_secondary.Qry_BoundaryAt(position, kind, index))
    found = true, kind = kSecondaryBoundaryGrip;
  if (!found)
    return false;
  // The active handle and the tracker change after a match, so a miss leaves both alone.
  Exec_SetActiveHandle(handle->Qry_Index());
  // Exec_DragTo later reads this index back from the tracker to know which handle to move.
  if (ksDragTracker* tracker = Qry_Style().Qry_DragTracker())
    tracker->SetHandleIndex(index);
  return true;
}

CHandlePoint* kSCStrp::Qry_HitHandle(const SPoint& point, kDrawWndContext& context)
{
  int kind = 0;
  int index = 0;
  // A handle that the base finds but neither stripe claims counts as none. The first call also
  // makes the grip active.
  return Qry_GripAt(point, context, kind, index) ? kShape::Qry_HitHandle(point, context) : nullptr;
}

std::unique_ptr<kShape> kSCStrp::Clone() const
{
  auto copy = std::make_unique<kSCStrp>();
  copy->Exec_CopyFrom(*this);
  // Both stripes are copied as they are, splits included, so the copy needs no UpdateSecondary.
  copy->m_main = m_main;
  copy->m_secondary = m_secondary;
  copy->m_secondaryShown = m_secondaryShown;
  copy->m_dividerKind = m_dividerKind;
  return copy;
}

UINT kSCStrp::Qry_PropertyDialogId() const
{
  return kRegionPropertyDialog;
}

void kSCStrp::SetGeometry(const outlineFigure& axis, std::int32_t offset)
{
  // Without a new base both stripes keep their old geometry and patterns.
  std::unique_ptr<olPolyArc> base = BaseAtOffset(axis, offset);
  if (!base)
    return;
  // 4. The main stripe keeps its transitions; the secondary takes the base itself.
  m_main.SetBaseOffsetPolyArc(*base);
  // The main stripe must be served first, because the move leaves the pointer empty.
  m_secondary.SetBase(std::move(base));
  // Comes last, as the secondary's patterns depend on the main stripe's transitions over the new
  // base.
  UpdateSecondary();
}

bool kSCStrp::Qry_DropsOnSecondary(const SPoint& point, double unitsPerPixel, int touchFactor) const
{
  // t = (4 in touch mode, else 1) x 3 pixels x 2.
  const double tolerance = touchFactor * 3.0 * unitsPerPixel * 2.0;
  // At 2 units per pixel without touch the tolerance is 12. With a half width of 4, a main stripe
  // 40 away (36 from its edge) and a secondary 10 away (6), the drop goes to the secondary. With
  // the main stripe 14 away (10) it goes to the main one, which wins when both are in reach.
  const double half = Qry_HalfWidth();
  return Qry_SecondaryShown() && m_main.Qry_Distance(point) - half > tolerance &&
         m_secondary.Qry_Distance(point) - half <= tolerance;
}

std::unique_ptr<kShape> kSCStrp::Qry_DropFeedback(const std::string& keyword, const SPoint& point, double unitsPerPixel,
                                                  int touchFactor, const kDgmScale& scale) const
{
  // 1-2. A copy of the stripe the drop goes to.
  auto preview =
      std::make_unique<olStrp>(Qry_DropsOnSecondary(point, unitsPerPixel, touchFactor) ? m_secondary : m_main);
  // 3-4. The keyword's pattern on the segment under the pointer alone; a hidden one shows solid.
  preview->SetPatternByName(keyword == "INVISIBLE" ? "SINGLESOLID" : keyword, point, scale);
  // The value is in world units despite its name: at 2 units per pixel it is 6, and the reach
  // passed below is 18. In touch mode these are 24 and 72.
  const double pixels = touchFactor * 3.0 * unitsPerPixel;
  preview->IsolatePatternAt(point, static_cast<std::int16_t>(std::clamp(std::ceil(3.0 * pixels), 0.0, 32767.0)));
  return MakeFreeStripeAround(std::move(preview));
}

void kSCStrp::Exec_SetPatternAt(const std::string& keyword, const SPoint& point, kDrawWndContext& context)
{
  FigureDrawContext& dc = context.Qry_DC();
  // A reference, so the pattern lands on the stripe itself and not on a copy as in the preview.
  // The keyword is applied unchanged here, "INVISIBLE" included.
  olStrp& stripe =
      Qry_DropsOnSecondary(point, dc.Qry_WorldUnitsPerPixel(), context.Qry_TouchFactor()) ? m_secondary : m_main;
  stripe.SetPatternByName(keyword, point, dc.Qry_Scale());
}

void kSCStrp::ApplyPatternToRange(const SPoint& first, const SPoint& second, const kDgmScale& scale, int which,
                                  WORD kind)
{
  if (which != 1)
    m_secondary.ApplyPatternToRange(first, second, kind, scale);
  if (which != 0)
    m_main.ApplyPatternToRange(first, second, kind, scale);
}

bool kSCStrp::IsMainNearer(const SPoint& point) const
{
  // A tie goes to the main stripe: with both 15 away the result is true.
  return !(Qry_SecondaryShown() && m_secondary.Qry_Distance(point) < m_main.Qry_Distance(point));
}
