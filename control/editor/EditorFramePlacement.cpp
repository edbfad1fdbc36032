#include "control/editor/EditorFramePlacement.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int64_t kMinimumWidth = 500;
constexpr std::int64_t kMinimumHeight = 400;

}  // namespace

RECT EditorFrameRect(const RECT& requested, const RECT& desktop)
{
  RECT frame;
  frame.left = std::max<LONG>(requested.left, 0);
  frame.top = std::max<LONG>(requested.top, 0);
  frame.right = std::min(requested.right, desktop.right);
  frame.bottom = std::min(requested.bottom, desktop.bottom);
  // Width and height in 64 bits: the sides are 32-bit and their difference may not fit.
  const std::int64_t width = std::int64_t{frame.right} - frame.left;
  const std::int64_t height = std::int64_t{frame.bottom} - frame.top;
  if (width < kMinimumWidth || height < kMinimumHeight)
    return desktop;
  return frame;
}
