#pragma once
// Pictures embedded in a presentation: one media part per distinct content, whichever slides show it.
// Only content imaging recognises as PNG, JPEG, GIF, BMP or TIFF is embedded: a path from a data file
// may name any readable file, whose bytes would travel inside the presentation.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace office {

class Package;

struct EmbeddedPicture {
  // The relationship of the slide part naming the media part.
  std::string relationshipId;
  // The picture's size in points at 96 pixels per inch; 0 when not asked for.
  double width = 0;
  double height = 0;
};

// The picture file's content, checked. Throws PackageError for a file that cannot be read or holds no
// picture of those kinds.
std::vector<std::uint8_t> ReadPictureFile(const std::filesystem::path& file);

// The picture's size in points at 96 pixels per inch; none for bytes imaging cannot decode.
std::optional<std::pair<double, double>> MeasurePicture(const std::vector<std::uint8_t>& bytes);

// Embeds the picture for `slidePart`, sharing a media part of the same content; its size is read only
// when `measure` asks (the bytes are decoded then). Throws PackageError for a picture that cannot be
// decoded when measured. A document's story part may stand for the slide: the media go beside it.
EmbeddedPicture EmbedPicture(Package& package, const std::string& slidePart, const std::vector<std::uint8_t>& bytes,
                             bool measure);

}  // namespace office
