#include "spell/ui/SpellPageLayout.h"

#include "wx/WxResources.h"

#include <wx/panel.h>

std::string SpellPageCaption(UINT templateId)
{
  // The layout's own object is named by its number too, so its label is found like a control's.
  return LoadControlLabel(templateId, templateId).utf8_string();
}

wxPanel* MakeSpellPageWindow(wxWindow* parent, UINT templateId)
{
  auto* panel = new wxPanel;
  if (!LoadPanel(*panel, parent, templateId))
    panel->Create(parent);
  return panel;
}
