/*
 * Keeps a bitmap as a Cairo RGB24 image surface together with a nominal colour depth, whatever
 * that depth is. Creation, cloning and PNG reading all go through CreateBitmap, which checks the
 * size and depth, and single pixels are read and written through PixelAccess. The depth matters
 * for colours only at 1 bit, where DeviceColor reduces them to black or white. An object without
 * data reports zero sizes, and its pixel and PNG calls fail.
 */
#include "gdi/objects/CBitmap.h"

#include "gdi/dc/GdiConstants.h"
#include "gdi/raster/PixelAccess.h"

#include <cairo.h>
#include <cstring>

// Owns one reference to the surface and drops it when the last holder of the shared data goes.
struct CBitmap::Data {
  cairo_surface_t* surface = nullptr;
  int bitsPixel = 24;
  ~Data() { cairo_surface_destroy(surface); }
};

namespace {
constexpr int kMaxSide = 32767;
}

bool CBitmap::CreateBitmap(int width, int height, int bitsPerPixel)
{
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return false;
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
      bitsPerPixel != 32)
    return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface rather than a null pointer, so the status is
    // tested and the surface still released.
    cairo_surface_destroy(surface);
    return false;
  }
  auto data = std::make_shared<Data>();
  data->surface = surface;
  data->bitsPixel = bitsPerPixel;
  // Replaced only after everything succeeded, so a failed call leaves the previous bitmap in
  // place.
  data_ = std::move(data);
  return true;
}

bool CBitmap::CreateMonochrome(int width, int height, const void* bits, std::size_t byteCount)
{
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || bits == nullptr)
    return false;
  // Rows are padded to 16 bits: a width of 10 gives 25 / 16 * 2 = 2 bytes, a width of 17 gives 32
  // / 16 * 2 = 4.
  const std::size_t stride = (static_cast<std::size_t>(width) + 15) / 16 * 2;
  if (byteCount < stride * static_cast<std::size_t>(height))
    return false;
  // Filled apart from this object, which takes the result only once it is complete.
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(width, height, 1))
    return false;
  const auto* bytes = static_cast<const BYTE*>(bits);
  PixelAccess pixels(bitmap.Surface());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted right by 7
      // - 2 = 5. A set bit becomes white.
      const bool set = (bytes[y * stride + x / 8] >> (7 - x % 8)) & 1;
      pixels.Set(x, y, set ? 0xFFFFFF : 0x000000);
    }
  pixels.Commit();
  *this = bitmap;
  return true;
}

int CBitmap::Width() const
{
  return data_ ? cairo_image_surface_get_width(data_->surface) : 0;
}
int CBitmap::Height() const
{
  return data_ ? cairo_image_surface_get_height(data_->surface) : 0;
}
int CBitmap::BitsPixel() const
{
  return data_ ? data_->bitsPixel : 0;
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
  if (!data_ || x < 0 || y < 0 || x >= Width() || y >= Height())
    return CLR_INVALID;
  PixelAccess pixels(data_->surface);
  return pixels.Get(x, y);
}

// On a 1-bit bitmap the stored colour may differ from `color`, since DeviceColor turns it black or
// white first.
bool CBitmap::SetPixel(int x, int y, COLORREF color)
{
  if (!data_ || x < 0 || y < 0 || x >= Width() || y >= Height())
    return false;
  PixelAccess pixels(data_->surface);
  pixels.Set(x, y, DeviceColor(color));
  pixels.Commit();
  return true;
}

// Gives a separate surface with the same size and depth, so later drawing on one does not show in
// the other. Without data, or when creation fails, the result is an empty bitmap.
CBitmap CBitmap::Clone() const
{
  CBitmap copy;
  if (!data_ || !copy.CreateBitmap(Width(), Height(), BitsPixel()))
    return copy;
  cairo_t* cr = cairo_create(copy.Surface());
  cairo_set_source_surface(cr, data_->surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

// The nominal depth is not written to the file; ReadPng makes a 24-bit bitmap of whatever it
// loads.
bool CBitmap::WritePng(const std::string& path) const
{
  if (!data_)
    return false;
  cairo_surface_flush(data_->surface);
  return cairo_surface_write_to_png(data_->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

// Takes the picture over a white ground into a new 24-bit bitmap and releases the picture.
CBitmap FromPngSurface(cairo_surface_t* png)
{
  CBitmap bitmap;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
      bitmap.CreateBitmap(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), 24))
  {
    cairo_t* cr = cairo_create(bitmap.Surface());
    // A new surface starts black, which would show through transparent parts. Over white, a
    // half-transparent black pixel ends up mid-grey.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(png);
  return bitmap;
}

struct PngBytes {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

// Delivers the whole request or fails: with 10 bytes and offset 8, a request for 4 finds 2 left
// and returns an error. The offset never passes the size, so the subtraction cannot wrap.
cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length)
{
  auto* reader = static_cast<PngBytes*>(closure);
  if (reader->bytes.size() - reader->offset < length)
    return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A file that cannot be opened or decoded yields an error surface, and so an empty bitmap.
CBitmap CBitmap::ReadPng(const std::string& path)
{
  return FromPngSurface(cairo_image_surface_create_from_png(path.c_str()));
}

CBitmap CBitmap::ReadPng(std::span<const std::uint8_t> bytes)
{
  // May live on the stack because Cairo reads the whole stream before the create call returns.
  PngBytes reader{bytes};
  return FromPngSurface(cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader));
}

// The pointer is borrowed: no reference is added for the caller.
cairo_surface_t* CBitmap::Surface() const
{
  return data_ ? data_->surface : nullptr;
}

COLORREF CBitmap::DeviceColor(COLORREF color) const
{
  return data_ && data_->bitsPixel == 1 ? Monochrome(color) : color & 0x00FFFFFF;
}

// The weights add up to 1000, so the result stays within 0 to 255. Pure green gives 255 * 587 /
// 1000 = 149 and becomes white; pure red gives 76 and becomes black.
COLORREF CBitmap::Monochrome(COLORREF color)
{
  const int luminance = (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000;
  return luminance >= 128 ? 0xFFFFFF : 0x000000;
}
