// How the evidence link finds and paints its picture: the cached scaled copy of the image drawing on
// screen, the annotated image loaded at the size needed in page output and print, and a bitmap with
// a link to the attachment in PDF.
#include "core/display/kImageConversionSettings.h"
#include "core/display/kResourcePath.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiEvidLink.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "imaging/CISImageEx.h"
#include "pdf/PdfEngine.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
// The measuring bitmap of the screen copy: pixels per inch and margin.
constexpr int kMeasureResolution = 150;
constexpr int kMeasureMargin = 25;
// Colour (not monochrome) rendering, and the output pass's grey mode.
constexpr int kColourRendering = 0;
constexpr int kOutputColourMode = 2;
// The caption's font height (8 point).
constexpr int kCaptionHeight = -160;
// The longest link target the PDF output takes, in characters.
constexpr std::size_t kMostLinkCharacters = 259;
constexpr int kDefaultPdfResolution = 200;
constexpr int kDefaultPrintLimit = 2100;
constexpr double kTwipsInInch = 1440.0;
constexpr double kHimetricPerInch = 2540.0;
constexpr double kPointsPerInch = 72.0;

bool HasArea(const SRect& rect)
{
  return rect.Width() > 0 && rect.Height() > 0;
}

// The first drawing of the attachment; null without one.
kDrawing* FirstDrawing(kWrkBk* attachment)
{
  return attachment != nullptr && attachment->Qry_DrawingCount() > 0 ? attachment->Qry_DrawingAt(0) : nullptr;
}

// The first image shape of an image drawing; null for other drawings.
kShape* FirstImage(kDrawing& drawing)
{
  const CRuntimeClass* imageClass = CRuntimeClass::FromName("kImage");
  if (imageClass == nullptr || drawing.Qry_PropertyInt(kDrawing::kPropSceneType) != fiEvidLink::kImageScene)
    return nullptr;
  std::vector<kShape*> images;
  drawing.Qry_ShapesOfClass(imageClass, images);
  return images.empty() ? nullptr : images.front();
}

// The text cut to the count of characters, a multi-byte character kept whole.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < count; ++characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      ++at;
  }
  return text.substr(0, at);
}

// The file-name part of a path of either separator; a bare name is its own.
std::string FileNamePart(const std::string& path)
{
  const std::string name = kResourcePath(path).GetFileName();
  return name.empty() ? path : name;
}

// The fitted size through the image tools' rule; nothing without them.
std::optional<SIZE> FittedSize(const SIZE& size, int boxWidth, int boxHeight)
{
  const ImageShapeServices images = GetImageShapeServices();
  if (!images.fitSizeWithin)
    return std::nullopt;
  return images.fitSizeWithin(size, boxWidth, boxHeight);
}

// The coordinate held to the 32-bit range.
std::int32_t ClampedToInt32(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The world area converted to points for the PDF engine: world units are 1/2540 inch in
// MM_HIMETRIC, whose downward coordinates are negative, so their absolute values count from the
// page's top; any other mapping is handed over unchanged.
PdfRect PdfArea(const SDC& dc, const SRect& area)
{
  if (dc.Qry_Mapping().mode != MM_HIMETRIC)
    return PdfRect{double(area.left), double(area.top), double(area.right), double(area.bottom)};
  const double factor = kPointsPerInch / kHimetricPerInch;
  return PdfRect{area.left * factor, std::abs(double(area.top)) * factor, area.right * factor,
                 std::abs(double(area.bottom)) * factor};
}

// The rectangle of that aspect fitted into the box and centred in it.
PdfRect CentredIn(const PdfRect& box, double width, double height)
{
  const double scale = std::min(box.Width() / width, box.Height() / height);
  const double fittedWidth = width * scale;
  const double fittedHeight = height * scale;
  const double left = box.left + (box.Width() - fittedWidth) / 2;
  const double top = box.top + (box.Height() - fittedHeight) / 2;
  return PdfRect{left, top, left + fittedWidth, top + fittedHeight};
}
}  // namespace

