#pragma once
// Where things go on an image job's output: the frames along the four sides, the picture area they leave,
// and the part of the picture shown there at its scaled size.

#include <cstdint>

namespace pictrel {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

struct FrameSizes {
  double topPct = 0;
  double bottomPct = 0;
  double leftPct = 0;
  double rightPct = 0;
};

struct Layout {
  int width = 0;  // of the output
  int height = 0;
  Rect top, bottom, left, right;  // the frames; the side frames lie between the top and bottom ones
  Rect area;                      // the picture area
};

// Top and bottom frames take their percent of the target height, left and right their percent of the
// target width. With `includesFrame` the frames lie inside the target size and the picture area is what
// they leave; without it the picture area is the target size and the frames are added around it.
// A picture area of no pixels (frames of 100 % or more) gives a layout of width 0.
Layout FrameLayout(int targetWidth, int targetHeight, const FrameSizes& sizes, bool includesFrame);

enum class Strategy {
  kCrop,    // cover the area and cut the picture's centre
  kResize,  // the area exactly, proportions as they come
  kFit,     // inside the area with the proportions kept, centred
};

struct Placement {
  Rect source;  // the part of the picture shown
  Rect target;  // where it goes, scaled to that size, within the picture area
};

// Without `scaleUp` a picture smaller than the area keeps its size (cropping then cuts nothing, and
// resizing fits it as kFit would).
Placement PlacePicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, Strategy strategy,
                       bool scaleUp);

}  // namespace pictrel
