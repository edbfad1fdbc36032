/*
 * Takes a casebook that shows nothing yet to its first page. RunCaseStart settles saved casebooks
 * and those with content itself and hands the rest to RunCaseWizard, which runs the installed
 * dialog and passes its result to MakeNewCase or OpenCase. Both replace the workbook inside the
 * same document, so workbook and drawing pointers fetched earlier must not be used afterwards; the
 * helpers ask the document again. After a replacement the navigator is rebuilt first and the
 * drawing shown second.
 */
#include "control/firstuse/CaseStart.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/templates/NewCaseRequest.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/firstuse/FrameActivation.h"
#include "control/firstuse/IFirstUseFrame.h"
#include "control/navigation/FrameNavigation.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IFormGroup.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizCustomSettings.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

namespace CaseStart {
namespace {

constexpr UINT kStrCaseWizard = 6662;
// Document properties 28 and 29: the casebook server's identifier of the case and its upload
// location, kept for a casebook opened from the server.
constexpr std::uint16_t kPropServerCaseId = 28;
constexpr std::uint16_t kPropServerLocation = 29;

kWrkBk* WorkbookOf(CCasebookDoc& document)
{
  return dynamic_cast<kWrkBk*>(document.GetWrkBk());
}

void ShowFirstDrawing(IFirstUseFrame& frame, CCasebookDoc& document)
{
  const kWrkBk* workbook = WorkbookOf(document);
  if (const kDrawing* first = workbook ? workbook->Qry_DrawingAt(0) : nullptr)
    frame.Navigation().ShowDrawing(*first);
}

CaseWizardSetup WizardSetup()
{
  CaseWizardSetup setup;
  setup.caption = LoadResString(kStrCaseWizard);
  // The count comes first because it loads the list, and exactly one entry makes front() valid.
  // With none or several, formGroups stays empty.
  ZerurizCache* zerurizs = FrameActivation::Zerurizs();
  if (zerurizs && zerurizs->GetZerurizCount() == 1) {
    if (auto* zeruriz = dynamic_cast<CCasebookDoc*>(zerurizs->FolderZerurizs().front().get()))
      zeruriz->GetActiveFormGroups(setup.formGroups);
  }
  setup.pages = {CaseWizardPage::kNewCase, CaseWizardPage::kCaseOnFile};
  // The server page sits between the disk and search pages, so with [User] Explorer set the order
  // is new case, on file, explorer, search, as in the enum.
  if (IniReadInt("User", "Explorer", 0) != 0)
    setup.pages.push_back(CaseWizardPage::kExplorer);
  setup.pages.push_back(CaseWizardPage::kCaseSearch);
  return setup;
}

// A new case from the wizard's entries in place of the workbook; whether it was made.
bool MakeNewCase(IFirstUseFrame& frame, CCasebookDoc& document, const CaseWizardResult& result)
{
  // The document keeps its workbook when nothing was built.
  const CObject* previous = document.GetWorkbookObject();
  NewCaseRequest request;
  request.command = result.action;
  request.entries = result.paths;
  document.NewCaseFromRequest(request);
  kWrkBk* workbook = WorkbookOf(document);
  // Success is read from the workbook object having changed. `previous` is only compared, never
  // dereferenced, as the old workbook may be gone by now.
  if (!workbook || document.GetWorkbookObject() == previous)
    return false;
  frame.RebuildNavigator();
  // A "newdiagram" case whose workbook has no diagram gets null here and shows the first drawing,
  // like the other new cases.
  kDrawing* diagram = TextUtil::EqualsNoCase(result.action, "newdiagram") ? workbook->Qry_Diagram(0) : nullptr;
  if (diagram) {
    const kParentResources resources(&document, workbook, diagram, nullptr, nullptr);
    diagram->Exec_SetDrViewImages(resources, diagram->Qry_Bounds());
    frame.Navigation().ShowDrawing(*diagram);
  } else {
    ShowFirstDrawing(frame, document);
  }
  document.SetModifiedFlag(true);
  return true;
}

// The casebook file the wizard chose, opened in the document in place of its workbook; false, the
// workbook kept, when it does not open.
bool OpenCase(IFirstUseFrame& frame, CCasebookDoc& document, const CaseWizardResult& result)
{
  // The old workbook is held here while the file loads, so a failed open can hand it back. After a
  // successful open it is destroyed when this function returns. The caller has already made sure
  // that `paths` is not empty.
  std::unique_ptr<CObject> previous = document.DetachWorkbook();
  const std::string& path = result.paths.front();
  if (!document.OnOpenDocument(path)) {
    document.AttachWorkbook(std::move(previous));
    return false;
  }
  document.SetPathName(path);
  // The two properties are written as a pair; with either one empty, neither is set.
  if (!result.serverCaseId.empty() && !result.serverLocation.empty()) {
    document.SetDocProperty(kPropServerCaseId, result.serverCaseId);
    document.SetDocProperty(kPropServerLocation, result.serverLocation);
  }
  frame.RebuildNavigator();
  // The custom settings are applied before the form pages recalculate and the first drawing is
  // shown, the same order as in FrameActivation::PrepareSavedDocument.
  ZerurizCache* zerurizs = FrameActivation::Zerurizs();
  if (zerurizs && document.GetDocType() == CCasebookDoc::kDocTypeCasebook)
    ApplyZerurizCustomSettings(*zerurizs, document, false);
  if (kWrkBk* workbook = WorkbookOf(document))
    workbook->Exec_RecalcFormPages(&document);
  ShowFirstDrawing(frame, document);
  return true;
}

Outcome RunCaseWizard(IFirstUseFrame& frame, CCasebookDoc& document)
{
  // A local copy, so the callbacks stay alive while the modal wizard runs even if the slot is
  // given others.
  const CaseDialogs dialogs = g_caseDialogs.Get();
  // Without a wizard the casebook opens on its first drawing, as when the wizard is hidden.
  if (!dialogs.caseWizard) {
    ShowFirstDrawing(frame, document);
    return Outcome::kStarted;
  }
  CaseWizardSetup setup = WizardSetup();
  CaseWizardResult result;
  if (!dialogs.caseWizard(setup, result)) {
    document.SetModifiedFlag(false);
    frame.Navigation().UpdatePanesForKind(kNavFirstPage);
    return Outcome::kCancelled;
  }
  bool made = false;
  if (!result.paths.empty()) {
    if (IsNewCaseAction(result.action)) {
      made = MakeNewCase(frame, document, result);
    } else if (result.action == "open") {
      // A casebook that does not open leaves the frame on its first idle pass.
      if (!OpenCase(frame, document, result))
        return Outcome::kNothing;
      made = true;
    }
  }
  // Reached after OK with no paths, with an action that is neither new nor "open", or when the new
  // case built nothing. The casebook then starts with the workbook it already had and counts as
  // modified.
  if (!made) {
    frame.RebuildNavigator();
    ShowFirstDrawing(frame, document);
    document.SetModifiedFlag(true);
  }
  frame.RefreshNavigator(false);
  return Outcome::kStarted;
}

}  // namespace

// "newdiagram" and "NEW" pass; "open" and the two-letter "ne" do not.
bool IsNewCaseAction(std::string_view action)
{
  return TextUtil::StartsWithNoCase(action, "new");
}

Outcome RunCaseStart(IFirstUseFrame& frame)
{
  CCasebookDoc* document = frame.Document();
  kWrkBk* workbook = document ? WorkbookOf(*document) : nullptr;
  if (!workbook || !frame.HasNavigatorWindow())
    return Outcome::kNothing;
  const kDrawing* first = workbook->Qry_DrawingAt(0);
  if (!first)
    return Outcome::kNothing;
  // The path is tested before the bounds, so a saved casebook with an empty first drawing does not
  // bring up the wizard.
  if (!document->GetPathName().empty()) {
    FrameActivation::PrepareSavedDocument(*document, *workbook);
    frame.Navigation().ShowDrawing(*first);
    return Outcome::kStarted;
  }
  if (!first->Qry_Bounds().IsEmpty()) {
    frame.Navigation().ShowDrawing(*first);
    return Outcome::kStarted;
  }
  return RunCaseWizard(frame, *document);
}

}  // namespace CaseStart
