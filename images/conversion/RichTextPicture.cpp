#include "images/conversion/RichTextPicture.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/CBitmap.h"
#include "imaging/CISImageEx.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "richtext/RichTextConverter.h"
#include "richtext/RichTextLayout.h"
#include "richtext/RtfText.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr std::int64_t kTwipsPerInch = 1440;

// Twips as device units of the resolution, rounded down.
int TwipsToUnits(std::int64_t twips, int dpi)
{
  return static_cast<int>(twips * dpi / kTwipsPerInch);
}

// The line width of the default printer's paper in twips; 0 without a default printer.
int PrinterLineWidthTwips()
{
  const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  if (!printer)
    return 0;
  // The paper's physical width in device pixels, over its pixels per inch. The job is discarded when
  // the context goes.
  const int pixels = printer->Dc().GetDeviceCaps(PHYSICALWIDTH);
  const int dpi = printer->Dc().GetDeviceCaps(LOGPIXELSX);
  return dpi > 0 ? static_cast<int>(std::int64_t{pixels} * kTwipsPerInch / dpi) : 0;
}

// Lays the text out at the line width and draws its first page into the target rectangle of the
// bitmap's context, through a recording at the layout's resolution.
void DrawText(CDC& screen, int dpi, const std::string& rtf, int lineWidthTwips, const RECT& target, const RECT& page)
{
  const richtext::RichDocument document = richtext::ReadRtfDocument(rtf);
  CDC reference = richtext::MakeReferenceContext();
  richtext::RichTextLayout layout;
  const int pageHeightTwips = std::max<LONG>(1, page.bottom - page.top);
  if (layout.Layout(document, reference, lineWidthTwips, pageHeightTwips, richtext::RichTextConverter::kFontFace) <= 0)
    return;
  // The target rectangle at the layout's resolution and at the picture's.
  const int width = TwipsToUnits(target.right - target.left, richtext::kReferenceDpi);
  const int height = TwipsToUnits(target.bottom - target.top, richtext::kReferenceDpi);
  if (width <= 0 || height <= 0)
    return;
  CDC recording = CDC::ForRecording(width, height, richtext::kReferenceDpi);
  layout.DrawPage(recording, 0, 0, 0);
  const Metafile picture = recording.CloseRecording();
  if (!picture.IsValid())
    return;
  const RECT onScreen{TwipsToUnits(target.left, dpi), TwipsToUnits(target.top, dpi), TwipsToUnits(target.right, dpi),
                      TwipsToUnits(target.bottom, dpi)};
  screen.PlayMetafile(picture, onScreen);
}

}  // namespace

int FromRichText(CISImageEx& image, CDC& dc, SIZE size, const std::string& rtf, const RECT& target, const RECT& page,
                 COLORREF background)
{
  if (size.cx <= 0 || size.cy <= 0)
    return 5;
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(size.cx, size.cy, 32))
    return 1;
  const int dpi = std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
  CDC screen = CDC::ForBitmap(bitmap, dpi);
  screen.FillSolidRect(RECT{0, 0, size.cx, size.cy}, background);
  if (const int lineWidth = PrinterLineWidthTwips(); lineWidth > 0)
    DrawText(screen, dpi, rtf, lineWidth, target, page);
  return image.FromDC(screen, 0, 0, size.cx, size.cy);
}
