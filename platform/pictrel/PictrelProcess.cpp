#include "pictrel/PictrelProcess.h"

#include "imaging/MagickSetup.h"
#include "pictrel/PictrelCanvas.h"
#include "pictrel/PictrelCodes.h"
#include "pictrel/PictrelFrameText.h"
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

// No side of an output may pass this, nor its pixels the count a picture read may hold.
constexpr int kMaxSide = 30000;
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// The frames' values read and checked.
struct FrameValues {
  double sizePct = 0;
  Rgb background;
  Rgb textColour;
  int lineMax = 1;
  double marginPct = 0;
};

// The image's values read and checked: kWritten, or the code of the first that is wrong.
struct ImageValues {
  int width = 0;
  int height = 0;
  double dpi = 72;
  Rgb background;
  FrameValues frames[4];
};

std::optional<int> WholePixels(const std::string& text)
{
  const std::optional<double> value = ParseSize(text);
  if (!value || *value < 1 || *value > kMaxSide)
    return std::nullopt;
  return static_cast<int>(std::lround(*value));
}

int ReadValues(const ImageJob& job, ImageValues& values)
{
  const std::optional<int> width = WholePixels(job.targetWidth);
  const std::optional<int> height = WholePixels(job.targetHeight);
  const std::optional<double> dpi = ParseSize(job.dpi);
  if (!width || !height || !dpi || *dpi <= 0 || static_cast<long long>(*width) * *height > kMaxPixels)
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
    if (!size || !margin || !lineMax || *margin >= 50 || *lineMax < 1 || *lineMax > 100)
      return kBadJob;
    values.frames[side].sizePct = *size;
    values.frames[side].marginPct = *margin;
    values.frames[side].lineMax = static_cast<int>(*lineMax);
  }
  // Colours after sizes: every colour of the image and its frames.
  const std::optional<Rgb> background = ParseColour(job.background);
  if (!background)
    return kInvalidColour;
  values.background = *background;
  for (std::size_t side = 0; side < job.frames.size(); ++side) {
    const FrameJob& frame = job.frames[side];
    if (!frame.present)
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
  std::error_code error;
  if (std::filesystem::weakly_canonical(one, error) == std::filesystem::weakly_canonical(other, error))
    return true;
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
  if (const int code = ReadValues(job, values); code != kWritten)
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
