/*
 * Embeds a video file in the package and ties a slide to it. The file is read and its header
 * recognised before the package is touched, so a file refused there leaves no trace. The bytes
 * then become a media part, or an equal part is reused, and the slide gets a video, a media and a
 * poster relationship. VideoFactsOf goes the other way, from a relationship id back to the header
 * facts.
 */
#include "office/presentation/MediaParts.h"

#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/PictureParts.h"

#include <array>
#include <fstream>
#include <iterator>

namespace office {
namespace {

constexpr const char* kVideoRelationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/video";
constexpr const char* kMediaRelationship = "http://schemas.microsoft.com/office/2007/relationships/media";
// Videos are read whole into memory; larger ones are refused.
constexpr std::uintmax_t kMaxVideoBytes = 512ULL << 20;

// The poster: one dark grey pixel, stretched over the media shape's box.
constexpr std::array<std::uint8_t, 69> kPoster{
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x70, 0x70, 0x70, 0x00, 0x00, 0x01, 0x84, 0x00, 0xC1, 0xBD,
    0xA2, 0xBA, 0x38, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

std::string ReadVideoFile(const std::filesystem::path& file)
{
  // With an error code file_size does not throw, so a missing file ends in the same PackageError
  // as an unreadable one. The size is tested before reading; exactly 512 MiB still passes.
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in || size > kMaxVideoBytes)
    throw PackageError("The video \"" + file.string() + "\" cannot be read.");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The span views the string's own memory, so the string must outlive it and stay unchanged
// meanwhile.
std::span<const std::uint8_t> BytesOf(const std::string& text)
{
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The slide's relationship of the type to the part, added when it has none.
std::string RelationshipTo(Package& package, const std::string& slidePart, const char* type, const std::string& part)
{
  auto& relationships = package.RelationshipsOf(slidePart);
  const auto target = RelativeTarget(slidePart, part);
  // The type is part of the match, so one media part gets two entries on the slide, one as video
  // and one as media. A second embedding of the same video on that slide finds both again.
  for (const auto& relationship : relationships.All())
    if (relationship.type == type && !relationship.external && relationship.target == target)
      return relationship.id;
  return relationships.Add(type, target);
}

}  // namespace

EmbeddedVideo EmbedVideo(Package& package, const std::string& slidePart, const std::filesystem::path& file)
{
  auto bytes = ReadVideoFile(file);
  const auto facts = ReadVideoHeader(BytesOf(bytes));
  if (!facts)
    throw PackageError("The file \"" + file.string() + "\" holds no MP4, MOV, WMV or AVI video.");
  const auto type = VideoContentType(facts->container);
  const auto extension = VideoExtension(facts->container);

  // A media part of the same content serves again.
  std::string part;
  // The type is compared first, which spares comparing the bytes of unrelated parts. The loop runs
  // to the end, so among equal parts the last one listed is taken.
  for (const auto& candidate : package.PartNames())
    if (package.Types().TypeOf(candidate) == type && package.Part(candidate) == bytes)
      part = candidate;
  // The bytes are moved into the package in this branch; nothing after it may read them.
  if (part.empty()) {
    part = package.FreePartName("/ppt/media/media", "." + extension);
    package.Types().AddDefault(extension, type);
    package.SetPart(part, std::move(bytes), type);
  }
  // EmbedPicture shares equal content, so the videos of a presentation use one poster part. It is
  // not asked to measure, so the poster is not decoded.
  const std::vector<std::uint8_t> poster(kPoster.begin(), kPoster.end());
  // Braces evaluate from left to right, so the video relationship is added first, then the media
  // one, then the poster's.
  return {*facts, RelationshipTo(package, slidePart, kVideoRelationship, part),
          RelationshipTo(package, slidePart, kMediaRelationship, part),
          EmbedPicture(package, slidePart, poster, false).relationshipId};
}

std::optional<VideoFacts> VideoFactsOf(const Package& package, const std::string& slidePart,
                                       const std::string& relationshipId)
{
  const auto part = package.TargetOf(slidePart, relationshipId);
  // A relationship that leads nowhere and one whose part is absent both give none, as does a part
  // whose header is not recognised below.
  if (part.empty() || !package.Has(part))
    return std::nullopt;
  return ReadVideoHeader(BytesOf(package.Part(part)));
}

}  // namespace office
