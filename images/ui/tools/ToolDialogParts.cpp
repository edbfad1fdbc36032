#include "images/ui/tools/ToolDialogParts.h"

#include "wx/WxResources.h"

#include <wx/bitmap.h>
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
