#include "pictrel/PictrelPicture.h"

#include "imaging/CISImageEx.h"
#include "imaging/ImageSignature.h"
#include "imaging/MagickSetup.h"

#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

namespace pictrel {
namespace {

// No photograph comes near this; a larger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;

std::optional<std::vector<BYTE>> FileBytes(const std::filesystem::path& file)
{
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || !std::filesystem::is_regular_file(file, error) || size > kMaxFileBytes)
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<BYTE> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<Magick::Image> ReadPicture(const std::filesystem::path& file)
{
  const std::optional<std::vector<BYTE>> bytes = FileBytes(file);
  // Only bytes that open as a picture format reach the decoder, which would otherwise take them as
  // whatever they look like.
  if (!bytes || TypeFromSignature(std::span<const BYTE>(*bytes)) == 0)
    return std::nullopt;
  InitializeImaging();
  const BlobDecoding decoding;
  try {
    const Magick::Blob blob(bytes->data(), bytes->size());
    // The header's size first, so that a picture too large is refused before its pixels are made.
    Magick::Image probe;
    probe.ping(blob);
    if (static_cast<long long>(probe.columns()) * probe.rows() > CISImageEx::kMaxReadPixels)
      return std::nullopt;
    Magick::Image picture;
    try {
      picture.read(blob);
    } catch (const Magick::Warning&) {
      // A warning leaves a usable picture; the size test below tells.
    }
    if (picture.columns() == 0 || picture.rows() == 0)
      return std::nullopt;
    return picture;
  } catch (const Magick::Exception&) {
    return std::nullopt;
  }
}

Magick::Image Resampled(const Magick::Image& picture, int x, int y, int width, int height, int toWidth, int toHeight)
{
  Magick::Image part(picture);
  if (x != 0 || y != 0 || width != static_cast<int>(picture.columns()) || height != static_cast<int>(picture.rows()))
    part.crop(Magick::Geometry(width, height, x, y));
  Magick::Geometry size(toWidth, toHeight);
  size.aspect(true);
  part.resize(size, Magick::LanczosFilter);
  return part;
}

}  // namespace pictrel
