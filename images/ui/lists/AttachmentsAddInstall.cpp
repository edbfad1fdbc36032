#include "images/ui/lists/AttachmentsAddInstall.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/FrameAttachments.h"
#include "images/ui/lists/CDlgAttachmentsAdd.h"

#include <wx/app.h>

namespace {

// The casebook as the dialog attaches to it: with progress, converted, at the end.
class CasebookTarget final : public IAttachmentsTarget {
public:
  explicit CasebookTarget(CCasebookDoc& document) : m_document(document) {}
  bool AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items) override
  {
    return m_document.Attachments_AddFiles(items, true, true, true, -1);
  }
  void SetModified() override { m_document.SetModifiedFlag(true); }

private:
  CCasebookDoc& m_document;
};

// The dialog, modal over the application's top window; true when the user closed it with OK.
struct OpenAttachmentsAddDialog {
  bool operator()(CCasebookDoc& document) const
  {
    CasebookTarget target(document);
    wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    CDlgAttachmentsAdd dialog(parent, target);
    return dialog.ShowModal() == wxID_OK;
  }
};

}  // namespace

void InstallAttachmentsAddDialog()
{
  SetAttachmentsAddDialog(OpenAttachmentsAddDialog{});
}

bool IsAttachmentsAddDialogInstalled()
{
  return GetAttachmentsAddDialog().target<OpenAttachmentsAddDialog>() != nullptr;
}
