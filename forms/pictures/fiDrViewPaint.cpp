// How the drawing viewport paints: the scene fitted into the item (or exactly its view rectangle),
// the content extent it measures for that, and the "click to edit" label of the form entry window.
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/pictures/fiDrView.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CRgn.h"
#include "geometry/SQuad.h"
#include "geometry/figures/input/kParentResources.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace drview_paint {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kUnitsPerInch = 2540.0;
// The measuring bitmap: 24 bits, no margin, not cropped.
constexpr int kMeasureColourBits = 24;
// The scene paints as in print output (colour mode 2).
constexpr int kRenderMode = 2;
// The label: corner radius, outline width and letter height in twips, weight, colour.
constexpr int kHintRadiusTwips = 200;
constexpr int kHintOutlineTwips = 30;
constexpr LONG kHintFontHeight = -280;
constexpr LONG kHintWeight = 700;
constexpr COLORREF kHintGrey = 0x808080;
constexpr BYTE kAlignCentre = 1;

// A length of the form in logical units as inches.
double Inches(const kDgmScale& scale, std::int32_t logical)
{
  return scale.LogicalToTwips(logical) / kTwipsPerInch;
}

// The item's size in 1/2540 inch, truncated.
SIZE Size(double widthInches, double heightInches)
{
  return SIZE{static_cast<std::int32_t>(std::trunc(widthInches * kUnitsPerInch)),
              static_cast<std::int32_t>(std::trunc(heightInches * kUnitsPerInch))};
}

// A coordinate of the form in logical units as 1/2540 inch, truncated.
std::int32_t PageUnits(const kDgmScale& scale, std::int32_t logical)
{
  return static_cast<std::int32_t>(std::trunc(scale.LogicalToTwips(logical) / kTwipsPerInch * kUnitsPerInch));
}
}  // namespace drview_paint

void fiDrView::Draw(SDC& dc)
{
  if (dc.Qry_EditorFlag()) {
    formItem::Draw(dc);
    return;
  }
  const SRect bounds = Qry_Bounds();
  if (bounds.IsEmpty())
    return;
  RECT device = dc.WorldToDevice(bounds);
  if (dc.Qry_FormEntryFlag()) {
    // Room for the scroll bars the entry window lays over a viewport it scrolls.
    const int inset = dc.Qry_VScrollBarWidth() * 2 / 3;
    device.top += dc.Qry_HScrollArrowHeight() + inset;
    device.left += inset;
    device.right -= inset;
    device.bottom -= inset;
  }
  const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources();
  kDrawing* drawing = resources != nullptr ? Qry_ShownDrawing(*resources, false) : nullptr;
  if (drawing != nullptr && !drawing->Qry_Bounds().IsEmpty()) {
    drawing->Exec_ApplyTextSize();
    const kDgmScale& scale = dc.Qry_Scale();
    const double widthInches = drview_paint::Inches(scale, bounds.Width());
    const double heightInches = drview_paint::Inches(scale, bounds.Height());
    if (dc.Qry_PdfEngine() != nullptr) {
      const SRect itemRect(drview_paint::PageUnits(scale, bounds.left), drview_paint::PageUnits(scale, bounds.top),
                           drview_paint::PageUnits(scale, bounds.right), drview_paint::PageUnits(scale, bounds.bottom));
      Draw_Pdf(dc, itemRect, drview_paint::Size(widthInches, heightInches), *drawing);
      return;
    }
    Draw_Scene(dc, device, *drawing, drview_paint::Size(widthInches, heightInches),
               widthInches < kSmallOutputInches || heightInches < kSmallOutputInches);
  }
  if (dc.Qry_FormEntryFlag())
    Draw_EditHint(dc);
}

std::optional<SRect> fiDrView::Qry_ViewRect(const kDrawing& drawing)
{
  const std::string text = drawing.Qry_Property(kPropViewRect);
  if (text.empty())
    return std::nullopt;
  SRect view;
  view.Parse(text);
  return view.IsEmpty() ? std::nullopt : std::optional<SRect>(view);
}

