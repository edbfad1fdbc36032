/*
 * Makes kImage usable by code that knows only kShape, by filling two tables of functions, one for
 * image shapes and one for the core. Functions that take an existing shape first cast it to
 * kImage, and for another kind of shape they do nothing or return false or null. Functions that
 * create an image hand it over as an owned kShape. InstallImageShape has to run before the tables
 * can serve images, and IsImageShapeInstalled tells whether they can.
 */
#include "images/shape/ImageShapeInstall.h"

#include "core/seams/libraries/ImageServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/shape/ImageSizing.h"
#include "images/shape/kImage.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"

#include <memory>
#include <string>
#include <utility>

namespace {

// Half the side of the square a file is tried in: 7620 world units.
constexpr std::int32_t kImageProbeHalfSide = 3810;

kImage* AsImage(kShape& shape)
{
  return dynamic_cast<kImage*>(&shape);
}

// The context is optional: null comes back when there is none or when it has no DC, and the image
// is then built without one.
FigureDrawContext* ContextDC(kDrawWndContext* context)
{
  return context != nullptr && context->HasDC() ? &context->Qry_DC() : nullptr;
}

// Tries the file by building a whole image from it, which is thrown away again; an empty error
// text is the only sign of success.
bool LoadsAsImageShape(const std::string& fileName)
{
  std::string error;
  const kImage image(fileName,
                     SRect(-kImageProbeHalfSide, kImageProbeHalfSide, kImageProbeHalfSide, -kImageProbeHalfSide), error,
                     nullptr);
  return error.empty();
}

std::unique_ptr<kShape> ImageFromDib(const GlobalBlock& dib, kDrawWndContext* context, std::string& error)
{
  auto image = std::make_unique<kImage>(dib, ContextDC(context), error);
  // A constructor cannot return failure, so the error text decides; the unusable image is freed on
  // return.
  if (!error.empty())
    return nullptr;
  return image;
}

// Null stands only for the silent case of no bytes and no error. When loading reports an error the
// image is still returned, so the caller has to look at `error` as well.
std::unique_ptr<kShape> ImageFromFile(const std::string& path, const SPoint& centre, kDrawWndContext* context,
                                      std::string& error)
{
  auto image = std::make_unique<kImage>(path, &centre, ContextDC(context), error);
  // A file that is not there makes no picture, and says nothing.
  if (error.empty() && image->Qry_ByteCount() == 0)
    return nullptr;
  return image;
}

std::unique_ptr<kShape> ImageFromMemoryFile(CMemFile& file, int typeCode, const SRect& frame)
{
  auto image = std::make_unique<kImage>();
  std::string error;
  // The reason for a failure stays here; the caller learns of it only by the null result.
  if (!image->LoadFromFile(file, typeCode, frame, error))
    return nullptr;
  return image;
}

// On failure width and height keep the values the caller gave them, and for a shape that is no
// image `error` is left alone too.
bool ImageSize(kShape& shape, ICasebookDocument* document, int& width, int& height, std::string& error)
{
  kImage* image = AsImage(shape);
  SIZE size{};
  if (image == nullptr || !image->GetImageSize(document, size, error))
    return false;
  width = static_cast<int>(size.cx);
  height = static_cast<int>(size.cy);
  return true;
}

bool ImageEffects(const kShape& shape, ImageEffectValues& values)
{
  const auto* image = dynamic_cast<const kImage*>(&shape);
  if (image == nullptr)
    return false;
  // The casts keep the bits of a negative value: -20 goes out as 65516, and SetImageEffects turns
  // it back into -20 by casting to short.
  values = ImageEffectValues{static_cast<WORD>(image->Qry_Brightness()), static_cast<WORD>(image->Qry_Contrast()),
                             static_cast<WORD>(image->Qry_Midtones()), static_cast<WORD>(image->Qry_Visibility())};
  return true;
}

void SetImageEffects(kShape& shape, const ImageEffectValues& values)
{
  if (kImage* image = AsImage(shape)) {
    image->SetEffects(static_cast<short>(values.brightness), static_cast<short>(values.contrast),
                      static_cast<short>(values.midtone));
    image->SetVisibility(static_cast<short>(values.visibility));
  }
}

bool ImageExifGps(kShape& shape, ImageGpsTexts& gps)
{
  kImage* image = AsImage(shape);
  return image != nullptr && image->ReadExifLocation(gps.latitude, gps.longitude, gps.altitude, gps.cameraDirection);
}

// Serves two entries of the table, releaseImageData and releasePicture, which therefore do the
// same for an image.
void ReleaseData(kShape& shape)
{
  if (kImage* image = AsImage(shape))
    image->ReleaseImageData();
}

}  // namespace