kDrawing* fiEvidLink::Qry_ImageDrawing(ICasebookDocument& document, kAttachColl& attachments,
                                       std::string& caption) const
{
  caption.clear();
  // 1. The custom image of the tag.
  if (kDrawing* custom = FirstDrawing(Qry_CustomImageAttachment(attachments, Qry_Property(kPropCustomImageTag))))
    return custom;
  const std::string masterName = Qry_Property(kPropMasterAttachment);
  if (masterName.empty()) {
    // 2. The linked attachment, captioned with its file's name when asked.
    kWrkBk* attachment = nullptr;
    const std::string guid = Qry_Property(kPropLinkEvidGuid);
    if (guid.empty() || !attachments.Qry_ByProperty(kPropAttachmentGuid, guid, attachment))
      return nullptr;
    kDrawing* linked = FirstDrawing(attachment);
    if (const std::string file = attachment->Qry_Property(kPropFile);
        linked != nullptr && Qry_Flag(kFlagSet, kShowSrcName) != 0 && !file.empty())
      caption = FileNamePart(file);
    return linked;
  }
  // 3. The master zeruriz's attachment of that name.
  kGlobals* globals = GetCurrentGlobals();
  const ZerurizCache::ZerurizPtr zeruriz =
      globals != nullptr ? globals->GetZerurizCache().Qry_ZerurizForDoc(document) : nullptr;
  kAttachColl* masterAttachments = zeruriz != nullptr ? zeruriz->GetAttachments() : nullptr;
  kWrkBk* attachment = nullptr;
  if (masterAttachments == nullptr || !masterAttachments->Qry_ByProperty(kPropAttachmentName, masterName, attachment))
    return nullptr;
  return FirstDrawing(attachment);
}

std::unique_ptr<CISImageEx> fiEvidLink::Qry_AnnotatedImage(ICasebookDocument& document, kDrawing& imageDrawing,
                                                           int maxWidth, int maxHeight)
{
  kShape* image = FirstImage(imageDrawing);
  const ImageShapeServices images = GetImageShapeServices();
  if (image == nullptr || !images.annotatedImage)
    return nullptr;
  std::unique_ptr<CISImageEx> annotated = images.annotatedImage(*image, &document, &imageDrawing, maxWidth, maxHeight);
  kBroadcastResources record;
  image->Ntfy_broadcast("FRIMGMEM", "", record);
  return annotated;
}

void fiEvidLink::Draw(SDC& dc)
{
  if (dc.Qry_EditorFlag()) {
    formItem::Draw(dc);
    return;
  }
  ICasebookDocument* document = nullptr;
  kAttachColl* attachments = nullptr;
  IWorkbook* workbook = nullptr;
  std::uint32_t drawingId = 0;
  std::string caption;
  kDrawing* imageDrawing = nullptr;
  if (dc.Qry_DocContext(document, attachments, workbook, drawingId))
    imageDrawing = Qry_ImageDrawing(*document, *attachments, caption);
  const SRect bounds = imageDrawing != nullptr ? imageDrawing->Qry_Bounds() : SRect();

  if (dc.Qry_FormEntryFlag() && bounds.IsEmpty()) {
    std::string prompt = Qry_Property(kPropPromptText);
    if (prompt.empty() && Qry_MouseResponsive())
      prompt = LoadResString(kDropPrompt);
    if (prompt.empty())
      return;
    // The item's own figure and style with the prompt as its text; the item keeps its own text.
    kCfWrap shown(*this);
    if (shown.Qry_Style().Qry_Text() == nullptr)
      shown.Qry_Style().Exec_AddText(ksText());
    shown.Qry_Style().Qry_Text()->SetText(prompt);
    shown.Draw(dc);
    return;
  }
  if (imageDrawing == nullptr || document == nullptr)
    return;
  SRect area = Qry_Bounds();
  if (!HasArea(area))
    return;
  if (!caption.empty())
    Draw_Caption(dc, caption, area);
  if (!HasArea(area))
    return;
  // The area's size in inches through the form's scale.
  const double widthInches = dc.Qry_Scale().LogicalToTwips(area.Width()) / kTwipsInInch;
  const double heightInches = dc.Qry_Scale().LogicalToTwips(area.Height()) / kTwipsInInch;

  if (dc.Qry_PdfEngine() != nullptr) {
    Draw_Pdf(dc, *document, *imageDrawing, area, widthInches, heightInches, dynamic_cast<kWrkBk*>(workbook), drawingId);
    return;
  }
  const bool pageOutput = dc.Qry_PageTargetFlag();
  if (!pageOutput && !dc.Qry_Printing()) {
    Draw_Cached(dc, *imageDrawing, area);
    return;
  }
  // The pixels the area covers on the device.
  const RECT device = dc.WorldToDevice(std::as_const(area));
  SIZE wanted{std::abs(device.right - device.left), std::abs(device.bottom - device.top)};
  if (!pageOutput) {
    // A printer outside page output gets no more than the print limit both ways.
    const int limit = IniReadInt("Image", "PrtResizeMax", kDefaultPrintLimit);
    const std::optional<SIZE> capped = FittedSize(wanted, limit, limit);
    if (!capped)
      return;
    wanted = *capped;
  }
  Draw_Loaded(dc, *document, *imageDrawing, area, wanted.cx, wanted.cy);
}

