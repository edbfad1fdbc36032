#pragma once
// What a form item does through its parent resources: repaint a world rectangle or a shape in the
// window that shows its page, and find a layer of its page. The resources are a plain record of
// borrowed pointers that cannot see layers, so these live with the form items.

#include <string>

class SRect;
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

}  // namespace ParentResourceOps
