// Where an articulated symbol stands: the transforms (which change the placement and rebuild, except
// the move), its bounds, centre and hit tests, the nearest part, the projection part and its tip,
// the measurements and the figure kind.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kRect.h"
#include "shapes-symbols/artic/kArtic.h"

#include <limits>

namespace {
// The frame as a turned rectangle in the world.
kRect PlacedRect(const SRect& frame, const SMatrix& placement)
{
  kRect rect(frame);
  // A placement that is not 3 by 3 is skipped and the frame stays untransformed; Qry_WorldFrame
  // and Qry_Center make the same test, so all three agree.
  if (placement.Rows() == 3 && placement.Columns() == 3)
    rect.Transform(placement);
  return rect;
}
}  // namespace

void kArtic::Exec_Transform(const SMatrix& matrix)
{
  m_placement.Concat(matrix);
  Exec_Rebuild();
}

// The style is scaled along with the geometry, which Exec_Transform does not do. The fixed point
// is the world origin, not the symbol's centre: factor 2 takes a centre at (100, 50) to (200,
// 100).
void kArtic::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  SMatrix scaling;
  scaling.SetScaling(factor, factor, SPoint(0, 0));
  m_placement.Concat(scaling);
  Exec_Rebuild();
}

void kArtic::Exec_MoveTo(const SPoint& point)
{
  const SPoint centre = Qry_Center();
  // Subtracted in 64 bits, since going from -2000000000 to 2000000000 needs a step of 4000000000,
  // which 32 bits cannot hold; such a step is clamped.
  Exec_Offset(SPoint(SaturateCoordinate(std::int64_t{point.x} - centre.x),
                     SaturateCoordinate(std::int64_t{point.y} - centre.y)));
}

void kArtic::Exec_Offset(const SPoint& delta)
{
  // The derived state moves along, so nothing needs rebuilding.
  SMatrix translation;
  translation.SetTranslation(delta.x, delta.y);
  // Placement, display parts and joint points must all take the same delta, or the frame, the
  // picture and the joint handles drift apart.
  m_placement.Concat(translation);
  m_display.Exec_OffsetAll(delta);
  for (const auto& joint : m_joints)
    joint->world.Offset(delta);
}

void kArtic::Exec_RotateAround(double radians, const SPoint& centre)
{
  SMatrix rotation;
  rotation.SetRotation(radians, centre);
  m_placement.Concat(rotation);
  Exec_Rebuild();
}

std::vector<SPoint> kArtic::Qry_WorldFrame() const
{
  // The corners run round the outline. Exec_BeginDrag takes neighbours as sides and Draw_Handles
  // draws them as a polygon, so another order would cross the sides.
  std::vector<SPoint> corners{SPoint(m_frame.left, m_frame.top), SPoint(m_frame.right, m_frame.top),
                              SPoint(m_frame.right, m_frame.bottom), SPoint(m_frame.left, m_frame.bottom)};
  if (m_placement.Rows() == 3 && m_placement.Columns() == 3)
    for (SPoint& corner : corners)
      corner.Transform(m_placement);
  return corners;
}

kRect kArtic::Qry_PlacedFrame() const
{
  // The bounds of the display parts stand in for a null frame; they are in world coordinates
  // already, so the placement is not applied to them.
  return m_frame.IsNull() ? kRect(Qry_Bounds()) : PlacedRect(m_frame, m_placement);
}

SPoint kArtic::Qry_Center() const
{
  SPoint centre = m_frame.Qry_Center();
  if (m_placement.Rows() == 3 && m_placement.Columns() == 3)
    centre.Transform(m_placement);
  return centre;
}

SRect kArtic::Qry_Bounds() const
{
  return m_display.Qry_Bounds();
}

SRect kArtic::Qry_InvalidBounds(SDC& dc, int flag) const
{
  SRect bounds = m_display.Qry_DeviceBounds(dc, flag);
  // Draw_Handles draws the frame, which can reach beyond the parts, so its corners must be in the
  // repainted area.
  for (const SPoint& corner : Qry_WorldFrame())
    bounds = UnionRectPoint(bounds, corner);
  return bounds;
}

bool kArtic::Qry_IsNear(const SPoint& point, double tolerance) const
{
  return m_display.Qry_AnyHit(point, tolerance);
}

double kArtic::Qry_Distance(const SPoint& point) const
{
  return m_display.Qry_NearestDistance(point);
}

std::int32_t kArtic::Qry_NearestPart(const SPoint& point) const
{
  std::int32_t nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  const auto& parts = m_display.Qry_Members();
  // Topmost first; only a strictly nearer part replaces it.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (TextUtil::EqualsNoCase((*it)->Qry_Property(kPropName), kArtic::kPrimaryName))
      continue;
    const double distance = (*it)->Qry_Distance(point);
    // Zero means no part taken yet, so the first candidate is accepted at whatever distance; zero
    // is also the result when only the primary part exists.
    if (nearest == 0 || distance < best) {
      best = distance;
      nearest = static_cast<std::int32_t>((*it)->Qry_Id());
    }
  }
  return nearest;
}

// Looks in the stored parts, not the displayed ones: Exec_ProjectionKeyword changes the line here
// and then rebuilds.
kShape* kArtic::Qry_ProjectionPart() const
{
  kShape* part = nullptr;
  if (m_projection == 0 || !m_parts.Qry_FindById(static_cast<DWORD>(m_projection), part))
    return nullptr;
  return part->Qry_AsLnWrap() != nullptr ? part : nullptr;
}

kShape* kArtic::Qry_ProjectionDisplayPart() const
{
  kShape* part = Qry_Display(m_projection);
  return part != nullptr && part->Qry_AsLnWrap() != nullptr ? part : nullptr;
}

// The tip is the world point of the projection's child joint; the local point is dropped.
// Exec_SetDimension reads it before resizing, to aim the projection back at it.
bool kArtic::Qry_ProjectionTip(SPoint& tip) const
{
  if (m_projection == 0 || Qry_Display(m_projection) == nullptr)
    return false;
  SPoint local;
  return Qry_ChildJoint(m_projection, local, tip);
}

WORD kArtic::Qry_LineWidth() const
{
  return Qry_Style().Qry_LineProfile();
}

std::string kArtic::Qry_Measurements(const std::string&) const
{
  // The outline adds half its width to either side.
  const kRect frame = PlacedRect(m_frame, m_placement);
  const std::int64_t lw = Qry_LineWidth();
  // With a line width of 20, a level frame 400 wide and 200 high gives height 220 and width 420.
  // Exec_SetDimension looks these keys up and takes the line width off again; the rotation is in
  // radians.
  return "_height_=" + IntToString(static_cast<int>(SaturateCoordinate(lw + frame.Qry_Height()))) +
         ";_width_=" + IntToString(static_cast<int>(SaturateCoordinate(lw + frame.Qry_Width()))) +
         ";_rotation_=" + FormatFixed(frame.Qry_Rotation(), 6);
}

void kArtic::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  cfRect(PlacedRect(m_frame, m_placement)).Exec_WriteMeasurements(out, scale);
}

std::string kArtic::Qry_FigureKind() const
{
  // The order decides: a symbol with both a projection line and a label box is a callout, not
  // text.
  if (Qry_ProjectionPart() != nullptr)
    return "callout";
  if (TextUtil::EqualsNoCase(Qry_Property(kPropClass), "efp"))
    return "efp";
  SRect box;
  double angle = 0.0;
  bool constrain = false;
  if (Qry_LabelBox(box, angle, constrain))
    return "text";
  return "";
}
