#include "shapes-symbols/webdrawing/WebPicture.h"

#include "afx/CMemFile.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "markup/Base64.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"

#include <span>

namespace web_picture {

namespace {
// The memory file the image shape loads from grows in steps of this many bytes.
constexpr UINT kFileGrowth = 4096;
}  // namespace

bool IsAllowedType(int typeCode)
{
  switch (typeCode) {
  case ImageType::kPng:
  case ImageType::kPng8:
  case ImageType::kPng1:
  case ImageType::kJpeg:
  case ImageType::kJpegGray:
  case ImageType::kGif:
  case ImageType::kBmp:
  case ImageType::kBmp8:
  case ImageType::kBmp1:
    return true;
  default:
    return false;
  }
}

SRect FittedFrame(int width, int height, std::int32_t box)
{
  SRect frame(0, 0, box, -box);
  frame.FitAspect(SRect(0, 0, width, -height));
  return frame;
}

std::unique_ptr<kShape> MakeImage(const std::string& pictureText, std::int32_t box)
{
  if (pictureText.empty())
    return nullptr;
  const std::string bytes = markup::DecodeBase64Prefix(pictureText);
  ImageMemorySource source(std::span<const BYTE>(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
  if (!source.IsOpen())
    return nullptr;
  // Judged by content alone (no name to fall back on), and only the fixed raster formats pass.
  const int type = CISImageEx::GuessFileType(source, nullptr);
  if (!IsAllowedType(type))
    return nullptr;
  source.Seek(0);
  CISImageEx image;
  if (image.ReadSource(source, type) != 0 || image.GetWidth() <= 0)
    return nullptr;
  const ImageShapeServices images = GetImageShapeServices();
  if (!images.fromMemoryFile)
    return nullptr;
  CMemFile file(kFileGrowth);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  return images.fromMemoryFile(file, type, FittedFrame(image.GetWidth(), image.GetHeight(), box));
}

}  // namespace web_picture
