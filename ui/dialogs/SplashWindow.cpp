/*
 * Fills a dialog from a layout, sizes it to the splash picture, writes the text lines and hooks up
 * the painting. The layout has to load first, since the text controls are then looked up in the
 * dialog. Centring follows sizing because the position depends on the final size.
 */
#include "ui/dialogs/SplashWindow.h"

#include "wx/WxResources.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

namespace {
void SetLine(wxDialog& dialog, int control, const std::string& text)
{
  // A control that is missing or no static text is skipped, and the window is still built.
  auto* line = dynamic_cast<wxStaticText*>(dialog.FindWindow(control));
  if (!line)
    return;
  // White over the picture; the static draws no background of its own on this toolkit.
  line->SetForegroundColour(*wxWHITE);
  line->SetLabel(wxString::FromUTF8(text));
}
}  // namespace

bool BuildSplashWindow(wxDialog& dialog, wxWindow* parent, const SplashLayout& layout, const SplashPicture& picture,
                       const SplashTexts& texts)
{
  if (!LoadDialog(dialog, parent, layout.number))
    return false;
  dialog.SetClientSize(picture.ClientSize());
  SetLine(dialog, layout.contact, texts.contact);
  SetLine(dialog, layout.copyright, texts.copyright);
  SetLine(dialog, layout.version, texts.version);
  if (picture.IsOk()) {
    // The handler captures this copy by value, so painting does not need the caller's picture to
    // outlive the call.
    const wxBitmap drawn = picture.drawn;
    dialog.Bind(wxEVT_PAINT, [&dialog, drawn](wxPaintEvent&) {
      wxPaintDC dc(&dialog);
      dc.DrawBitmap(drawn, 0, 0);
    });
  }
  if (parent && parent->IsShown())
    dialog.CentreOnParent();
  else
    dialog.CentreOnScreen();
  dialog.Raise();
  return true;
}
