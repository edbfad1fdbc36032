#include "images/ui/tools/ToolDialogParts.h"

#include "wx/WxResources.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcclient.h>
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
  // The page narrows the button as it narrows; the first size is no floor, so the natural width the
  // button reports is that of what it shows.
  button->SetMinSize(wxDefaultSize);
  const wxIcon picture = LoadIcon(icon);
  if (picture.IsOk()) {
    wxBitmap bitmap;
    bitmap.CopyFromIcon(picture);
    button->SetBitmap(bitmap);
    button->SetBitmapPosition(wxLEFT);
  }
  FitToolButton(*button, text, width);
  return button;
}

void FitToolButton(wxToggleButton& button, const wxString& text, int width)
{
  wxClientDC dc(&button);
  dc.SetFont(button.GetFont());
  // What the button needs beside its text (frame, padding, icon and the gap after it): its natural
  // width less the width of the text it shows now.
  button.InvalidateBestSize();
  const int shown = dc.GetTextExtent(wxControl::RemoveMnemonics(button.GetLabel())).GetWidth();
  const int besideText = std::max(button.GetBestSize().GetWidth() - shown, 0);
  // The rest of the width is the text's; the whole text when it fits, else its start and an ellipsis.
  const int room = std::max(width - besideText, 0);
  const wxString label = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, room);
  if (label != button.GetLabel())
    button.SetLabel(label);
  if (label == text)
    button.UnsetToolTip();
  else
    button.SetToolTip(text);
  const wxRect rect = button.GetRect();
  button.SetSize(rect.GetX(), rect.GetY(), width, rect.GetHeight());
}

void FitSpinBar(wxWindow& spin)
{
  const wxRect bar = spin.GetRect();
  // Where the toolkit lays the two buttons side by side the layout's narrow bar shows only one of them.
  spin.InvalidateBestSize();
  const int width = std::max(bar.GetWidth(), spin.GetBestSize().GetWidth());
  // The bar grows to the left: the page's right-margin rule places it from its right edge anyway.
  spin.SetSize(bar.GetRight() + 1 - width, bar.GetY(), width, bar.GetHeight());
}

}  // namespace tool_dialog_parts
