/*
 * Starts from the parent's font, or the control's own without a parent, falls back to the system's
 * GUI font, then applies the item's face and pixel height.
 */
#include "forms/ui/controls/EntryControlFont.h"

#include "forms/entry/feItem.h"

#include <wx/settings.h>
#include <wx/window.h>

wxFont EntryItemFont(const feItem& item, const wxWindow& control)
{
  const int height = item.Qry_FontHeight();
  wxFont font = control.GetParent() != nullptr ? control.GetParent()->GetFont() : control.GetFont();
  if (!font.IsOk())
    font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // A face the system lacks keeps the window's face.
  if (const LOGFONT* logFont = item.Qry_Font(); logFont != nullptr && logFont->lfFaceName[0] != '\0') {
    // Tried on a copy, so a refused face leaves the font intact.
    wxFont faced = font;
    if (faced.SetFaceName(wxString::FromUTF8(logFont->lfFaceName)) && faced.IsOk())
      font = faced;
  }
  if (height > 0 && font.IsOk())
    font.SetPixelSize(wxSize(0, height));
  return font;
}
