/*
 * Brings picture bytes into a package and hands back the slide's relationship to them. What the
 * bytes are is judged by content, not by file name, and that decides both the extension and the
 * content type. EmbedPicture repeats the check ReadPictureFile makes, so it also takes bytes that
 * came from elsewhere. Bytes it refuses are refused before the package is changed.
 */
#include "office/presentation/PictureParts.h"

#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/PresentationTypes.h"

#include <optional>
#include <string_view>
#include <tuple>

namespace office {
namespace {

// Pixels at 96 per inch, in points.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// Both pointers refer to string literals, so copies of this struct stay valid.
struct PictureKind {
  const char* extension;
  const char* type;
};

// The kind of picture imaging's guess finds in the bytes, by content only; none for anything else.
std::optional<PictureKind> KindOf(const std::vector<std::uint8_t>& bytes)
{
  ImageMemorySource source(bytes);
  // The variants of a format fold into one kind, as they share one extension and content type.
  // Adding a format means adding a case here and naming it in the error texts.
  switch (CISImageEx::GuessFileType(source, nullptr)) {
  case ImageType::kPng:
  case ImageType::kPng8:
  case ImageType::kPng1:
    return PictureKind{"png", "image/png"};
  case ImageType::kJpeg:
  case ImageType::kJpegGray:
    return PictureKind{"jpeg", "image/jpeg"};
  case ImageType::kGif:
    return PictureKind{"gif", "image/gif"};
  case ImageType::kBmp:
  case ImageType::kBmp8:
  case ImageType::kBmp1:
    return PictureKind{"bmp", "image/bmp"};
  case ImageType::kTiff:
  case ImageType::kTiff8:
  case ImageType::kTiff1:
    return PictureKind{"tiff", "image/tiff"};
  default:
    return std::nullopt;
  }
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::filesystem::path& file)
{
  // Read whole, up to the largest picture imaging reads.
  auto source = ImageMemorySource::OpenFile(file.string());
  if (!source.IsOpen())
    throw PackageError("The picture \"" + file.string() + "\" cannot be read.");
  // Copied into a vector of its own, since the source ends with this function.
  const auto remaining = source.Remaining();
  std::vector<std::uint8_t> bytes(remaining.begin(), remaining.end());
  // The kind found is not passed on; EmbedPicture works it out again from the bytes.
  if (!KindOf(bytes))
    throw PackageError("The file \"" + file.string() + "\" holds no PNG, JPEG, GIF, BMP or TIFF picture.");
  return bytes;
}

std::optional<std::pair<double, double>> MeasurePicture(const std::vector<std::uint8_t>& bytes)
{
  CISImageEx image;
  ImageMemorySource source(bytes);
  // A result of 0 means the picture was decoded.
  if (image.ReadSource(source, CISImageEx::GuessFileType(source, nullptr)) != 0 || image.GetWidth() <= 0)
    return std::nullopt;
  // At 0.75 points per pixel, 640 x 480 pixels give 480 x 360 points.
  return std::pair{image.GetWidth() * kPointsPerPixel, image.GetHeight() * kPointsPerPixel};
}

EmbeddedPicture EmbedPicture(Package& package, const std::string& slidePart, const std::vector<std::uint8_t>& bytes,
                             bool measure)
{
  const auto kind = KindOf(bytes);
  if (!kind)
    throw PackageError("The bytes hold no PNG, JPEG, GIF, BMP or TIFF picture.");
  EmbeddedPicture embedded;
  // Without `measure` the width and height stay 0, and the kind check alone decides whether the
  // bytes are taken.
  if (measure) {
    const auto size = MeasurePicture(bytes);
    if (!size)
      throw PackageError("The picture cannot be read.");
    std::tie(embedded.width, embedded.height) = *size;
  }

  // A media part of the same content serves again.
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Stays empty while no part matches. The type must match as well as the bytes, and the last
  // match listed is taken.
  std::string part;
  for (const auto& candidate : package.PartNames())
    if (package.Types().TypeOf(candidate) == kind->type && package.Part(candidate) == content)
      part = candidate;
  if (part.empty()) {
    // Media go beside the part's top folder: /ppt/media for slides, /word/media for a document.
    const auto slash = slidePart.find('/', 1);
    // For "/ppt/slides/slide1.xml" the second slash is at index 4, which gives "/ppt/" and so
    // "/ppt/media/image". A part directly under the root, such as "/document.xml", has no second
    // slash and gives "/media/image".
    const auto top = slash == std::string::npos ? std::string("/") : slidePart.substr(0, slash + 1);
    part = package.FreePartName(top + "media/image", std::string(".") + kind->extension);
    package.Types().AddDefault(kind->extension, kind->type);
    package.SetPart(part, std::string(content), kind->type);
  }
  // The slide names it once, whichever of its shapes show it.
  auto& relationships = package.RelationshipsOf(slidePart);
  // Relationships hold their targets relative to the slide, so the part name is brought into that
  // form before comparing.
  const auto target = RelativeTarget(slidePart, part);
  for (const auto& relationship : relationships.All())
    if (relationship.type == kImageRelationship && !relationship.external && relationship.target == target) {
      // The measured size goes back on this path too, as it was filled in above.
      embedded.relationshipId = relationship.id;
      return embedded;
    }
  embedded.relationshipId = relationships.Add(kImageRelationship, target);
  return embedded;
}

}  // namespace office
