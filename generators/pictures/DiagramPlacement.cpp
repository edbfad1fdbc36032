#include "generators/pictures/DiagramPlacement.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"

namespace generators {
namespace {

// The picture's target width in crop mode at least: a smaller one is scaled up to it.
constexpr double kCropUpscaleWidth = 800.0;

}  // namespace

void SizeForCrop(Placement& at, std::int32_t width, std::int32_t height, double aspect)
{
  at.cropMode = true;
  // Crop the side that is too long for the box's aspect, centred.
  if (static_cast<double>(width) / height >= aspect) {
    at.W = RoundHalfEven(aspect * height);
    at.cx = RoundHalfEven((width - at.W) / 2);
  } else {
    at.H = RoundHalfEven(at.W / aspect);
    at.cy = RoundHalfEven((height - at.H) / 2);
  }
  // Small pictures are scaled up so that the banner's text stays legible.
  if (at.W > 0 && at.W <= kCropUpscaleWidth) {
    at.s = kCropUpscaleWidth / at.W;
    at.W = RoundHalfEven(at.W * at.s);
    at.H = RoundHalfEven(at.H * at.s);
    at.cy = RoundHalfEven(at.cy * at.s);
    at.cx = RoundHalfEven(at.cx * at.s);
  }
}

void SizeForFrame(Placement& at, std::int32_t width, std::int32_t height)
{
  // Room for the side frames (2 %) and the top and bottom frames (p + 1 %).
  at.W = RoundHalfEven(width + width * 0.02);
  at.H = RoundHalfEven(height + (at.p + 1) / 100 * height);
  at.eh = at.H - height;
  at.ew = at.W - width;
  // A flat picture gets a taller top frame for its banner.
  if (at.H / at.W <= 0.5)
    at.p = 5;
}

HotSpot HotSpotOf(const std::vector<std::string>& parts, const Placement& at, const Box& box)
{
  HotSpot spot{parts[0]};
  // The link's edges in the placed picture's pixels: only a processed copy was scaled up.
  const double s = at.processed && at.result == 0 ? at.s : 1.0;
  double x1 = RoundHalfEven(ToDouble(parts[1]) * s);
  double y1 = RoundHalfEven(ToDouble(parts[2]) * s);
  double x2 = RoundHalfEven(ToDouble(parts[3]) * s);
  double y2 = RoundHalfEven(ToDouble(parts[4]) * s);
  if (at.processed && at.result == 0 && at.cropMode) {
    // The crop took off cx (or cy) on each side: shift by it and clamp to the picture that is left.
    const auto uncrop = [](double& low, double& high, double offset, double limit) {
      low -= offset;
      high -= offset;
      if (low < 0 && high > 0)
        low = 0;
      if (high > limit)
        high = limit;
    };
    if (at.cx != 0)
      uncrop(x1, x2, at.cx, at.W);
    else
      uncrop(y1, y2, at.cy, at.H);
    // Size and place in points, then past the top frame and half the side frame.
    spot.w = RoundHalfEven((x2 - x1) * at.r);
    spot.h = RoundHalfEven((y2 - y1) * at.r);
    spot.x = RoundHalfEven(x1 * at.r) + box.left;
    spot.y = RoundHalfEven(y1 * at.r) + box.top;
    spot.y = RoundHalfEven(at.p / 100.0 * at.H * at.r * at.p / (at.p + 1) + spot.y);
    spot.x = RoundHalfEven(at.W * 0.01 * at.r * 0.5 + spot.x);
    return spot;
  }
  spot.w = RoundHalfEven((x2 - x1) * at.r);
  spot.h = RoundHalfEven((y2 - y1) * at.r);
  if (at.processed && at.result == 0) {
    // Frame mode: past half the added width and the top frame's share of the added height.
    x1 = RoundHalfEven(at.ew * 0.5 + x1);
    y1 = RoundHalfEven(at.p / (at.p + 1) * at.eh + y1);
  }
  spot.x = RoundHalfEven(x1 * at.r) + box.left;
  spot.y = RoundHalfEven(y1 * at.r) + box.top;
  return spot;
}

}  // namespace generators
