/*
 * Decides how the editor frame first opens, from the profile and the number of zerurizs loaded.
 * The caller passes the wizard setting into PrepareFirstPage, which picks a drawing and readies a
 * saved document through PrepareSavedDocument. The case start calls that last function directly
 * for saved casebooks, so a change to it affects both routes.
 */
#include "control/firstuse/FrameActivation.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SceneTypeProperty.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizCustomSettings.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"

namespace FrameActivation {
namespace {

// The frame keeps whether its first page is of scene type 9.
constexpr int kSceneTypeNine = 9;

}  // namespace

ZerurizCache* Zerurizs()
{
  return CurrentZerurizList();
}

bool IsCaseWizardHidden()
{
  ZerurizCache* zerurizs = Zerurizs();
  // GetZerurizCount loads the list when it is empty.
  const int loaded = zerurizs ? zerurizs->GetZerurizCount() : 0;
  // The count only supplies the default; an entry in the profile wins. With three zerurizs and no
  // entry the value is 0 and the wizard shows; with one it is 1 and the wizard is hidden.
  return IniReadInt("ZerurizCustomSettings", "HideCaseWizard", loaded == 1 ? 1 : 0) != 0;
}

bool OpensMaximised()
{
  // Only a 0 in both entries stops the frame from opening maximised.
  return IniReadInt("Visual", "StartMaximized", 1) != 0 || IniReadInt("Server", "MaximizeEditorWindow", 1) != 0;
}

FirstPage PrepareFirstPage(CCasebookDoc& document, bool caseWizardHidden)
{
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  const bool saved = !document.GetPathName().empty();
  // A new casebook with the wizard on gets its pages from the case start.
  if (!workbook || (!caseWizardHidden && !saved))
    return {};
  FirstPage first;
  if (caseWizardHidden && workbook->Qry_DiagramCount() > 0 &&
      IniReadString("ZerurizCustomSettings", "DefaultZerurizName", "") == kBasicDiagramZeruriz)
    first.drawing = workbook->Qry_Diagram(0);
  else
    first.drawing = workbook->Qry_DrawingAt(0);
  // A workbook without drawings returns here, so its document is not prepared.
  if (!first.drawing)
    return first;
  first.isType9 = first.drawing->Qry_PropertyInt(kPropSceneType) == kSceneTypeNine;
  if (saved)
    PrepareSavedDocument(document, *workbook);
  return first;
}

void PrepareSavedDocument(CCasebookDoc& document, kWrkBk& workbook)
{
  if (document.GetDocType() == CCasebookDoc::kDocTypeZeruriz) {
    kBroadcastResources resources;
    resources.document = &document;
    workbook.Ntfy_broadcast("ZERURIZ_ED_PREACTIVATE", "", resources);
  } else if (document.GetDocType() == CCasebookDoc::kDocTypeCasebook) {
    // Without a zeruriz list the custom settings are skipped, but the form pages still
    // recalculate.
    if (ZerurizCache* zerurizs = Zerurizs())
      ApplyZerurizCustomSettings(*zerurizs, document, false);
    workbook.Exec_RecalcFormPages(&document);
  }
}

}  // namespace FrameActivation
