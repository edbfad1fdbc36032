#pragma once
// What the clipboard exchange of shapes and the map capture ask of the image shape (kImage), which a
// later subsystem provides: the image subsystem installs these at start-up. Until then no shape counts
// as an image and none is made.

#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

class CISImageEx;
class CMemFile;
class ICasebookDocument;
class ICmdMachine;
class SDC;
class SPoint;
class SRect;
class kDgmScale;
class kDrawing;
class kDrawWndContext;
class kImageConversionSettings;
class kShape;
namespace storage {
class Storage;
}

// The effect values of an image shape, 16-bit each.
struct ImageEffectValues {
  WORD brightness = 0;
  WORD contrast = 0;
  WORD midtone = 0;
  WORD visibility = 0;
  friend bool operator==(const ImageEffectValues&, const ImageEffectValues&) = default;
};

// The conversion settings of an image export: the format's extension ("jpg"), the largest width and
// height in pixels (below 1: no limit) and the colour depth.
struct ImageConversionChoice {
  std::string format;
  int maxSize = 0;
  int colorBits = 0;
};

// An image's position data as texts: empty where the image has none.
struct ImageGpsTexts {
  std::string latitude;
  std::string longitude;
  std::string altitude;
  std::string cameraDirection;
};

struct ImageShapeServices {
  // Whether the shape is an image shape.
  std::function<bool(const kShape& shape)> isImage;
  // The image copies itself to the clipboard with the document of the drawing context and the
  // diagram scale.
  std::function<void(kShape& image, SDC& dc, const kDgmScale& scale)> copyToClipboard;
  // An image shape made from a packed bitmap for the window; null with an error text when it cannot.
  std::function<std::unique_ptr<kShape>(const GlobalBlock& dib, kDrawWndContext* context, std::string& error)> fromDib;
  // An image shape loaded from the file and centred on the point; with an error text when loading
  // failed (the caller deletes that shape). Null when no shape could be made at all.
  std::function<std::unique_ptr<kShape>(const std::string& path, const SPoint& centre, kDrawWndContext* context,
                                        std::string& error)>
      fromFile;
  // A new image shape loaded from the memory file (kImage::LoadFromFile) as that image type code, with
  // the frame as its world rectangle; it keeps the file's bytes. Null when the load fails.
  std::function<std::unique_ptr<kShape>(CMemFile& file, int typeCode, const SRect& frame)> fromMemoryFile;
  // The image shape of the file in the frame, without image conversion (kImage::kImage(path, frame,
  // error)). It keeps the file's bytes, not its path, so the file may go once the shape is made. With
  // an error text when the file does not read as an image (the caller deletes that shape); null when
  // no shape could be made at all.
  std::function<std::unique_ptr<kShape>(const std::string& path, const SRect& frame, std::string& error)>
      fromFileInFrame;
  // The same, the file first converted by the settings (kImage::kImage with conversion settings).
  std::function<std::unique_ptr<kShape>(const std::string& path, const SRect& frame,
                                        const kImageConversionSettings& settings, std::string& error)>
      fromFileConverted;
  // The decoded picture's pixel size (kImage::GetImageSize); false with an error text when the
  // picture cannot be decoded.
  std::function<bool(kShape& image, ICasebookDocument* document, int& width, int& height, std::string& error)>
      imageSize;
  // The image writes its file's bytes into the stream of that name in the storage and records the
  // stream name in its property 2301 (kImage::MoveBytesToStream); false when the stream cannot be written.
  std::function<bool(kShape& image, storage::Storage& storage, const std::string& guid, const std::string& streamName)>
      writeToStorage;
  // The image's frame becomes the world rectangle, its handles rebuilt.
  std::function<void(kShape& image, const SRect& frame)> placeInFrame;
  // The image frees its decoded pixels and, when linked to an attachment, its file bytes
  // (kImage::ReleaseImageData).
  std::function<void(kShape& image)> releaseImageData;
  // A pasted image loads its data and takes the target point (the origin when there is none).
  std::function<void(kShape& image, const SPoint* target)> prepareForPaste;
  // The image applies the image tool of that kind to the world rectangle for the document the
  // window's drawing context paints for; its changes go to the machine as commands.
  std::function<void(kShape& image, ICasebookDocument& document, kDrawWndContext& context, ICmdMachine& machine,
                     const SRect& rect, int toolKind)>
      applyTool;
  // A bitmap shape (kBM) of the image's picture, read from the document's storage when it is not
  // loaded (kImage::Qry_MakeBitmap); null when none can be made.
  std::function<std::unique_ptr<kShape>(kShape& image, ICasebookDocument& document)> makeBitmap;
  // The image's effect values; false for a shape that is no image.
  std::function<bool(const kShape& image, ImageEffectValues& values)> effects;
  // Stores the effect values in the image.
  std::function<void(kShape& image, const ImageEffectValues& values)> setEffects;
  // The image forgets its processed picture, which is rebuilt with the current values
  // (kImage::ResetDisplayImage).
  std::function<void(kShape& image)> dropProcessedImage;
  // The image's position data from its EXIF GPS block (kImage::ReadExifLocation); false when it has no
  // bytes.
  std::function<bool(kShape& image, ImageGpsTexts& gps)> exifGps;
  // The image's picture with the other shapes of its page (null: the picture alone) drawn on it
  // (kImage::GetAnnotatedImage), shrunk to fit maxWidth x maxHeight pixels when it is larger and both
  // are above 0, else at its own size; its type code is the picture's own format. A picture linked to
  // its attachment is read from the attachments of the document (null: only a picture the image
  // holds). Null when it cannot be rendered.
  std::function<std::unique_ptr<CISImageEx>(kShape& image, ICasebookDocument* document, kDrawing* page, int maxWidth,
                                            int maxHeight)>
      annotatedImage;
  // The image lets its decoded picture go; it is read again when next needed (kImage::ReleaseImageData).
  std::function<void(kShape& image)> releasePicture;
  // The size scaled to fit the box keeping its aspect ratio, an exact half rounded toward zero; the
  // box itself for an empty size or a side that rounds to nothing (FitSizeWithin of the image tools).
  std::function<SIZE(const SIZE& size, int boxWidth, int boxHeight)> fitSizeWithin;
  // The conversion settings of the application profile section (kImageConversionSettings::Load),
  // with the defaults for what the section does not set. Without it the defaults apply.
  std::function<ImageConversionChoice(const std::string& section, const ImageConversionChoice& defaults)>
      conversionSettings;
};

// Installs the services and returns the ones they replace.
ImageShapeServices SetImageShapeServices(ImageShapeServices services);
// The installed services; empty while none are.
ImageShapeServices GetImageShapeServices();

// The members through the installed services; while none are installed no shape is an image, nothing
// is done and the queries answer false (the conversion settings: the defaults).
bool IsImageShape(const kShape& shape);
void CopyImageToClipboard(kShape& image, SDC& dc, const kDgmScale& scale);
void PrepareImageForPaste(kShape& image, const SPoint* target);
bool WriteImageToStorage(kShape& image, storage::Storage& storage, const std::string& guid,
                         const std::string& streamName);
void ReleaseImageData(kShape& image);
void ReleaseImagePicture(kShape& image);
bool ReadImageEffects(const kShape& image, ImageEffectValues& values);
bool ReadImageExifGps(kShape& image, ImageGpsTexts& gps);
ImageConversionChoice ImageConversionSettings(const std::string& section, const ImageConversionChoice& defaults);
