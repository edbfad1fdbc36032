/*
 * Decides the steps that show an attachment and sends each to the view through IEvidenceWindows.
 * ShowAttachment records the key and kind, then, given an attachment context, binds the form,
 * chooses between image page and attachment tools, and lays out last. The remembered key and layer
 * name suppress repeated work until Clear empties them.
 */
#include "images/ui/evidence/EvidenceShowing.h"

#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "images/ui/evidence/EvidenceAttachment.h"

void EvidenceShowing::ShowAttachment(const std::string& key, ICasebookDocument* document, const WorkbookOf& workbookOf,
                                     bool attachmentContext)
{
  if (!m_windows.HasDrawingWindow() || key.empty() || key == m_key || document == nullptr)
    return;
  m_key = key;
  kWrkBk* workbook = workbookOf ? workbookOf(key) : nullptr;
  if (workbook == nullptr)
    return;
  // The file's kind first: leaving a photograph hides its page, which an image page shows again.
  m_previousKind = m_kind;
  // With scene type 0 KindOf cannot return kImagePage, so going from one photograph to another
  // hides the drawing window here and shows it again below.
  m_kind = evidence_view::KindOf(workbook->Qry_Property(kPropName), 0);
  if (m_previousKind == evidence_view::kImagePage && m_kind != m_previousKind)
    m_windows.ShowDrawingWindow(false);
  const evidence_view::ShownAttachment shown = evidence_view::Qry_Shown(*workbook);
  if (shown.kind == evidence_view::kImagePage) {
    m_kind = evidence_view::kImagePage;
    m_windows.ShowDrawingWindow(true);
  }
  if (!attachmentContext)
    return;

  if (kDrawing* form = evidence_view::Exec_MetadataForm(*workbook, document))
    m_windows.BindForm(*form, key);
  if (m_kind == evidence_view::kImagePage && shown.imagePage != nullptr) {
    m_windows.HideAttachmentTools();
    m_windows.ShowImagePage(*shown.imagePage, key);
    m_imageDrawingName = shown.imagePage->GetName();
    ShowImageTools(*shown.imagePage, "");
    m_windows.ShowDrawingWindow(true);
  } else {
    m_windows.HideImageTools();
    m_windows.ShowDrawingWindow(false);
    m_imageDrawingName.clear();
    // With no layer name remembered, the next photograph's named layer counts as a change and
    // brings the hidden image tools back.
    m_imageLayerName.clear();
    m_windows.ShowAttachmentTools();
  }
  if (!shown.offeredName.empty())
    m_windows.OfferName(shown.offeredName);
  m_windows.LayOut();
}

void EvidenceShowing::ShowImageTools(kDrawing& page, std::string layer)
{
  if (layer.empty()) {
    kLayer* first = nullptr;
    if (page.Qry_FirstLayer(first) && first != nullptr)
      layer = first->Qry_Name();
  }
  // Comes before the comparison because a different page may have a layer of the same name that
  // still needs activating.
  page.Exec_ActivateLayer(layer);
  if (layer == m_imageLayerName)
    return;
  m_imageLayerName = layer;
  m_windows.ShowImageTools();
}

void EvidenceShowing::Clear()
{
  m_windows.Clear();
  m_key.clear();
  m_imageDrawingName.clear();
  m_imageLayerName.clear();
}
