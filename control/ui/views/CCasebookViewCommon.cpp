/*
 * Turns the view's menu commands into print, preview, PDF and presentation runs over its casebook.
 * Print and preview go to runners that call back into the view's print steps. Those steps share
 * one job, held in m_printContext: the preparation makes it unless one is already held, the page
 * steps do nothing without it, and the end of the printing drops it. The PDF export uses the same
 * job and drops it when done.
 */
#include "control/ui/views/CCasebookViewCommon.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/views/CPrintInfo.h"
#include "control/ui/views/CasebookPrintJob.h"
#include "control/ui/views/PdfSaveService.h"
#include "control/ui/views/kPrintContext.h"
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"

#include <wx/event.h>

CCasebookViewCommon::CCasebookViewCommon()
{
  // Bound without an id, so every menu command that reaches the window arrives here, the view's
  // own or not.
  Bind(wxEVT_MENU, &CCasebookViewCommon::OnViewCommand, this);
}

CCasebookViewCommon::~CCasebookViewCommon() = default;

CCasebookDoc* CCasebookViewCommon::GetCasebookDoc() const
{
  return m_document;
}

kWrkBk* CCasebookViewCommon::GetWrkBk() const
{
  CCasebookDoc* document = GetCasebookDoc();
  // The cast yields null for a workbook of another type, so callers test the result even when a
  // document is set.
  return document ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
}

kDrawing* CCasebookViewCommon::GetDrawing() const
{
  kWrkBk* workbook = GetWrkBk();
  return workbook ? workbook->Qry_DrawingById(m_drawingId) : nullptr;
}

void CCasebookViewCommon::SetCasebookDoc(CCasebookDoc* document)
{
  m_document = document;
  m_docAttached = true;
}

void CCasebookViewCommon::OnViewCommand(wxCommandEvent& event)
{
  // Without the Skip, commands the view does not take would end here and never reach the handlers
  // further on.
  if (!OnCmdMsg(static_cast<UINT>(event.GetId())))
    event.Skip();
}

bool CCasebookViewCommon::OnCmdMsg(UINT id)
{
  switch (id) {
  case Commands::kFilePrint:
    OnFilePrint();
    return true;
  case Commands::kFilePrintPreview:
    OnFilePrintPreview();
    return true;
  case Commands::kCreatePdf:
    OnFilePdfCreate();
    return true;
  case Commands::kCreatePresentation:
    OnFilePresentation();
    return true;
  default:
    return false;
  }
}

void CCasebookViewCommon::OnFilePrint()
{
  RunCasebookPrintJob(*this);
}

void CCasebookViewCommon::OnFilePrintPreview()
{
  // The preview frame is not modal: this returns while it is open, and the job stays held until
  // the printout goes.
  RunCasebookPrintPreview(*this);
}

void CCasebookViewCommon::OnInitialUpdate()
{
  m_docAttached = true;
}

bool CCasebookViewCommon::HoldNewPrintContext(const char* what)
{
  CCasebookDoc* document = GetCasebookDoc();
  kWrkBk* workbook = document ? GetWrkBk() : nullptr;
  if (!document || !workbook) {
    QLOG(kLogError) << "Unable to prepare for " << what << "; document or workbook are not constructed!";
    return false;
  }
  m_printContext = std::make_shared<kPrintContext>(this, document, workbook, 0, 0);
  return true;
}

BOOL CCasebookViewCommon::OnPreparePrinting(CPrintInfo* info)
{
  // A job already held is used as it is, so a selection made beforehand survives.
  if (!m_printContext && !HoldNewPrintContext("printing"))
    return FALSE;
  // The job may go while it prepares (a dialog that hands it on): keep it alive until the end.
  const std::shared_ptr<kPrintContext> context = m_printContext;
  const BOOL prepared = context->Exec_PreparePrinting(info);
  // Without the flag nothing here drops the job, even when the preparation returned FALSE, and a
  // later print or PDF export would take it up again.
  if (context->discard)
    DropPrintContext();
  return prepared;
}

void CCasebookViewCommon::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CCasebookViewCommon::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
  if (info && m_printContext)
    m_printContext->Exec_PrepareDC(dc, info);
}

void CCasebookViewCommon::OnPrint(CDC* dc, CPrintInfo* info)
{
  // The pages come from the print workbook, never from the view's own painting.
  if (m_printContext)
    m_printContext->Exec_PrintPage(dc, info);
}

// The device context is null when no printer was available or a preview printout goes, so an
// override must not rely on it.
void CCasebookViewCommon::OnEndPrinting(CDC*, CPrintInfo*)
{
  DropPrintContext();
}

void CCasebookViewCommon::OnEndPrintPreview() {}

void CCasebookViewCommon::OnFilePdfCreate()
{
  if (!m_printContext) {
    if (!HoldNewPrintContext("PDF generation"))
      return;
    const kResult built = m_printContext->Exec_BuildPages();
    if (!built.m_ok) {
      if (IsMessageDisplayOn())
        AfxMessageBox(built.m_msgText, MB_OK | MB_ICONEXCLAMATION);
      // Were the job left held, the next export would skip Exec_BuildPages and save a job whose
      // pages failed to build.
      DropPrintContext();
      return;
    }
  }
  // A job the print dialog handed on keeps its pages and selection.
  const std::shared_ptr<kPrintContext> context = m_printContext;
  std::string reason;
  if (!context->Exec_SavePdf({}, true, true, reason))
    QLOG(kLogError) << "PDF generation failed; error: '" << reason << "'";
  DropPrintContext();
}

void CCasebookViewCommon::OnFilePresentation()
{
  if (CCasebookDoc* document = GetCasebookDoc())
    document->ExportPresentation();
}
