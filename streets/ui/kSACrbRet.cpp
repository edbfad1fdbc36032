/*
 * Builds the curb return's panel in a fixed order, layout, spinner, picker, then logic, and
 * returns null if the layout fails.
 */
#include "streets/ui/kSACrbRet.h"

kSACrbRet::kSACrbRet(const AttributePanelArgs& args) : StreetPanelDialog(args)
{
  SetLogic(m_logic);
}

kSACrbRet* kSACrbRet::Make(const AttributePanelArgs& args)
{
  auto* panel = new kSACrbRet(args);
  if (!panel->Create(args.parent, kDialog)) {
    delete panel;
    return nullptr;
  }
  // Step 1: the up-down control beside the setbacks.
  const auto spinner = GetPanelControlMakers().spinner;
  // The maker's returned window is ignored; steps reach the logic through the captured panel.
  if (wxWindow* buddy = panel->FindWindow(CurbReturnPanel::kSetbackText); buddy != nullptr && spinner)
    spinner(*buddy, CurbReturnPanel::kSpinner, [panel](bool up) { panel->m_logic.Ntfy_step(up); });
  // Step 2: the colour picker; step 3: its colour.
  panel->Exec_MakePicker(CurbReturnPanel::kColourPicker);
  panel->m_logic.Exec_Init(*panel);
  return panel;
}
