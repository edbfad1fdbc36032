/*
 * Holds the one registered point editor in a file-local slot shared by setter and getter.
 */
#include "geometry/PointEditor.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<PointEditor> gEditor;
}  // namespace

PointEditor SetPointEditor(PointEditor editor)
{
  return gEditor.Exchange(std::move(editor));
}

PointEditor GetPointEditor()
{
  return gEditor.Get();
}
