#pragma once
// An image job as the generators write it: a `Pictrel` root holding an `ImageList` of `Image` entries,
// each naming an input picture, an output file, a target size, how to scale, and up to four frames.
// Values stay the texts the job holds; each image's processing reads them (PictrelProcess.h), so that a
// bad value fails that image with its own code. Elements the processor does not use (ShowProgress,
// OpenExplorer, Watermark, a frame's SizePxlMin and SizePxlMax) are accepted and ignored.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pictrel {

enum class Side { kTop, kBottom, kLeft, kRight };

struct FrameJob {
  bool present = false;         // the job has a frame at this side
  std::string graphicPath;      // GraphicFilepathIn: empty for none
  std::string graphicPosition;  // GraphicPosition: "Right" places the graphic; any other, none
  std::string background = "0,0,0";
  std::string lineMax = "1";
  std::string sizePct = "0";
  std::string truncType;  // "EllipseChar" cuts a text too long with "…"
  std::string text;
  std::string marginPct = "0";
  std::string textColour = "255,255,255";
  std::string horizontal = "Center";
  std::string vertical = "Center";
};

struct ImageJob {
  std::string input;
  std::string output;
  bool outputIsFolder = false;  // FilepathUsesImageName: the output names a folder, the file takes the input's name
  std::string writeMode = "Overwrite";
  std::string targetWidth;
  std::string targetHeight;
  std::string scaleStrategy;   // "Crop", "Resize"; anything else fits the picture inside
  std::string scaleDirection;  // "Always" scales up as well as down; anything else only down
  bool scaleIncludesFrame = true;
  std::string dpi = "72";
  std::string background = "0,0,0";
  std::array<FrameJob, 4> frames;  // by Side

  const FrameJob& Frame(Side side) const { return frames[static_cast<std::size_t>(side)]; }
};

// The images of the job text; empty when the text is no XML or holds no `Image` under
// `Pictrel/ImageList`.
std::vector<ImageJob> ReadJob(std::string_view text);

}  // namespace pictrel
