// The image shape's annotated picture: the adjusted photograph with the other shapes of its drawing
// painted over it, on a canvas widened to hold annotations that reach beyond the photograph.
#include "core/base/MathUtil.h"
#include "core/display/kOffscreen.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "images/shape/ImageSizing.h"
#include "images/shape/kImage.h"
#include "imaging/ImagePixels.h"
#include "shapes/dc/SDC.h"

#include <boost/algorithm/string/replace.hpp>
#include <cstdint>
#include <vector>

namespace {

constexpr UINT kExceedsMaximumString = 5182;  // "Image exceeds maximum size (%1)"
// What %1 of 5182 tells: the display image, the size guard, the copy out, the off-screen surface.
constexpr int kDisplayImageFailed = 1;
constexpr int kCanvasTooLarge = 2;
constexpr int kCopyFailed = 3;
constexpr int kSurfaceFailed = 5;
// A canvas more than twice the picture's size and over this many bytes is refused.
constexpr std::int64_t kLargestCanvasBytes = 16000000;
// The border kept around the photograph's destination on a widened canvas.
constexpr int kCanvasBorder = 2;
// The render-to-bitmap pass the annotations' texts are laid out by: 100 pixels an inch.
constexpr int kLayoutResolution = 100;
constexpr int kLayoutColour = 24;
constexpr double kLayoutTwipsPerInch = 1440.0;
constexpr double kHundredthsMillimetrePerInch = 2540.0;
constexpr DWORD kHiddenFlag = 0x2000;

std::string ExceedsMaximum(int reason)
{
  return boost::algorithm::replace_all_copy(LoadResString(kExceedsMaximumString), "%1", std::to_string(reason));
}

// A length scaled by the factor, an exact half toward zero.
int Scaled(int value, double scale)
{
  return ImagePixels::RoundHalfTowardZero(value * scale);
}

}  // namespace

