#pragma once
// What every page of the shape property sheet works on: the command's preview drawing and the id
// path of the edited object inside it (empty: the drawing, one id: a layer, two: a shape). The
// object and its parent are looked up afresh on every use, so a page whose object went away simply
// does nothing.

#include "afx/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class kDrawing;
class kShape;

class ShapePageTarget {
public:
  ShapePageTarget(kDrawing* drawing, std::vector<DWORD> path);

  kDrawing* Qry_Drawing() const { return m_drawing; }
  const std::vector<DWORD>& Qry_Path() const { return m_path; }
  // The path less its last id; empty for the drawing and a layer.
  std::vector<DWORD> Qry_ParentPath() const;
  // The object at the path; null when the path no longer finds it.
  kShape* Qry_Object() const;
  // The object one level up; null for the drawing itself.
  kShape* Qry_Parent() const;
  // The drawing or a layer has nothing to restore from.
  bool Qry_CanRestoreDefaults() const { return !m_path.empty(); }
  // The name of the layer that holds the object; empty when the object is the drawing or a layer.
  std::string Qry_HoldingLayerName() const;

  // The page's preview window repaints; nothing until the page sets it.
  void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }
  void Exec_Repaint() const;

private:
  kDrawing* m_drawing;
  std::vector<DWORD> m_path;
  std::function<void()> m_repaint;
};

// Which blended fills the object offers: the border blends (5 to 7) and the focus-point blend (21).
// A layer offers both exactly when it is named "Symbol" (any case); a closed-figure shape offers both
// because its painting clips the blends to the figure; other objects offer none.
struct BlendOffers {
  bool borders = false;
  bool focusPoint = false;
};
BlendOffers Qry_BlendOffers(const kShape& object);

// The unit a bare typed length means by the unit system ([WorldSettings] UnitType): centimetres
// when metric, else inches.
std::int32_t Qry_TypedLengthUnit();
// Whether lengths show metric.
bool Qry_IsMetricUnits();
