// The image shape's painting: the adjusted display image is built once for the device size and kept
// for the next screen paint, so that scrolling and repainting never decode or scale the whole
// photograph again; at a deep zoom only the visible part and a margin around it are processed.
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/closed/closedFigure.h"
#include "images/shape/ImageSizing.h"
#include "images/shape/kImage.h"
#include "imaging/ImagePixels.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace {
// The largest side a printed picture is processed at, unless the profile says otherwise.
constexpr int kDefaultPrintResizeMax = 2100;
// The JPEG quality of pictures handed to a picture sink, and the wrapper's usual one.
constexpr int kSinkJpegQuality = 85;
constexpr int kDefaultJpegQuality = 75;
// The sink's file is deleted right after the call; the lifetime only covers a crash in between.
constexpr std::int64_t kSinkFileLifetime = 3600;
// 1/100 mm per inch and points per inch.
constexpr std::int64_t kHimetricPerInch = 2540;
constexpr std::int64_t kPointsPerInch = 72;

// A device rectangle's width and height, whichever way round its corners are.
SIZE DeviceSize(const RECT& device)
{
  return SIZE{std::abs(device.right - device.left), std::abs(device.bottom - device.top)};
}

// A world rectangle put in order: left below right, top above bottom (y grows upwards).
SRect Ordered(const SRect& r)
{
  return SRect(std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
               std::min(r.top, r.bottom));
}

// A fraction of a length, to the nearest whole number with an exact half toward zero.
int FractionOf(double fraction, std::int64_t length)
{
  return ImagePixels::RoundHalfTowardZero(fraction * static_cast<double>(length));
}

std::int32_t Saturated(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// 1/2540 inch to points, truncated.
int HimetricToPoints(std::int64_t value)
{
  return static_cast<int>(value * kPointsPerInch / kHimetricPerInch);
}
}  // namespace

void kImage::ApplyEffects(kISImageExtended& target) const
{
  // 1. Brightness and contrast in percent.
  if (m_brightness != 0 || m_contrast != 0)
    target.AdjustBrightnessContrast(m_brightness, m_contrast);
  // 2. The midtones as a gamma of midtones / 100 + 1, which the wrapper keeps at 0.01 or above.
  if (m_midtones != 0)
    target.AdjustGamma(m_midtones);
}

void kImage::ApplyVisibility(kISImageExtended& target) const
{
  // 3. The blend toward white; visibility 100 leaves the pixels as they are.
  target.SetVisibility(m_visibility);
}

bool kImage::BuildDisplayImage(int targetWidth, const RECT* crop, int width, int height, const POINT* offset,
                               const SRect* frame, const double* zoom)
{
  ResetDisplayImage();
  if (m_display.CopyFrom(m_decoded) != 0)
    return false;
  if (m_display.GetDepth() != 24 && m_display.ConvertTo24Bit() != 0) {
    ResetDisplayImage();
    return false;
  }
  ApplyEffects(m_display);
  ApplyVisibility(m_display);
  const bool cropped = crop != nullptr && crop->right > crop->left && crop->bottom > crop->top;
  if (cropped && m_display.Crop(*crop) != 0) {
    ResetDisplayImage();
    return false;
  }
  if (targetWidth > 0 && m_display.ResizeTo(width, height) != 0) {
    ResetDisplayImage();
    return false;
  }
  ++m_displayBuilds;
  if (cropped) {
    m_displayCache = DisplayCache::kCropped;
    m_displayCrop = *crop;
    m_displayOffsetX = offset != nullptr ? offset->x : 0;
    m_displayOffsetY = offset != nullptr ? offset->y : 0;
  } else {
    m_displayCache = DisplayCache::kWhole;
  }
  m_displayZoom = zoom != nullptr ? *zoom : 0.0;
  m_displayWorldWidth = frame != nullptr ? frame->Width() : 0;
  m_displayWorldHeight = frame != nullptr ? frame->Height() : 0;
  return true;
}

bool kImage::DrawToPictureSink(SDC& dc, const SRect& frame)
{
  const SDC::PictureSink& sink = dc.Qry_PictureSink();
  if (!sink || !m_decoded.HasPixels())
    return false;
  ResetDisplayImage();
  if (m_display.CopyFrom(m_decoded) != 0 || (m_display.GetDepth() != 24 && m_display.ConvertTo24Bit() != 0)) {
    ResetDisplayImage();
    return false;
  }
  ApplyEffects(m_display);
  ApplyVisibility(m_display);
  std::string path;
  std::string error;
  if (!kAppdataPath().CreateTempFileName(path, "jpg", kSinkFileLifetime, error)) {
    ResetDisplayImage();
    return false;
  }
  m_display.SetJpegQuality(kSinkJpegQuality);
  const bool saved = m_display.SaveFile(path, ImageType::kJpeg) == 0;
  m_display.SetJpegQuality(kDefaultJpegQuality);
  if (saved) {
    std::int64_t x = frame.left;
    std::int64_t y = frame.top;
    std::int64_t width = frame.Width();
    std::int64_t height = frame.Height();
    // Under MM_HIMETRIC the sink takes points.
    if (dc.Qry_MappingCache().mode == MM_HIMETRIC) {
      x = HimetricToPoints(x);
      y = HimetricToPoints(y);
      width = HimetricToPoints(width);
      height = HimetricToPoints(height);
    }
    sink(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height), path);
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  ResetDisplayImage();
  return saved;
}

