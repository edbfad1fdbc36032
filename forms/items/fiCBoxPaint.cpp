// How the check box paints: a box with a cross when checked, or an ellipse mark that prints only when
// checked; in the form entry window with the required or active colour behind it.
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/CachedSettings.h"
#include "forms/items/fiCBox.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"

#include <cstdint>
#include <memory>

namespace {
constexpr int kCircleMark = 1;
constexpr int kEllipseMark = 2;
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// Printing and the page outputs: only what is chosen shows.
bool IsPrintedOutput(const SDC& dc)
{
  return dc.Qry_Printing() || dc.Qry_OutputFlag();
}

COLORREF FormColour(int slot)
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetSettings().Snapshot()->formItemColors[slot] : kNoColour;
}
}  // namespace

void fiCBox::Draw(SDC& dc)
{
  if (!dc.Qry_MetafileFlag() && (dc.Qry_FormEntryFlag() || IsPrintedOutput(dc)) && !Qry_Property(kPropLinkItem).empty())
    if (const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources())
      Draw_LinkedValue(dc, *resources);
  if (dc.Qry_FormEntryFlag() && AtoiClamped(Qry_Property(kPropValidationRule)) >= kRuleRequired) {
    Draw_Filled(dc, kFormItemBgRequiredYes);
    return;
  }
  Draw_Box(dc);
}

void fiCBox::Draw_EntryBox(SDC& dc)
{
  if (!dc.Qry_FormEntryFlag())
    return;
  if (!Qry_Property(kPropLinkItem).empty())
    if (const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources())
      Draw_LinkedValue(dc, *resources);
  Draw_Filled(dc, kFormItemBgActive);
}

void fiCBox::Draw_Filled(SDC& dc, int colourSlot)
{
  const int slot =
      AtoiClamped(Qry_Property(kPropValidationRule)) >= kRuleRequired ? kFormItemBgRequiredYes : colourSlot;
  const COLORREF colour = FormColour(slot);
  // The box paints as a copy whose fill is the colour; the item's own style stays as it is. The copy
  // is a clone, which keeps the item flag word (checked, read-only).
  const std::unique_ptr<kShape> copy = Clone();
  auto& painted = static_cast<fiCBox&>(*copy);
  if (colour == kNoColour)
    painted.Qry_Style().ClearFill();
  else
    painted.Qry_Style().SetFill(viColor(colour), kSolidFill);
  painted.Draw_Box(dc);
}

void fiCBox::Draw_Box(SDC& dc)
{
  const SRect bounds = Qry_Bounds();
  const int behaviour = Qry_PropertyInt(kPropBehavior);
  if (behaviour == kCircleMark || behaviour == kEllipseMark) {
    if (!Qry_Checked()) {
      // On paper an unchosen mark is not there; on screen its place shows in grey.
      if (IsPrintedOutput(dc))
        return;
      fiCBox outline(*this);
      outline.Qry_Style().ClearFill();
      outline.Qry_Style().SetLineColor(viColor(kGreyOutline));
      outline.kCfWrap::Draw(dc);
      return;
    }
    kDCStateGuard guard(dc, Qry_Style());
    dc.EllipseInRect(bounds);
    guard.Restore();
    return;
  }
  if (dc.Qry_FormEntryFlag() && Qry_Flag(kFlagSet, kReadOnly) != 0) {
    fiCBox outline(*this);
    outline.Qry_Style().SetLineColor(viColor(kGreyOutline));
    outline.kCfWrap::Draw(dc);
  } else {
    kCfWrap::Draw(dc);
  }
  if (!Qry_Checked())
    return;
  // The cross joins the corners of the bounds shrunk by half the line's width.
  const std::int64_t inset = Qry_Style().Qry_LineProfile() / 2;
  const SRect inner(SaturateCoordinate(bounds.left + inset), SaturateCoordinate(bounds.top - inset),
                    SaturateCoordinate(bounds.right - inset), SaturateCoordinate(bounds.bottom + inset));
  kDCStateGuard guard(dc, Qry_Style());
  dc.MoveTo(SPoint(inner.left, inner.top));
  dc.LineTo(SPoint(inner.right, inner.bottom));
  dc.MoveTo(SPoint(inner.right, inner.top));
  dc.LineTo(SPoint(inner.left, inner.bottom));
  guard.Restore();
}
