// Objects in movable, shareable memory blocks: the geometric contents and the whole object for undo
// snapshots, and the object with its class record for clones of a class the caller does not know.
#include "afx/CArchive.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/shape/kShape.h"

GlobalBlock kShape::SaveToGlobalMem()
{
  return StoreToGlobalBlock([this](CArchive& ar) { SerializeContents(ar); });
}

void kShape::LoadFromGlobalMem(const GlobalBlock& block)
{
  if (!block.IsNull())
    LoadFromGlobalBlock(block, [this](CArchive& ar) { SerializeContents(ar); });
}

GlobalBlock SaveObjectToGlobalMem(kShape& shape)
{
  return StoreToGlobalBlock([&shape](CArchive& ar) { shape.Serialize(ar); });
}

void LoadObjectFromGlobalMem(kShape& shape, const GlobalBlock& block)
{
  if (!block.IsNull())
    LoadFromGlobalBlock(block, [&shape](CArchive& ar) { shape.Serialize(ar); });
}

GlobalBlock WriteShapeToGlobalMem(const kShape& shape)
{
  return StoreToGlobalBlock([&shape](CArchive& ar) { ar.WriteObject(&shape); });
}

std::unique_ptr<kShape> ReadShapeFromGlobalMem(const GlobalBlock& block)
{
  std::unique_ptr<kShape> shape;
  if (!block.IsNull())
    LoadFromGlobalBlock(block, [&shape](CArchive& ar) { shape = ReadOwned<kShape>(ar); });
  return shape;
}
