#pragma once
// One undoable change of a drawing, addressed by the identifier path of what it changes: the layer's
// identifier first, then the containers the event went through, then the shape's own; an empty path
// is the drawing itself. The command kinds derive it; the base does nothing and reports nothing done.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

#include <string>
#include <vector>

class ICmdDrawing;
class kDrawWndContext;
class kLayer;
class kShape;

class kCmd : public CObject {
  DECLARE_DYNCREATE(kCmd)

public:
  // The invalidation rectangle (kShape::Qry_InvalidBounds flag) that takes a shape's handles in.
  static constexpr int kWithHandles = 1;

  kCmd() = default;
  // The description is the text, or the string `descriptionId` names when the text is empty.
  kCmd(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, const std::string& description);

  // Non-zero when done; a machine stops at the first command that returns 0.
  virtual int Exec_Do(kDrawWndContext& context);
  virtual void Exec_Undo(kDrawWndContext& context);
  // Whether the command at the same place of a following machine folds into this one.
  virtual int Qry_CanMerge(kCmd& following);
  // Non-zero for the recalculation kinds, which run once after the other commands.
  virtual int Qry_IsRecalc() const;
  // A recalculation command that carries a row operation of a form page; false for the others.
  virtual bool Qry_IsRowOperation() const { return false; }
  virtual void Exec_Merge(kCmd& following);

  std::string Qry_Description() const { return m_description; }
  ICmdDrawing* Qry_Drawing() const { return m_drawing; }
  const std::vector<DWORD>& Qry_Path() const { return m_path; }
  // The object at the whole path (the drawing for an empty path); null when it is gone.
  kShape* Qry_Shape() const;
  // The path's layer: null for an empty path, else the object at depth 1 as a layer.
  kLayer* Qry_Layer() const;
  // The container of the shape: the object at depth path length - 1; null for an empty path.
  kShape* Qry_Parent() const;
  // Invalidates the shape's invalidation rectangle with handles in the context's window.
  void Exec_InvalidateShape(kDrawWndContext& context, const kShape& shape) const;

protected:
  // The path names a shape that received its identifier only when the command placed it.
  void SetLastPathId(DWORD id)
  {
    if (!m_path.empty())
      m_path.back() = id;
  }

private:
  kShape* Qry_AtDepth(std::size_t depth) const;

  ICmdDrawing* m_drawing = nullptr;
  std::vector<DWORD> m_path;
  std::string m_description;
};
