#pragma once
// What the shape commands tell a shape about its place in the document when they add, remove or
// restore it: each notice goes out only while the window's drawing context has a document context
// with attachments, with the shape path of the drawing's identifier and the command's path.

#include "afx/WinTypes.h"

#include <vector>

class kDrawWndContext;
class kShape;

enum class ShapeNotice { kAdded, kRemoved, kRestored };

void Ntfy_ShapeNotice(kDrawWndContext& context, kShape& shape, ShapeNotice notice, DWORD drawingId,
                      const std::vector<DWORD>& path);
