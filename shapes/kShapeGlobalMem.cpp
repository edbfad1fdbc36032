// Objects in movable, shareable memory blocks: the geometric contents and the whole object for undo
// snapshots, and the object with its class record for clones of a class the caller does not know.
#include "afx/CArchive.h"
#include "afx/CSharedFile.h"
#include "shapes/kShape.h"

#include <functional>

namespace {
constexpr UINT kBlockFlags = 0x2002;  // movable and shareable
constexpr UINT kGrowBytes = 256;
constexpr UINT kArchiveBuffer = 256;

GlobalBlock StoreToBlock(const std::function<void(CArchive&)>& write)
{
  CSharedFile file(kBlockFlags, kGrowBytes);
  {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

void LoadFromBlock(const GlobalBlock& block, const std::function<void(CArchive&)>& read)
{
  CSharedFile file(kBlockFlags, kGrowBytes);
  file.SetHandle(block);
  CArchive ar(&file, CArchive::load, kArchiveBuffer);
  read(ar);
  ar.Close();
}
}  // namespace

GlobalBlock kShape::SaveToGlobalMem()
{
  return StoreToBlock([this](CArchive& ar) { SerializeContents(ar); });
}

void kShape::LoadFromGlobalMem(const GlobalBlock& block)
{
  if (!block.IsNull())
    LoadFromBlock(block, [this](CArchive& ar) { SerializeContents(ar); });
}

GlobalBlock SaveObjectToGlobalMem(kShape& shape)
{
  return StoreToBlock([&shape](CArchive& ar) { shape.Serialize(ar); });
}

void LoadObjectFromGlobalMem(kShape& shape, const GlobalBlock& block)
{
  if (!block.IsNull())
    LoadFromBlock(block, [&shape](CArchive& ar) { shape.Serialize(ar); });
}

GlobalBlock WriteShapeToGlobalMem(const kShape& shape)
{
  return StoreToBlock([&shape](CArchive& ar) { ar.WriteObject(&shape); });
}

std::unique_ptr<kShape> ReadShapeFromGlobalMem(const GlobalBlock& block)
{
  std::unique_ptr<kShape> shape;
  if (!block.IsNull())
    LoadFromBlock(block, [&shape](CArchive& ar) { shape = ReadOwned<kShape>(ar); });
  return shape;
}
