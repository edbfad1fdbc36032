/*
 * Holds identifier paths and resolves them to live objects only on request. Synchronising compares
 * them with the active layer's selection and copies on a difference, so the caller learns whether
 * anything changed.
 */
#include "shapes/kinds/kMultShapePath.h"

#include "shapes/collections/kLayerColl.h"
#include "shapes/seams/IActiveLayerDrawing.h"
#include "shapes/seams/ISelectionPathLayer.h"
#include "shapes/shape/kShape.h"

void kMultShapePath::Exec_CopyFrom(const kMultShapePath& other)
{
  if (&other != this)
    m_paths = other.m_paths;
}

const kMultShapePath::Path* kMultShapePath::Qry_Path(std::size_t index) const
{
  return index < m_paths.size() ? &m_paths[index] : nullptr;
}

std::unique_ptr<kMultShapePath::Path> kMultShapePath::Qry_ParentPath(std::size_t index) const
{
  const Path* path = Qry_Path(index);
  if (path == nullptr || path->size() < 2)
    return nullptr;
  // The path 5, 9, 12 gives 5, 9; a single identifier has nothing above it to name.
  return std::make_unique<Path>(path->begin(), path->end() - 1);
}

void kMultShapePath::Qry_Shapes(kShape& drawing, std::vector<kShape*>& shapes) const
{
  for (const Path& path : m_paths)
    if (kShape* shape = drawing.Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size())))
      shapes.push_back(shape);
}

void kMultShapePath::Exec_SyncWithSelection(IActiveLayerDrawing& drawing, bool& changed)
{
  kShape* layer = nullptr;
  std::unique_ptr<kMultShapePath> selected;
  if (drawing.Qry_LayerColl().Lookup(drawing.Qry_ActiveLayerId(), layer))
    if (const auto* paths = dynamic_cast<const ISelectionPathLayer*>(layer))
      selected = paths->Qry_SelectionPaths();
  if (selected == nullptr) {
    // Read before clearing; afterwards the list is empty and the answer would always be false.
    changed = !m_paths.empty();
    RemoveAll();
    return;
  }
  // Compared before the copy, which makes both lists equal.
  changed = Qry_Differs(*selected);
  if (changed)
    Exec_CopyFrom(*selected);
}
