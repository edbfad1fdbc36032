/*
 * Runs a caller's archive code over a growable memory file, either filling a new block or reading
 * an existing one.
 */
#include "shapes/blocks/ShapeGlobalMem.h"

#include "afx/CArchive.h"
#include "afx/CSharedFile.h"

namespace {
constexpr UINT kBlockFlags = 0x2002;  // movable and shareable
constexpr UINT kGrowBytes = 256;
constexpr UINT kArchiveBuffer = 256;
}  // namespace

GlobalBlock StoreToGlobalBlock(const std::function<void(CArchive&)>& write)
{
  CSharedFile file(kBlockFlags, kGrowBytes);
  {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    write(ar);
    // Closing flushes the archive's buffer into the file, so it must come before Detach hands the
    // block over.
    ar.Close();
  }
  return file.Detach();
}

void LoadFromGlobalBlock(const GlobalBlock& block, const std::function<void(CArchive&)>& read)
{
  CSharedFile file(kBlockFlags, kGrowBytes);
  file.SetHandle(block);
  CArchive ar(&file, CArchive::load, kArchiveBuffer);
  read(ar);
  ar.Close();
}
