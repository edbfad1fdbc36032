// The drawing as an enhanced metafile and as an old-style metafile, recorded through a recording
// device context whose calls become the metafile's records.
#include "com/variants/Bstr.h"
#include "core/base/MathUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rendering/RenderScreen.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/metafiles/Metafile.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cstdlib>

namespace drawing_metafile {
namespace {

constexpr double kUnitsPerInch = 2540.0;
// Both metafiles measure their content at this resolution.
constexpr int kMeasuringDpi = 300;
constexpr int kSmallestMargin = 80;
// Content farther from the origin than this is exported through a moved clone, and a clone wider or
// higher than the wide limit gets a resolution that brings it to the target size.
constexpr int kFarCoordinate = 10000;
constexpr int kWideLimit = 20000;
constexpr double kWideTarget = 18000.0;
// The description's buffer and its separator character.
constexpr std::size_t kDescriptionBytes = 255;
// Pixels of a length of 1/2540 inch at a resolution, rounded.
int Pixels(double units, int dpi)
{
  return RoundToInt(units / kUnitsPerInch * dpi);
}

// "Moravel", the name and a closing zero, each ended by a zero, cut to the description's buffer.
std::u16string Description(const std::string& name)
{
  std::string text = "Moravel~" + name + "~~";
  text.resize(std::min(text.size(), kDescriptionBytes));
  std::replace(text.begin(), text.end(), '~', '\0');
  // UTF-16 of each zero-separated part, the zeros kept.
  std::u16string wide;
  std::size_t start = 0;
  for (std::size_t zero = text.find('\0'); zero != std::string::npos; zero = text.find('\0', start)) {
    wide += Utf16FromUtf8(std::string_view(text).substr(start, zero - start));
    wide.push_back(0);
    start = zero + 1;
  }
  return wide;
}

// The metafile context's fixed set-up after its mapping: white brush, black pen, white opaque
// background, copy-pen, black text aligned left and top.
void SetUpRecording(CDC& dc)
{
  dc.SelectStockObject(WHITE_BRUSH);
  dc.SelectStockObject(BLACK_PEN);
  dc.SetBkColor(0xFFFFFF);
  dc.SetBkMode(OPAQUE);
  dc.SetROP2(R2_COPYPEN);
  dc.SetTextColor(0x000000);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
}

// The content measured again at 300 pixels per inch, fitted with no margin into the inner size
// (1/2540 inch); `textFactor` receives the text factor of that fit.
SRect MeasureAtOutput(kDrawing& drawing, const kDgmScale& scale, const RenderScreen& screen, double innerWidth,
                      double innerHeight, double& textFactor)
{
  CBitmap probe(1, 1, 1);
  CDC memory = CDC::ForBitmap(probe, screen.dpiX);
  SDC dc(&memory, scale, true);
  SRect content;
  drawing.Qry_PaintBounds(content, dc);
  const RECT target{0, 0, RoundToInt(innerWidth / kUnitsPerInch * kMeasuringDpi),
                    RoundToInt(innerHeight / kUnitsPerInch * kMeasuringDpi)};
  dc.Exec_FitRect(target, content, 0);
  textFactor = RenderTextFactor(dc.Qry_Zoom(), kMeasuringDpi, screen.dpiX);
  dc.SetTextScale(textFactor);
  SRect measured;
  drawing.Qry_PaintBounds(measured, dc);
  return measured;
}

// Window extent and origin over the content with a world margin g; world y grows upward, so the
// window's height is negative.
void MapContent(CDC& dc, const SRect& content, std::int64_t g)
{
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(static_cast<int>(content.Width() + 2 * g), static_cast<int>(-content.Height() - 2 * g));
  dc.SetWindowOrg(static_cast<int>(content.left - g), static_cast<int>(content.top + g));
}

}  // namespace
}  // namespace drawing_metafile

