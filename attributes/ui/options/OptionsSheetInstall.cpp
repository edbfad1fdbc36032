/*
 * Puts the options sheet behind the drawing dialogs' options command and supplies the callbacks it
 * needs from the calling window. InstallOptionsSheet wraps the handler already there in a
 * RunSheet, which either shows a modal CKVProperty or passes the call on to that handler. The
 * sheet's environment starts from the program's own and has three callbacks bound to the caller's
 * window and context. The installed handlers are shared state reached only by swapping, so each
 * reader must put back what it took out.
 */
#include "attributes/ui/options/OptionsSheetInstall.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionsEnvironment.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/kBroadcastResources.h"

#include <utility>
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/window.h>

namespace options_sheet_install {

// Every workbook of the document drops its cached images: its own workbook, then each one it keeps
// in its list.
void UncacheDocumentImages(kDrawWndContext* context)
{
  ICasebookDocument* document = context != nullptr ? context->Qry_Document() : nullptr;
  IWorkbook* workbook = document != nullptr ? document->GetWrkBk() : nullptr;
  if (workbook == nullptr)
    return;
  kBroadcastResources resources(context);
  workbook->Ntfy_broadcast("UNCACHE_IMAGE", "", resources);
  kAttachColl* list = document->GetAttachments();
  for (int index = 0; list != nullptr && index < list->Qry_Count(); ++index) {
    kWrkBk* further = nullptr;
    // The entry is used only when the call reports success and has also filled the pointer.
    if (list->Qry_At(index, further) != 0 && further != nullptr) {
      kBroadcastResources more(context);
      further->Ntfy_broadcast("UNCACHE_IMAGE", "", more);
    }
  }
}

// The window the sheet stands over: the active window, else the application's main window.
wxWindow* SheetParent()
{
  if (wxWindow* active = wxGetActiveWindow())
    return wxGetTopLevelParent(active);
  return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

// A named type rather than a lambda, because IsOptionsSheetInstalled recognises the installed
// handler by this type.
struct RunSheet {
  std::function<bool(IDrawingWindow*, const std::string&, kDrawWndContext*, kDrawing&, UINT)> before;

  bool operator()(IDrawingWindow* parent, const std::string& caption, kDrawWndContext* context, kDrawing& drawing,
                  UINT firstPage) const
  {
    // Without an application object or off the main thread no window can be shown, so the earlier
    // handler answers; with none, the result is false.
    if (wxTheApp == nullptr || !wxIsMainThread())
      return before && before(parent, caption, context, drawing, firstPage);
    CKVProperty sheet(caption, parent, context, &drawing, firstPage, MakeCallerOptionsEnvironment(parent, context));
    return sheet.DoModal(SheetParent()) == wxID_OK;
  }
};

}  // namespace options_sheet_install

using namespace options_sheet_install;

OptionsEnvironment MakeCallerOptionsEnvironment(IDrawingWindow* parent, kDrawWndContext* context)
{
  OptionsEnvironment environment = MakeProgramOptionsEnvironment();
  // The callbacks hold the raw pointers, so the window and context must outlive the environment.
  environment.editorInstance = [context] { return context != nullptr ? context->Qry_EditorInstance() : nullptr; };
  environment.uncacheImages = [context] { UncacheDocumentImages(context); };
  environment.postToParent = [parent](UINT message) {
    if (parent != nullptr)
      parent->PostMessage(message, 0, 0);
  };
  return environment;
}

void InstallOptionsSheet()
{
  // The swap leaves the dialogs empty until the second call puts them back.
  DrawingDialogs dialogs = SetDrawingDialogs({});
  dialogs.optionsSheet = RunSheet{std::move(dialogs.optionsSheet)};
  SetDrawingDialogs(std::move(dialogs));
}

bool IsOptionsSheetInstalled()
{
  DrawingDialogs dialogs = SetDrawingDialogs({});
  const bool installed = dialogs.optionsSheet.target<RunSheet>() != nullptr;
  SetDrawingDialogs(std::move(dialogs));
  return installed;
}
