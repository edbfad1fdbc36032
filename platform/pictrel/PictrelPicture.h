#pragma once
// The pictures an image job reads (its input and a frame's graphic) and the scaling they go through.

#include <Magick++.h>
#include <filesystem>
#include <optional>

namespace pictrel {

// The picture in the file; nothing when the file cannot be read, is no picture of a format the program
// reads, or holds more pixels than a picture read from outside may. The bytes are decoded in memory,
// so the picture can name no other file for the decoder to open.
std::optional<Magick::Image> ReadPicture(const std::filesystem::path& file);

// The part of the picture at (x, y, width, height), resampled to the size asked with a Lanczos filter.
Magick::Image Resampled(const Magick::Image& picture, int x, int y, int width, int height, int toWidth, int toHeight);

}  // namespace pictrel
