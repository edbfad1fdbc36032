/*
 * Turns cached Base64 text into a framed RGB picture in stages: decode, check the header, read,
 * frame, mirror, copy out. A failure at any stage yields nothing, so callers never see a partial
 * picture.
 */
#include "templates/selection/TemplateIconPicture.h"

#include "core/display/DibHelpers.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/kISImageExtended.h"
#include "markup/Base64.h"

#include <cstdlib>
#include <span>
#include <string>

std::optional<TemplateIconPicture> DecodeTemplateIcon(std::string_view base64, bool mirror)
{
  if (base64.empty())
    return std::nullopt;
  const std::optional<std::string> decoded = markup::DecodeBase64(base64);
  if (!decoded)
    return std::nullopt;
  // Borrows the bytes of `decoded`, which must stay alive and unchanged until the image has been
  // read.
  const std::span<const BYTE> bytes(reinterpret_cast<const BYTE*>(decoded->data()), decoded->size());
  // The packed bitmap after the file header must be whole and sound, and small, before the reader
  // allocates anything for it.
  const std::optional<DibLayout> layout = CheckBmpFile(bytes);
  // Height may be negative, so its magnitude is tested: -32 passes, -2000 does not. Widening first
  // keeps abs defined for the smallest int.
  if (!layout || layout->width <= 0 || layout->height == 0 || layout->width > kMaxTemplateIconSide ||
      std::abs(static_cast<long long>(layout->height)) > kMaxTemplateIconSide)
    return std::nullopt;
  kISImageExtended image;
  ImageMemorySource source(bytes);
  if (image.ReadSource(source, ImageType::kBmp) != 0 || !image.HasPixels() || image.DrawBorder() != 0)
    return std::nullopt;
  if (mirror && image.FlipHorizontal() != 0)
    return std::nullopt;
  TemplateIconPicture picture;
  picture.width = image.GetWidth();
  picture.height = image.GetHeight();
  picture.rgb = image.ToBitmap();
  return picture;
}