int kDrawing::Exec_RenderEmf(std::vector<BYTE>& emf, int& width, int& height, int margin, bool frameToFit)
{
  namespace mf = drawing_metafile;
  const SRect bounds = Qry_Bounds();
  if (bounds.Width() <= 0 && bounds.Height() <= 0)
    return 0;
  Exec_ApplyTextSize();
  const RenderScreen screen = QueryRenderScreen();
  SRect content;
  {
    CBitmap probe(1, 1, 1);
    CDC memory = CDC::ForBitmap(probe, screen.dpiX);
    SDC dc(&memory, m_scale, true);
    Qry_PaintBounds(content, dc);
  }
  const std::int64_t contentWidth = content.Width();
  const std::int64_t contentHeight = content.Height();
  if (contentWidth <= 0 || contentHeight <= 0)
    return 0;

  // The content's aspect fitted into the target less the margins, halves rounded toward zero.
  const int m = std::max(margin, mf::kSmallestMargin);
  const double targetWidth = static_cast<double>(width) - 2.0 * m;
  const double targetHeight = static_cast<double>(height) - 2.0 * m;
  double fittedWidth = targetWidth;
  double fittedHeight = targetHeight;
  if (targetWidth * contentHeight > targetHeight * contentWidth) {
    const int w = RoundToInt(contentWidth * targetHeight / contentHeight);
    if (w > 0)
      fittedWidth = w;
  } else {
    const int h = RoundToInt(contentHeight * targetWidth / contentWidth);
    if (h > 0)
      fittedHeight = h;
  }
  const int frameWidthAsked = width;
  const int frameHeightAsked = height;
  width = static_cast<int>(fittedWidth) + 2 * m;
  height = static_cast<int>(fittedHeight) + 2 * m;
  const int frameWidth = frameToFit ? width : frameWidthAsked;
  const int frameHeight = frameToFit ? height : frameHeightAsked;
  // The margin in world units.
  const std::int64_t g = m * contentWidth / std::max(width, 1);

  // The frame in 0.01 mm: the frame size through the screen's pixels per inch and its pixels per
  // 0.01 mm (an integer division), rounded.
  const auto frameExtent = [&](int frame, int size, int dpi, int pixels, int millimetres) {
    const double pixelsAtSize = size / mf::kUnitsPerInch * dpi;
    const std::int64_t perHundredth = static_cast<std::int64_t>(pixels) * size / (millimetres * 100LL);
    return perHundredth > 0 ? RoundToInt(frame * pixelsAtSize / perHundredth) : frame;
  };
  const RECT frame{0, 0, frameExtent(frameWidth, width, screen.dpiX, screen.widthPixels, screen.widthMillimetres),
                   frameExtent(frameHeight, height, screen.dpiY, screen.heightPixels, screen.heightMillimetres)};

  double textFactor = 1.0;
  const SRect measured = mf::MeasureAtOutput(*this, m_scale, screen, width - 2.0 * m, height - 2.0 * m, textFactor);
  // The recording covers the frame at the screen's resolution.
  const int frameWidthPixels = mf::Pixels(frameWidth, screen.dpiX);
  const int frameHeightPixels = mf::Pixels(frameHeight, screen.dpiY);
  CDC recording = CDC::ForRecording(std::max(frameWidthPixels, 1), std::max(frameHeightPixels, 1), screen.dpiX);
  if (!recording.IsValid())
    return 0;
  mf::MapContent(recording, measured, g);
  recording.SetViewportExt(mf::Pixels(width, screen.dpiX), mf::Pixels(height, screen.dpiY));
  // A frame larger than the picture has the picture centred in it.
  recording.SetViewportOrg(RoundToInt((frameWidth - width) * 0.5 / frameWidth * frameWidthPixels),
                           RoundToInt((frameHeight - height) * 0.5 / frameHeight * frameHeightPixels));
  mf::SetUpRecording(recording);
  {
    SDC dc(&recording, m_scale, true);
    dc.SetTextScale(textFactor);
    dc.SetMetafileFlag(true);
    Exec_RenderToDC(dc, SDC::kGrayMonochrome);
  }
  const Metafile metafile = recording.CloseRecording();
  emf = metafile.EnhancedBytes(frame, mf::Description(m_name), SIZE{screen.widthPixels, screen.heightPixels},
                               SIZE{screen.widthMillimetres, screen.heightMillimetres});
  return emf.empty() ? 0 : 1;
}

