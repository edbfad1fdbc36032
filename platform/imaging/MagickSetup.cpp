#include "imaging/MagickSetup.h"

#include <Magick++.h>
#include <magick/resource.h>
#include <mutex>

namespace {
// No side of a picture read from outside may pass this, whatever its pixel count: a header naming a
// row of millions of pixels would otherwise have the decoder make and clear that row before the
// reader's own pixel cap is asked (the same limit the PNG library keeps by default).
constexpr MagickLib::magick_int64_t kMaxSide = 1000000;
}  // namespace

void InitializeImaging()
{
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, kMaxSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, kMaxSide);
  });
}