void kImage::Draw(SDC& dc)
{
  // 1. A frame without width and height has nothing to show; one of them is enough to go on.
  const closedFigure* figure = Qry_Figure();
  if (figure == nullptr)
    return;
  const SRect frame = Ordered(figure->Qry_BoundingRect());
  if (frame.Width() < 1 && frame.Height() < 1)
    return;
  // 2. The pixels: decoded from the bytes, or first read from the document's attachment.
  std::string error;
  if (Qry_ByteCount() != 0) {
    if (!EnsureDecoded(error))
      return;
  } else {
    ICasebookDocument* document = nullptr;
    kAttachColl* attachments = nullptr;
    IWorkbook* workbook = nullptr;
    std::uint32_t drawingId = 0;
    dc.Qry_DocContext(document, attachments, workbook, drawingId);
    if (document == nullptr || !LoadFromDocument(document, error))
      return;
  }
  if (!m_decoded.HasPixels())
    return;
  // 3. to 5. The picture sink first, then export at full resolution, print or another output device,
  // and last the screen.
  if (dc.Qry_PictureSink()) {
    DrawToPictureSink(dc, frame);
    return;
  }
  if (dc.Qry_FullResolution()) {
    Draw_FullResolution(dc, frame);
    return;
  }
  if (dc.Qry_Printing() || dc.Qry_OutputDeviceFlag()) {
    Draw_Output(dc, frame);
    return;
  }
  Draw_Screen(dc, frame);
}

void kImage::Draw_Display(SDC& dc, const SRect& world) const
{
  CDC* output = dc.Qry_OutputDC();
  if (output == nullptr)
    return;
  m_display.StretchDraw(*output, RECT{world.left, world.top, world.right, world.bottom});
}

void kImage::Draw_FullResolution(SDC& dc, const SRect& frame)
{
  // The whole picture at its own pixel size, uncropped, stretched by the context into the frame.
  const double zoom = dc.Qry_Zoom();
  if (BuildDisplayImage(0, nullptr, 0, 0, nullptr, &frame, &zoom)) {
    const GlobalBlock dib = m_display.ToDIB();
    if (!dib.IsNull())
      dc.Exec_StretchDIB(frame, std::span<const std::uint8_t>(dib.Data(), dib.Size()));
  }
  ResetDisplayImage();
}

