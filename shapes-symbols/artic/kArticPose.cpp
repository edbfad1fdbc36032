// The pose of an articulated symbol: the display parts rebuilt from the parts, placement and pose
// records, the walks below a part, removing a part with what hangs from it, and aiming a part's
// joint at a target.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes/shape/ShapeFlags.h"

#include <algorithm>
#include <set>

namespace {
// Half a degree: an aim closer than this to the part's direction turns nothing.
constexpr double kAimTolerance = 0.0087266465;

// The angle brought into [0, 2 pi) by at most three turns either way; 0 when that is not enough.
double WithinOneTurn(double angle)
{
  for (int step = 0; step < 3; ++step) {
    if (angle < 0.0)
      angle += kFullTurn;
    else if (angle >= kFullTurn)
      angle -= kFullTurn;
  }
  return angle < 0.0 || angle >= kFullTurn ? 0.0 : angle;
}

// The point under the placement.
SPoint Placed(SPoint point, const SMatrix& placement)
{
  point.Transform(placement);
  return point;
}

// Whether the placement maps every point onto itself. Transforming a shape by it would still take
// its sizes from rounded corners, so an odd side would lose a unit.
bool IsIdentity(const SMatrix& placement)
{
  for (std::uint32_t row = 0; row < 3; ++row)
    for (std::uint32_t column = 0; column < 3; ++column)
      if (placement.At(row, column) != (row == column ? 1.0 : 0.0))
        return false;
  return true;
}

// b - a in 64 bits, saturated to coordinates.
SPoint Displacement(const SPoint& a, const SPoint& b)
{
  return SPoint(SaturateCoordinate(std::int64_t{b.x} - a.x), SaturateCoordinate(std::int64_t{b.y} - a.y));
}
}  // namespace

bool kArtic::Qry_HasPart(std::int32_t part) const
{
  return part != 0 && m_parts.Qry_HasId(static_cast<DWORD>(part));
}

kShape* kArtic::Qry_Display(std::int32_t part) const
{
  kShape* shape = nullptr;
  if (part == 0 || !m_display.Qry_FindById(static_cast<DWORD>(part), shape))
    return nullptr;
  return shape;
}

bool kArtic::Qry_ParentJoint(std::int32_t part, SPoint& local, SPoint& world) const
{
  return Qry_FirstJoint(part, true, local, world);
}

bool kArtic::Qry_ChildJoint(std::int32_t part, SPoint& local, SPoint& world) const
{
  return Qry_FirstJoint(part, false, local, world);
}

bool kArtic::Qry_FirstJoint(std::int32_t part, bool holdingIt, SPoint& local, SPoint& world) const
{
  for (const auto& joint : m_joints)
    if ((holdingIt ? joint->child : joint->parent) == part) {
      local = joint->local;
      world = joint->world;
      return true;
    }
  return false;
}

void kArtic::Exec_Rebuild()
{
  const bool placed = m_placement.Rows() == 3 && m_placement.Columns() == 3 && !IsIdentity(m_placement);
  // 1. Copies of the parts with their ids (a copy has no selection).
  m_display = m_parts;
  // 2. Into the world, in the symbol's style.
  for (const auto& part : m_display.Qry_Members()) {
    if (placed)
      part->Exec_Transform(m_placement);
    part->SetStyle(Qry_Style());
  }
  // 3. The joints where the placement puts them.
  for (const auto& joint : m_joints)
    joint->world = placed ? Placed(joint->local, m_placement) : joint->local;
  // 4. and 5. Every stretch before every rotation, whatever order they were recorded in.
  for (const auto& record : m_poses)
    if (const auto* stretch = dynamic_cast<const kArticEvCS*>(record.get()))
      Exec_ApplyStretch(*stretch);
  for (const auto& record : m_poses)
    if (const auto* rotation = dynamic_cast<const kArticEvCR*>(record.get()))
      Exec_ApplyRotation(*rotation);
  // 6.
  m_projection = 0;
  for (const auto& part : m_display.Qry_Members())
    if (part->Qry_Flag(1, ShapeFlag::kArticProjComp) != 0) {
      m_projection = static_cast<std::int32_t>(part->Qry_Id());
      break;
    }
}

void kArtic::Exec_ApplyStretch(const kArticEvCS& record)
{
  SPoint local;
  SPoint start;
  SPoint end;
  kShape* part = Qry_Display(record.part);
  if (part == nullptr || !Qry_ParentJoint(record.part, local, start) || !Qry_ChildJoint(record.part, local, end))
    return;
  // The clockwise direction of the axis: turning by it counter-clockwise lays the axis along +x.
  const double d = LineAngle(start, end);
  // 1. The part and its end laid along +x from the parent joint.
  part->Exec_RotateAround(d, start);
  SPoint moved = end;
  moved.RotateAbout(d, start);
  // 2. Scaled about the parent joint: along the axis by `along`, across it by `across`.
  SMatrix scaling;
  scaling.SetScaling(record.along, record.across, start);
  part->Exec_Transform(scaling);
  moved.Transform(scaling);
  // 3. Turned back onto the axis.
  part->Exec_RotateAround(-d, start);
  moved.RotateAbout(-d, start);
  // 4. What hangs below moves with the end.
  Exec_ShiftSubtree(record.part, Displacement(end, moved));
}

