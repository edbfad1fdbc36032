#include "control/firstuse/CaseManager.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/firstuse/FrameActivation.h"
#include "control/firstuse/IFirstUseFrame.h"
#include "control/navigation/FrameNavigation.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace CaseManager {
namespace {

using Groups = std::vector<std::unique_ptr<kActiveFormGroup>>;
using Pages = std::vector<std::unique_ptr<kDrawing>>;

constexpr int kSiteSceneType = 3;
constexpr const char* kFirstUseKey = "PREPARE_FIRSTUSE";
constexpr const char* kRecalcKey = "RECALC";

kWrkBk* WorkbookOf(CCasebookDoc& document)
{
  return dynamic_cast<kWrkBk*>(document.GetWrkBk());
}

// The id of the drawing the frame shows in form entry or the diagram editor; 0 otherwise.
DWORD ShownDrawingId(const FrameNavigation& navigation)
{
  const NavTarget& target = navigation.Target();
  if (target.kind != kNavFormEntry && target.kind != kNavDiagramEditor)
    return 0;
  return static_cast<DWORD>(std::strtoul(target.id.c_str(), nullptr, 10));
}

// The kept group's pages go back to the end of the workbook, in the order they were taken out.
void PutBack(kWrkBk& workbook, kActiveFormGroup& group, Pages& removed)
{
  for (auto& page : removed) {
    if (!page || page->Qry_PropertyInt(WorkbookProp::kFormGroupId) != group.groupId)
      continue;
    const DWORD id = page->Qry_Id();
    if (workbook.Exec_PlaceDrawing(page, 0))
      group.ids.push_back(id);
  }
  std::erase(removed, nullptr);
}

// Where the added group at `index` goes: the page after the last one recorded for a group before it,
// or the workbook's first page when none is recorded; 0 (the end) when there is no such page.
DWORD InsertionPoint(kWrkBk& workbook, const Groups& groups, std::size_t index)
{
  for (std::size_t i = index; i-- > 0;) {
    if (groups[i]->ids.empty())
      continue;
    std::int16_t position = 0;
    if (!workbook.Qry_DrawingIndexById(groups[i]->ids.back(), position).m_ok)
      return 0;
    const kDrawing* next = workbook.Qry_DrawingAt(position + 1);
    return next ? next->Qry_Id() : 0;
  }
  const kDrawing* first = workbook.Qry_DrawingAt(0);
  return first ? first->Qry_Id() : 0;
}

// The added group's pages, copied from the casebook's zeruriz to the end of the workbook, named,
// numbered as one new group instance and prepared for first use.
void AppendGroup(IFirstUseFrame& frame, CCasebookDoc& document, kWrkBk& workbook, kActiveFormGroup& group)
{
  const std::string masterFile = std::filesystem::path(group.zerurizMasterFile).filename().string();
  ZerurizCache* zerurizs = FrameActivation::Zerurizs();
  if (!zerurizs || !TextUtil::EqualsNoCase(masterFile, document.GetFsMasterFile()))
    return;
  const std::unique_ptr<IWorkbook> loaded = zerurizs->Qry_ZerurizGroupWorkbook(document, group.groupName);
  auto* source = dynamic_cast<kWrkBk*>(loaded.get());
  if (!source)
    return;
  const int first = workbook.Qry_DrawingCount();
  workbook.Exec_AppendCopies(*source);
  // One instance number for the whole group, so that its pages stay one group.
  const int instance = workbook.Exec_NextDrawingNumber();
  for (int i = first; i < workbook.Qry_DrawingCount(); ++i) {
    kDrawing& drawing = *workbook.Qry_DrawingAt(i);
    group.ids.push_back(drawing.Qry_Id());
    drawing.SetProperty(WorkbookProp::kFormGroupName, group.groupName);
    drawing.SetPropertyInt(WorkbookProp::kFormGroupId, instance);
    drawing.Exec_ConformLayers();
    const std::string zerurizName = drawing.Qry_Property(WorkbookProp::kZerurizName);
    if (IsForm(drawing) && !zerurizName.empty()) {
      kBroadcastResources resources(frame.FormEntryContext());
      resources.document = &document;
      resources.workbook = &workbook;
      drawing.Ntfy_broadcast(kFirstUseKey, zerurizName, resources);
    }
  }
}

// Moves the group's pages before the drawing `before`, keeping their order.
void MoveBefore(kWrkBk& workbook, const kActiveFormGroup& group, DWORD before)
{
  for (auto id = group.ids.rbegin(); id != group.ids.rend(); ++id) {
    std::unique_ptr<kDrawing> drawing = workbook.Exec_DetachDrawing(*id);
    if (drawing && !workbook.Exec_PlaceDrawing(drawing, before))
      workbook.Exec_PlaceDrawing(drawing, 0);
    before = *id;
  }
}

void AddBaseDrawing(kWrkBk& workbook)
{
  const std::string file = ExpandFolderMacros(IniReadString(kBaseDrawingSection, kBaseDrawingKey, ""));
  if (!file.empty()) {
    const std::unique_ptr<CCasebookDoc> loaded = LoadDrawingDocFromFile(file, false);
    kWrkBk* source = loaded ? WorkbookOf(*loaded) : nullptr;
    const kDrawing* base = source ? source->Qry_DrawingAt(0) : nullptr;
    if (base) {
      workbook.Exec_AppendDrawing(source->Exec_DetachDrawing(base->Qry_Id()), true);
      return;
    }
  }
  workbook.Exec_AppendDrawing(kDrawing::CreateForSceneType(kSiteSceneType));
}

// The workbook after the user's OK: kept groups in the user's order, added groups in place, the base
// drawing when nothing is left, the removed pages gone.
void Rearrange(IFirstUseFrame& frame, CCasebookDoc& document, kWrkBk& workbook, Groups& groups)
{
  document.SetModifiedFlag(true);
  if (ZerurizCache* zerurizs = FrameActivation::Zerurizs())
    zerurizs->Qry_ZerurizForDoc(document);
  FrameNavigation& navigation = frame.Navigation();
  const DWORD shown = ShownDrawingId(navigation);
  Pages removed;
  workbook.Exec_TakeFormPages(removed);
  for (auto& group : groups) {
    if (group->groupId != 0)
      PutBack(workbook, *group, removed);
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    kActiveFormGroup& group = *groups[i];
    if (group.groupId != 0)
      continue;
    const DWORD before = InsertionPoint(workbook, groups, i);
    AppendGroup(frame, document, workbook, group);
    if (i + 1 < groups.size() && before != 0)
      MoveBefore(workbook, group, before);
  }
  if (workbook.Qry_DrawingCount() == 0)
    AddBaseDrawing(workbook);
  for (auto& page : removed) {
    navigation.RemoveSceneEditSettings(page->Qry_Id());
    if (page->Qry_Id() == shown) {
      frame.SendToActiveView(Messages::kViewLeaving, 0, 0);
      if (const kDrawing* first = workbook.Qry_DrawingAt(0))
        navigation.ShowDrawing(*first);
    }
  }
  removed.clear();
  frame.RebuildNavigator();
  frame.LayOut();
}

}  // namespace

bool OnCaseManager(IFirstUseFrame& frame)
{
  CCasebookDoc* document = frame.Document();
  kWrkBk* workbook = document ? WorkbookOf(*document) : nullptr;
  if (!workbook || !frame.HasNavigatorWindow())
    return false;
  workbook->Exec_SyncFormGroups();
  Groups groups;
  workbook->Qry_ActiveFormGroups(groups);
  const CaseDialogs dialogs = g_caseDialogs.Get();
  const bool ok = dialogs.caseManager && dialogs.caseManager(*document, groups);
  if (ok)
    Rearrange(frame, *document, *workbook, groups);
  workbook->Exec_RecalcFormPages(document);
  kBroadcastResources resources(frame.FormEntryContext());
  resources.document = document;
  workbook->Ntfy_broadcast(kRecalcKey, "", resources);
  groups.clear();
  frame.Exec_UpdateImageThumbnailForm();
  frame.RefreshNavigator(false);
  if (ok && document->Exec_InitDocScripts()) {
    if (IDocScripts* scripts = document->GetScriptMgr())
      scripts->Exec_SendEvent("CasebookManagement", nullptr);
  }
  return true;
}

}  // namespace CaseManager