const SRect& fiDrView::Qry_MeasuredExtent(kDrawing& drawing, const SIZE& size)
{
  const std::int32_t counter = drawing.Qry_CommandCounter();
  if (!m_contentExtent.IsEmpty() && m_contentVersion == counter)
    return m_contentExtent;
  SRect extent;
  drawing.Exec_RenderBitmap(drview_paint::kMeasureColourBits, kMeasureDpi, size.cx, size.cy, 0, false, &extent,
                            nullptr);
  m_contentExtent = extent.IsEmpty() ? drawing.Qry_Bounds() : extent;
  m_contentVersion = counter;
  return m_contentExtent;
}

void fiDrView::Draw_Scene(SDC& dc, const RECT& device, kDrawing& drawing, const SIZE& size, bool smallOutput)
{
  const SRect extent = Qry_MeasuredExtent(drawing, size);
  // A context of the scene's own scale over the same device.
  SDC scene(dc.Qry_OutputDC(), drawing.Qry_Scale(), dc.Qry_OutputFlag());
  const std::optional<SRect> view = Qry_ViewRect(drawing);
  int clip = 0;
  if (view) {
    scene.Exec_FitRect(device, *view, 0);
    CRgn region;
    if (region.CreateRectRgnIndirect(scene.WorldToDevice(*view)))
      clip = scene.Exec_ClipToRegion(region);
  } else {
    scene.Exec_FitRect(device, extent, 0);
  }
  const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources();
  scene.SetDocContext(resources != nullptr ? resources->document : nullptr, drawing.Qry_Id(),
                      resources != nullptr ? resources->workbook : nullptr);
  scene.SetTextScaleFromZoom();
  scene.SetReducedDetail(smallOutput);
  drawing.Exec_RenderToDC(scene, drview_paint::kRenderMode);
  scene.Exec_RestoreClip(clip);
}

void fiDrView::Draw_EditHint(SDC& dc)
{
  const kDgmScale& scale = dc.Qry_Scale();
  const SRect bounds = Qry_Bounds();
  LOGFONT font{};
  InitDefaultLogFont(font);
  font.lfHeight = drview_paint::kHintFontHeight;
  LOGFONT own{};
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Font(own))
    font.lfHeight = -std::abs(own.lfHeight);
  font.lfWeight = drview_paint::kHintWeight;
  const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources();
  const bool readOnly = resources != nullptr && resources->document != nullptr && resources->document->Qry_IsViewOnly();

  // Pen, brush, font, colours and alignments go back as they were once the label is on.
  LOGFONT previousFont{};
  dc.Qry_CurrentLogFont(previousFont);
  LOGBRUSH brush{};
  dc.Qry_Brush(brush);
  SDC::PenRecord pen;
  dc.Qry_Pen(pen);
  const COLORREF textColour = dc.Qry_TextColor();
  const int bkMode = dc.Qry_BkMode();
  const BYTE horz = dc.Qry_HorzAlign();
  const BYTE vert = dc.Qry_VertAlign();
  dc.SelectPen(drview_paint::kHintGrey, scale.TwipsToLogical(drview_paint::kHintOutlineTwips), false, false);
  dc.SelectBrush(LOGBRUSH{BS_HOLLOW, 0, 0});
  dc.RoundRect(bounds, 2 * scale.TwipsToLogical(drview_paint::kHintRadiusTwips));
  dc.SelectFont(font);
  dc.SetTextColor(drview_paint::kHintGrey);
  dc.SetBkMode(TRANSPARENT);
  dc.SetHorzAlign(drview_paint::kAlignCentre);
  dc.SetVertAlign(drview_paint::kAlignCentre);
  m_editHintRect =
      dc.DrawTextBox({LoadResString(readOnly ? kReadOnlyText : kClickToEditText)}, bounds, 0.0).Qry_BoundingRect();
  dc.SetHorzAlign(horz);
  dc.SetVertAlign(vert);
  dc.SetBkMode(bkMode);
  dc.SetTextColor(textColour);
  dc.SelectFont(previousFont);
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}
