#pragma once
// What a form item does through its parent resources: repaint a world rectangle or a shape in the
// window that shows its page, and find a layer of its page or a drawing of its workbook. The resources are a plain
// record of borrowed pointers that cannot see layers, so these live with the form items.

#include "afx/WinTypes.h"

#include <string>

class SRect;
class kDrawing;
class kLayer;
class kShape;
struct kParentResources;

namespace ParentResourceOps {

// Invalidates the world rectangle in the resources' window context, only while that window shows the
// resources' drawing; nothing without either.
void Exec_InvalidateRect(const kParentResources& resources, const SRect& world);
// The same with the shape's bounds.
void Exec_InvalidateShape(const kParentResources& resources, const kShape& shape);
// The resources' drawing's layer of that name; null without a drawing or such a layer.
kLayer* Qry_Layer(const kParentResources& resources, const std::string& name);
// The drawing with the identifier: the resources' own, else one of the resources' workbook; null
// when neither has it.
kDrawing* Qry_DrawingById(const kParentResources& resources, DWORD id);

}  // namespace ParentResourceOps
