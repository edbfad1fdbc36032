/*
 * Moves, rotates and transforms a shape as commands that can be undone. An offset is undone by
 * applying its negation, while rotation and transformation share a base that saves the shape
 * before the first change and loads it back. The shape is looked up by path on each run, so a
 * command keeps no pointer to it. Redrawing is requested before and after a change, to cover both
 * the old and the new place.
 */
#include "drawing/shapecommands/kCmdShapeGeometry.h"

#include "drawing/layers/kLayer.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

IMPLEMENT_DYNAMIC(kCmdOffset, kCmd)
IMPLEMENT_DYNAMIC(kCmdSnapshotGeometry, kCmd)
IMPLEMENT_DYNAMIC(kCmdRotate, kCmdSnapshotGeometry)
IMPLEMENT_DYNAMIC(kCmdTransform, kCmdSnapshotGeometry)

namespace {
// -1, 0 or 1 by the sign, so that no product of two coordinates is needed.
int DirectionOf(std::int32_t value)
{
  return (value > 0) - (value < 0);
}

// The sum or negation held to the 32-bit range.
std::int32_t ClampedToInt32(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// After a command changed the shape's geometry: the shape hears of it when the path starts at a
// layer.
void TellFigureChanged(kCmd& command, kShape& shape)
{
  if (kLayer* layer = command.Qry_Layer())
    shape.Ntfy_figureChanged(&command, layer);
}
}  // namespace

// --- kCmdOffset ---

kCmdOffset::kCmdOffset(ICmdDrawing* drawing, std::vector<DWORD> path, const SPoint& offset, UINT descriptionId,
                       const std::string& description)
    : kCmd(drawing, std::move(path), descriptionId, description), m_offset(offset)
{}

int kCmdOffset::Exec_Do(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  if (shape == nullptr)
    return 0;
  shape->Exec_ResetHandles();
  Exec_InvalidateShape(context, *shape);
  shape->Exec_Offset(m_offset);
  TellFigureChanged(*this, *shape);
  Exec_InvalidateShape(context, *shape);
  return 1;
}

void kCmdOffset::Exec_Undo(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  if (shape == nullptr)
    return;
  shape->Exec_ResetHandles();
  Exec_InvalidateShape(context, *shape);
  // Negated in 64 bits, because the negative of the smallest 32-bit number does not fit in 32; it
  // is held to the largest one. An offset of (5, -3) is undone by (-5, 3).
  shape->Exec_Offset(SPoint(ClampedToInt32(-std::int64_t{m_offset.x}), ClampedToInt32(-std::int64_t{m_offset.y})));
  Exec_InvalidateShape(context, *shape);
}

// Merging needs the same shape and the same direction on one axis: (0, 5) and (0, 3) merge, but
// (0, 5) with (0, -3) or with (2, 0) does not. A zero offset has no direction and never merges.
int kCmdOffset::Qry_CanMerge(kCmd& following)
{
  auto* next = dynamic_cast<kCmdOffset*>(&following);
  if (next == nullptr)
    return 0;
  kShape* shape = Qry_Shape();
  if (shape == nullptr || shape != next->Qry_Shape())
    return 0;
  const SPoint& a = m_offset;
  const SPoint& b = next->m_offset;
  // One axis only, the same one, and the same direction along it.
  const bool vertical = a.x == 0 && b.x == 0 && DirectionOf(a.y) * DirectionOf(b.y) > 0;
  const bool horizontal = a.y == 0 && b.y == 0 && DirectionOf(a.x) * DirectionOf(b.x) > 0;
  return vertical || horizontal ? 1 : 0;
}

// Checks the class only, so Qry_CanMerge must have agreed first. After (0, 5) and (0, 3) this
// command holds (0, 8), and one undo takes back both moves.
void kCmdOffset::Exec_Merge(kCmd& following)
{
  const auto* next = dynamic_cast<const kCmdOffset*>(&following);
  if (next == nullptr)
    return;
  m_offset = SPoint(ClampedToInt32(std::int64_t{m_offset.x} + next->m_offset.x),
                    ClampedToInt32(std::int64_t{m_offset.y} + next->m_offset.y));
}

// --- Rotation and transformation ---

int kCmdSnapshotGeometry::Exec_Do(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  if (shape == nullptr)
    return 1;
  shape->Exec_ResetHandles();
  // Taken once and before the change. A redo finds the snapshot already there and keeps it.
  if (m_before.IsNull())
    m_before = shape->SaveToGlobalMem();
  Exec_InvalidateShape(context, *shape);
  Exec_Change(*shape);
  TellFigureChanged(*this, *shape);
  Exec_InvalidateShape(context, *shape);
  return 1;
}

void kCmdSnapshotGeometry::Exec_Undo(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  // There is no snapshot if Exec_Do never found the shape. It is kept after loading, so undo and
  // redo can be repeated.
  if (shape == nullptr || m_before.IsNull())
    return;
  shape->Exec_ResetHandles();
  Exec_InvalidateShape(context, *shape);
  shape->LoadFromGlobalMem(m_before);
  Exec_InvalidateShape(context, *shape);
}

kCmdRotate::kCmdRotate(ICmdDrawing* drawing, std::vector<DWORD> path, double angle, const SPoint& centre,
                       UINT descriptionId, const std::string& description)
    : kCmdSnapshotGeometry(drawing, std::move(path), descriptionId, description), m_angle(angle), m_centre(centre)
{}

void kCmdRotate::Exec_Change(kShape& shape)
{
  shape.Exec_RotateAround(m_angle, m_centre);
}

kCmdTransform::kCmdTransform(ICmdDrawing* drawing, std::vector<DWORD> path, const SMatrix& matrix, UINT descriptionId,
                             const std::string& description)
    : kCmdSnapshotGeometry(drawing, std::move(path), descriptionId, description), m_matrix(matrix)
{}

// Runs after the base has saved the shape, so even a matrix that has no inverse can be undone.
void kCmdTransform::Exec_Change(kShape& shape)
{
  shape.Exec_Transform(m_matrix);
}
