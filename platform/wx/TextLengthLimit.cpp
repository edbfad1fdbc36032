#include "wx/TextLengthLimit.h"

#include <wx/textctrl.h>

namespace {

// Takes out what the last edit put past the limit: the characters just before the caret, where the
// edit left them, or the end of the text when the caret does not follow that many.
void GiveBackOverflow(wxTextCtrl& field, unsigned long limit)
{
  const wxString text = field.GetValue();
  if (text.length() <= limit)
    return;
  const long over = static_cast<long>(text.length() - limit);
  const long caret = field.GetInsertionPoint();
  const long from = caret >= over ? caret - over : static_cast<long>(limit);
  wxString kept = text;
  kept.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(over));
  field.ChangeValue(kept);
  field.SetInsertionPoint(from);
}

}  // namespace

void LimitTextLength(wxTextCtrl& field, unsigned long limit)
{
  if (limit == 0)
    return;
  if (field.IsSingleLine()) {
    field.SetMaxLength(limit);
    return;
  }
  // GTK reports the change from inside the edit, while the edit still holds places in the text: the
  // overflow goes once the edit is over.
  field.Bind(wxEVT_TEXT, [&field, limit](wxCommandEvent& event) {
    if (field.GetLastPosition() > static_cast<long>(limit))
      field.CallAfter([&field, limit] { GiveBackOverflow(field, limit); });
    event.Skip();
  });
}
