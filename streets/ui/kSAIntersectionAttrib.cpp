/*
 * Builds the intersection area's panel and forwards clicks on its check box to the logic, which
 * gets the panel itself as its access to the controls.
 */
#include "streets/ui/kSAIntersectionAttrib.h"

#include <wx/checkbox.h>

kSAIntersectionAttrib::kSAIntersectionAttrib(const AttributePanelArgs& args) : StreetPanelDialog(args)
{
  SetLogic(m_logic);
}

kSAIntersectionAttrib* kSAIntersectionAttrib::Make(const AttributePanelArgs& args)
{
  auto* panel = new kSAIntersectionAttrib(args);
  if (!panel->Create(args.parent, kDialog)) {
    delete panel;
    return nullptr;
  }
  // Bound on the panel and filtered by id, since command events propagate up from the box.
  panel->Bind(wxEVT_CHECKBOX, &kSAIntersectionAttrib::OnCheck, panel, IntersectionAreaPanel::kHideStripesBox);
  panel->m_logic.Exec_Init(*panel);
  return panel;
}

void kSAIntersectionAttrib::OnCheck(wxCommandEvent&)
{
  m_logic.Ntfy_clicked(*this);
}
