#include "images/ui/tools/ToolDialogParts.h"

#include "wx/WxResources.h"

#include <wx/bitmap.h>
#include <wx/settings.h>
#include <wx/tglbtn.h>
#include <wx/window.h>

namespace tool_dialog_parts {

int Margin(wxWindow& dialog)
{
  if (wxWindow* caption = dialog.FindWindow(kCaption); caption != nullptr)
    return caption->GetPosition().x;
  const wxWindowList& children = dialog.GetChildren();
  return children.empty() ? 0 : children.front()->GetPosition().x;
}

void PaintAsToolPage(wxWindow& page)
{
  // The tools read as a sheet under the host's tabs; the header keeps the colour of the panels round it.
  page.SetBackgroundColour(*wxWHITE);
  if (wxWindow* caption = page.FindWindow(kCaption); caption != nullptr)
    caption->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

wxToggleButton* MakeToolButton(wxWindow& dialog, int id, unsigned icon, const wxString& text, int x, int y, int width,
                               int height)
{
  // Left-aligned text after the icon, as a tool column reads from the left.
  auto* button = new wxToggleButton(&dialog, id, text, wxPoint(x, y), wxSize(width, height), wxBU_LEFT);
  const wxIcon picture = LoadIcon(icon);
  if (picture.IsOk()) {
    wxBitmap bitmap;
    bitmap.CopyFromIcon(picture);
    button->SetBitmap(bitmap);
    button->SetBitmapPosition(wxLEFT);
  }
  return button;
}

}  // namespace tool_dialog_parts