void fiEvidLink::Draw_Caption(SDC& dc, const std::string& caption, SRect& area)
{
  const int token = dc.SaveState();
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = kCaptionHeight;
  dc.SelectFont(font);
  std::vector<std::string> lines;
  const SIZE block = dc.Exec_WrapText(caption, lines, area, SDC::kWrapCutWords);
  // The caption takes the bottom of the area; the picture keeps what lies above it.
  const SRect box(area.left, ClampedToInt32(std::int64_t{area.bottom} + block.cy), area.right, area.bottom);
  dc.DrawTextBox(lines, box, 0);
  dc.RestoreState(token);
  area.bottom = box.top;
}

void fiEvidLink::Draw_Loaded(SDC& dc, ICasebookDocument& document, kDrawing& imageDrawing, const SRect& area, int width,
                             int height)
{
  const std::unique_ptr<CISImageEx> image = Qry_AnnotatedImage(document, imageDrawing, width, height);
  if (!image || dc.Qry_OutputDC() == nullptr)
    return;
  const std::optional<SIZE> fitted =
      FittedSize(SIZE{image->GetWidth(), image->GetHeight()}, area.Width(), area.Height());
  if (!fitted)
    return;
  // Centred both ways in the area; world y grows upwards, so the top lies below area.top by half the
  // spare height.
  const std::int64_t left = std::int64_t{area.left} + (std::int64_t{area.Width()} - fitted->cx) / 2;
  const std::int64_t top = std::int64_t{area.top} - (std::int64_t{area.Height()} - fitted->cy) / 2;
  const RECT placed{ClampedToInt32(left), ClampedToInt32(top), ClampedToInt32(left + fitted->cx),
                    ClampedToInt32(top - fitted->cy)};
  image->StretchDraw(*dc.Qry_OutputDC(), placed);
}

