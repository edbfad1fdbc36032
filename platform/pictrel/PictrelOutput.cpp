/*
 * Decides whether an output may be written, then encodes and writes the image. PrepareOutput
 * checks the extension, the folder and any existing file without changing the disk, and the
 * OutputFile it returns carries the path and encoder name to WriteOutput. WriteOutput encodes the
 * whole image in memory before it opens a file, so an exception from the encoder leaves the output
 * untouched.
 */
#include "pictrel/PictrelOutput.h"

#include "storage/PartFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace pictrel {
namespace {

// The extensions written here and their encoders, the extension in lower case.
constexpr std::pair<std::string_view, std::string_view> kFormats[] = {
    {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".jpe", "JPEG"}, {".png", "PNG"},
    {".bmp", "BMP"},  {".gif", "GIF"},   {".tif", "TIFF"}, {".tiff", "TIFF"},
};

// Quality of a JPEG output: the photographs go onto slides and into documents.
constexpr unsigned kJpegQuality = 90;

}  // namespace

std::optional<OutputFile> PrepareOutput(const std::filesystem::path& path, bool overwrite)
{
  std::string extension = path.extension().string();
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                   [&](const auto& entry) { return entry.first == extension; });
  if (format == std::end(kFormats))
    return std::nullopt;
  std::error_code error;
  // A bare file name has an empty parent path, so the current folder is checked instead.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, error) || ::access(folder.c_str(), W_OK | X_OK) != 0)
    return std::nullopt;
  // Overwriting replaces a file, but a directory of that name is refused in either mode.
  if (std::filesystem::exists(path, error) && (!overwrite || std::filesystem::is_directory(path, error)))
    return std::nullopt;
  return OutputFile{path, std::string(format->second)};
}

bool WriteOutput(Magick::Image& image, double dpi, const OutputFile& file)
{
  // The format must be set here, since a blob has no file name from which the encoder could be
  // chosen.
  image.magick(file.format);
  image.resolutionUnits(Magick::PixelsPerInchResolution);
  image.density(Magick::Geometry(static_cast<unsigned>(std::lround(dpi)), static_cast<unsigned>(std::lround(dpi))));
  if (file.format == "JPEG")
    image.quality(kJpegQuality);
  Magick::Blob blob;
  image.write(&blob);

  storage::PartFile part(file.path);
  {
    std::ofstream out(part.WritePath(), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.length()));
    // Closing flushes the buffered bytes, so a full disk shows in the stream's state before Commit
    // is tried.
    out.close();
    if (out && storage::Succeeded(part.Commit()))
      return true;
  }
  // Written in place when no part file could be made: a failed write leaves nothing.
  if (part.WritePath() == file.path) {
    std::error_code error;
    std::filesystem::remove(file.path, error);
  }
  return false;
}

}  // namespace pictrel
