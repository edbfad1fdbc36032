/*
 * Draws the frames one by one: background first, then the graphic, then the text over both.
 * DrawGraphic reports the width it took, and DrawFrameText keeps its text clear of that. The first
 * failure ends the loop with its code, leaving what was already drawn on the canvas.
 */
#include "pictrel/PictrelFrames.h"

#include "pictrel/PictrelCodes.h"
#include "pictrel/PictrelFrameText.h"
#include "pictrel/PictrelPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pictrel {
namespace {

// The graphic scaled to the frame's height inside its margin, at the frame's right; its width, 0 for
// none. False when the graphic named cannot be read.
bool DrawGraphic(Canvas& canvas, const FrameJob& frame, const Rect& rect, int margin, int& width)
{
  width = 0;
  // A graphic at any other position is not even read, so a bad path there is no error.
  if (frame.graphicPath.empty() || frame.graphicPosition != "Right")
    return true;
  const std::optional<Magick::Image> graphic = ReadPicture(frame.graphicPath);
  if (!graphic)
    return false;
  const int height = rect.height - 2 * margin;
  if (height < 1)
    return true;
  // Its proportions kept, no wider than the frame inside its margin.
  const double columns = graphic->columns();
  const double rows = graphic->rows();
  // In a frame of 800 by 100 with margin 10, a graphic of 400 by 200 gets min(80 / 200, 780 / 400)
  // = 0.4, so 160 by 80.
  const double scale = std::min(height / rows, (rect.width - 2 * margin) / columns);
  if (scale <= 0)
    return true;
  const int toWidth = std::max(1, static_cast<int>(std::lround(columns * scale)));
  const int toHeight = std::max(1, static_cast<int>(std::lround(rows * scale)));
  const Magick::Image scaled =
      Resampled(*graphic, 0, 0, static_cast<int>(columns), static_cast<int>(rows), toWidth, toHeight);
  canvas.Paint(scaled, rect.x + rect.width - margin - toWidth, rect.y + (rect.height - toHeight) / 2, rect);
  // The extra margin is the gap between text and graphic: 160 + 10 = 170 in that example.
  width = toWidth + margin;
  return true;
}

}  // namespace

int DrawFrames(Canvas& canvas, const ImageJob& job, const ImageValues& values, const Layout& layout)
{
  // The order must match the Side enum, which also indexes the job's frames and their values.
  const Rect rects[4] = {layout.top, layout.bottom, layout.left, layout.right};
  for (std::size_t side = 0; side < job.frames.size(); ++side) {
    const FrameJob& frame = job.frames[side];
    const FrameValues& look = values.frames[side];
    if (!frame.present || rects[side].width <= 0 || rects[side].height <= 0)
      continue;
    canvas.Fill(rects[side], look.background);
    // On every side the margin is a share of the frame's height: 5 percent of 120 is 6 pixels.
    const int margin = static_cast<int>(std::lround(rects[side].height * look.marginPct / 100.0));
    int graphicWidth = 0;
    if (!DrawGraphic(canvas, frame, rects[side], margin, graphicWidth))
      return kInvalidGraphic;
    const FrameText text{frame.text,       look.textColour, look.lineMax,
                         margin,           graphicWidth,    frame.truncType == "EllipseChar",
                         frame.horizontal, frame.vertical};
    if (!DrawFrameText(canvas.Context(), rects[side], text))
      return kTextTooLong;
  }
  return kWritten;
}

}  // namespace pictrel
