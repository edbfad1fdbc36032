/*
 * Lets the user choose a folder through a wxDirDialog, built anew for each call of the registered
 * callback.
 */
#include "core/ui/FolderDialog.h"

#include "core/seams/desktop/FolderPicker.h"

#include <wx/dirdlg.h>
#include <wx/window.h>

void InstallFolderDialog()
{
  SetFolderPicker([](void* owner, const std::string& title, unsigned, const std::string& initialFolder) {
    wxDirDialog dialog(static_cast<wxWindow*>(owner), wxString::FromUTF8(title), wxString::FromUTF8(initialFolder),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // Cancelling is reported as an empty path.
    if (dialog.ShowModal() != wxID_OK)
      return std::string();
    return std::string(dialog.GetPath().utf8_str());
  });
}
