#pragma once
// Where an image job's output goes and how it is written: the format its extension names, written
// whole beside it and moved over it, so that a failed write leaves no output and no changed one.

#include <Magick++.h>
#include <filesystem>
#include <optional>
#include <string>

namespace pictrel {

struct OutputFile {
  std::filesystem::path path;
  std::string format;  // the encoder's name
};

// The output with its format; nothing when its extension names no format written here, its folder is
// missing or takes no files, or it exists and may not be replaced.
std::optional<OutputFile> PrepareOutput(const std::filesystem::path& path, bool overwrite);

// Encodes the image at the resolution (pixels an inch) and writes it; false, with nothing left at the
// output, when that fails.
bool WriteOutput(Magick::Image& image, double dpi, const OutputFile& file);

}  // namespace pictrel
