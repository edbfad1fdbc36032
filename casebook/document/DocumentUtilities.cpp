// Small operations of the casebook document that many parts of the system share: a fresh workbook
// for dragging symbols, drawings by attachment and the template identity.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "core/seams/model/DrawingServices.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"

// Returns 1 when the workbook is ready and 0 when the workbook or the drawing could not be had.
int CCasebookDoc::InitSymbolDragWorkbook()
{
  // The old workbook goes before GetWrkBk is asked, so the drag drawing never joins the previous
  // contents.
  m_workbook.reset();
  IWorkbook* workbook = GetWrkBk();
  std::unique_ptr<IDrawing> drawing = CreateDrawingForSceneType(kSceneTypeSite);
  if (!workbook || !drawing) {
    if (m_attachments)
      m_attachments->RemoveAll();
    return 0;
  }
  // The scene drawing's own layers are removed first, so that it holds just the two appended here.
  drawing->Exec_RemoveAllLayers();
  drawing->Exec_AppendLayer("Symbol");
  drawing->Exec_AppendLayer("Drag Image");
  workbook->AddDrawing(std::move(drawing));
  return 1;
}

// An empty GUID means the document's own workbook. A GUID without a matching attachment, or a
// document without attachments, gives null.
IDrawing* CCasebookDoc::Qry_DrawingByAttachment(const std::string& attachmentGuid, std::uint32_t drawingId)
{
  IWorkbook* workbook = nullptr;
  if (attachmentGuid.empty())
    workbook = GetWrkBk();
  else if (m_attachments)
    workbook = m_attachments->Qry_ByProperty(kPropGuid, attachmentGuid);
  return workbook ? workbook->Lookup(drawingId) : nullptr;
}

void CCasebookDoc::KeepTemplateIdentity(int docType)
{
  // For other document types this clears the identity, so none is left from an earlier template.
  m_templateIdentity = docType == kDocTypeTemplate && m_header ? m_header->GetExtraText() : std::string();
}

std::string CCasebookDoc::Qry_TemplateIdentity()
{
  // While the document is a template, the kept identity takes precedence over the header's present
  // text.
  if (GetDocType() == kDocTypeTemplate && !m_templateIdentity.empty())
    return m_templateIdentity;
  return m_header ? m_header->GetExtraText() : std::string();
}
