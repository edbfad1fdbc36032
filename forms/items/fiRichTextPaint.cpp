// How the rich-text box paints: its rectangles, the rendering it caches, the continuation marker and
// the placeholder of an empty box.
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "drawing/output/FormOutputServices.h"
#include "drawing/rows/FormRows.h"
#include "forms/items/fiRichText.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/SQuad.h"
#include "geometry/figures/input/kParentResources.h"
#include "geometry/kDgmScale.h"
#include "richtext/RichTextConverter.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kTwipsPerPoint = 20;
constexpr int kTwipsPerInch = 1440;
// The placeholder: corner radius and letter height (twips), the least outline width (twips).
constexpr int kPlaceholderRadiusTwips = 200;
constexpr int kPlaceholderFontTwips = 280;
constexpr int kPlaceholderOutlineTwips = 30;
constexpr LONG kPlaceholderWeight = 700;
// The marker: letter height (twips, as a font record's negative height), its inset in the form entry
// window (twips, half the letter height outwards).
constexpr LONG kMarkerFontHeight = -160;
constexpr int kMarkerEntryInsetTwips = -50;
// Right and bottom alignment of a text box.
constexpr BYTE kAlignFar = 2;
constexpr BYTE kAlignCentre = 1;

// The rectangle shrunk on every side; y grows upwards, so the top comes down and the bottom up.
SRect ShrunkBy(const SRect& r, std::int64_t by)
{
  return SRect(SaturateCoordinate(std::int64_t{r.left} + by), SaturateCoordinate(std::int64_t{r.top} - by),
               SaturateCoordinate(std::int64_t{r.right} - by), SaturateCoordinate(std::int64_t{r.bottom} + by));
}

// Device pixels at the reference resolution of a length of paper in twips.
int ReferencePixels(std::int64_t twips)
{
  return static_cast<int>(
      std::clamp<std::int64_t>(twips * richtext::kReferenceDpi / kTwipsPerInch, 1, std::int64_t{1} << 20));
}

}  // namespace

std::int32_t fiRichText::Qry_Margin(const kDgmScale& scale) const
{
  const int points = std::max(AtoiClamped(Qry_Property(kPropMarginPoints)), kMinMarginPoints);
  // Points to twips to logical units, then half the frame's line (0 without one).
  const std::int64_t margin = std::int64_t{scale.TwipsToLogical(static_cast<double>(points) * kTwipsPerPoint)} +
                              Qry_Style().Qry_LineProfile() / 2;
  return SaturateCoordinate(margin);
}

SRect fiRichText::Qry_TextRect(const kDgmScale& scale) const
{
  SRect text = ShrunkBy(FormRowFrame(*this), Qry_Margin(scale));
  // The marker strip under the text, unless the page composition laid the item out full height.
  if (!HasOutputState(*this, kOutputLaidOut))
    text.bottom = SaturateCoordinate(std::int64_t{text.bottom} + scale.TwipsToLogical(kMarkerStripTwips));
  return text;
}

SRect fiRichText::Qry_MarkerRect(const kDgmScale& scale) const
{
  const SRect text = Qry_TextRect(scale);
  const SRect shrunk = ShrunkBy(FormRowFrame(*this), Qry_Margin(scale));
  return SRect(text.left, text.bottom, text.right, shrunk.bottom);
}

SRect fiRichText::Qry_InnerRect(const kDgmScale& scale) const
{
  const int points = std::max(AtoiClamped(Qry_Property(kPropMarginPoints)), kMinMarginPoints);
  // Half the margin and half the line width.
  const std::int64_t margin = scale.TwipsToLogical(static_cast<double>(points) * kTwipsPerPoint);
  return ShrunkBy(FormRowFrame(*this), margin / 2 + Qry_Style().Qry_LineProfile() / 2);
}

void fiRichText::Exec_DropRendering()
{
  m_rendering = Metafile();
  m_renderedText.clear();
  m_renderedRect = SRect();
  m_firstPage = -1;
  m_lastPage = -1;
  m_continueAt = 0;
}

