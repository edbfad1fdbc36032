/*
 * Embeds the form entry window in a dialog, sizes both around a page and decides whether Cancel
 * may close. CreateEntryWindow must run before PlaceEntryWindow, which fits the dialog through its
 * sizer and queues work on the created window.
 */
#include "forms/ui/dialogs/FormEditorPlacement.h"

#include "afx/MessageBox.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entryrules/FormZoomRules.h"
#include "forms/ui/entry/kWndFormEntry.h"

#include <algorithm>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace form_editor_placement {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr const char* kCancelQuestion = "Changes will not be saved. Are you sure you want to cancel?";
}  // namespace

bool CreateEntryWindow(wxDialog& dialog, kWndFormEntry& entry, bool scrollBars)
{
  if (!entry.Create(&dialog, kEntryWindowId))
    return false;
  if (scrollBars)
    entry.SetWindowStyleFlag(entry.GetWindowStyleFlag() | wxHSCROLL | wxVSCROLL);
  if (wxSizer* sizer = dialog.GetSizer())
    sizer->Insert(0, &entry, 1, wxEXPAND | wxALL, 0);
  return true;
}

void PlaceEntryWindow(wxDialog& dialog, kWndFormEntry& entry, kDrawing* page, double extraInches, int maxHeight)
{
  // Without a page, or with one of no size, the window keeps the minimum size it had.
  if (page != nullptr) {
    SRect rect;
    page->Qry_PageRect(rect);
    const kDgmScale& scale = page->Qry_Scale();
    const double width = scale.LogicalToTwips(rect.Width()) / kTwipsPerInch;
    const double height = scale.LogicalToTwips(rect.Height()) / kTwipsPerInch;
    if (width > 0 && height > 0) {
      const wxSize ppi = wxGetDisplayPPI();
      // A page of 12240 by 15840 twips is 8.5 by 11 inches; at 96 pixels per inch with 0.05 extra
      // inches that gives 816 by 1060 pixels, before the scroll bars are added.
      const wxSize size(
          static_cast<int>(ppi.x * width) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X),
          static_cast<int>(ppi.y * (height + extraInches)) + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y));
      entry.SetMinSize(size);
    }
  }
  dialog.Fit();
  // The excess comes off the entry window alone, so the buttons keep their room: with a dialog of
  // 900, a limit of 700 and an entry height of 800, the entry drops to 600. It stops at 0 if the
  // rest is already too tall.
  if (maxHeight > 0 && dialog.GetSize().y > maxHeight) {
    entry.SetMinSize(
        wxSize(entry.GetMinSize().x, std::max(0, entry.GetMinSize().y - (dialog.GetSize().y - maxHeight))));
    dialog.Fit();
  }
  dialog.CentreOnScreen();
  // Both requests wait in the entry window's own queue, so they run once events are dispatched,
  // zoom first and then the move into the first item.
  wxCommandEvent zoom(wxEVT_MENU, static_cast<int>(Commands::kZoomToWidth));
  wxPostEvent(&entry, zoom);
  entry.CallAfter([&entry] { entry.SendMessage(Messages::kEnterItem, 0, 0); });
}

bool MayCancel(bool changed)
{
  if (!changed)
    return true;
  // A question nobody can answer counts as No.
  return IsMessageDisplayOn() && AfxMessageBox(kCancelQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace form_editor_placement
