/*
 * Forwards a console's reply to the application's message display and its edit mark to the
 * context's document, doing nothing when either is absent.
 */
#include "drawing/drawings/ConsoleReplies.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "geometry/figures/input/kDrawWndContext.h"

void ShowConsoleReply(const std::string& text)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK);
}

void MarkContextDocumentEdited(kDrawWndContext& context)
{
  if (ICasebookDocument* document = context.Qry_Document())
    document->Exec_MarkEdited();
}