int fiRichText::Exec_Render(const kDgmScale& scale, std::string& text, int firstPage, bool force, SRect* outBounds,
                            std::size_t from)
{
  const SRect rect = Qry_TextRect(scale);
  text = GetName();
  if (!force && text == m_renderedText && rect == m_renderedRect)
    return m_lastPage;
  Exec_DropRendering();
  if (text.empty())
    return -1;
  // A recording of the rectangle's size on paper at the reference resolution.
  const int widthTwips = scale.LogicalToTwips(rect.Width());
  const int heightTwips = scale.LogicalToTwips(rect.Height());
  CDC recording = CDC::ForRecording(ReferencePixels(widthTwips), ReferencePixels(heightTwips), richtext::kReferenceDpi);
  if (!recording.IsValid())
    return -1;
  // The item's own engine: rendering never disturbs the shared one.
  richtext::RichTextConverter engine;
  engine.Load(text);
  engine.DropBefore(from);
  CDC reference = richtext::MakeReferenceContext();
  const int pages = engine.Layout(reference, widthTwips, heightTwips);
  const int used = engine.DrawPage(recording, firstPage, 0, 0);
  if (outBounds != nullptr) {
    // The height used, reference pixels to twips to logical units, then the margin below it.
    const std::int64_t usedLogical =
        scale.TwipsToLogical(static_cast<double>(used) * kTwipsPerInch / richtext::kReferenceDpi);
    *outBounds = FormRowFrame(*this);
    outBounds->bottom = SaturateCoordinate(std::int64_t{rect.top} - usedLogical - Qry_Margin(scale));
  }
  if (pages > 0 && pages > firstPage)
    m_lastPage = pages - 1;
  if (m_lastPage > firstPage)
    m_continueAt = from + engine.PageStart(firstPage + 1).value_or(0);
  m_rendering = recording.CloseRecording();
  m_renderedText = text;
  m_renderedRect = rect;
  m_firstPage = firstPage;
  return m_lastPage == -1 ? -1 : m_lastPage + 1;
}

void fiRichText::Draw_Metafile(SDC& dc)
{
  CDC* output = dc.Qry_OutputDC();
  if (output == nullptr || !m_rendering.IsValid())
    return;
  // The context's logical units are world units: its mapping turns the top-left corner upright.
  const SRect& r = m_renderedRect;
  output->PlayMetafile(m_rendering, RECT{r.left, r.top, r.right, r.bottom});
}

void fiRichText::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  Draw_Figure(dc);
  guard.Restore();
  if (!dc.Qry_MetafileFlag() && !Qry_Property(kPropLinkItem).empty())
    if (const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources())
      Draw_LinkedValue(dc, *resources);
  const kDgmScale& scale = dc.Qry_Scale();
  const bool hasContent = Qry_PropertyInt(kPropContentCount) != 0 && !GetName().empty();
  const bool stale = GetName() != m_renderedText || Qry_TextRect(scale) != m_renderedRect;
  if (dc.Qry_Printing() || dc.Qry_OutputFlag()) {
    // A page printed without the composition having rendered it prints its first page.
    if (hasContent && stale && !HasOutputState(*this, kOutputPlaced)) {
      std::string text;
      Exec_Render(scale, text, 0, true, nullptr);
    }
    if (m_lastPage > 0)
      Draw_ContinuedMarker(dc);
    if (!dc.Qry_PageTargetFlag())
      Draw_Metafile(dc);
    return;
  }
  m_clickRect = Qry_InnerRect(scale);
  if (hasContent) {
    // The screen shows the printed layout: the text is laid out on the reference context.
    if (stale) {
      std::string text;
      Exec_Render(scale, text, 0, true, nullptr);
    }
    Draw_Metafile(dc);
    if (m_lastPage > 0)
      Draw_ContinuedMarker(dc);
  } else if (Qry_PropertyInt(kPropContentCount) == 0 && dc.Qry_FormEntryFlag() && !Qry_IsLocked()) {
    Draw_Placeholder(dc);
  }
}