int kDrawing::Exec_RenderWmf(WmfPicture& picture, int width, int height, int margin)
{
  namespace mf = drawing_metafile;
  Exec_ApplyTextSize();
  SRect bounds = Qry_Bounds();
  if (bounds.Width() <= 0 && bounds.Height() <= 0)
    return 0;
  // The old format's 16-bit coordinates: content far from the origin goes through a clone moved to
  // it, with a lower resolution when it is still too wide.
  std::unique_ptr<kDrawing> clone;
  if (std::max({std::abs(std::int64_t{bounds.left}), std::abs(std::int64_t{bounds.top}),
                std::abs(std::int64_t{bounds.right}), std::abs(std::int64_t{bounds.bottom})}) > mf::kFarCoordinate)
  {
    clone = std::make_unique<kDrawing>(*this);
    const SPoint centre = bounds.Qry_Center();
    clone->Exec_Offset(SPoint(-centre.x, -centre.y));
    bounds = clone->Qry_Bounds();
    const std::int64_t larger = std::max<std::int64_t>(bounds.Width(), bounds.Height());
    if (larger > mf::kWideLimit) {
      kDgmScale lowered = clone->Qry_Scale();
      const int resolution = RoundToInt(lowered.Qry_Resolution() * mf::kWideTarget / static_cast<double>(larger));
      lowered.SetResolution(static_cast<std::int16_t>(std::max(resolution, 1)));
      clone->Exec_SetScale(lowered);
      bounds = clone->Qry_Bounds();
    }
  }
  kDrawing& source = clone ? *clone : *this;
  const int m = std::max(margin, mf::kSmallestMargin);
  // The margin in world units.
  const std::int64_t g = m * std::int64_t{bounds.Width()} / std::max(width, 1);
  const RenderScreen screen = QueryRenderScreen();
  double textFactor = 1.0;
  const SRect content =
      mf::MeasureAtOutput(source, source.Qry_Scale(), screen, width - 2.0 * m, height - 2.0 * m, textFactor);
  const std::int64_t contentWidth = content.Width();
  const std::int64_t contentHeight = content.Height();
  if (contentWidth <= 0 || contentHeight <= 0)
    return 0;
  // The content's aspect: the width falls to the height's share, or the height to the width's.
  const std::int64_t widthForHeight = height * contentWidth / contentHeight;
  if (width >= widthForHeight)
    width = static_cast<int>(widthForHeight);
  else
    height = static_cast<int>(width * contentHeight / contentWidth);

  const int widthPixels = mf::Pixels(width, mf::kMeasuringDpi);
  const int heightPixels = mf::Pixels(height, mf::kMeasuringDpi);
  CDC recording = CDC::ForRecording(std::max(widthPixels, 1), std::max(heightPixels, 1), mf::kMeasuringDpi);
  if (!recording.IsValid())
    return 0;
  mf::MapContent(recording, content, g);
  recording.SetViewportExt(widthPixels, heightPixels);
  recording.SetViewportOrg(0, 0);
  mf::SetUpRecording(recording);
  {
    SDC dc(&recording, source.Qry_Scale(), true);
    dc.SetTextScale(textFactor);
    dc.SetMetafileFlag(true);
    source.Exec_RenderToDC(dc, SDC::kGrayMonochrome);
  }
  const Metafile metafile = recording.CloseRecording();
  picture.mapMode = MM_ANISOTROPIC;
  picture.xExt = width;
  picture.yExt = height;
  picture.bits = metafile.WindowsBytes();
  return picture.bits.empty() ? 0 : 1;
}
