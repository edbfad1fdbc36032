#include "core/language/ResourceBitmap.h"

#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

CBitmap LoadResourceBitmap(UINT number)
{
  const auto library = CurrentResourceLibrary();
  if (!library)
    return {};
  const auto png = library->Find(ResourceKind::Bitmap, number);
  return png ? CBitmap::ReadPng(*png) : CBitmap();
}
