/*
 * Fills the gaps in the installed control makers and registers one factory per attribute panel
 * under its dialog number. The side bar later looks a factory up by that number and calls it with
 * the panel's arguments.
 */
#include "streets/ui/StreetsUiStartup.h"

#include "core/ui/AttributePanels.h"
#include "streets/ui/PanelControlMakers.h"
#include "streets/ui/kSACrbRet.h"
#include "streets/ui/kSAIntersectionAttrib.h"
#include "streets/ui/kSALnParking.h"

void InstallStreetsUi()
{
  // The shell's own controls, when its start-up ran first, stay.
  const PanelControlMakers current = GetPanelControlMakers();
  const PanelControlMakers defaults = DefaultPanelControlMakers();
  // Chosen maker by maker: if only colourPicker was set, it stays and the other two become
  // defaults.
  SetPanelControlMakers({current.colourPicker ? current.colourPicker : defaults.colourPicker,
                         current.spinner ? current.spinner : defaults.spinner,
                         current.widthDialog ? current.widthDialog : defaults.widthDialog});
  RegisterAttributePanel(kSAIntersectionAttrib::kDialog, [](const AttributePanelArgs& args) -> IAttributePanel* {
    return kSAIntersectionAttrib::Make(args);
  });
  RegisterAttributePanel(kSACrbRet::kDialog,
                         [](const AttributePanelArgs& args) -> IAttributePanel* { return kSACrbRet::Make(args); });
  RegisterAttributePanel(kSALnParking::kDialog,
                         [](const AttributePanelArgs& args) -> IAttributePanel* { return kSALnParking::Make(args); });
}
