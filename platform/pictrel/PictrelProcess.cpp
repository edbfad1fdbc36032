#include "pictrel/PictrelProcess.h"

#include "imaging/MagickSetup.h"
#include "pictrel/PictrelCanvas.h"
#include "pictrel/PictrelCodes.h"
#include "pictrel/PictrelFrameText.h"
#include "pictrel/PictrelImageValues.h"
#include "pictrel/PictrelJob.h"
#include "pictrel/PictrelLayout.h"
#include "pictrel/PictrelOutput.h"
#include "pictrel/PictrelPicture.h"
#include "pictrel/PictrelValues.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <optional>

namespace pictrel {
namespace {

// No output may hold more pixels than a picture read may.
constexpr long long kMaxPixels = ImageValues::kMaxPixels;

Strategy StrategyOf(const std::string& name)
{
  if (name == "Crop")
    return Strategy::kCrop;
  if (name == "Resize")
    return Strategy::kResize;
  return Strategy::kFit;
}

// Whether the two paths name one file: the same path once made absolute and plain, or the same file
// through a link.
bool SameFile(const std::filesystem::path& one, const std::filesystem::path& other)
{
  std::error_code oneError, otherError;
  const std::filesystem::path plainOne = std::filesystem::weakly_canonical(one, oneError);
  const std::filesystem::path plainOther = std::filesystem::weakly_canonical(other, otherError);
  if (!oneError && !otherError && plainOne == plainOther)
    return true;
  std::error_code error;
  return std::filesystem::equivalent(one, other, error);
}

// The graphic scaled to the frame's height inside its margin, at the frame's right; its width, 0 for
// none. False when the graphic named cannot be read.
bool DrawGraphic(Canvas& canvas, const FrameJob& frame, const Rect& rect, int margin, int& width)
{
  width = 0;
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
  const double scale = std::min(height / rows, (rect.width - 2 * margin) / columns);
  if (scale <= 0)
    return true;
  const int toWidth = std::max(1, static_cast<int>(std::lround(columns * scale)));
  const int toHeight = std::max(1, static_cast<int>(std::lround(rows * scale)));
  const Magick::Image scaled =
      Resampled(*graphic, 0, 0, static_cast<int>(columns), static_cast<int>(rows), toWidth, toHeight);
  canvas.Paint(scaled, rect.x + rect.width - margin - toWidth, rect.y + (rect.height - toHeight) / 2, rect);
  width = toWidth + margin;
  return true;
}

int ProcessImage(const ImageJob& job)
{
  ImageValues values;
  if (const int code = ReadImageValues(job, values); code != kWritten)
    return code;

  if (job.input.empty())
    return kInvalidImage;
  if (job.output.empty())
    return kOutputNotWritten;
  const std::filesystem::path input = job.input;
  const std::filesystem::path output =
      job.outputIsFolder ? std::filesystem::path(job.output) / input.filename() : std::filesystem::path(job.output);
  if (SameFile(input, output))
    return kOutputIsInput;
  const std::optional<OutputFile> target = PrepareOutput(output, job.writeMode == "Overwrite");
  if (!target)
    return kOutputNotWritten;

  const std::optional<Magick::Image> picture = ReadPicture(input);
  if (!picture)
    return kInvalidImage;

  const auto& frames = values.frames;
  const Layout layout =
      FrameLayout(values.width, values.height,
                  {frames[0].sizePct, frames[1].sizePct, frames[2].sizePct, frames[3].sizePct}, job.scaleIncludesFrame);
  if (layout.width == 0 || static_cast<long long>(layout.width) * layout.height > kMaxPixels)
    return kBadJob;

  Canvas canvas(layout.width, layout.height, values.background);
  const Placement placement =
      PlacePicture(static_cast<int>(picture->columns()), static_cast<int>(picture->rows()), layout.area.width,
                   layout.area.height, StrategyOf(job.scaleStrategy), job.scaleDirection == "Always");
  const Magick::Image scaled = Resampled(*picture, placement.source.x, placement.source.y, placement.source.width,
                                         placement.source.height, placement.target.width, placement.target.height);
  canvas.Paint(scaled, layout.area.x + placement.target.x, layout.area.y + placement.target.y, layout.area);

  const Rect rects[4] = {layout.top, layout.bottom, layout.left, layout.right};
  for (std::size_t side = 0; side < job.frames.size(); ++side) {
    const FrameJob& frame = job.frames[side];
    if (!frame.present || rects[side].width <= 0 || rects[side].height <= 0)
      continue;
    canvas.Fill(rects[side], frames[side].background);
    const int margin = static_cast<int>(std::lround(rects[side].height * frames[side].marginPct / 100.0));
    int graphicWidth = 0;
    if (!DrawGraphic(canvas, frame, rects[side], margin, graphicWidth))
      return kInvalidGraphic;
    const FrameText text{frame.text,   frames[side].textColour,          frames[side].lineMax, margin,
                         graphicWidth, frame.truncType == "EllipseChar", frame.horizontal,     frame.vertical};
    if (!DrawFrameText(canvas.Context(), rects[side], text))
      return kTextTooLong;
  }

  Magick::Image result = canvas.ToImage();
  return WriteOutput(result, values.dpi, *target) ? kWritten : kOutputNotWritten;
}

}  // namespace
}  // namespace pictrel

int PictrelInt_ProcessImages(std::string& jobText)
{
  using namespace pictrel;
  InitializeImaging();
  const std::vector<ImageJob> images = ReadJob(jobText);
  if (images.empty())
    return kBadJob;
  int first = kWritten;
  for (const ImageJob& image : images) {
    int code = kWritten;
    try {
      code = ProcessImage(image);
    } catch (const std::bad_alloc&) {
      code = kStreamCreate;
    } catch (const Magick::Exception&) {
      code = kStreamOperation;
    }
    if (first == kWritten)
      first = code;
  }
  return first;
}