void kImage::Draw_Output(SDC& dc, const SRect& frame)
{
  SIZE target = DeviceSize(dc.WorldToDevice(frame));
  if (dc.Qry_OutputDeviceFlag()) {
    // The other device's own pixels, from the frame's top-left and bottom-right corners.
    if (CDC* output = dc.Qry_OutputDC()) {
      POINT corners[2] = {{frame.left, frame.top}, {frame.right, frame.bottom}};
      output->LPtoDP(corners, 2);
      target = DeviceSize(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    }
  } else {
    // A printer gets no more than the limit on the larger side; the other side keeps the ratio.
    target = LimitedToPrintSize(target, IniReadInt("Image", "PrtResizeMax", kDefaultPrintResizeMax));
  }
  const double zoom = dc.Qry_Zoom();
  if (target.cx > 0 && target.cy > 0 &&
      BuildDisplayImage(static_cast<int>(target.cx), nullptr, static_cast<int>(target.cx), static_cast<int>(target.cy),
                        nullptr, &frame, &zoom))
    Draw_Display(dc, frame);
  // Print and export images are not kept.
  ResetDisplayImage();
}

void kImage::Draw_Screen(SDC& dc, const SRect& frame)
{
  const double zoom = dc.Qry_Zoom();
  if (dc.Qry_ReuseFlag() && m_displayCache == DisplayCache::kWhole && m_displayWorldWidth == frame.Width() &&
      m_displayWorldHeight == frame.Height() && m_displayZoom == zoom)
  {
    Draw_Display(dc, frame);
    return;
  }
  // The visible area is the viewport; a quarter of its larger side is kept in reserve around it.
  const SIZE viewport = dc.Qry_MappingCache().viewportExt;
  const int visibleWidth = std::abs(static_cast<int>(viewport.cx));
  const int visibleHeight = std::abs(static_cast<int>(viewport.cy));
  const int margin = std::max(visibleWidth, visibleHeight) / 4;
  const SIZE device = DeviceSize(dc.WorldToDevice(frame));
  if (std::int64_t{device.cx} <= std::int64_t{visibleWidth} + 2 * margin &&
      std::int64_t{device.cy} <= std::int64_t{visibleHeight} + 2 * margin)
  {
    // The whole picture at its device size.
    if (device.cx > 0 && device.cy > 0 &&
        BuildDisplayImage(static_cast<int>(device.cx), nullptr, static_cast<int>(device.cx),
                          static_cast<int>(device.cy), nullptr, &frame, &zoom))
      Draw_Display(dc, frame);
    return;
  }
  Draw_DeepZoom(dc, frame, visibleWidth, visibleHeight, margin);
}

void kImage::Draw_DeepZoom(SDC& dc, const SRect& frame, int visibleWidth, int visibleHeight, int margin)
{
  const double zoom = dc.Qry_Zoom();
  if (zoom != m_displayZoom)
    ResetDisplayImage();
  // The cached part serves as long as what is visible of the frame lies inside it.
  if (m_displayCache == DisplayCache::kCropped) {
    const SRect visible = Ordered(dc.DeviceToWorld(RECT{0, 0, visibleWidth, visibleHeight}));
    const SRect part(Saturated(std::int64_t{frame.left} + m_displayOffsetX),
                     Saturated(std::int64_t{frame.top} + m_displayOffsetY),
                     Saturated(std::int64_t{frame.left} + m_displayOffsetX + m_displayWorldWidth),
                     Saturated(std::int64_t{frame.top} + m_displayOffsetY - m_displayWorldHeight));
    SRect overlap;
    if (overlap.Intersect(visible, frame) && part.Contains(overlap)) {
      Draw_Display(dc, part);
      return;
    }
  }
  // The area to prepare: the view with the margin, square on its larger side, in world units.
  const int larger = std::max(visibleWidth, visibleHeight);
  const SRect area = Ordered(dc.DeviceToWorld(RECT{-margin, -margin, larger + margin, larger + margin}));
  const double frameWidth = frame.Width();
  const double frameHeight = frame.Height();
  if (frameWidth <= 0 || frameHeight <= 0)
    return;
  // The fractions of the frame the area cuts off on each side, kept within 0..1.
  const bool cutsLeft = area.left > frame.left;
  const bool cutsTop = area.top < frame.top;
  const bool cutsRight = area.right < frame.right;
  const bool cutsBottom = area.bottom > frame.bottom;
  const double left = std::clamp(cutsLeft ? (std::int64_t{area.left} - frame.left) / frameWidth : 0.0, 0.0, 1.0);
  const double top = std::clamp(cutsTop ? (std::int64_t{frame.top} - area.top) / frameHeight : 0.0, 0.0, 1.0);
  const double right = std::clamp(cutsRight ? (std::int64_t{area.right} - frame.left) / frameWidth : 1.0, 0.0, 1.0);
  const double bottom = std::clamp(cutsBottom ? (std::int64_t{frame.top} - area.bottom) / frameHeight : 1.0, 0.0, 1.0);
  // The pixel crop: the whole picture, with each cut side moved to its fraction of the pixels.
  const int pixelWidth = m_decoded.GetWidth();
  const int pixelHeight = m_decoded.GetHeight();
  RECT crop{0, 0, pixelWidth - 1, pixelHeight - 1};
  if (cutsLeft)
    crop.left = FractionOf(left, pixelWidth);
  if (cutsTop)
    crop.top = FractionOf(top, pixelHeight);
  if (cutsRight)
    crop.right = FractionOf(right, pixelWidth);
  if (cutsBottom)
    crop.bottom = FractionOf(bottom, pixelHeight);
  crop.right = std::min<LONG>(crop.right, pixelWidth - 1);
  crop.bottom = std::min<LONG>(crop.bottom, pixelHeight - 1);
  // The part's world rectangle: the frame cut by the same fractions.
  const SRect part(Saturated(std::int64_t{frame.left} + FractionOf(left, frame.Width())),
                   Saturated(std::int64_t{frame.top} - FractionOf(top, frame.Height())),
                   Saturated(std::int64_t{frame.left} + FractionOf(right, frame.Width())),
                   Saturated(std::int64_t{frame.top} - FractionOf(bottom, frame.Height())));
  const SIZE device = DeviceSize(dc.WorldToDevice(part));
  if (device.cx <= 0 || device.cy <= 0)
    return;
  // The offset of the part from the frame's left and top, in world units (y up, so not above 0).
  const POINT offset{part.left - frame.left, part.top - frame.top};
  if (BuildDisplayImage(static_cast<int>(device.cx), &crop, static_cast<int>(device.cx), static_cast<int>(device.cy),
                        &offset, &part, &zoom))
    Draw_Display(dc, part);
}
