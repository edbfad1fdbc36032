/*
 * Shows the toolkit's save dialog for an image export and carries the user's choice in and out
 * through ExportFileChoice. RunWxExportImageDialog hands RunExportFileDialog a callback that runs
 * ShowExportFileWindow for one showing, so the choice and options it passes in can outlive a
 * single dialog.
 */
#include "control/ui/dialogs/WxExportFileDialog.h"

#include "core/language/LoadResString.h"
#include "core/ui/FileDialog.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "wx/WxResources.h"

#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>

namespace {

constexpr UINT kTitleString = 6690;
constexpr std::uint32_t kOptionsPanel = 1092;
constexpr std::uint32_t kOptionsButton = 4280;

wxString OptionsLabel()
{
  // An empty label means the layout has no text for this button, so the English one stands in.
  const wxString label = LoadControlLabel(kOptionsPanel, kOptionsButton);
  return label.empty() ? wxString("Options >>") : label;
}

// Adds "Options >>", which edits the options of this showing.
class OptionsButtonHook : public wxFileDialogCustomizeHook {
public:
  OptionsButtonHook(wxFileDialog& dialog, ExportDialogOptions& options) : m_dialog(dialog), m_options(options) {}

  void AddCustomControls(wxFileDialogCustomize& customizer) override
  {
    wxFileDialogButton* button = customizer.AddButton(OptionsLabel());
    // The button edits the caller's options directly, so edits remain even when the save dialog is
    // cancelled afterwards.
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditExportOptions(&m_dialog, m_options); });
  }

private:
  wxFileDialog& m_dialog;
  ExportDialogOptions& m_options;
};

}  // namespace

bool ShowExportFileWindow(wxWindow* parent, const std::string& filter, ExportFileChoice& choice,
                          ExportDialogOptions& options)
{
  wxFileDialog dialog(parent, wxString::FromUTF8(LoadResString(kTitleString)), wxString::FromUTF8(choice.folder),
                      wxString(), AnyCaseWildcard(wxString::FromUTF8(filter)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // The filter first: the toolkit gives the name in the box the extension of each filter chosen.
  if (choice.filterIndex > 0)
    dialog.SetFilterIndex(choice.filterIndex - 1);
  dialog.SetFilename(wxString::FromUTF8(choice.name));
  // The dialog keeps using the hook while it is shown, so the hook must live until ShowModal
  // returns.
  OptionsButtonHook hook(dialog, options);
  dialog.SetCustomizeHook(hook);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  choice.folder = dialog.GetDirectory().utf8_string();
  choice.name = dialog.GetFilename().utf8_string();
  // The choice counts filters from 1 and the toolkit from 0: 2 goes in as index 1 and comes back
  // as 2.
  choice.filterIndex = dialog.GetFilterIndex() + 1;
  return true;
}

void RunWxExportImageDialog(kDrawing& drawing, const ExportDialogStart& start)
{
  RunExportFileDialog(drawing, start, [&start](ExportFileChoice& choice, ExportDialogOptions& options) {
    return ShowExportFileWindow(nullptr, start.filter, choice, options);
  });
}
