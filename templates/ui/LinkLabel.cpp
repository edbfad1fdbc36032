#include "templates/ui/LinkLabel.h"

#include "core/commands/WindowMessages.h"
#include "wx/MessageEvent.h"

#include <wx/cursor.h>
#include <wx/stattext.h>

void MakeLinkLabel(wxStaticText& text)
{
  text.SetForegroundColour(*wxBLUE);
  wxFont font = text.GetFont();
  font.SetUnderlined(true);
  text.SetFont(font);
  text.SetCursor(wxCursor(wxCURSOR_HAND));
  text.Bind(wxEVT_LEFT_UP, [&text](wxMouseEvent& event) {
    // Posted, as a click is reported after the mouse is released; the parent may go first.
    if (wxWindow* parent = text.GetParent())
      wxQueueEvent(parent, new MessageEvent(Messages::kLinkClicked, static_cast<WPARAM>(text.GetId()), 0));
    event.Skip();
  });
}
