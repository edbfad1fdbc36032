/*
 * Keeps a single loader function in a file-local slot; loading copies it out and calls the copy if
 * it is set.
 */
#include "core/seams/model/CheckBoxBitmaps.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<BitmapShapeLoader> gBitmapShapeLoader;
}  // namespace

BitmapShapeLoader SetBitmapShapeLoader(BitmapShapeLoader loader)
{
  return gBitmapShapeLoader.Exchange(std::move(loader));
}

BitmapShapeLoader GetBitmapShapeLoader()
{
  return gBitmapShapeLoader.Get();
}

std::shared_ptr<kBM> LoadBitmapShape(const std::string& path)
{
  const BitmapShapeLoader load = gBitmapShapeLoader.Get();
  return load ? load(path) : nullptr;
}
