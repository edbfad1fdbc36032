#pragma once
// What the application core uses of the imaging subsystem: the image wrapper, its thumbnail-capable
// kind, the type code of an image file and the test whether a file loads as an image. The imaging
// subsystem registers them at start-up; until then the factories are empty and the core does without
// images.

#include "afx/WinRecords.h"

#include <functional>
#include <memory>
#include <string>

class CBitmap;
class CDC;

class IImageWrapper {
public:
  virtual ~IImageWrapper() = default;

  // Takes the rectangle's pixels of `dc` as a 24-bit image. 0 on success.
  virtual int FromDC(CDC& dc, const RECT& rect) = 0;
  // Renders the image into `bitmap`. 0 on success.
  virtual int ToBitmap(CBitmap& bitmap) = 0;
};

class IThumbnailImage : public IImageWrapper {
public:
  // Loads the picture's embedded thumbnail, or the whole picture fitted into 100 x 100; `size`
  // receives the loaded size. 0 on success.
  virtual int LoadThumbnail(const std::string& path, SIZE& size, unsigned flags) = 0;
};

struct ImageServices {
  // The image type code of a file name by its extension (6 ".bmp", 1 ".jpg", 3 ".png" ... 0 unknown).
  std::function<int(const std::string& fileName)> fileTypeFromExtension;
  std::function<std::unique_ptr<IImageWrapper>()> makeImage;
  std::function<std::unique_ptr<IThumbnailImage>()> makeThumbnailImage;
  // Whether the file loads as an image: the image shape built from it in a square world rectangle of
  // 7620 units centred on the origin, with no conversion settings, reports no error. The shape is
  // discarded. Without this test a file counts as no image.
  std::function<bool(const std::string& fileName)> loadsAsImage;
};

// Installs the services and returns the ones they replace; Get reads what is installed.
ImageServices InstallImageServices(ImageServices services);
ImageServices GetImageServices();

// The installed answers: 0, null and false while the imaging subsystem is not installed.
int ImageFileTypeOf(const std::string& fileName);
std::unique_ptr<IImageWrapper> MakeImageWrapper();
std::unique_ptr<IThumbnailImage> MakeThumbnailImage();
bool LoadsAsImage(const std::string& fileName);
