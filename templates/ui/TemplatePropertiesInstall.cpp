#include "templates/ui/TemplatePropertiesInstall.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "core/seams/desktop/TemplatePropertiesDialog.h"
#include "templates/ui/kDlgLinkSelectTemplate.h"
#include "templates/ui/kTemplatePropertiesDlg.h"

#include <utility>
#include <wx/app.h>
#include <wx/thread.h>

namespace {

struct PropertiesDialog {
  std::function<CTemplateMgr*()> manager;
  TemplatePropertiesDialog before;

  std::optional<TemplatePropertiesChoice> operator()(const TemplatePropertiesRequest& request) const
  {
    if (wxTheApp == nullptr || !wxIsMainThread())
      return before ? before(request) : std::nullopt;
    return RunTemplatePropertiesDialog(request, manager ? manager() : nullptr);
  }
};

// The edit window's casebook and drawing as the panel reads them; nothing over another window.
TemplatePanelState EditWindowState(kDrawingEditWnd* window)
{
  TemplatePanelState state;
  if (window == nullptr)
    return state;
  const CCasebookDoc* document = window->EditCore().Qry_Document();
  state.readOnly = document != nullptr && document->IsReadOnly();
  if (IWindowDrawing* drawing = window->Qry_Drawing()) {
    state.hasDrawing = true;
    state.sceneType = drawing->Qry_SceneType();
  }
  return state;
}

struct MakeTemplatePanel {
  ITemplatePanel* operator()(wxWindow& parent) const
  {
    auto* window = dynamic_cast<kDrawingEditWnd*>(&parent);
    auto* panel = new kDlgLinkSelectTemplate([window] { return EditWindowState(window); });
    if (!panel->Create(parent)) {
      panel->Destroy();
      return nullptr;
    }
    return panel;
  }
};

}  // namespace

void InstallTemplatePropertiesDialog(std::function<CTemplateMgr*()> manager)
{
  TemplatePropertiesDialog before = GetTemplatePropertiesDialog();
  SetTemplatePropertiesDialog(PropertiesDialog{std::move(manager), std::move(before)});
}

bool IsTemplatePropertiesDialogInstalled()
{
  return GetTemplatePropertiesDialog().target<PropertiesDialog>() != nullptr;
}

void InstallTemplatePanel()
{
  SetTemplatePanelMaker(MakeTemplatePanel{});
}

bool IsTemplatePanelInstalled()
{
  return GetTemplatePanelMaker().target<MakeTemplatePanel>() != nullptr;
}
