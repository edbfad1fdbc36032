// How the navigation item paints: state pictures following the item's state, captions on one line
// shortened with an ellipsis, and the highlighted member in the selection colour.
#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/GlobalsGdiObjects.h"
#include "core/globals/kGlobals.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "shapes-symbols/symbol/SymbolHighlights.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <cstdlib>
#include <string>

namespace {
using symbol_highlights::LayoutBounds;
using symbol_highlights::PaintFrame;

constexpr WORD kHighlightWidth = 2;
constexpr WORD kOutlineWidth = 1;
constexpr UINT kCaptionFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

COLORREF SelectionColour()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetSelectionColor() : GlobalsGdiObjects().selectionColor;
}

// The closed-figure member outlined in the colour: a clone with no fill at width 1, and a rounded
// rectangle once more as its square bounding rectangle, one unit larger right and down, at width 2.
void OutlineClosedFigure(SDC& dc, const kCfWrap& member, COLORREF colour)
{
  const std::unique_ptr<kShape> clone = member.Clone();
  kCfWrap* outline = clone != nullptr ? clone->Qry_AsCfWrap() : nullptr;
  if (outline == nullptr)
    return;
  kStyle& style = outline->Qry_Style();
  style.SetFlagBits(kStyle::kFlagNoFill);
  style.SetLineColor(colour, 0);
  style.SetProfile(kOutlineWidth);
  outline->Draw(dc);
  if (auto* rounded = dynamic_cast<cfRndRect*>(outline->Qry_Figure())) {
    const SRect b = rounded->Qry_BoundingRect();
    outline->Exec_SetFigure(cfRect(SRect(b.left, b.top, SaturateCoordinate(std::int64_t{b.right} + 1),
                                         SaturateCoordinate(std::int64_t{b.bottom} - 1))));
    style.SetProfile(kHighlightWidth);
    outline->Draw(dc);
  }
}
}  // namespace

void kNavItem::Exec_ShowState()
{
  const int state = Qry_PropertyInt(kPropState);
  const std::string stateText = std::to_string(state);
  const kGlobals* globals = GetCurrentGlobals();
  const std::shared_ptr<kBM> picture = globals != nullptr ? globals->GetCheckBoxBitmap(state == 1) : nullptr;
  bool changed = false;
  for (const auto& member : Qry_Members().Qry_Members()) {
    auto* bitmap = dynamic_cast<kBM*>(member.get());
    if ((member->Qry_PropertyInt(kPropRoles) & kRoleStatePicture) == 0 || bitmap == nullptr ||
        member->Qry_Property(kPropState) == stateText)
      continue;
    // The state's picture, centred where the former one was.
    const SPoint centre = bitmap->Qry_Bounds().Qry_Center();
    if (picture != nullptr)
      bitmap->SetDIB(picture->Qry_PackedDib());
    bitmap->Exec_MoveTo(centre);
    bitmap->SetProperty(kPropState, stateText);
    changed = true;
  }
  if (changed)
    Exec_Recalc();
}

void kNavItem::Draw_Caption(SDC& dc, kShape& member, const std::string& caption)
{
  kDCStateGuard guard(dc, member.Qry_Style());
  const SRect r = member.Qry_Bounds();
  // The device shortens a caption wider than its rectangle by the same measure.
  const bool shortened = dc.Qry_TextExtent(caption).cx > std::abs(std::int64_t{r.right} - r.left);
  member.SetEditState(shortened ? member.Qry_EditState() | kCaptionShortened
                                : member.Qry_EditState() & ~kCaptionShortened);
  if (CDC* device = dc.Qry_OutputDC()) {
    const int mode = device->SetBkMode(TRANSPARENT);
    RECT box{r.left, r.top, r.right, r.bottom};
    device->DrawText(caption, box, kCaptionFormat);
    device->SetBkMode(mode);
  }
  guard.Restore();
}

void kNavItem::Draw(SDC& dc)
{
  Exec_ShowState();
  kDCStateGuard guard(dc, Qry_Style());
  for (const auto& member : Qry_WorldCopyMembers().Qry_Members()) {
    if ((member->Qry_PropertyInt(kPropRoles) & kRoleCaption) == 0) {
      member->Draw(dc);
      continue;
    }
    // An empty caption is not painted at all.
    if (const std::string caption = member->GetName(); !caption.empty())
      Draw_Caption(dc, *member, caption);
  }
  SetPaintedExtent(Qry_WorldCopyMembers().Qry_DeviceBounds(dc, 0));
  guard.Restore();
}

void kNavItem::Draw_Handles(SDC& dc)
{
  const auto highlighted = static_cast<DWORD>(Qry_PropertyInt(kPropHighlight));
  for (const auto& member : Qry_WorldCopyMembers().Qry_Members()) {
    if (member->Qry_Id() != highlighted)
      continue;
    const COLORREF colour = SelectionColour();
    const ksText* text = member->Qry_Style().Qry_Text();
    const ksTextLayout* layout = text != nullptr ? text->Qry_Layout() : nullptr;
    if (layout != nullptr && !layout->lines.empty()) {
      // The text's box, one unit wider on the left and two on the right.
      const SRect b = LayoutBounds(*layout);
      PaintFrame(dc,
                 SRect(SaturateCoordinate(std::int64_t{b.left} - 1), b.top,
                       SaturateCoordinate(std::int64_t{b.right} + 2), b.bottom),
                 colour, kHighlightWidth);
    } else if (dynamic_cast<const kBM*>(member.get()) != nullptr) {
      PaintFrame(dc, member->Qry_Bounds(), colour, kHighlightWidth);
    } else if (const kCfWrap* closed = member->Qry_AsCfWrap()) {
      OutlineClosedFigure(dc, *closed, colour);
    }
    return;
  }
}