bool kImage::GetAnnotatedImage(ICasebookDocument* document, kDrawing* drawing, kISImageExtended& out,
                               const SIZE* maxSize, std::string& error)
{
  error.clear();
  std::string ignored;
  LoadFromDocument(document, ignored);
  if (!m_decoded.HasPixels())
    return false;
  const int pixelWidth = m_decoded.GetWidth();
  const int pixelHeight = m_decoded.GetHeight();
  std::vector<kShape*> shapes;
  if (drawing != nullptr)
    drawing->Qry_ShapesOfClass(RUNTIME_CLASS(kShape), shapes);

  if (shapes.size() <= 1) {
    // The photograph alone: the adjusted copy at its own size, shrunk into the maximum when larger.
    kISImageExtended copy;
    if (copy.CopyFrom(m_decoded) != 0 || (copy.GetDepth() != 24 && copy.ConvertTo24Bit() != 0))
      return false;
    ApplyEffects(copy);
    ApplyVisibility(copy);
    if (maxSize != nullptr && maxSize->cx > 0 && maxSize->cy > 0 &&
        (pixelWidth > maxSize->cx || pixelHeight > maxSize->cy)) {
      SIZE fitted{};
      FitSizeWithin(fitted, SIZE{pixelWidth, pixelHeight}, maxSize->cx, maxSize->cy);
      if (copy.ResizeTo(fitted.cx, fitted.cy) != 0)
        return false;
    }
    return out.TakeOver(copy) == 0;
  }

  // The canvas starts as the picture; the drawing's bounds decide whether it widens.
  const SRect bounds = drawing->Qry_Bounds();
  const SRect frame = Qry_Figure() != nullptr ? Qry_Figure()->Qry_BoundingRect() : Qry_Bounds();
  // The drawing's texts are laid out by one rendering of it; the bitmap itself is not used.
  const kDgmScale& scale = drawing->Qry_Scale();
  const double inchesWide = scale.LogicalToTwips(bounds.Width()) / kLayoutTwipsPerInch;
  const double inchesHigh = scale.LogicalToTwips(bounds.Height()) / kLayoutTwipsPerInch;
  drawing->Exec_RenderBitmap(kLayoutColour, kLayoutResolution, RoundToInt(inchesWide * kHundredthsMillimetrePerInch),
                             RoundToInt(inchesHigh * kHundredthsMillimetrePerInch), 0, false, nullptr, nullptr);
  int canvasWidth = pixelWidth;
  int canvasHeight = pixelHeight;
  int offsetX = 0;
  int offsetY = 0;
  RECT destination{0, 0, pixelWidth, pixelHeight};
  if (bounds.Width() != frame.Width() && frame.Width() > 0 && bounds.Width() > 0) {
    // Pixels per world unit stay those of the photograph; the photograph moves right by the share of
    // the drawing left of it.
    canvasWidth = MulDiv(pixelWidth, bounds.Width(), frame.Width()) + 2 * kCanvasBorder;
    offsetX = MulDiv(frame.left - bounds.left, canvasWidth, bounds.Width());
    destination.left = kCanvasBorder;
    destination.right = canvasWidth - kCanvasBorder;
  }
  if (bounds.Height() != frame.Height() && frame.Height() > 0 && bounds.Height() > 0) {
    // The same downward from the top edges (y grows upward in the world).
    canvasHeight = MulDiv(pixelHeight, bounds.Height(), frame.Height()) + 2 * kCanvasBorder;
    offsetY = MulDiv(bounds.top - frame.top, canvasHeight, bounds.Height());
    destination.top = kCanvasBorder;
    destination.bottom = canvasHeight - kCanvasBorder;
  }
  int targetWidth = pixelWidth;
  int targetHeight = pixelHeight;
  bool resize = false;
  if (maxSize != nullptr) {
    SIZE fitted{};
    FitSizeWithin(fitted, SIZE{canvasWidth, canvasHeight}, maxSize->cx, maxSize->cy);
    if (fitted.cx > 0 && canvasWidth > 0) {
      const double factor = static_cast<double>(fitted.cx) / canvasWidth;
      offsetX = Scaled(offsetX, factor);
      offsetY = Scaled(offsetY, factor);
      destination = RECT{Scaled(destination.left, factor), Scaled(destination.top, factor),
                         Scaled(destination.right, factor), Scaled(destination.bottom, factor)};
      targetWidth = Scaled(pixelWidth, factor);
      targetHeight = Scaled(pixelHeight, factor);
      canvasWidth = Scaled(canvasWidth, factor);
      canvasHeight = Scaled(canvasHeight, factor);
      resize = true;
    }
  }
  const double zoom = 1.0;
  if (targetWidth <= 0 || targetHeight <= 0 ||
      !BuildDisplayImage(resize ? targetWidth : 0, nullptr, targetWidth, targetHeight, nullptr, &frame, &zoom))
  {
    error = ExceedsMaximum(kDisplayImageFailed);
    return false;
  }
  // A canvas far beyond the picture is refused when it would take too much memory (64-bit product).
  const std::int64_t canvasBytes =
      std::int64_t{canvasWidth} * canvasHeight * (m_display.GetDepth() > 0 ? m_display.GetDepth() : 24) / 8;
  if ((canvasWidth > 2 * pixelWidth || canvasHeight > 2 * pixelHeight) && canvasBytes > kLargestCanvasBytes) {
    ResetDisplayImage();
    error = ExceedsMaximum(kCanvasTooLarge);
    return false;
  }
  kOffscreen surface;
  if (canvasWidth <= 0 || canvasHeight <= 0 || !surface.Create(canvasWidth, canvasHeight)) {
    ResetDisplayImage();
    error = ExceedsMaximum(kSurfaceFailed);
    return false;
  }
  CDC& canvas = *surface.Qry_DC();
  canvas.FillSolidRect(RECT{0, 0, canvasWidth, canvasHeight}, 0xFFFFFF);
  if (const int drawn = m_display.Draw(canvas, offsetX, offsetY); drawn != 0) {
    kISImageExtended converted;
    const int again = converted.CopyFrom(m_display) == 0 && converted.ConvertTo24Bit() == 0
                          ? converted.Draw(canvas, offsetX, offsetY)
                          : drawn;
    if (again != 0) {
      ResetDisplayImage();
      error = ExceedsMaximum(again);
      return false;
    }
  }
  ResetDisplayImage();
  // The annotations over it: the export pass of the drawing mapped onto the destination, the
  // photograph itself hidden so that it is painted once, underneath.
  const bool wasHidden = Qry_Flag(1, kHiddenFlag) != 0;
  SetFlag(1, kHiddenFlag, true);
  {
    SDC dc(&canvas, scale, true);
    dc.Exec_FitRect(destination, bounds, 0);
    drawing->Draw_Export(dc);
  }
  SetFlag(1, kHiddenFlag, wasHidden);
  if (out.FromDC(canvas, 0, 0, canvasWidth, canvasHeight) != 0) {
    error = ExceedsMaximum(kCopyFailed);
    return false;
  }
  return true;
}