void kArtic::Exec_ApplyRotation(const kArticEvCR& record)
{
  SPoint local;
  SPoint pivot;
  if (!Qry_HasPart(record.part) || !Qry_ParentJoint(record.part, local, pivot))
    return;
  if (kShape* part = Qry_Display(record.part))
    part->Exec_RotateAround(record.angle, pivot);
  Exec_RotateSubtree(record.part, record.angle, pivot);
}

void kArtic::WalkSubtree(std::int32_t part, const std::function<void(kArticConn&)>& onJoint,
                         const std::function<bool(std::int32_t)>& descend)
{
  // An explicit stack, so that a long chain of parts costs no call depth.
  std::set<std::int32_t> entered{part};
  std::vector<std::int32_t> pending{part};
  while (!pending.empty()) {
    const std::int32_t id = pending.back();
    pending.pop_back();
    for (const auto& joint : m_joints) {
      if (joint->parent != id)
        continue;
      onJoint(*joint);
      if (joint->child != 0 && entered.insert(joint->child).second && descend(joint->child))
        pending.push_back(joint->child);
    }
  }
}

void kArtic::Exec_RotateSubtree(std::int32_t part, double angle, const SPoint& centre)
{
  WalkSubtree(
      part, [&](kArticConn& joint) { joint.world.RotateAbout(angle, centre); },
      [&](std::int32_t child) {
        kShape* shape = Qry_Display(child);
        if (shape != nullptr)
          shape->Exec_RotateAround(angle, centre);
        return shape != nullptr;
      });
}

void kArtic::Exec_ShiftSubtree(std::int32_t part, const SPoint& delta)
{
  WalkSubtree(
      part, [&](kArticConn& joint) { joint.world.Offset(delta); },
      [&](std::int32_t child) {
        kShape* shape = Qry_Display(child);
        if (shape != nullptr)
          shape->Exec_Offset(delta);
        return shape != nullptr;
      });
}

void kArtic::Draw_SubtreeTracking(SDC& dc, std::int32_t part)
{
  // Exclusive-or feedback: every part exactly once, or a part drawn twice would vanish.
  if (kShape* shape = Qry_Display(part))
    shape->Draw_Tracking(dc);
  WalkSubtree(
      part, [](kArticConn&) {},
      [&](std::int32_t child) {
        if (kShape* shape = Qry_Display(child))
          shape->Draw_Tracking(dc);
        return true;
      });
}

void kArtic::Exec_RemovePart(std::int32_t part)
{
  // Depth first in the order the children are found; each removal deletes the joints it walks, so
  // no part is reached again.
  std::vector<std::int32_t> pending{part};
  while (!pending.empty()) {
    const std::int32_t id = pending.back();
    pending.pop_back();
    if (id == m_primary)
      continue;
    // 1. Joints from last to first: those it holds go, the one that holds it becomes an end joint.
    std::vector<std::int32_t> children;
    for (auto it = m_joints.end(); it != m_joints.begin();) {
      --it;
      if ((*it)->parent == id) {
        if ((*it)->child != 0)
          children.push_back((*it)->child);
        it = m_joints.erase(it);
      } else if ((*it)->child == id)
        (*it)->child = 0;
    }
    // 2. and 3. The part and its pose records.
    if (id != 0)
      m_parts.Exec_Detach(static_cast<DWORD>(id));
    std::erase_if(m_poses, [id](const std::unique_ptr<kArticEvent>& record) { return record->part == id; });
    // 4. The children in the order remembered: pushed in reverse, taken from the back.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  Exec_CalcFrame();
  Exec_Rebuild();
}

void kArtic::Exec_AimPart(const kArticConn& joint, const SPoint& target)
{
  const std::int32_t part = joint.parent;
  // 1. The part's pose starts over.
  std::erase_if(m_poses, [part](const std::unique_ptr<kArticEvent>& record) { return record->part == part; });
  SPoint l0;
  SPoint l1;
  SPoint world;
  const bool jointed = Qry_ParentJoint(part, l0, world) && Qry_ChildJoint(part, l1, world);
  if (!jointed || m_placement.Rows() != 3 || m_placement.Columns() != 3)
    return;
  const SPoint w0 = Placed(l0, m_placement);
  const SPoint w1 = Placed(l1, m_placement);
  // 2. Stretched so that its end lies as far from its joint as the target.
  const double base = SPoint::Distance(w0, w1);
  if (base > 0.0)
    m_poses.push_back(std::make_unique<kArticEvCS>(part, SPoint::Distance(w0, target) / base, 1.0));
  Exec_Rebuild();
  // 3. Turned from its own direction b onto the target's direction c (clockwise angles, so the
  // counter-clockwise turn is b - c).
  SPoint pivot;
  Qry_ParentJoint(part, l0, pivot);
  const double c = LineAngle(pivot, target);
  const double b = LineAngle(w0, w1);
  double r = WithinOneTurn(b - c);
  if (r < kAimTolerance || kFullTurn - r < kAimTolerance)
    r = 0.0;
  // Tested on the turn itself: a target due +x still turns a part that points elsewhere.
  if (r != 0.0)
    m_poses.push_back(std::make_unique<kArticEvCR>(part, r));
}

void kArtic::Exec_AimProjection(const SPoint& target)
{
  kShape* projection = Qry_ProjectionDisplayPart();
  if (projection == nullptr)
    return;
  std::vector<const kArticConn*> joints;
  for (const auto& joint : m_joints)
    if (joint->parent == m_projection)
      joints.push_back(joint.get());
  for (const kArticConn* joint : joints)
    Exec_AimPart(*joint, target);
}
