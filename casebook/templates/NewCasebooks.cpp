// New documents: an empty drawing, a casebook from the default zeruriz or from a new-case request.

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "casebook/templates/NewCaseRequest.h"
#include "core/base/GlobalUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/seams/model/DrawingServices.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizCustomSettings.h"
#include "shapes/events/kBroadcastResources.h"

#include <filesystem>
#include <set>

namespace newcasebooks {

// Fills a new document with either one empty drawing or a casebook built from zeruriz form groups.
// OnNewDocument picks the route from the settings and the number of loaded zerurizs. The casebook
// route chooses a zeruriz, turns it into a request and hands that to NewCaseFromRequest, which
// adopts the built workbook and prepares its drawings. Both routes finish in StartNewWorkingFile,
// whose result decides whether the new document succeeds.
constexpr char kBasicDiagramZeruriz[] = "Basic Diagram.brfs";
constexpr int kGroupHeadFlagSet = 2;
constexpr std::uint32_t kGroupHeadMask = 2;

ZerurizCache* Zerurizs()
{
  return CurrentZerurizList();
}

// The groups a new case starts with, "<path>|<group>" each in the order of their first form pages:
// those whose first form starts a group and occurs at least once by its minimum or default, and those
// that occur once by both.
std::vector<std::string> StartingGroups(ICasebookDocument& zeruriz, const std::string& path)
{
  std::vector<std::string> entries;
  IWorkbook* workbook = zeruriz.GetWrkBk();
  if (!workbook)
    return entries;
  // Groups are remembered in lower case before they are tested, so only the first form page of a
  // group can qualify it; later pages are ignored.
  std::set<std::string> seen;
  for (std::uint32_t id : workbook->Qry_FormIds()) {
    const IDrawing* form = workbook->Lookup(id);
    const std::string group = form ? form->Qry_Property(kPropFormGroupName) : std::string();
    if (group.empty() || !seen.insert(TextUtil::ToLower(group)).second)
      continue;
    const bool head = form->Qry_Flag(kGroupHeadFlagSet, kGroupHeadMask) != 0;
    const bool minOne = form->Qry_Property(kPropFormOccursMin) == "1";
    const bool defaultOne = form->Qry_Property(kPropFormOccursDef) == "1";
    // The values must be exactly "1". A group head with minimum "0" and default "1" is taken; a
    // form that is no head with the same values is not, since it needs "1" in both.
    if ((head && (minOne || defaultOne)) || (minOne && defaultOne))
      entries.push_back(path + "|" + group);
  }
  return entries;
}

}  // namespace newcasebooks

bool CCasebookDoc::OnNewDocument()
{
  using namespace newcasebooks;
  DeleteContents();
  if (RefusedByOpenMax())
    return false;
  ZerurizCache* zerurizs = Zerurizs();
  const int loaded = zerurizs ? zerurizs->GetZerurizCount() : 0;
  // The fallback is 1 only when exactly one zeruriz is loaded: with no setting, one zeruriz leads
  // to a casebook, while none or three lead to an empty drawing. A stored setting overrides the
  // count.
  if (IniReadInt("ZerurizCustomSettings", "HideCaseWizard", loaded == 1 ? 1 : 0) != 0)
    return NewCaseFromDefaultZeruriz();
  return NewEmptyDocument();
}

bool CCasebookDoc::NewEmptyDocument()
{
  m_workbook.reset();
  IWorkbook* workbook = GetWrkBk();
  std::unique_ptr<IDrawing> drawing = CreateDrawingForSceneType(kSceneTypeSite);
  if (workbook && drawing)
    workbook->AddDrawing(std::move(drawing));
  if (m_attachments)
    m_attachments->RemoveAll();
  return StartNewWorkingFile();
}

