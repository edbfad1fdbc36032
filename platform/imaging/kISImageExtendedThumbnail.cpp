// The thumbnail of a picture file: the camera's own small picture when the file carries one, so that
// large photographs need not be decoded whole.
#include "imaging/ExifReader.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/ImagePixels.h"
#include "imaging/kISImageExtended.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int kPixelXDimension = 0xA002;
constexpr int kPixelYDimension = 0xA003;
constexpr COLORREF kThumbnailGround = 0xFFFFFF;

// A tag's text as a whole number; 0 for text that is none.
int TagNumber(const ExifReader& reader, int tag)
{
  const std::string text = ExifGetString(reader, tag, kExifOwnTags);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() || value < 0 || value > 0x7FFFFFFF ? 0 : static_cast<int>(value);
}

}  // namespace

int kISImageExtended::LoadThumbnail(const std::string& path, int /*unused*/, SIZE* dimensions)
{
  if (dimensions != nullptr)
    *dimensions = SIZE{0, 0};
  bool loaded = false;
  ImageMemorySource file = ImageMemorySource::OpenFile(path);
  if (file.IsOpen()) {
    const ExifReader reader(file.Remaining());
    if (const std::span<const BYTE> thumbnail = reader.Thumbnail(); !thumbnail.empty()) {
      Free();
      ImageMemorySource embedded(thumbnail);
      // The camera's small picture is stored the way its large one is: turned as the same tag says.
      loaded = LoadFromSource(0, embedded) == 0 && TurnUpright(ExifOrientation(reader)) == 0;
    }
    // The dimensions of the picture as shown: a quarter turn (orientations 5 to 8) swaps them.
    if (dimensions != nullptr && reader.IsValid()) {
      *dimensions = SIZE{TagNumber(reader, kPixelXDimension), TagNumber(reader, kPixelYDimension)};
      if (ExifOrientation(reader) >= 5)
        std::swap(dimensions->cx, dimensions->cy);
    }
  }
  SIZE shown{GetWidth(), GetHeight()};
  if (!loaded) {
    // The whole picture, from the bytes already read, as LoadFile reads it, but decoded no larger
    // than the square needs; its shape is that of the file's.
    const int type = file.IsOpen() ? GuessFileType(file, path.c_str()) : 0;
    if (type == 0 || LoadFromSource(type, file, SIZE{kThumbnailSide, kThumbnailSide}) != 0)
      return 5;
    SetName(path);
    shown = GetReadFullSize();
  }
  file.Close();
  // Shrink to fit the square along the longer side; the aspect ratio counts a flat picture as square.
  const int width = shown.cx;
  const int height = shown.cy;
  if (width > kThumbnailSide || height > kThumbnailSide) {
    const double aspect = height < 1 ? 1.0 : static_cast<double>(width) / height;
    const bool wide = aspect > 1;
    const int fittedWidth = wide ? kThumbnailSide : ImagePixels::RoundHalfTowardZero(aspect * kThumbnailSide);
    const int fittedHeight = wide ? ImagePixels::RoundHalfTowardZero(kThumbnailSide / aspect) : kThumbnailSide;
    if (ResizeTo(fittedWidth, fittedHeight) != 0)
      return 5;
  }
  // Centred on a white square, halves cut toward zero.
  kISImageExtended canvas;
  if (canvas.Create(kThumbnailSide, kThumbnailSide, 24) != 0 || canvas.Fill(kThumbnailGround) != 0 ||
      canvas.Overlay(*this, (kThumbnailSide - GetWidth()) / 2, (kThumbnailSide - GetHeight()) / 2, 1.0) != 0 ||
      TakeOver(canvas) != 0)
    return 5;
  return DrawBorder();
}
