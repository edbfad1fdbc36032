#include "symbols/browser/SymbolPictures.h"

#include "afx/CMemFile.h"
#include "core/base/Log.h"
#include "core/display/DibHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/kISImageExtended.h"
#include "symbols/library/SymbolPictureList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr char kSymbolPicturesLogSource[] = "SymbolListCtrl";
constexpr int kPictureWidth = SymbolPictureList::kWidth;
constexpr int kPictureHeight = SymbolPictureList::kHeight;
// An icon is shown 56 by 32 pixels: a stored one larger than this each way is not an icon.
constexpr LONG kMaxIconSide = 1024;

// The size of a width x height picture fitted into 56 x 32 keeping its aspect, at least one pixel.
void FittedSize(int width, int height, int& fittedWidth, int& fittedHeight)
{
  // Compare the aspects by cross-multiplying in 64 bits: width / height >= 56 / 32.
  if (std::int64_t{width} * kPictureHeight >= std::int64_t{height} * kPictureWidth) {
    fittedWidth = kPictureWidth;
    fittedHeight = static_cast<int>(std::max<std::int64_t>(1, std::int64_t{height} * kPictureWidth / width));
  } else {
    fittedHeight = kPictureHeight;
    fittedWidth = static_cast<int>(std::max<std::int64_t>(1, std::int64_t{width} * kPictureHeight / height));
  }
}

// The image resampled to its fitted size (24 bits) and centred on a black 56 x 32 canvas.
bool FitInto(CISImageEx& image, kISImageExtended& canvas)
{
  int width = 0;
  int height = 0;
  FittedSize(image.GetWidth(), image.GetHeight(), width, height);
  if (image.ConvertTo24Bit() != 0 || image.ResizeTo(width, height) != 0 ||
      canvas.Create(kPictureWidth, kPictureHeight, 24) != 0)
    return false;
  std::fill(canvas.GetPixels(), canvas.GetPixels() + canvas.GetRowStride() * kPictureHeight, BYTE{0});
  const int left = (kPictureWidth - width) / 2;
  const int top = (kPictureHeight - height) / 2;
  for (int y = 0; y < height; ++y)
    std::memcpy(canvas.GetPixels() + (top + y) * canvas.GetRowStride() + left * 3,
                image.GetPixels() + y * image.GetRowStride(), static_cast<std::size_t>(width) * 3);
  return true;
}

// The picture framed, mirrored when the interface runs right to left, as RGB bytes; empty on failure.
std::vector<std::uint8_t> FramedPicture(kISImageExtended& picture, bool rightToLeft)
{
  if (picture.DrawBorder() != 0 || (rightToLeft && picture.FlipHorizontal() != 0))
    return {};
  return picture.ToBitmap();
}

}  // namespace

std::vector<std::uint8_t> DecodeSymbolIcon(std::span<const BYTE> icon, bool rightToLeft)
{
  // A symbol set comes from outside: its icon must be a whole, sound and small BMP file before the
  // reader allocates anything for it.
  const std::optional<DibLayout> layout = CheckBmpFile(icon);
  if (!layout || layout->width <= 0 || layout->height == 0 || layout->width > kMaxIconSide ||
      std::abs(static_cast<long long>(layout->height)) > kMaxIconSide)
    return {};
  kISImageExtended picture;
  ImageMemorySource source(icon);
  if (!source.IsOpen() || picture.LoadFromSource(ImageType::kBmp, source) != 0)
    return {};
  if (picture.GetWidth() == kPictureWidth && picture.GetHeight() == kPictureHeight)
    return FramedPicture(picture, rightToLeft);
  kISImageExtended fitted;
  if (!FitInto(picture, fitted))
    return {};
  return FramedPicture(fitted, rightToLeft);
}

int AddWorkbookPicture(const kWrkBk& workbook, const std::string& symbolPath, SymbolPictureList& pictures,
                       bool rightToLeft)
{
  const kDrawing* drawing = workbook.Qry_DrawingCount() > 0 ? workbook.Qry_DrawingAt(0) : nullptr;
  if (drawing == nullptr) {
    QLOG_SRC(kLogError, kSymbolPicturesLogSource)
        << "Unable to obtain symbol drawing from symbol workbook: " << symbolPath;
    return -1;
  }
  CMemFile icon(1024);
  if (drawing->Exec_CopyIcon(icon) == 0) {
    QLOG_SRC(kLogError, kSymbolPicturesLogSource) << "Unable to obtain symbol icon from drawing object: " << symbolPath;
    return -1;
  }
  const std::vector<std::uint8_t> picture =
      DecodeSymbolIcon(std::span<const BYTE>(icon.Data(), static_cast<std::size_t>(icon.GetLength())), rightToLeft);
  if (picture.empty()) {
    QLOG_SRC(kLogError, kSymbolPicturesLogSource) << "Unable to load image data from memory file: " << symbolPath;
    return -1;
  }
  const int index = pictures.Add(picture);
  if (index < 0)
    QLOG_SRC(kLogError, kSymbolPicturesLogSource) << "Unable to add image to ImageList: " << symbolPath;
  return index;
}
