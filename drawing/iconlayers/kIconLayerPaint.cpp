// The icon layers' selection drawing and tool tips.
#include "core/tables/ShapeProperties.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/iconlayers/kIconToolTip.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_DYNAMIC(kIconToolTip, CObject)

namespace icon_layer_paint {

// Device pixels a selected icon's bounds are grown by before they are tested against the clip.
constexpr double kClipMarginPixels = 3.0;

// The selected icons that pass the test draw their handles in the layer's own style.
template <class Test>
void DrawSelectedHandles(kLayer& layer, SDC& dc, const Test& test)
{
  const std::vector<kShape*> selected = layer_input::SelectedMembers(layer);
  if (selected.empty())
    return;
  kDCStateGuard guard(dc, layer.Qry_Style());
  for (kShape* icon : selected)
    if (test(*icon))
      icon->Draw_Handles(dc);
  guard.Restore();
}

// Whether the icon's bounds, grown by three device pixels on every side, meet the clip rectangle.
bool NearClip(const kShape& icon, SDC& dc, const SRect& clip)
{
  // The margin in world units, rounded up so a fraction of a unit still counts.
  const auto margin = static_cast<std::int32_t>(std::ceil(kClipMarginPixels * dc.Qry_WorldUnitsPerPixel()));
  SRect bounds = icon.Qry_InvalidBounds(dc, 0);
  bounds.Inflate(margin, margin);
  return bounds.Overlaps(clip);
}

void DrawHandles(kLayer& layer, SDC& dc)
{
  DrawSelectedHandles(layer, dc, [](const kShape&) { return true; });
}

void DrawVisibleHandles(kLayer& layer, SDC& dc, const SRect& clip)
{
  DrawSelectedHandles(layer, dc, [&dc, &clip](const kShape& icon) { return NearClip(icon, dc, clip); });
}

bool ToolTipAt(const kLayer& layer, const SPoint& point, std::string& text, SRect& bounds)
{
  for (const auto& icon : layer.Qry_Shapes().Qry_Members()) {
    const SRect iconBounds = icon->Qry_Bounds();
    if (!iconBounds.Contains(point))
      continue;
    text = icon->Qry_Property(kPropToolMsg);
    bounds = iconBounds;
    return !text.empty();
  }
  return false;
}

}  // namespace icon_layer_paint

void kIconLayer::Draw_Handles(SDC& dc)
{
  icon_layer_paint::DrawHandles(*this, dc);
}

void kIconLayer::Draw_SelectedIfVisible(SDC& dc, const SRect& clip)
{
  icon_layer_paint::DrawVisibleHandles(*this, dc, clip);
}

bool kIconLayer::Qry_ToolTipAt(const SPoint& point, std::string& text, SRect& bounds) const
{
  return icon_layer_paint::ToolTipAt(*this, point, text, bounds);
}

void kIconLayerEx::Draw_Handles(SDC& dc)
{
  icon_layer_paint::DrawHandles(*this, dc);
}

void kIconLayerEx::Draw_SelectedIfVisible(SDC& dc, const SRect& clip)
{
  icon_layer_paint::DrawVisibleHandles(*this, dc, clip);
}

bool kIconLayerEx::Qry_ToolTipAt(const SPoint& point, std::string& text, SRect& bounds) const
{
  return icon_layer_paint::ToolTipAt(*this, point, text, bounds);
}

void kIconLayerEx::Qry_ToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips) const
{
  for (const auto& icon : Qry_Shapes().Qry_Members())
    if (const auto* item = dynamic_cast<const INavItemToolTip*>(icon.get()))
      if (std::unique_ptr<kIconToolTip> tip = item->Qry_NavToolTip())
        tips.push_back(std::move(tip));
}