void InstallImageShape()
{
  AfxRegisterClass(RUNTIME_CLASS(kImage));
  // Starts from the table in force and writes it back at the end, so an entry not assigned here
  // keeps its present function.
  ImageShapeServices shapes = GetImageShapeServices();
  shapes.isImage = [](const kShape& shape) { return dynamic_cast<const kImage*>(&shape) != nullptr; };
  shapes.fromDib = &ImageFromDib;
  shapes.fromFile = &ImageFromFile;
  shapes.fromMemoryFile = &ImageFromMemoryFile;
  shapes.fromFileInFrame = [](const std::string& path, const SRect& frame, std::string& error) {
    // No conversion settings are passed. The image is returned even when `error` was filled, so
    // callers must check the text and not the pointer.
    return std::unique_ptr<kShape>(std::make_unique<kImage>(path, frame, error, nullptr));
  };
  // Differs from fromFileInFrame only in the conversion settings it passes on.
  shapes.fromFileConverted = [](const std::string& path, const SRect& frame, const kImageConversionSettings& settings,
                                std::string& error) {
    return std::unique_ptr<kShape>(std::make_unique<kImage>(path, frame, error, &settings));
  };
  shapes.imageSize = &ImageSize;
  shapes.writeToStorage = [](kShape& shape, storage::Storage& storage, const std::string& guid,
                             const std::string& streamName) {
    kImage* image = AsImage(shape);
    return image != nullptr && image->MoveBytesToStream(storage, guid, streamName);
  };
  shapes.placeInFrame = [](kShape& shape, const SRect& frame) {
    if (kImage* image = AsImage(shape))
      image->Exec_SetFigure(cfRect(frame));
  };
  shapes.releaseImageData = &ReleaseData;
  shapes.effects = &ImageEffects;
  shapes.setEffects = &SetImageEffects;
  shapes.dropProcessedImage = [](kShape& shape) {
    if (kImage* image = AsImage(shape))
      image->ResetDisplayImage();
  };
  shapes.exifGps = &ImageExifGps;
  shapes.releasePicture = &ReleaseData;
  shapes.makeBitmap = [](kShape& shape, ICasebookDocument& document) -> std::unique_ptr<kShape> {
    kImage* image = AsImage(shape);
    return image != nullptr ? image->MakeThumbnailShape(&document) : nullptr;
  };
  shapes.copyToClipboard = [](kShape& shape, SDC& dc, const kDgmScale& scale) {
    kImage* image = AsImage(shape);
    if (image == nullptr)
      return;
    // Only the document is needed; the other three variables are there because Qry_DocContext
    // fills all four.
    ICasebookDocument* document = nullptr;
    kAttachColl* attachments = nullptr;
    IWorkbook* workbook = nullptr;
    std::uint32_t drawingId = 0;
    dc.Qry_DocContext(document, attachments, workbook, drawingId);
    image->CopyToClipboard(document, scale);
  };
  shapes.prepareForPaste = [](kShape& shape, const SPoint* target) {
    if (kImage* image = AsImage(shape))
      image->PrepareForPaste(target);
  };
  // Turns the output parameter of FitSizeWithin into a return value.
  shapes.fitSizeWithin = [](const SIZE& size, int boxWidth, int boxHeight) {
    SIZE fitted{};
    FitSizeWithin(fitted, size, boxWidth, boxHeight);
    return fitted;
  };
  shapes.applyTool = [](kShape& shape, ICasebookDocument& document, kDrawWndContext& context, ICmdMachine& machine,
                        const SRect& rect, int toolKind) {
    if (kImage* image = AsImage(shape))
      image->ApplyAreaCommand(&document, context, machine, rect, toolKind);
  };
  shapes.annotatedImage = [](kShape& shape, ICasebookDocument* document, kDrawing* page, int maxWidth,
                             int maxHeight) -> std::unique_ptr<CISImageEx> {
    kImage* image = AsImage(shape);
    if (image == nullptr)
      return nullptr;
    auto annotated = std::make_unique<kISImageExtended>();
    const SIZE limit{maxWidth, maxHeight};
    std::string error;
    // The limit holds only when both sides are positive: 800 by 600 is passed on, while 800 by 0
    // gives a null limit. On failure the partly made image is freed and its error text dropped.
    if (!image->GetAnnotatedImage(document, page, *annotated, maxWidth > 0 && maxHeight > 0 ? &limit : nullptr, error))
      return nullptr;
    return annotated;
  };
  // Set in one step once the entries are assigned, so the table is not put in force half filled by
  // this function.
  SetImageShapeServices(std::move(shapes));
  // The core's table is handled the same way: read, one entry changed, written back.
  ImageServices core = GetImageServices();
  core.loadsAsImage = &LoadsAsImageShape;
  InstallImageServices(std::move(core));
}

bool IsImageShapeInstalled()
{
  const ImageShapeServices shapes = GetImageShapeServices();
  const bool entries = shapes.isImage && shapes.fromDib && shapes.fromFile && shapes.fromMemoryFile &&
                       shapes.fromFileInFrame && shapes.fromFileConverted && shapes.imageSize &&
                       shapes.writeToStorage && shapes.placeInFrame && shapes.releaseImageData && shapes.effects &&
                       shapes.setEffects && shapes.dropProcessedImage && shapes.exifGps && shapes.releasePicture &&
                       shapes.fitSizeWithin && shapes.makeBitmap && shapes.copyToClipboard && shapes.prepareForPaste &&
                       shapes.annotatedImage && shapes.applyTool;
  // An empty image to try isImage on: the entry must not only exist but recognise a kImage.
  const kImage probe;
  // The order matters: isImage is called only once `entries` has shown that it is set.
  return entries && shapes.isImage(probe) && GetImageServices().loadsAsImage;
}
