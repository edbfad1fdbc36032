/*
 * Routes each dialog request of the drawing model to a callable kept in one shared slot. The
 * functions that open a dialog take a copy of the installed set, test the member they need and
 * call it; an empty member gives null, false or no action. Results come back through reference
 * parameters, which stay untouched when no dialog is installed.
 */
#include "drawing/drawings/DrawingDialogs.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<DrawingDialogs> gDialogs;
}  // namespace

DrawingDialogs SetDrawingDialogs(DrawingDialogs dialogs)
{
  // The whole set is exchanged, so a caller that wants to change one dialog must carry the others
  // over, or they become empty.
  return gDialogs.Exchange(std::move(dialogs));
}

DrawingDialogs GetDrawingDialogs()
{
  return gDialogs.Get();
}

std::unique_ptr<IProgressDialog> CreateProgressDialog(IDrawingWindow* owner, UINT caption)
{
  // Works on its own copy of the set, so the callable being run stays alive even if another set is
  // installed meanwhile.
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.progress ? dialogs.progress(owner, caption) : nullptr;
}

void RunExportImageDialog(kDrawing& drawing, const ExportDialogStart& start)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  if (dialogs.exportImage)
    dialogs.exportImage(drawing, start);
}

bool RunExportOptionsDialog(void* owner, ExportOptionTexts& texts, const std::vector<imageColorBits>& palettes)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  // An empty std::function tests false, so the && skips a call that would throw
  // std::bad_function_call.
  return dialogs.exportOptions && dialogs.exportOptions(owner, texts, palettes);
}

bool AskOpenFile(IDrawingWindow* owner, const std::string& filter, const std::string& defaultExtension,
                 const std::string& title, std::string& path)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.openFile && dialogs.openFile(owner, filter, defaultExtension, title, path);
}

bool RunOptionsSheet(IDrawingWindow* parent, const std::string& caption, kDrawWndContext* context, kDrawing& drawing,
                     UINT firstPage)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.optionsSheet && dialogs.optionsSheet(parent, caption, context, drawing, firstPage);
}

bool AskCommand(IDrawingWindow* owner, const std::string& prompt, std::string& text)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.askCommand && dialogs.askCommand(owner, prompt, text);
}

bool RunPropertySheet(PropertySheetRequest& request)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.propertySheet && dialogs.propertySheet(request);
}

bool RunEditShapeTextDialog(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.editShapeText && dialogs.editShapeText(drawing, shape, path);
}

bool RunEditTextDialog(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path, double* textZoom)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.editText && dialogs.editText(drawing, shape, path, textZoom);
}

bool RunSelectTemplateDialog(kDrawWndContext& context, kDrawing& drawing, TemplateChoice& choice)
{
  const DrawingDialogs dialogs = gDialogs.Get();
  return dialogs.selectTemplate && dialogs.selectTemplate(context, drawing, choice);
}
