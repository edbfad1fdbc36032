/*
 * Puts a maker of kSAEngine panels into the attribute panel table under 1163. The maker returns
 * null when a required argument is missing or the window could not be made, so its callers must
 * allow for null.
 */
#include "attributes/ui/panel/AttributePanelInstall.h"

#include "attributes/ui/panel/kSAEngine.h"
#include "core/ui/AttributePanels.h"

#include <wx/font.h>

namespace {

constexpr UINT kGeneralPanel = 1163;

struct MakeAttributePanel {
  IAttributePanel* operator()(const AttributePanelArgs& args) const
  {
    if (args.drawing == nullptr || args.selection == nullptr || args.parent == nullptr)
      return nullptr;
    const wxFont font = args.font != nullptr ? *args.font : wxFont();
    auto* panel =
        new kSAEngine(*args.drawing, *args.selection, args.context, args.parent, font, PanelEnvironmentFromGlobals());
    // A panel whose window could not be made is discarded.
    if (!panel->GetHandle()) {
      delete panel;
      return nullptr;
    }
    return panel;
  }
};

}  // namespace

void InstallAttributePanel()
{
  RegisterAttributePanel(kGeneralPanel, MakeAttributePanel{});
}

bool IsAttributePanelInstalled()
{
  // target matches the exact type of the stored callable, so another maker under 1163 gives false.
  return Qry_AttributePanelMaker(kGeneralPanel).target<MakeAttributePanel>() != nullptr;
}
