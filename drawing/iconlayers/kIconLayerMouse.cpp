// The icon layers' mouse handling: a click selects one icon, a drag with the left button leaves the
// icon's drag data in the window context, and a double click leaves the command of a stripe or paint
// icon there. Nothing here adds commands to the machine.
#include "afx/TextUtil.h"
#include "core/commands/StripePatternCommands.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/IconDragData.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace icon_layer_mouse {

// The paint tools a double click on a kIconLayerEx icon starts, by DCMode.
constexpr std::string_view kPaintModes[]{"LPaint", "SPaint", "PPaint"};

// What the two kinds of icon layer do differently with the mouse.
struct Rules {
  // kIconLayerEx: the right button selects too, and icons with kIconNotSelectable are passed over.
  bool extended = false;
  std::function<void(kShape& icon, kDrawWndContext& context)> startDrag;
};

// One mouse event on an icon layer, with the window context the handlers need (an empty one when
// the event has none).
class IconMouse {
public:
  IconMouse(kLayer& layer, event_mouse& event, const Rules& rules)
      : m_layer(layer),
        m_event(event),
        m_rules(rules),
        m_context(event.context != nullptr ? *event.context : m_noWindow)
  {}

  void Handle()
  {
    switch (m_event.kind) {
    case event_mouse::kLeftDown:
      ButtonDown();
      return;
    case event_mouse::kRightDown:
      if (m_rules.extended)
        ButtonDown();
      return;
    case event_mouse::kMove:
      if (m_event.IsLeftButtonDown())
        Drag();
      return;
    case event_mouse::kLeftDoubleClick:
      DoubleClick();
      return;
    default:
      return;
    }
  }

private:
  double Tolerance() { return m_context.HasDC() ? m_context.Qry_HitTolerance() : 0.0; }
  bool Under(const kShape& icon) { return icon.Qry_IsNear(m_event.point, Tolerance()); }
  bool Selectable(const kShape& icon) const
  {
    return !m_rules.extended || icon.Qry_Flag(1, kIconLayerEx::kIconNotSelectable) == 0;
  }
  kShapeManager& Shapes() { return m_layer.Qry_Shapes(); }

  // The first icon in list order under the point that a click may select; null when none is.
  kShape* FirstUnder(bool selectableOnly)
  {
    for (const auto& icon : Shapes().Qry_Members())
      if (Under(*icon) && (!selectableOnly || Selectable(*icon)))
        return icon.get();
    return nullptr;
  }

  void ButtonDown()
  {
    const std::vector<kShape*> selected = layer_input::SelectedMembers(m_layer);
    if (selected.size() == 1 && Under(*selected.front()))
      return;
    if (kShape* icon = FirstUnder(true)) {
      Shapes().Exec_DeselectAll(m_context);
      Shapes().Exec_SelectAndInvalidate(*icon, m_context);
      icon->Ntfy_selected(m_context);
      return;
    }
    if (m_layer.Qry_Flag(kLayer::kFlagSet, kIconLayer::kFlagKeepSelection) == 0)
      Shapes().Exec_DeselectAll(m_context);
  }

  void Drag()
  {
    const std::vector<kShape*> selected = layer_input::SelectedMembers(m_layer);
    if (!selected.empty()) {
      for (kShape* icon : selected)
        if (Under(*icon)) {
          m_rules.startDrag(*icon, m_context);
          return;
        }
      Shapes().Exec_DeselectAll(m_context);
    }
    kShape* icon = FirstUnder(false);
    if (icon == nullptr)
      return;
    Shapes().Exec_SelectAndInvalidate(*icon, m_context);
    m_rules.startDrag(*icon, m_context);
  }

  void DoubleClick()
  {
    const std::vector<kShape*> selected = layer_input::SelectedMembers(m_layer);
    if (selected.empty() || !Under(*selected.front()))
      return;
    const kShape& icon = *selected.front();
    if (TextUtil::EqualsNoCase(icon.Qry_Property(kPropCmd), "SETPATTERN")) {
      // The stripe pattern the icon's sub-command names, as the command text the window takes over.
      if (const UINT command = Commands::StripePatternCommand(icon.Qry_Property(kPropSubCmd)); command != 0)
        m_context.SetCommandText("CMDID: " + std::to_string(command));
      return;
    }
    if (m_rules.extended)
      StartPaintTool(icon);
  }

  void StartPaintTool(const kShape& icon)
  {
    const std::string mode = icon.Qry_Property(kPropDCMode);
    const std::string path = icon.Qry_Property(kPropSymbSetPath);
    const std::string name = icon.Qry_Property(kPropName);
    if (path.empty() || name.empty())
      return;
    for (std::string_view paint : kPaintModes)
      if (TextUtil::EqualsNoCase(mode, paint)) {
        m_context.SetCommandText(std::string(paint) + ":" + path + "\\" + name);
        return;
      }
  }

  kLayer& m_layer;
  event_mouse& m_event;
  const Rules& m_rules;
  kDrawWndContext m_noWindow;
  kDrawWndContext& m_context;
};

// The icon's place in the layer's list; the last place when it is no member.
int PositionOf(const kLayer& layer, const kShape& icon)
{
  const kShapeColl::Members& members = layer.Qry_Shapes().Qry_Members();
  int position = 0;
  for (const auto& member : members) {
    if (member.get() == &icon)
      return position;
    ++position;
  }
  return static_cast<int>(members.size()) - 1;
}

}  // namespace icon_layer_mouse

void kIconLayer::Ntfy_event(event_mouse& event, ICmdMachine&)
{
  icon_layer_mouse::Rules rules;
  rules.startDrag = [](kShape& icon, kDrawWndContext& context) { icon_drag::OfferTemplateIcon(icon, context); };
  icon_layer_mouse::IconMouse(*this, event, rules).Handle();
}

void kIconLayerEx::Ntfy_event(event_mouse& event, ICmdMachine&)
{
  icon_layer_mouse::Rules rules;
  rules.extended = true;
  rules.startDrag = [this](kShape& icon, kDrawWndContext& context) {
    if (Qry_Flag(kFlagSet, kFlagEvidenceLinks) != 0) {
      icon_drag::OfferEvidenceLink(icon, context);
      if (Qry_Flag(kFlagSet, kFlagClearAfterLinkDrag) != 0)
        Qry_Shapes().Exec_DeselectAll(context);
      return;
    }
    if (m_workbook == nullptr)
      return;
    if (kDrawing* drawing = m_workbook->Qry_DrawingAt(icon_layer_mouse::PositionOf(*this, icon)))
      icon_drag::OfferDrawingIcon(icon, *drawing, context);
  };
  icon_layer_mouse::IconMouse(*this, event, rules).Handle();
}
