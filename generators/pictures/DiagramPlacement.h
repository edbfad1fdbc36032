#pragma once
// How a diagram's picture is sized for its framed copy and where the diagram's link areas land over the
// placed picture. The slide and the word-processor generators place diagrams alike, so both take their
// sizes and link areas from here.

#include <cstdint>
#include <string>
#include <vector>

namespace generators {

// A placeholder's box in points, as whole numbers.
struct Box {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// What the picture became: the values the link areas are placed by.
struct Placement {
  bool processed = false;  // the placeholder gave an image job
  bool cropMode = false;
  int result = -1;        // the image job's answer
  double W = 0, H = 0;    // the processed size in pixels
  double p = 3;           // the top frame's percentage
  double cx = 0, cy = 0;  // the crop offsets
  double s = 1;           // the upscale factor
  double ew = 0, eh = 0;  // the width and height the frames add
  double r = 1;           // points per pixel
};

// Crop mode: the side of the width × height picture that is too long for the box's aspect is cut
// away, centred; a crop 800 pixels wide or less is scaled up to 800 so that the banner stays legible.
void SizeForCrop(Placement& at, std::int32_t width, std::int32_t height, double aspect);
// Frame mode: room for the side frames (2 % of the width) and the top and bottom frames (p + 1 % of the
// height); a flat picture then gets the taller top frame of 5 %, the height staying as worked out.
void SizeForFrame(Placement& at, std::int32_t width, std::int32_t height);

// One link area's box in points.
struct HotSpot {
  std::string target;
  double x = 0, y = 0, w = 0, h = 0;
};

// The box of a link entry split at its commas (target, left, top, right, bottom in the unframed
// picture's pixels) over the picture placed at `box`. A coordinate that is no number fails with
// kTypeMismatch (GeneratorError).
HotSpot HotSpotOf(const std::vector<std::string>& parts, const Placement& at, const Box& box);

}  // namespace generators
