#pragma once
// An image of the imaging seam that keeps what it is given: the pixels and rectangle of the last
// FromDC, the path of the last LoadThumbnail, and answers the results a test sets.

#include "core/seams/libraries/ImageServices.h"
#include "gdi/dc/CDC.h"

#include <fstream>
#include <string>
#include <string_view>
#include <utility>

class FakeImage : public IThumbnailImage {
public:
  int FromDC(CDC& dc, const RECT& rect) override
  {
    ++fromDcCalls;
    loadedRect = rect;
    pixels = dc.GetCurrentBitmap().Clone();
    return fromDcResult;
  }
  int ToBitmap(CBitmap& bitmap) override
  {
    bitmap = pixels;
    return pixels.IsValid() ? 0 : 1;
  }
  int LoadThumbnail(const std::string& path, SIZE& size, unsigned) override
  {
    thumbnailPath = path;
    size = SIZE{100, 75};
    return thumbnailResult;
  }

  int fromDcResult = 0;
  int thumbnailResult = 0;
  int fromDcCalls = 0;
  RECT loadedRect{};
  CBitmap pixels;
  std::string thumbnailPath;
};

// The image test of the fakes: a file loads as an image when it starts with the PNG or the JPEG
// signature.
inline bool FakeLoadsAsImage(const std::string& fileName)
{
  std::ifstream file(fileName, std::ios::binary);
  char head[8] = {};
  file.read(head, sizeof head);
  const std::string_view bytes(head, static_cast<std::size_t>(file.gcount()));
  return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xFF\xD8\xFF");
}

// Installs image services for one test and puts the earlier ones back.
class ScopedImageServices {
public:
  explicit ScopedImageServices(ImageServices services) : m_previous(InstallImageServices(std::move(services))) {}
  ~ScopedImageServices() { InstallImageServices(m_previous); }
  ScopedImageServices(const ScopedImageServices&) = delete;
  ScopedImageServices& operator=(const ScopedImageServices&) = delete;

private:
  ImageServices m_previous;
};