bool CCasebookDoc::NewCaseFromDefaultZeruriz()
{
  using namespace newcasebooks;
  const std::string defaultName = IniReadString("ZerurizCustomSettings", "DefaultZerurizName", "");
  const std::string workbookName = IniReadString("WorkbookZerurizs", "workbook", kBasicDiagramZeruriz);
  ZerurizCache* zerurizs = Zerurizs();
  if (!zerurizs || zerurizs->GetZerurizCount() == 0)
    return false;
  const std::vector<ZerurizCache::ZerurizPtr>& folder = zerurizs->FolderZerurizs();
  ZerurizCache::ZerurizPtr zeruriz;
  for (const ZerurizCache::ZerurizPtr& candidate : folder)
    if (candidate && candidate->GetDocProperty(kPropFsMasterFile) == defaultName) {
      zeruriz = candidate;
      break;
    }
  NewCaseRequest request;
  if (zeruriz && TextUtil::EqualsNoCase(defaultName, kBasicDiagramZeruriz)) {
    request.command = "NewEmptyDiagram";
    // The entry carries no group, so the builder looks it up from the source's first form page.
    request.entries.push_back((std::filesystem::path(CurrentFormsFolder()) / workbookName).string());
  } else {
    // With no match for the configured name, the last zeruriz of the folder list stands in.
    if (!zeruriz)
      zeruriz = folder.back();
    if (!zeruriz)
      return false;
    request.command = "NewCase";
    const std::string path =
        (std::filesystem::path(CurrentFormsFolder()) / zeruriz->GetDocProperty(kPropFsMasterFile)).string();
    // When no group qualifies the request has no entries, the builder returns null and the new
    // case fails.
    request.entries = StartingGroups(*zeruriz, path);
  }
  // Contents are dropped only once a zeruriz has been chosen, so the earlier returns leave the
  // document as it was.
  DeleteContents();
  const bool made = NewCaseFromRequest(request);
  // Building the case sets properties and drawings, so the flag is cleared last to let a fresh
  // casebook start as unmodified.
  if (made)
    SetModifiedFlag(false);
  return made;
}

bool CCasebookDoc::NewCaseFromRequest(const NewCaseRequest& request)
{
  std::string zerurizFileName;
  std::string printSettings;
  std::unique_ptr<CObject> built = BuildWorkbookFromZerurizs(zerurizFileName, request, printSettings);
  auto* workbook = dynamic_cast<IWorkbook*>(built.get());
  const bool adopted = workbook && workbook->GetDrawingCount() > 0;
  if (adopted) {
    // Ownership moves to the document but the object stays in place, so the workbook pointer
    // remains valid for the steps below.
    m_workbook = std::move(built);
    SetDocProperty(kPropFsMasterFile, zerurizFileName);
    if (ZerurizCache* zerurizs = newcasebooks::Zerurizs())
      ApplyZerurizCustomSettings(*zerurizs, *this, true);
    SetDocPropertyInt(kPropDocType, kDocTypeCasebook);
    // Written a second time so that the first entry's file name stands whatever the custom
    // settings applied in between.
    SetDocProperty(kPropFsMasterFile, zerurizFileName);
    workbook->Exec_RecalcFormPages(this);
    NameAndInitDrawings(*workbook, *this);
    kBroadcastResources resources;
    resources.document = this;
    workbook->Ntfy_broadcast("PREPARE_FIRSTUSE", std::string(), resources);
  }
  // Attachments are emptied even when no workbook was adopted; the previous workbook is kept in
  // that case.
  if (m_attachments)
    m_attachments->RemoveAll();
  return adopted && StartNewWorkingFile();
}

bool CCasebookDoc::StartNewWorkingFile()
{
  // With the setting at 0 the document succeeds without temporary storage and without a creation
  // entry in its history.
  if (IniReadInt("Save", "Compound", 1) == 0)
    return true;
  if (!CreateTempStorage())
    return false;
  // The entry is added only after the storage exists, so a failed creation leaves no history
  // behind.
  AddEditHistoryEntry(kEditCreated, {}, GlobalUtil::GetCurrentUserName(), GlobalUtil::GetComputerName(), m_editHistory);
  m_editHistoryPending = true;
  return true;
}
