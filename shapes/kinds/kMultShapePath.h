#pragma once
// Several objects of one drawing named at once, each by its path of identifiers (the layer's
// identifier, then the identifiers down to the object), in the order they were added. The attribute
// panel and the properties side bar hold their selection as one: they compare it with the active
// layer's selection, resolve it to the objects to edit and ask for an object's parent path. It keeps
// paths, never pointers, so a path that no longer resolves is skipped.

#include "afx/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class IActiveLayerDrawing;
class kShape;

class kMultShapePath {
public:
  using Path = std::vector<DWORD>;

  // Appends a copy of the path; an empty path is kept as one.
  void AddPath(const Path& path) { m_paths.push_back(path); }
  void RemoveAll() { m_paths.clear(); }
  // RemoveAll, then copies of the other's paths in order.
  void Exec_CopyFrom(const kMultShapePath& other);
  // The same number of paths, each equal to the other's at the same position: same length, same
  // identifiers in the same order.
  bool Qry_Equal(const kMultShapePath& other) const { return m_paths == other.m_paths; }
  bool Qry_Differs(const kMultShapePath& other) const { return !Qry_Equal(other); }
  std::size_t Qry_Count() const { return m_paths.size(); }
  // Null when the index is not below the count.
  const Path* Qry_Path(std::size_t index) const;
  const Path* Qry_FirstPath() const { return Qry_Path(0); }
  // A new path of the parent object: the path without its last identifier; null when the index is
  // not below the count or the path has fewer than two identifiers.
  std::unique_ptr<Path> Qry_ParentPath(std::size_t index) const;
  // Appends, path by path, the object the drawing resolves it to (kShape::Qry_FindByIdDeep over the
  // whole path); paths that resolve to nothing are skipped.
  void Qry_Shapes(kShape& drawing, std::vector<kShape*>& shapes) const;
  // Follows the selection of the drawing's active layer: becomes a copy of the layer's selection
  // paths when they differ from the held ones, or empty when there is no such layer or it gives no
  // paths. `changed` tells whether the held paths changed.
  void Exec_SyncWithSelection(IActiveLayerDrawing& drawing, bool& changed);

private:
  std::vector<Path> m_paths;
};
