/*
 * Takes a job from its XML text to written output files. PictrelInt_ProcessImages sets up the
 * imaging library, reads the images and hands them one by one to ProcessImage, which stops at its
 * first failing step and returns that step's code. Values and paths are checked before the picture
 * is decoded, and writing comes last, so a failure in an earlier step leaves an existing output as
 * it was.
 */
#include "pictrel/PictrelProcess.h"

#include "imaging/MagickSetup.h"
#include "pictrel/PictrelCanvas.h"
#include "pictrel/PictrelCodes.h"
#include "pictrel/PictrelFrames.h"
#include "pictrel/PictrelImageValues.h"
#include "pictrel/PictrelJob.h"
#include "pictrel/PictrelLayout.h"
#include "pictrel/PictrelOutput.h"
#include "pictrel/PictrelPicture.h"
#include "pictrel/PictrelValues.h"

#include <filesystem>
#include <new>
#include <optional>

namespace pictrel {
namespace {

// No output may hold more pixels than a picture read may.
constexpr long long kMaxPixels = ImageValues::kMaxPixels;

// The match is exact and case-sensitive; any other name, an empty one included, falls back to
// kFit.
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
  // weakly_canonical accepts a path whose last parts do not exist, so an output not yet written
  // can be compared too.
  const std::filesystem::path plainOne = std::filesystem::weakly_canonical(one, oneError);
  const std::filesystem::path plainOther = std::filesystem::weakly_canonical(other, otherError);
  if (!oneError && !otherError && plainOne == plainOther)
    return true;
  std::error_code error;
  // This catches hard links, whose paths differ even when resolved. An error, such as a missing
  // output, counts as not the same file.
  return std::filesystem::equivalent(one, other, error);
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
  // With a folder as output the input's file name is kept: /in/a.png into /out gives /out/a.png.
  const std::filesystem::path output =
      job.outputIsFolder ? std::filesystem::path(job.output) / input.filename() : std::filesystem::path(job.output);
  // Checked before PrepareOutput, because in Overwrite mode the job would otherwise replace its
  // own source picture.
  if (SameFile(input, output))
    return kOutputIsInput;
  const std::optional<OutputFile> target = PrepareOutput(output, job.writeMode == "Overwrite");
  if (!target)
    return kOutputNotWritten;

  const std::optional<Magick::Image> picture = ReadPicture(input);
  if (!picture)
    return kInvalidImage;

  // The sizes are passed by position: frames[0] to frames[3] become topPct, bottomPct, leftPct and
  // rightPct, so both orders must stay in step.
  const auto& frames = values.frames;
  const Layout layout =
      FrameLayout(values.width, values.height,
                  {frames[0].sizePct, frames[1].sizePct, frames[2].sizePct, frames[3].sizePct}, job.scaleIncludesFrame);
  // Width 0 is FrameLayout's sign of failure. The product is taken in long long, since 50000 x
  // 50000 already exceeds an int.
  if (layout.width == 0 || static_cast<long long>(layout.width) * layout.height > kMaxPixels)
    return kBadJob;

  Canvas canvas(layout.width, layout.height, values.background);
  const Placement placement =
      PlacePicture(static_cast<int>(picture->columns()), static_cast<int>(picture->rows()), layout.area.width,
                   layout.area.height, StrategyOf(job.scaleStrategy), job.scaleDirection == "Always");
  const Magick::Image scaled = Resampled(*picture, placement.source.x, placement.source.y, placement.source.width,
                                         placement.source.height, placement.target.width, placement.target.height);
  // The placement counts from the picture area's corner, so that corner is added: a target at (0,
  // 128) in an area at (8, 24) is painted at (8, 152).
  canvas.Paint(scaled, layout.area.x + placement.target.x, layout.area.y + placement.target.y, layout.area);

  if (const int code = DrawFrames(canvas, job, values, layout); code != kWritten)
    return code;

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
      // Exceptions are turned into codes inside the loop, so one failing image does not keep the
      // later ones from being processed.
      code = ProcessImage(image);
    } catch (const std::bad_alloc&) {
      code = kStreamCreate;
    } catch (const Magick::Exception&) {
      code = kStreamOperation;
    }
    // Only the first failure is kept: results of kWritten, kBadJob and kInvalidImage answer
    // kBadJob.
    if (first == kWritten)
      first = code;
  }
  return first;
}