void fiRichText::Draw_ContinuedMarker(SDC& dc)
{
  const kDgmScale& scale = dc.Qry_Scale();
  SRect box = Qry_MarkerRect(scale);
  if (dc.Qry_FormEntryFlag())
    box = ShrunkBy(box, scale.TwipsToLogical(kMarkerEntryInsetTwips));
  const int saved = dc.SaveState();
  LOGFONT font{};
  InitDefaultLogFont(font);
  font.lfHeight = kMarkerFontHeight;
  dc.SelectFont(font);
  dc.SetTextColor(0);
  dc.SetBkMode(TRANSPARENT);
  const BYTE horz = dc.Qry_HorzAlign();
  const BYTE vert = dc.Qry_VertAlign();
  dc.SetHorzAlign(kAlignFar);
  dc.SetVertAlign(kAlignFar);
  dc.DrawTextBox({LoadResString(kContinuedText)}, box, 0.0);
  dc.SetHorzAlign(horz);
  dc.SetVertAlign(vert);
  dc.RestoreState(saved);
}

void fiRichText::Draw_Placeholder(SDC& dc)
{
  const kDgmScale& scale = dc.Qry_Scale();
  const SRect bounds = FormRowFrame(*this);
  const std::int64_t height = bounds.Height();
  // The corner radius is 200 twips, or a fifth of the height when that is less; then the letters
  // are at most a third of the height.
  std::int64_t radius = scale.TwipsToLogical(kPlaceholderRadiusTwips);
  LOGFONT font{};
  InitDefaultLogFont(font);
  font.lfHeight = -kPlaceholderFontTwips;
  if (height / 5 < radius) {
    radius = height / 5;
    font.lfHeight = static_cast<LONG>(
        std::max<std::int64_t>(1, std::min<std::int64_t>(scale.TwipsToLogical(kPlaceholderFontTwips), height / 3)));
  }
  font.lfWeight = kPlaceholderWeight;
  const int saved = dc.SaveState();
  kDCStateGuard guard(dc, Qry_Style());
  int width = Qry_Style().Qry_LineProfile();
  if (Qry_HasNoLineColour(dc)) {
    // A box without a line of its own shows a grey outline, at least 30 twips wide.
    width = std::max(width, scale.TwipsToLogical(kPlaceholderOutlineTwips));
    dc.SelectPen(kPlaceholderGrey, width, false, false);
  }
  // No fill. The guard has applied the style already, so the hollow brush goes to the context
  // directly, for the outline only.
  LOGBRUSH brush{};
  dc.Qry_Brush(brush);
  dc.SelectBrush(LOGBRUSH{BS_HOLLOW, 0, 0});
  dc.RoundRect(bounds, static_cast<int>(std::min<std::int64_t>(2 * radius, INT32_MAX)));
  dc.SelectBrush(brush);
  dc.SelectFont(font);
  dc.SetTextColor(kPlaceholderGrey);
  dc.SetBkMode(TRANSPARENT);
  const BYTE horz = dc.Qry_HorzAlign();
  const BYTE vert = dc.Qry_VertAlign();
  dc.SetHorzAlign(kAlignCentre);
  dc.SetVertAlign(kAlignCentre);
  const std::vector<std::string> lines{LoadResString(kClickToEditText)};
  const SRect text = dc.DrawTextBox(lines, bounds, 0.0).Qry_BoundingRect();
  dc.SetHorzAlign(horz);
  dc.SetVertAlign(vert);
  guard.Restore();
  dc.RestoreState(saved);
  // The click area is the text's rectangle widened left and right by a tenth of its height.
  const std::int64_t widen = std::int64_t{text.Height()} / 10;
  m_clickRect = SRect(SaturateCoordinate(std::int64_t{text.left} - widen), text.top,
                      SaturateCoordinate(std::int64_t{text.right} + widen), text.bottom);
}
