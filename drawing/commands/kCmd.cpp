/*
 * Holds the data that command kinds share and gives each operation a neutral default: doing and
 * merging answer 0, undoing changes nothing. No shape pointer is stored. The lookups walk the
 * identifier path from the drawing on every call, so they still work after shapes were deleted and
 * made again under the same identifiers.
 */
#include "drawing/commands/kCmd.h"

#include "core/language/LoadResString.h"
#include "drawing/commands/ICmdDrawing.h"
#include "shapes/shape/kShape.h"

#include <utility>

IMPLEMENT_DYNCREATE(kCmd, CObject)
[[maybe_unused]] static const bool kCmdRegistered = AfxRegisterClass(&kCmd::classkCmd);

kCmd::kCmd(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, const std::string& description)
    : m_drawing(drawing),
      m_path(std::move(path)),
      m_description(description.empty() && descriptionId != 0 ? LoadResString(descriptionId) : description)
{}

int kCmd::Exec_Do(kDrawWndContext&)
{
  return 0;
}

void kCmd::Exec_Undo(kDrawWndContext&) {}

int kCmd::Qry_CanMerge(kCmd&)
{
  return 0;
}

int kCmd::Qry_IsRecalc() const
{
  return 0;
}

void kCmd::Exec_Merge(kCmd&) {}

kShape* kCmd::Qry_AtDepth(std::size_t depth) const
{
  // A depth equal to the path length is valid: for the path {7, 20, 31}, depth 1 gives layer 7,
  // depth 2 the parent 20 and depth 3 the shape 31.
  if (m_drawing == nullptr || depth > m_path.size())
    return nullptr;
  return m_drawing->Qry_Object().Qry_FindByIdDeep(m_path.data(), 0, static_cast<int>(depth));
}

kShape* kCmd::Qry_Shape() const
{
  return Qry_AtDepth(m_path.size());
}

kLayer* kCmd::Qry_Layer() const
{
  if (m_path.empty())
    return nullptr;
  kShape* layer = Qry_AtDepth(1);
  return layer != nullptr ? layer->Qry_AsLayer() : nullptr;
}

kShape* kCmd::Qry_Parent() const
{
  return m_path.empty() ? nullptr : Qry_AtDepth(m_path.size() - 1);
}

void kCmd::Exec_InvalidateShape(kDrawWndContext& context, const kShape& shape) const
{
  shape.Exec_InvalidateIn(context, kWithHandles);
}
