#include "templates/ui/TemplateSelectInstall.h"

#include "drawing/drawings/DrawingDialogs.h"
#include "templates/manager/CTemplateMgr.h"
#include "templates/ui/CTemplateSelectDlg.h"

#include <utility>
#include <wx/app.h>
#include <wx/thread.h>

namespace {

struct SelectTemplate {
  std::function<CTemplateMgr*()> manager;
  std::function<bool(kDrawWndContext&, kDrawing&, TemplateChoice&)> before;

  bool operator()(kDrawWndContext& context, kDrawing& drawing, TemplateChoice& choice) const
  {
    if (wxTheApp == nullptr || !wxIsMainThread())
      return before && before(context, drawing, choice);
    CTemplateMgr* templates = manager ? manager() : nullptr;
    return templates != nullptr &&
           RunTemplateSelectDialog(templates->GetTemplateDictionary(), context, drawing, choice);
  }
};

}  // namespace

void InstallTemplateSelectDialog(std::function<CTemplateMgr*()> manager)
{
  DrawingDialogs dialogs = SetDrawingDialogs({});
  dialogs.selectTemplate = SelectTemplate{std::move(manager), std::move(dialogs.selectTemplate)};
  SetDrawingDialogs(std::move(dialogs));
}

bool IsTemplateSelectDialogInstalled()
{
  DrawingDialogs dialogs = SetDrawingDialogs({});
  const bool installed = dialogs.selectTemplate.target<SelectTemplate>() != nullptr;
  SetDrawingDialogs(std::move(dialogs));
  return installed;
}
