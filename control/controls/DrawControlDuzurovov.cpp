/*
 * Carries out the host's operations on a whole duzurovov: erase, load, store, merge another file
 * and read or set the description. Apart from erasing and reading the description, each begins
 * with a check that refuses the call while the editor is open, and a failed check returns before
 * the document is touched. Insert and append share StartMerge for the preparation and
 * MergeCasebookFile for the work. The active scene goes back to 0 after an erase or at a load, but
 * a merge selects it again by identifier.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/controls/CDrawControlBase.h"
#include "control/controls/DuzurovovTransfer.h"
#include "core/base/StringHelpers.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

namespace duzurovov_operations {

constexpr std::uint16_t kWorkbookDescription = 19;
// What the host's blanks after a path may be: the white space a trim of the right end removes.
constexpr std::string_view kTrailingBlanks = " \t\r\n";

}  // namespace duzurovov_operations

void CDrawControlBase::DuzurovovErase()
{
  // An open editor works on this same document, so its contents are not deleted under it.
  if (!m_editorOpen) {
    m_document->DeleteContents();
    NewBasicDiagram();
    m_editorInstance.SetActiveSceneNbr(0);
  }
  MarkOwnerModified();
  InvalidateOwner();
}

kResult CDrawControlBase::DuzurovovLoadFromFile(const std::string& path)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse, {{ControlArgument::FilePath, path}});
  if (!result.m_ok)
    return result;
  // The redraw request and the return to scene 0 come before the load, so they also happen when
  // the load fails.
  InvalidateOwner();
  m_editorInstance.SetActiveSceneNbr(0);
  const std::string trimmed = TrimTrailingChars(path, duzurovov_operations::kTrailingBlanks);
  // Lives until the function returns, so the indicator covers the whole load.
  ScopedBusyIndicator busy(true);
  return LoadCasebookFromPath(*m_document, trimmed);
}

// The line comes from the public method, so a refused call reports where it entered. The variant
// is passed on as it is: both callers accept the same data.
kResult CDrawControlBase::LoadFromVariant(int line, const VARIANT& data)
{
  const kResult result = CheckCall(line, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  InvalidateOwner();
  m_editorInstance.SetActiveSceneNbr(0);
  return DuzurovovFromVariant(*m_document, data);
}

kResult CDrawControlBase::DuzurovovLoadFromByteArray(const VARIANT& data)
{
  return LoadFromVariant(__LINE__, data);
}

kResult CDrawControlBase::DuzurovovLoadFromString(const VARIANT& data)
{
  return LoadFromVariant(__LINE__, data);
}

kResult CDrawControlBase::DuzurovovStoreToFile(const std::string& path)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse, {{ControlArgument::FilePath, path}});
  if (!result.m_ok)
    return result;
  const std::string trimmed = TrimTrailingChars(path, duzurovov_operations::kTrailingBlanks);
  ScopedBusyIndicator busy(true);
  return StoreCasebookToFile(*m_document, trimmed, false, false);
}

kResult CDrawControlBase::StartMerge(int line, const std::string& path, std::uint32_t& activeId,
                                     std::shared_ptr<kParentResources>& context)
{
  const kResult result = CheckCall(line, WhileEditing::Refuse, {{ControlArgument::FilePath, path}});
  if (!result.m_ok)
    return result;
  // The identifier is kept because scene numbers shift: with scene 2 active, two diagrams inserted
  // in front of it make it scene 4. Both outputs count only when the result is good.
  activeId = GetActiveSceneId();
  return GetDiagramFormContext(context);
}

kResult CDrawControlBase::DuzurovovInsert(const std::string& path, short insertAfter)
{
  std::uint32_t activeId = 0;
  std::shared_ptr<kParentResources> context;
  const kResult result = StartMerge(__LINE__, path, activeId, context);
  if (!result.m_ok)
    return result;
  // With three scenes, 2 or more appends, 1 inserts in front of scene 2, and -1 in front of scene
  // 0. The append runs StartMerge again and fetches its own context.
  if (insertAfter >= SceneCount() - 1)
    return DuzurovovAppend(path);
  // The file's diagrams go in front of the scene after insertAfter, or in front of scene 0.
  return MergeCasebookFile(path, context, insertAfter < 0 ? 0 : insertAfter + 1, false, activeId);
}

kResult CDrawControlBase::DuzurovovAppend(const std::string& path)
{
  std::uint32_t activeId = 0;
  std::shared_ptr<kParentResources> context;
  const kResult result = StartMerge(__LINE__, path, activeId, context);
  return result.m_ok ? MergeCasebookFile(path, context, 0, true, activeId) : result;
}

kResult CDrawControlBase::MergeCasebookFile(const std::string& path, const std::shared_ptr<kParentResources>& context,
                                            int anchorScene, bool append, std::uint32_t activeId)
{
  kShape* anchor = nullptr;
  // The row is located before the file is opened, so a missing anchor ends the merge with nothing
  // changed. An append also needs one and uses scene 0's.
  kResult result = LocateSceneRow(anchorScene, *context, anchor);
  if (!result.m_ok)
    return result;
  // Owns the loaded file until the return; the source workbook and its drawings are borrowed from
  // it.
  CCasebookDoc source;
  result = LoadCasebookFromPath(source, path);
  if (!result.m_ok)
    return result;
  auto* sourceWorkbook = dynamic_cast<kWrkBk*>(source.GetWrkBk());
  auto* workbook = dynamic_cast<kWrkBk*>(context->workbook);
  std::vector<DWORD> sourceIds;
  if (sourceWorkbook)
    sourceWorkbook->Qry_DiagramIds(sourceIds);
  ScopedBusyIndicator busy(true);
  for (const DWORD id : sourceIds) {
    kDrawing* from = sourceWorkbook->Qry_DrawingById(id);
    // A form that takes no further row skips the diagram; the merge still succeeds.
    if (!workbook || !RepeatingRowCanAddRow(*anchor))
      continue;
    // Listed again in each round, because the new diagram is recognised as the one not in this
    // list, and the round before may have added another.
    std::vector<DWORD> earlier;
    workbook->Qry_DiagramIds(earlier);
    if (append)
      RepeatingRowAppend(*anchor, context);
    else
      RepeatingRowInsert(*anchor, context);
    kDrawing* added = FindNewDiagram(*workbook, earlier);
    if (added && from) {
      // The content (layers, active layer, scale) moves; the new diagram keeps its name and
      // identifier, which its row's viewport names.
      const GlobalBlock block = from->kShape::SaveToGlobalMem();
      added->kShape::LoadFromGlobalMem(block);
    }
    // The form is recalculated first, so the view images are made with the bounds that result from
    // it.
    RecalcDiagramForm(context);
    if (added)
      added->Exec_SetDrViewImages(*context, added->Qry_Bounds());
  }
  SelectSceneById(activeId);
  return kResult(true, 0, kModule, __LINE__);
}

std::string CDrawControlBase::GetDuzurovovDescription()
{
  IWorkbook* workbook = nullptr;
  // The workbook pointer is used only after a good result. A failure reads as an empty
  // description.
  return GetWorkbook(workbook).m_ok ? workbook->Qry_Property(duzurovov_operations::kWorkbookDescription)
                                    : std::string();
}

kResult CDrawControlBase::SetDuzurovovDescription(const std::string& text)
{
  IWorkbook* workbook = nullptr;
  // A text of 101 Windows-1252 characters is over the limit of 100 and fails with 5685, before the
  // property is set or the owner marked modified.
  const kResult result =
      CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse, {{ControlArgument::Description, text}}, workbook);
  if (!result.m_ok)
    return result;
  workbook->SetProperty(duzurovov_operations::kWorkbookDescription, text);
  MarkOwnerModified();
  return kResult(true, 0, kModule, __LINE__);
}
