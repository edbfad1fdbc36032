#include "spell/ui/SpellPageCaption.h"

#include "wx/WxResources.h"

std::string SpellPageCaption(UINT templateId)
{
  // The layout's own object is named by its number too, so its label is found like a control's.
  return LoadControlLabel(templateId, templateId).utf8_string();
}
