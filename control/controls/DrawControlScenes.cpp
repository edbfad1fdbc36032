/*
 * Adds, clones, deletes, moves, titles and describes scenes by working on the rows of the
 * workbook's diagram form. A scene number leads to its drawing, the drawing's name to the view
 * linked to it on the form, and that view to the repeating row that the row services change. After
 * a row change the form must be recalculated before scenes are looked up again. Numbers are
 * positions and shift with the rows, so code that must follow a scene across a change holds its
 * id. Titles and descriptions are kept both on the scene's drawing and in a text item of its row.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/controls/CDrawControlBase.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/rows/kFormIndex.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <algorithm>

namespace control_scenes {

constexpr UINT kRowAddRejected = 5666;  // "Diagram row add rejected by the Diagram Form"
constexpr UINT kNoSceneRow = 5667;      // "Failed to locate form row for diagram %1"
constexpr UINT kNoDiagramForm = 5668;   // "Failed to locate Diagram Form in workbook"
constexpr UINT kNoSceneItem = 5669;     // "Failed to locate form item %1"
constexpr UINT kLastScene = 5634;       // "Unable to delete drawing; duzurovov must contain at least one drawing."

constexpr const char* kFormEntry = "Form Entry";
constexpr const char* kViewClass = "fiDrView";
// The suffixes are appended to the name of a scene's row to give the full name of the form item,
// so they must match the names used on the form.
constexpr const char* kTitleSuffix = ":Title:DiagramTitle";
constexpr const char* kDescriptionSuffix = ":Thumbnail:DiagramDescription";
constexpr WORD kPropTitle = 115;
constexpr int kScriptEventRecalc = 9;
// Steps as long as the 16-bit scene numbers can reach. They are passed on unclamped, which leaves
// stopping at the first or last row to RepeatingRowMove.
constexpr int kStepFirst = -32767;
constexpr int kStepLast = 32767;

std::vector<DWORD> DiagramIds(const kWrkBk& workbook)
{
  std::vector<DWORD> ids;
  workbook.Qry_DiagramIds(ids);
  return ids;
}

kDrawing* FormOf(const kParentResources& context)
{
  // Null when the context's drawing is missing or is not a kDrawing; callers test for it unless an
  // earlier step has already proved the form.
  return dynamic_cast<kDrawing*>(context.drawing);
}

}  // namespace control_scenes

// Compares the present ids with a list taken before the rows changed: with 4 and 7 earlier and 4,
// 7 and 9 now, it returns diagram 9. The search runs from the end, so of several new diagrams the
// last listed wins, and null means none appeared.
kDrawing* CDrawControlBase::FindNewDiagram(kWrkBk& workbook, const std::vector<std::uint32_t>& earlier)
{
  const std::vector<DWORD> ids = control_scenes::DiagramIds(workbook);
  for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    if (std::find(earlier.begin(), earlier.end(), *id) == earlier.end())
      return workbook.Qry_DrawingById(*id);
  return nullptr;
}

kWrkBk* CDrawControlBase::DrawingWorkbook()
{
  IWorkbook* workbook = nullptr;
  // A failed lookup and a workbook of another class both give null. Callers that must report the
  // reason use GetWorkbook and its result.
  return GetWorkbook(workbook).m_ok ? dynamic_cast<kWrkBk*>(workbook) : nullptr;
}

// Without a workbook there is nobody to tell, so the failure is dropped and the caller's own
// result stands.
void CDrawControlBase::BroadcastRecalc()
{
  IWorkbook* workbook = nullptr;
  if (!GetWorkbook(workbook).m_ok)
    return;
  kBroadcastResources resources;
  resources.document = m_document.get();
  workbook->Ntfy_broadcast("RECALC", "", resources);
}

kResult CDrawControlBase::GetDiagramFormContext(std::shared_ptr<kParentResources>& context)
{
  IWorkbook* workbook = nullptr;
  kResult result = GetWorkbook(workbook);
  if (!result.m_ok)
    return result;
  std::vector<kDrawing*> forms;
  // A workbook that is not a kWrkBk leaves the list empty and is therefore reported as having no
  // diagram form.
  if (auto* drawings = dynamic_cast<kWrkBk*>(workbook))
    drawings->Qry_Forms(forms);
  if (forms.empty())
    return kResult(false, control_scenes::kNoDiagramForm, kModule, __LINE__);
  // The first form in the list is taken as the diagram form. `context` is assigned only here, so
  // on failure the caller's pointer stays as it was.
  context = std::make_shared<kParentResources>(m_document.get(), workbook, forms.front(), nullptr, nullptr);
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::LocateSceneRow(int number, const kParentResources& context, kShape*& row)
{
  // Cleared first so that no failure leaves the caller with an old row.
  row = nullptr;
  IDrawing* scene = nullptr;
  kResult result = GetSceneDrawing(number, scene);
  if (!result.m_ok)
    return result;
  kDrawing* form = control_scenes::FormOf(context);
  kLayer* layer = form ? form->Qry_Layer(control_scenes::kFormEntry) : nullptr;
  const CRuntimeClass* viewClass = CRuntimeClass::FromName(control_scenes::kViewClass);
  // The view is found by the scene's name held in its link property, so the two must agree for the
  // row to be found. A layer implies a form, which is why `form` needs no test of its own here.
  kShape* view =
      layer && viewClass ? form->Qry_FormItemByProperty(viewClass, kPropLinkScene, scene->GetName()) : nullptr;
  row = view ? RepeatRowAnchor(*view, *layer) : nullptr;
  // A missing form, layer, view class, view or row anchor all end here with the same message,
  // naming the scene number asked for.
  if (!row)
    return kResult(false, control_scenes::kNoSceneRow, kModule, __LINE__).Arg1(std::to_string(number));
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::LocateFormAndRow(int number, std::shared_ptr<kParentResources>& context, kShape*& row)
{
  const kResult result = GetDiagramFormContext(context);
  // The row is looked up on the very context handed back, so a caller can pass both to the row
  // services together.
  return result.m_ok ? LocateSceneRow(number, *context, row) : result;
}

kResult CDrawControlBase::LocateSceneItem(int number, const std::string& suffix, kShape*& item)
{
  item = nullptr;
  std::shared_ptr<kParentResources> context;
  kShape* row = nullptr;
  const kResult result = LocateFormAndRow(number, context, row);
  if (!result.m_ok)
    return result;
  // FormOf cannot be null here: LocateSceneRow succeeds only after finding the form and this layer
  // through the same context.
  kLayer* layer = control_scenes::FormOf(*context)->Qry_Layer(control_scenes::kFormEntry);
  // A row named "R2" with the title suffix gives the item name "R2:Title:DiagramTitle".
  item = layer ? layer->Qry_FormItemByName(row->Qry_Property(kPropName) + suffix, false) : nullptr;
  if (!item)
    return kResult(false, control_scenes::kNoSceneItem, kModule, __LINE__).Arg1(suffix);
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::CheckedSceneItem(int line, int number, const std::string& suffix, kShape*& item)
{
  // The call is checked before any lookup, with the caller's line, so a refusal points at the
  // setter or getter that was used.
  const kResult result = CheckCall(line, WhileEditing::Refuse);
  return result.m_ok ? LocateSceneItem(number, suffix, item) : result;
}

kResult CDrawControlBase::SetSceneText(int number, const std::string& suffix, const std::string& text)
{
  kShape* item = nullptr;
  const kResult result = CheckedSceneItem(__LINE__, number, suffix, item);
  if (!result.m_ok)
    return result;
  const int maxChars = item->Qry_PropertyInt(kPropMaxChars);
  // A limit of 5 turns "Kitchen" into "Kitch"; a limit of 0 or less means the text is not cut.
  const std::string shown = maxChars > 0 ? FirstCharacters(text, static_cast<std::size_t>(maxChars)) : text;
  // An item whose style has no text component is left alone, and the call still succeeds.
  if (ksText* component = item->Qry_Style().Qry_Text()) {
    component->SetText(shown);
    std::shared_ptr<kParentResources> context;
    if (GetDiagramFormContext(context).m_ok)
      BroadcastRecalc();
  }
  return kResult(true, 0, kModule, __LINE__);
}

// `text` is written only on success; on failure the caller's string keeps its content.
kResult CDrawControlBase::GetSceneText(int number, const std::string& suffix, std::string& text)
{
  kShape* item = nullptr;
  const kResult result = CheckedSceneItem(__LINE__, number, suffix, item);
  if (!result.m_ok)
    return result;
  text = item->GetName();
  return kResult(true, 0, kModule, __LINE__);
}

// Turns an id kept across a row change back into a number. With ids 12, 5 and 9 in order, id 9
// selects scene 2. An id of 0 or one no longer listed leaves the active number as it is.
void CDrawControlBase::SelectSceneById(std::uint32_t id)
{
  if (id == 0)
    return;
  const std::vector<std::uint32_t> scenes = SceneIds();
  const auto found = std::find(scenes.begin(), scenes.end(), id);
  if (found != scenes.end())
    m_editorInstance.SetActiveSceneNbr(static_cast<std::int16_t>(found - scenes.begin()));
}

// Must follow each append, clone, delete or move of a row, before new diagrams or scene numbers
// are looked up.
void CDrawControlBase::RecalcDiagramForm(const std::shared_ptr<kParentResources>& context)
{
  kDrawing* form = control_scenes::FormOf(*context);
  kLayer* layer = form ? form->Qry_Layer(control_scenes::kFormEntry) : nullptr;
  if (!layer)
    return;
  layer->Exec_RecalcFormItems();
  // The keys are emptied once the items are recalculated and before the script event runs, so that
  // the script does not work with entries collected for the earlier rows.
  form->Qry_FormIndex()->Qry_Keys().clear();
  form->Exec_ScriptEvent(control_scenes::kScriptEventRecalc, *context);
  if (context->workbook != nullptr)
    context->workbook->Exec_RecalcFormPages(context->document);
  // Comes last, so listeners are told only when the form and its pages have been brought up to
  // date.
  BroadcastRecalc();
}

kResult CDrawControlBase::AddNewScene(const std::string& title)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  std::shared_ptr<kParentResources> context;
  kShape* row = nullptr;
  // The row of scene 0 serves as the anchor for appending, so adding needs at least one existing
  // scene; SceneDelete keeps the last one.
  result = LocateFormAndRow(0, context, row);
  if (!result.m_ok)
    return result;
  // Not null after the lookup above, since forms are only collected from a kWrkBk.
  kWrkBk* workbook = DrawingWorkbook();
  kDrawing* added = nullptr;
  if (RepeatingRowCanAddRow(*row)) {
    // The ids must be read before the append, or the new diagram would count as an earlier one.
    const std::vector<DWORD> earlier = control_scenes::DiagramIds(*workbook);
    RepeatingRowAppend(*row, context);
    RecalcDiagramForm(context);
    added = FindNewDiagram(*workbook, earlier);
  }
  // Reached both when the row may not be added and when the append produced no new diagram.
  if (!added)
    return kResult(false, control_scenes::kRowAddRejected, kModule, __LINE__);
  if (!title.empty()) {
    std::int16_t number = 0;
    // The number is asked for by id and not assumed to be the last one. A title that cannot be set
    // does not undo the added scene or fail the call.
    if (workbook->Qry_SceneNbrById(added->Qry_Id(), number).m_ok)
      SceneSetTitle(number, title);
  }
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::SceneClone(int number, const std::string& cloneTitle)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  std::shared_ptr<kParentResources> context;
  kShape* row = nullptr;
  result = LocateFormAndRow(number, context, row);
  if (!result.m_ok)
    return result;
  kWrkBk* workbook = DrawingWorkbook();
  // Taken before the clone for the same reason as in AddNewScene: the copy is recognised only by
  // its id being new.
  const std::vector<DWORD> earlier = control_scenes::DiagramIds(*workbook);
  RepeatingRowClone(*row, context);
  RecalcDiagramForm(context);
  kDrawing* added = FindNewDiagram(*workbook, earlier);
  if (!cloneTitle.empty() && added) {
    std::int16_t cloned = 0;
    if (workbook->Qry_SceneNbrById(added->Qry_Id(), cloned).m_ok)
      SceneSetTitle(cloned, cloneTitle);
  }
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::SceneDelete(int number)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  if (SceneCount() == 1)
    return kResult(false, control_scenes::kLastScene, kModule, __LINE__);
  // Both values are read before the row goes, because afterwards the same number may name another
  // scene.
  const std::uint32_t activeId = GetActiveSceneId();
  const bool deletesActive = number == GetActiveSceneNbr();
  std::shared_ptr<kParentResources> context;
  kShape* row = nullptr;
  result = LocateFormAndRow(number, context, row);
  if (!result.m_ok)
    return result;
  RepeatingRowDelete(*row, context);
  RecalcDiagramForm(context);
  if (deletesActive) {
    // The number now names the next scene, or past the end when the last one went.
    const short count = SceneCount();
    // With scenes 0 to 2 and scene 2 active, deleting it leaves a count of 2, so the active number
    // drops to 1. Deleting an active scene 1 keeps the number, which now names the former scene 2.
    // The lower bound of 0 covers an empty list.
    if (GetActiveSceneNbr() >= count)
      m_editorInstance.SetActiveSceneNbr(static_cast<std::int16_t>(std::max(count - 1, 0)));
  } else {
    // Deleting scene 0 while scene 2 is active moves that scene to number 1, and its id finds it
    // there.
    SelectSceneById(activeId);
  }
  InvalidateOwner();
  return kResult(true, 0, kModule, __LINE__);
}

// Makes no call check of its own, so each caller must do that first. `line` goes into the success
// result only; failures keep the line where they arose.
kResult CDrawControlBase::MoveScene(int line, int number, int step)
{
  const std::uint32_t activeId = GetActiveSceneId();
  std::shared_ptr<kParentResources> context;
  kShape* row = nullptr;
  const kResult result = LocateFormAndRow(number, context, row);
  if (!result.m_ok)
    return result;
  RepeatingRowMove(*row, context, step);
  RecalcDiagramForm(context);
  // The active scene may be the one moved or one that gave way to it, so it is selected again by
  // id and the user stays on the same scene.
  SelectSceneById(activeId);
  return kResult(true, 0, kModule, line);
}

kResult CDrawControlBase::SceneShift(int number, short positions)
{
  const kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  // Only the sign counts: 0 moves towards the start as a negative number does.
  return MoveScene(__LINE__, number, positions > 0 ? 1 : -1);
}

kResult CDrawControlBase::SceneShiftToFirst(int number)
{
  IWorkbook* workbook = nullptr;
  const kResult result = CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse, {}, workbook);
  return result.m_ok ? MoveScene(__LINE__, number, control_scenes::kStepFirst) : result;
}

kResult CDrawControlBase::SceneShiftToLast(int number)
{
  const kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  return MoveScene(__LINE__, number, control_scenes::kStepLast);
}

kResult CDrawControlBase::SetSceneProperty(int number, std::uint16_t property, const std::string& suffix,
                                           const std::string& text)
{
  const kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  IDrawing* scene = nullptr;
  // A scene that is not found is not reported here, because SetSceneText looks it up again and
  // returns that failure. If only the form item is missing, the call fails although the drawing's
  // property is already set. The property takes the full text, while the item may cut it to its
  // limit.
  if (GetSceneDrawing(number, scene).m_ok)
    scene->SetProperty(property, text);
  return SetSceneText(number, suffix, text);
}

kResult CDrawControlBase::SceneSetTitle(int number, const std::string& title)
{
  return SetSceneProperty(number, control_scenes::kPropTitle, control_scenes::kTitleSuffix, title);
}

kResult CDrawControlBase::SceneSetDescription(int number, const std::string& text)
{
  return SetSceneProperty(number, kPropDescription, control_scenes::kDescriptionSuffix, text);
}

kResult CDrawControlBase::SceneGetTitle(int number, std::string& title)
{
  return GetSceneText(number, control_scenes::kTitleSuffix, title);
}

kResult CDrawControlBase::SceneGetDescription(int number, std::string& text)
{
  return GetSceneText(number, control_scenes::kDescriptionSuffix, text);
}

kResult CDrawControlBase::IsSceneEmpty(int number, bool& empty)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!result.m_ok)
    return result;
  IDrawing* scene = nullptr;
  result = GetSceneDrawing(number, scene);
  if (!result.m_ok)
    return result;
  const auto* drawing = dynamic_cast<kDrawing*>(scene);
  // A scene that is not a kDrawing has no bounds to read and counts as empty. `empty` is set only
  // when the scene was found.
  empty = drawing == nullptr || drawing->Qry_Bounds().IsEmpty();
  return kResult(true, 0, kModule, __LINE__);
}

std::string CDrawControlBase::GetActiveSceneName()
{
  std::string title;
  // A refused or failed lookup gives an empty string, the same answer as a scene with an empty
  // title.
  return SceneGetTitle(GetActiveSceneNbr(), title).m_ok ? title : std::string();
}

kResult CDrawControlBase::SetActiveSceneName(const std::string& title)
{
  return SceneSetTitle(GetActiveSceneNbr(), title);
}
