#include "pictrel/PictrelLayout.h"

#include <algorithm>
#include <cmath>

namespace pictrel {
namespace {

// A frame's pixels: its percent of the side it runs across, to the nearest pixel. The percent comes
// from outside: past any side an output may have, the count stops at a figure that fails the layout.
std::int64_t FramePixels(int side, double percent)
{
  constexpr double kPastAnySide = 4.0 * INT32_MAX;
  return std::llround(std::min(static_cast<double>(side) * percent / 100.0, kPastAnySide));
}

// A length scaled, to the nearest pixel and at least one.
int Scaled(int length, double scale)
{
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(length) * scale)));
}

}  // namespace

Layout FrameLayout(int targetWidth, int targetHeight, const FrameSizes& sizes, bool includesFrame)
{
  const std::int64_t top = FramePixels(targetHeight, sizes.topPct);
  const std::int64_t bottom = FramePixels(targetHeight, sizes.bottomPct);
  const std::int64_t left = FramePixels(targetWidth, sizes.leftPct);
  const std::int64_t right = FramePixels(targetWidth, sizes.rightPct);

  // The output is the target, or the target with the frames around it; 64-bit sums, since the
  // percents come from outside.
  const std::int64_t width = includesFrame ? targetWidth : targetWidth + left + right;
  const std::int64_t height = includesFrame ? targetHeight : targetHeight + top + bottom;
  const std::int64_t areaWidth = width - left - right;
  const std::int64_t areaHeight = height - top - bottom;
  if (areaWidth <= 0 || areaHeight <= 0 || width > INT32_MAX || height > INT32_MAX)
    return {};

  Layout layout;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  // Top and bottom run the whole width; the sides fill the height between them.
  // Every frame is no larger than the output now, so each figure fits an int.
  const int t = static_cast<int>(top), b = static_cast<int>(bottom);
  const int l = static_cast<int>(left), r = static_cast<int>(right);
  layout.top = {0, 0, layout.width, t};
  layout.bottom = {0, layout.height - b, layout.width, b};
  layout.left = {0, t, l, static_cast<int>(areaHeight)};
  layout.right = {layout.width - r, t, r, static_cast<int>(areaHeight)};
  layout.area = {l, t, static_cast<int>(areaWidth), static_cast<int>(areaHeight)};
  return layout;
}

Placement PlacePicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, Strategy strategy,
                       bool scaleUp)
{
  const Rect whole{0, 0, pictureWidth, pictureHeight};
  const double across = static_cast<double>(areaWidth) / pictureWidth;
  const double down = static_cast<double>(areaHeight) / pictureHeight;
  if (strategy == Strategy::kResize && (scaleUp || (across <= 1 && down <= 1)))
    return {whole, {0, 0, areaWidth, areaHeight}};

  if (strategy == Strategy::kCrop) {
    // The larger factor covers the area; without scaling up a small picture stays as it is.
    const double scale = scaleUp ? std::max(across, down) : std::min(1.0, std::max(across, down));
    // The part of the picture that covers the area at that scale, no larger than the picture, cut
    // from its centre.
    const int shownWidth = std::min(pictureWidth, Scaled(areaWidth, 1.0 / scale));
    const int shownHeight = std::min(pictureHeight, Scaled(areaHeight, 1.0 / scale));
    const Rect source{(pictureWidth - shownWidth) / 2, (pictureHeight - shownHeight) / 2, shownWidth, shownHeight};
    // Scaled, it fills the area, or sits in its centre when the picture was smaller.
    const int width = std::min(areaWidth, Scaled(shownWidth, scale));
    const int height = std::min(areaHeight, Scaled(shownHeight, scale));
    return {source, {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height}};
  }

  // Fit: the smaller factor keeps the whole picture inside, centred.
  const double scale = scaleUp ? std::min(across, down) : std::min({1.0, across, down});
  const int width = std::min(areaWidth, Scaled(pictureWidth, scale));
  const int height = std::min(areaHeight, Scaled(pictureHeight, scale));
  return {whole, {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height}};
}

}  // namespace pictrel
