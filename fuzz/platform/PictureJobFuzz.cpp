// An image job of the generators from outside, with the picture it reads: the bytes are the job's XML
// text, a NUL, then the picture's bytes. The job's markers of the input, graphic and output paths are
// filled with the harness's own files, as the generators fill them. Whatever the job holds ends in a
// code, and a job of one image answers 0 exactly when its output file was written.

#include "fuzz/FuzzScratchFile.h"
#include "pictrel/PictrelJob.h"
#include "pictrel/PictrelProcess.h"
#include "pictrel/PictrelValues.h"

#include <boost/algorithm/string/replace.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Larger outputs only slow the run down: the composing is the same at any size.
constexpr double kMaxOutputPixels = 1 << 20;

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

// Whether the job reads and writes only the harness's files, at a size worth trying.
bool StaysInside(const std::string& job, const fs::path& picture, const fs::path& output)
{
  for (const pictrel::ImageJob& image : pictrel::ReadJob(job)) {
    if (image.input != picture.string() || image.output != output.string() || image.outputIsFolder)
      return false;
    for (const pictrel::FrameJob& frame : image.frames)
      if (!frame.graphicPath.empty() && frame.graphicPath != picture.string())
        return false;
    const std::optional<double> width = pictrel::ParseSize(image.targetWidth);
    const std::optional<double> height = pictrel::ParseSize(image.targetHeight);
    if (width && height && (*width * *height > kMaxOutputPixels || !image.scaleIncludesFrame))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile picture("picture");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string_view rest = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
  picture.Write(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
  const fs::path output = picture.Path().parent_path() / "output.png";

  std::string job(bytes.substr(0, split));
  boost::algorithm::replace_all(job, "Image_ImageFilepathIn", picture.Path().string());
  boost::algorithm::replace_all(job, "Frame_GraphicFilepathIn", picture.Path().string());
  boost::algorithm::replace_all(job, "Image_ImageFilepathOut", output.string());
  if (!StaysInside(job, picture.Path(), output))
    return 0;

  std::error_code error;
  fs::remove(output, error);
  const int code = PictrelInt_ProcessImages(job);
  if (pictrel::ReadJob(job).size() == 1 && (code == 0) != fs::exists(output, error))
    Fail(code == 0 ? "a job answered 0 without its output\n" : "a job that failed left an output\n");
  return 0;
}
