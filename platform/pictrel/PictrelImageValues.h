#pragma once
// The values of one image of a job read and checked: the target size, the resolution, the colours and
// the frames' sizes, margins and lines.

#include "pictrel/PictrelJob.h"
#include "pictrel/PictrelValues.h"

namespace pictrel {

struct FrameValues {
  double sizePct = 0;
  Rgb background;
  Rgb textColour;
  int lineMax = 1;
  double marginPct = 0;
};

struct ImageValues {
  // No side of a target may pass this, nor its pixels the count a picture read may hold.
  static constexpr int kMaxSide = 30000;
  static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

  int width = 0;
  int height = 0;
  double dpi = 72;
  Rgb background;
  FrameValues frames[4];  // by Side
};

// kWritten, or the code of the first value that is wrong: a size, resolution, margin or line count
// that is no number or out of range (kBadJob) before a colour that is no colour (kInvalidColour). The
// colours of a frame of size 0, which is not drawn, are not read.
int ReadImageValues(const ImageJob& job, ImageValues& values);

}  // namespace pictrel
