/*
 * Turns the texts of one image job into checked numbers and colours. Sizes are read in a first
 * pass and colours in a second, which uses the frame sizes already stored. Values are stored as
 * they pass, so after any code but kWritten the result may be half filled.
 */
#include "pictrel/PictrelImageValues.h"

#include "pictrel/PictrelCodes.h"

#include <cmath>
#include <optional>
#include <string>

namespace pictrel {
namespace {

std::optional<int> WholePixels(const std::string& text)
{
  const std::optional<double> value = ParseSize(text);
  // The range is checked before rounding: 0.6 is refused rather than rounded up to 1.
  if (!value || *value < 1 || *value > ImageValues::kMaxSide)
    return std::nullopt;
  return static_cast<int>(std::lround(*value));
}

}  // namespace

int ReadImageValues(const ImageJob& job, ImageValues& values)
{
  const std::optional<int> width = WholePixels(job.targetWidth);
  const std::optional<int> height = WholePixels(job.targetHeight);
  const std::optional<double> dpi = ParseSize(job.dpi);
  // Both limits are needed: 30000 by 30000 passes the side limit but has 900 million pixels, while
  // 8192 by 8192 exactly meets the pixel limit.
  if (!width || !height || !dpi || *dpi <= 0 || static_cast<long long>(*width) * *height > ImageValues::kMaxPixels)
    return kBadJob;
  values.width = *width;
  values.height = *height;
  values.dpi = *dpi;
  for (std::size_t side = 0; side < job.frames.size(); ++side) {
    const FrameJob& frame = job.frames[side];
    if (!frame.present)
      continue;
    const std::optional<double> size = ParseSize(frame.sizePct);
    const std::optional<double> margin = ParseSize(frame.marginPct);
    const std::optional<double> lineMax = ParseSize(frame.lineMax);
    // Margins apply on both sides, so 50 percent would leave no height for the text.
    if (!size || !margin || !lineMax || *margin >= 50 || *lineMax < 1 || *lineMax > 100)
      return kBadJob;
    values.frames[side].sizePct = *size;
    values.frames[side].marginPct = *margin;
    // A fraction is dropped, so 2.9 lines count as 2.
    values.frames[side].lineMax = static_cast<int>(*lineMax);
  }
  // Colours after sizes: every colour of the image and its frames.
  const std::optional<Rgb> background = ParseColour(job.background);
  if (!background)
    return kInvalidColour;
  values.background = *background;
  for (std::size_t side = 0; side < job.frames.size(); ++side) {
    const FrameJob& frame = job.frames[side];
    // A frame of size 0 is not drawn: the generators hand such frames an empty colour.
    if (!frame.present || values.frames[side].sizePct == 0)
      continue;
    const std::optional<Rgb> fill = ParseColour(frame.background);
    const std::optional<Rgb> text = ParseColour(frame.textColour);
    if (!fill || !text)
      return kInvalidColour;
    values.frames[side].background = *fill;
    values.frames[side].textColour = *text;
  }
  return kWritten;
}

}  // namespace pictrel