void fiEvidLink::Draw_Cached(SDC& dc, kDrawing& imageDrawing, const SRect& area)
{
  const std::int32_t version = imageDrawing.Qry_CommandCounter();
  if (!m_cachedImage || version != m_cachedVersion) {
    Exec_DropImageCache();
    if (imageDrawing.Qry_Bounds().IsEmpty())
      return;
    // The content's extent, as a bitmap of the area's size (in 1/2540 inch) shows it.
    const double widthInches = dc.Qry_Scale().LogicalToTwips(area.Width()) / kTwipsInInch;
    const double heightInches = dc.Qry_Scale().LogicalToTwips(area.Height()) / kTwipsInInch;
    SRect extent;
    imageDrawing.Exec_RenderBitmap(
        kColourRendering, kMeasureResolution, static_cast<int>(std::lround(widthInches * kHimetricPerInch)),
        static_cast<int>(std::lround(heightInches * kHimetricPerInch)), kMeasureMargin, false, &extent, nullptr);
    // The fit is the smaller of the two ratios; a side without length does not count.
    double fit = 0;
    if (extent.Width() > 0)
      fit = double(area.Width()) / extent.Width();
    if (extent.Height() > 0) {
      const double vertical = double(area.Height()) / extent.Height();
      fit = fit > 0 ? std::min(fit, vertical) : vertical;
    }
    if (fit <= 0)
      return;
    std::unique_ptr<kShape> clone = imageDrawing.Clone();
    auto* copy = dynamic_cast<kDrawing*>(clone.get());
    if (copy == nullptr)
      return;
    clone.release();
    m_cachedImage.reset(copy);
    m_cachedVersion = version;
    copy->Exec_ApplyTextSize();
    kBroadcastResources record;
    copy->Ntfy_broadcast("FIX_TEXT_HEIGHT", "", record);
    copy->Exec_Scale(fit);
    // The extent's centre scaled as the copy was, moved onto the area's centre.
    const SPoint extentCentre = extent.Qry_Center();
    const std::int64_t scaledX = std::llround(extentCentre.x * fit);
    const std::int64_t scaledY = std::llround(extentCentre.y * fit);
    const SPoint areaCentre = area.Qry_Center();
    copy->Exec_Offset(SPoint(ClampedToInt32(areaCentre.x - scaledX), ClampedToInt32(areaCentre.y - scaledY)));
  }
  m_cachedImage->Exec_RenderToDC(dc, kOutputColourMode);
}

void fiEvidLink::Draw_Pdf(SDC& dc, ICasebookDocument& document, kDrawing& imageDrawing, const SRect& area,
                          double widthInches, double heightInches, kWrkBk* workbook, std::uint32_t paintedId)
{
  PdfEngine& engine = *dc.Qry_PdfEngine();
  const PdfRect rect = PdfArea(dc, area);
  kImageConversionSettings settings;
  settings.Load("ImageConversion_Pdf", "", 0, 0);
  const int dpi = settings.dotsPerInch > 0 ? settings.dotsPerInch : kDefaultPdfResolution;
  const std::string target = FirstCharacters(Qry_Property(kPropLinkEvidGuid), kMostLinkCharacters);

  bool placed = false;
  if (FirstImage(imageDrawing) != nullptr) {
    // 1. The annotated image at the resolution, handed over as a DIB fitted and centred.
    const auto pixels = [dpi](double inches) { return static_cast<int>(std::lround(dpi * inches)); };
    std::unique_ptr<CISImageEx> image =
        Qry_AnnotatedImage(document, imageDrawing, pixels(widthInches), pixels(heightInches));
    if (image && image->GetDepth() != 24)
      image->ConvertTo24Bit();
    const GlobalBlock dib = image ? image->ToDIB() : GlobalBlock();
    if (!dib.IsNull() && engine.DrawImage(dib, CentredIn(rect, image->GetWidth(), image->GetHeight()))) {
      placed = true;
      // The link goes only onto a page whose drawing is marked SuppressPrint.
      const kDrawing* painted = workbook != nullptr ? workbook->Qry_DrawingById(paintedId) : nullptr;
      if (painted != nullptr && painted->Qry_Flag(1, kSuppressPrint) != 0)
        engine.AddLink(rect, target);
    }
  }
  if (!placed) {
    // 2. The drawing rendered at the area's size and the resolution, with the link.
    const GlobalBlock dib = imageDrawing.Qry_Bitmap(
        kColourRendering, dpi, static_cast<int>(std::lround(widthInches * kHimetricPerInch)),
        static_cast<int>(std::lround(heightInches * kHimetricPerInch)), 0, false, nullptr, nullptr);
    if (!dib.IsNull() && engine.DrawImage(dib, rect))
      engine.AddLink(rect, target);
  }
  // 3. The image drawing lets the memory go that painting loaded.
  kBroadcastResources record;
  imageDrawing.Ntfy_broadcast("FRIMGMEM", "", record);
}
