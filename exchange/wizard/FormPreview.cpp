/*
 * Obtains a form group's first form as a drawing that no longer needs its source, and shows it in
 * a preview window. LoadPreviewForm takes it from the casebook's own zeruriz or from a file loaded
 * just for this, and both ways run ReadyForPreview while the source document still exists. The
 * window receives a plain pointer; ownership goes back to the caller.
 */
#include "exchange/wizard/FormPreview.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/globals/CurrentGlobals.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"

#include <filesystem>

namespace case_forms {
namespace {

constexpr const char* kFormEntryLayer = "Form Entry";
constexpr int kEmptyMargin = 10;
constexpr int kMarginDialogUnits = 4;

std::unique_ptr<kDrawing> AsDrawing(std::unique_ptr<IDrawing> drawing)
{
  // Ownership is released only after the cast succeeds, so a drawing of another kind is deleted
  // with the parameter.
  auto* kind = dynamic_cast<kDrawing*>(drawing.get());
  if (kind == nullptr)
    return nullptr;
  drawing.release();
  return std::unique_ptr<kDrawing>(kind);
}

// Rebuilds the form rows and puts copies of the attached pictures in place of the evidence links, so
// that the form paints once the document that held the attachments is gone.
void ReadyForPreview(kDrawing& drawing, ICasebookDocument& source)
{
  drawing.Exec_RebuildFormRows();
  kLayer* entry = drawing.Qry_Layer(kFormEntryLayer);
  kAttachColl* attachments = source.GetAttachments();
  if (entry != nullptr && attachments != nullptr)
    entry->Exec_ReplaceEvidLinksWithImages(*attachments);
}

std::string CasebookZerurizPath(CCasebookDoc& casebook)
{
  // The property is taken relative to the forms folder; if it holds an absolute path, that path
  // replaces the folder.
  const std::string master = casebook.GetDocProperty(CCasebookDoc::kPropFsMasterFile);
  return (std::filesystem::path(CurrentFormsFolder()) / master).string();
}

std::unique_ptr<kDrawing> FromCasebookZeruriz(const kFormGroup& group, CCasebookDoc& casebook)
{
  ZerurizCache* zerurizs = CurrentZerurizList();
  // Needed besides the form item below, because ReadyForPreview takes the attached pictures from
  // this document.
  ZerurizCache::ZerurizPtr zeruriz = zerurizs ? zerurizs->Qry_ZerurizForDoc(casebook) : nullptr;
  if (!zeruriz)
    return nullptr;
  std::unique_ptr<kDrawing> drawing = AsDrawing(zerurizs->Qry_ZerurizFormItem(casebook, group.firstFormName));
  if (drawing)
    ReadyForPreview(*drawing, *zeruriz);
  return drawing;
}

std::unique_ptr<kDrawing> FromZerurizFile(const kFormGroup& group)
{
  std::string error;
  std::unique_ptr<CCasebookDoc> document = LoadZerurizFromFile(group.zerurizMasterPath, error, kZerurizLogo);
  auto* workbook = document ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
  if (workbook == nullptr)
    return nullptr;
  // Taken out of the workbook, the drawing outlives the document deleted on return.
  std::unique_ptr<kDrawing> drawing = AsDrawing(workbook->Exec_RemoveDrawingByName(group.firstFormName));
  // Must happen before the return, which deletes the document and its attachments.
  if (drawing)
    ReadyForPreview(*drawing, *document);
  return drawing;
}

}  // namespace

void ClearFormPreview(IFormPreviewWindow& window)
{
  window.SetDrawing(nullptr, kEmptyMargin, true, false, true, true);
}

std::unique_ptr<kDrawing> LoadPreviewForm(const kFormGroup& group, CCasebookDoc* casebook)
{
  // Once the paths match, this result is final: a null from the casebook's zeruriz does not lead
  // to loading the file.
  if (casebook != nullptr && TextUtil::EqualsNoCase(group.zerurizMasterPath, CasebookZerurizPath(*casebook)))
    return FromCasebookZeruriz(group, *casebook);
  if (group.zerurizMasterPath.empty())
    return nullptr;
  return FromZerurizFile(group);
}

std::unique_ptr<kDrawing> ShowFormPreview(IFormPreviewWindow& window, const kFormGroup& group, CCasebookDoc* casebook)
{
  std::unique_ptr<kDrawing> drawing = LoadPreviewForm(group, casebook);
  // The window gets the new drawing, or none, before this function returns. A caller that assigns
  // the result over its earlier drawing therefore deletes that one only after the window was given
  // its replacement.
  if (drawing)
    ShowLoadedPreview(window, group, *drawing);
  else
    ClearFormPreview(window);
  return drawing;
}

void ShowLoadedPreview(IFormPreviewWindow& window, const kFormGroup& group, kDrawing& drawing)
{
  // The margin is in dialog units and so scales with the dialog, unlike the fixed pixels of the
  // empty state.
  window.SetDrawing(&drawing, window.DialogUnitsToPixelsX(kMarginDialogUnits), true, false, true, true);
  const std::string description = drawing.Qry_Property(kPropDescription);
  // Label "Scene" with description "Floor plan" gives "Scene: Floor plan".
  window.SetCaption(description.empty() ? group.groupLabel : group.groupLabel + ": " + description);
  window.Repaint();
}

}  // namespace case_forms
