#include "geometry/PointEditor.h"

#include "core/ServiceSlot.h"

namespace
{
ServiceSlot<PointEditor> gEditor;
}  // namespace

PointEditor SetPointEditor(PointEditor editor)
{
  PointEditor previous = gEditor.Get();
  gEditor.Set(std::move(editor));
  return previous;
}

PointEditor GetPointEditor()
{
  return gEditor.Get();
}
