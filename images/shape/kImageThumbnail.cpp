// The image shape's thumbnail as a bitmap shape, which a drawing shows as its icon.
#include "images/shape/kImage.h"
#include "imaging/ImagePixels.h"
#include "shapes/kinds/kBM.h"

namespace {
// The thumbnail's width, and the white above and below a picture that is not shrunk.
constexpr int kThumbnailSide = 100;
constexpr int kStripMargin = 3;
constexpr COLORREF kWhite = 0xFFFFFF;
}  // namespace

std::unique_ptr<kBM> kImage::MakeThumbnailShape(ICasebookDocument* document)
{
  std::string error;
  if (!EnsureBytes(document, error) || Qry_ByteCount() == 0)
    return nullptr;
  kISImageExtended copy;
  // The size the picture shows at, for the thumbnail's shape: the pixels may be fewer.
  SIZE shown{};
  const short turn = FrameTurn();
  if (m_decoded.HasPixels() && m_decodedRotation == turn) {
    if (copy.CopyFrom(m_decoded) != 0 || (copy.GetDepth() != 24 && copy.ConvertTo24Bit() != 0))
      return nullptr;
    shown = SIZE{copy.GetWidth(), copy.GetHeight()};
  } else {
    int depth = 0;
    if (!DecodeInto(copy, turn, SIZE{kThumbnailSide, kThumbnailSide}, depth, shown, error) || !copy.HasPixels())
      return nullptr;
  }
  // Brightness, contrast, midtones and visibility each change a pixel by its own value alone, so a
  // picture decoded smaller takes them nearly as the whole one would.
  ApplyEffects(copy);
  ApplyVisibility(copy);
  const int width = shown.cx;
  const int height = shown.cy;
  kISImageExtended thumbnail;
  if (width > kThumbnailSide || height > kThumbnailSide) {
    // The larger side becomes 100; the other keeps the ratio, an exact half rounded toward zero.
    const double ratio = static_cast<double>(width) / height;
    const int thumbWidth = ratio > 1 ? kThumbnailSide : ImagePixels::RoundHalfTowardZero(ratio * kThumbnailSide);
    const int thumbHeight = ratio > 1 ? ImagePixels::RoundHalfTowardZero(kThumbnailSide / ratio) : kThumbnailSide;
    if (thumbWidth <= 0 || thumbHeight <= 0 || copy.ResizeTo(thumbWidth, thumbHeight) != 0 ||
        thumbnail.TakeOver(copy) != 0)
      return nullptr;
  } else {
    // Centred across a white strip, halves cut toward zero, 3 pixels from its top.
    if (thumbnail.Create(kThumbnailSide, height + 2 * kStripMargin, 24) != 0 || thumbnail.Fill(kWhite) != 0 ||
        thumbnail.Overlay(copy, (kThumbnailSide - width) / 2, kStripMargin, 1.0) != 0)
      return nullptr;
  }
  const GlobalBlock dib = thumbnail.ToDIB();
  if (dib.IsNull())
    return nullptr;
  return std::make_unique<kBM>(SRect(0, thumbnail.GetHeight(), thumbnail.GetWidth(), 0), dib);
}
