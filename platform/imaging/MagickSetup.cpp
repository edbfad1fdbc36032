#include "imaging/MagickSetup.h"

#include <Magick++.h>
#include <mutex>

void InitializeImaging()
{
  static std::once_flag once;
  std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}
