/*
 * Puts a new crater text entry in front of the installed one: on the main thread of a running wx
 * application it opens a modal edit box, otherwise it hands the call on.
 */
#include "shapes-symbols/ui/CraterTextEntryOverToolkit.h"

#include "shapes-symbols/crater/CraterTextEntry.h"
#include "shapes-symbols/ui/kTextEntryModal.h"

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/window.h>

void InstallCraterTextEntry()
{
  // The lambda keeps its own copy, so the earlier entry stays callable after it is replaced.
  const CraterTextEntry before = GetCraterTextEntry();
  SetCraterTextEntry({[before](kDrawWndContext& context, const POINT& screenPoint, std::string& text, int maxLength) {
    if (wxTheApp == nullptr || !wxIsMainThread())
      return before.open && before.open(context, screenPoint, text, maxLength);
    // The drawing window has the focus while its crater is double-clicked.
    kTextEntryModal entry(screenPoint, text, wxWindow::FindFocus(), maxLength);
    if (!entry.IsOk() || entry.ShowModal() != wxID_OK)
      return false;
    // Written only after OK, so a cancelled box leaves the caller's text untouched.
    text = entry.Qry_Text();
    return true;
  }});
}
