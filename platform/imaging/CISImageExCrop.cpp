// Cropping to what a picture shows, and straightening scans: both look for the pixels that differ
// from the background.
#include "imaging/CISImageEx.h"
#include "imaging/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// The deskew search: every half degree within the range, then every twentieth around the best.
constexpr double kDeskewRange = 45.0;
constexpr double kCoarseStep = 0.5;
constexpr double kFineStep = 0.05;
// The scan's foreground pixels the search weighs at most, spread evenly over the picture.
constexpr std::size_t kMaxDeskewPoints = 200000;

// The smallest rectangle (right and bottom inclusive) of the pixels that are not background; false
// when every pixel is.
template <typename IsBackground>
bool ContentRect(const CISImageEx& image, IsBackground isBackground, RECT& rect)
{
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (isBackground(x, y))
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0)
    return false;
  rect = RECT{left, top, right, bottom};
  return true;
}

// The number of 1 pixels of a 1-bit picture.
std::int64_t CountOnes(const CISImageEx& image)
{
  std::int64_t ones = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      ones += ImagePixels::Read(image, x, y);
  return ones;
}

// How sharply the points line up along lines of the slope: the sum of the squared counts of the
// projection bins (one pixel wide) across the lines.
double LineScore(const std::vector<std::pair<int, int>>& points, double degrees, int height, int width)
{
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // Bins offset so that every projection of the picture's points is positive.
  const int offset = width + 1;
  std::vector<std::int64_t> bins(static_cast<std::size_t>(height + 2 * width + 3), 0);
  for (const auto& [x, y] : points) {
    const int bin = static_cast<int>(std::lround(y * c + x * s)) + offset;
    if (bin >= 0 && bin < static_cast<int>(bins.size()))
      ++bins[static_cast<std::size_t>(bin)];
  }
  double score = 0;
  for (const std::int64_t count : bins)
    score += static_cast<double>(count) * static_cast<double>(count);
  return score;
}

// The best-scoring slope from `from` to `to` in steps.
double BestSlope(const std::vector<std::pair<int, int>>& points, double from, double to, double step, int height,
                 int width)
{
  double best = 0;
  double bestScore = -1;
  const int steps = static_cast<int>(std::lround((to - from) / step));
  for (int i = 0; i <= steps; ++i) {
    const double degrees = from + i * step;
    const double score = LineScore(points, degrees, height, width);
    // Among equal scores the slope nearest level wins, so that a straight scan stays unturned.
    if (score > bestScore || (score == bestScore && std::fabs(degrees) < std::fabs(best))) {
      bestScore = score;
      best = degrees;
    }
  }
  return best;
}

}  // namespace

bool CISImageEx::GetBorderRect(RECT& rect) const
{
  if (!HasPixels() || (m_depth != 8 && m_depth != 24))
    return false;
  // Pure white only: an 8-bit picture compares its pixels' colours.
  return ContentRect(
      *this, [this](int x, int y) { return GetPixelColor(x, y) == kWhite; }, rect);
}

int CISImageEx::CropToContent()
{
  if (!HasPixels())
    return 5;
  RECT content{};
  if ((m_depth == 8 || m_depth == 24) && GetBorderRect(content))
    return Crop(content);
  return 0;
}

int CISImageEx::AutoCrop()
{
  if (!HasPixels())
    return 5;
  RECT content{};
  bool found = false;
  if (m_depth == 1) {
    // The background is the more frequent bit, 1 on a tie.
    const std::int64_t ones = CountOnes(*this);
    const std::int64_t zeros = std::int64_t{m_width} * m_height - ones;
    const std::uint32_t background = ones >= zeros ? 1 : 0;
    found = ContentRect(
        *this, [this, background](int x, int y) { return ImagePixels::Read(*this, x, y) == background; }, content);
  } else {
    found = GetBorderRect(content);
  }
  return found ? Crop(content) : 5;
}

int CISImageEx::FindDeskewAngle(double& radians) const
{
  if (!HasPixels() || m_depth != 1)
    return 5;
  // The lines are the less frequent value.
  const std::int64_t ones = CountOnes(*this);
  const std::int64_t total = std::int64_t{m_width} * m_height;
  const std::uint32_t ink = ones > total - ones ? 0 : 1;
  const std::int64_t inkCount = ink == 1 ? ones : total - ones;
  // Every n-th ink pixel, so that large scans stay quick.
  const std::int64_t every = std::max<std::int64_t>(1, inkCount / static_cast<std::int64_t>(kMaxDeskewPoints));
  std::vector<std::pair<int, int>> points;
  std::int64_t seen = 0;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      if (ImagePixels::Read(*this, x, y) == ink && seen++ % every == 0)
        points.emplace_back(x, y);
  radians = 0;
  if (points.empty())
    return 0;
  // Coarse search over the whole range, then a fine one around its answer.
  const double coarse = BestSlope(points, -kDeskewRange, kDeskewRange, kCoarseStep, m_height, m_width);
  const double fine = BestSlope(points, std::max(-kDeskewRange, coarse - kCoarseStep),
                                std::min(kDeskewRange, coarse + kCoarseStep), kFineStep, m_height, m_width);
  // Lines rising to the right by `fine` degrees straighten when turned clockwise by as much; Rotate
  // turns clockwise for negative angles.
  radians = fine * (-std::numbers::pi / 180.0);
  return 0;
}

int CISImageEx::Deskew(COLORREF background)
{
  if (!HasPixels())
    return 5;
  double radians = 0;
  if (m_depth == 1) {
    if (const int result = FindDeskewAngle(radians); result != 0)
      return result;
  } else {
    CISImageEx scan;
    if (const int result = ConvertTo1BitInto(scan, 128, 4); result != 0)
      return result;
    if (const int result = scan.FindDeskewAngle(radians); result != 0)
      return result;
  }
  return Rotate(radians, background);
}
