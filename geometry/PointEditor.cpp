#include "geometry/PointEditor.h"

#include <utility>

namespace
{
PointEditor& Editor()
{
  static PointEditor editor;
  return editor;
}
}  // namespace

PointEditor SetPointEditor(PointEditor editor)
{
  return std::exchange(Editor(), std::move(editor));
}

const PointEditor& GetPointEditor()
{
  return Editor();
}
