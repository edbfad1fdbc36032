// The workbook operations the control's automation methods call: drawings found by index,
// identifier or scene number, cloned, deleted, renamed and shifted, each reporting through a
// kResult of module 1; drawings appended from another workbook or a casebook file, scenes added and
// renumbered, form groups numbered.

#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/base/StringHelpers.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "drawing/workbook/LoadedWorkbook.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/WorkbookResult.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr UINT kDrawingAccessString = 5140;     // "Drawing %1 access exception"
constexpr UINT kIndexOutOfRangeString = 5513;   // "Scene number (%1) out of range (0 - %2)"
constexpr UINT kAddNameExistsString = 5629;     // "Drawing add failed - a drawing with name %1 ..."
constexpr UINT kAddNameEmptyString = 5630;      // "Drawing add failed - new name is empty"
constexpr UINT kAppendLoadString = 5632;        // "Unable to load duzurovov for append (%1)"
constexpr UINT kCloneFailedString = 5633;       // "Drawing clone operation failed"
constexpr UINT kDeleteLastString = 5634;        // "Unable to delete drawing; ... at least one drawing."
constexpr UINT kInsertLoadString = 5640;        // "Unable to load duzurovov for insert (%1)"
constexpr UINT kRenameNameExistsString = 5642;  // "Drawing rename failed - a drawing with name %1 ..."
constexpr UINT kRenameNameEmptyString = 5643;   // "Drawing rename failed - new name is empty"
constexpr UINT kIdNotFoundString = 5644;
constexpr UINT kDxfExtensionString = 5198;     // "Import error: Unrecognized file extension (%1)"
constexpr UINT kDxfImportFailedString = 5639;  // "%1"        // "Drawing ID (%1) not found in duzurovov"
constexpr UINT kNoStreetsLayerString = 61832;  // "Import error: the scene has no layer named %1 to import into"

const char kRenameKey[] = "SCNMCHANGE";
const char kDxfExtension[] = ".dxf";
const char kStreetsLayer[] = "Streets";

}  // namespace

std::string SanitizeDrawingName(const std::string& name)
{
  std::string kept;
  std::copy_if(name.begin(), name.end(), std::back_inserter(kept),
               [](char c) { return c != '=' && c != ';' && c != '\r' && c != '\n'; });
  return TextUtil::Trim(kept);
}

kResult kWrkBk::Qry_DrawingByIndex(std::int16_t index, kDrawing*& drawing) const
{
  drawing = Qry_DrawingAt(index);
  if (!drawing)
    return WorkbookRefusal(kDrawingAccessString, __LINE__).Arg1Int(index);
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Qry_CheckDrawingIndex(std::int16_t index) const
{
  const int count = Qry_DrawingCount();
  if (index < 0 || index >= count)
    return WorkbookRefusal(kIndexOutOfRangeString, __LINE__).Arg1Int(index).Arg2Int(count - 1);
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Qry_DrawingIndexById(DWORD id, std::int16_t& index) const
{
  std::int16_t position = 0;
  for (const auto& member : m_drawings.Qry_Members()) {
    if (member->Qry_Id() == id) {
      index = position;
      return WorkbookOk(__LINE__);
    }
    ++position;
  }
  return WorkbookRefusal(kIdNotFoundString, __LINE__).Arg1(std::to_string(id));
}

kResult kWrkBk::Qry_SceneByNbr(std::int16_t number, kDrawing*& drawing)
{
  drawing = Qry_Diagram(number);
  if (!drawing)
    return WorkbookRefusal(kDrawingAccessString, __LINE__).Arg1Int(number);
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Qry_SceneNbrById(DWORD id, std::int16_t& number) const
{
  std::int16_t position = 0;
  for (const auto& member : m_drawings.Qry_Members()) {
    const auto& drawing = static_cast<const kDrawing&>(*member);
    if (IsForm(drawing))
      continue;
    if (drawing.Qry_Id() == id) {
      number = position;
      return WorkbookOk(__LINE__);
    }
    ++position;
  }
  return WorkbookRefusal(kIdNotFoundString, __LINE__).Arg1(std::to_string(id));
}

kResult kWrkBk::Qry_SceneName(std::int16_t number, std::string& name)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_SceneByNbr(number, drawing);
  if (result.m_ok)
    name = drawing->GetName();
  return result;
}

std::string kWrkBk::Qry_SceneNameList() const
{
  std::vector<std::string> names;
  Qry_DiagramNames(names);
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string name = names[i];
    name.erase(std::remove(name.begin(), name.end(), ';'), name.end());
    list += (i == 0 ? "" : ";") + name;
  }
  return list;
}

kResult kWrkBk::Qry_IsSceneEmpty(std::int16_t number, int& empty)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_SceneByNbr(number, drawing);
  if (result.m_ok)
    empty = drawing->Qry_Bounds().IsEmpty() ? 1 : 0;
  return result;
}

kResult kWrkBk::Exec_CloneDrawingAt(std::int16_t index, const std::string& name)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_DrawingByIndex(index, drawing);
  if (!result.m_ok)
    return result;
  // The clone's name is held to what renaming allows: by-name lookups, viewport links and rename
  // pairs rely on unique names without "=" or ";".
  const std::string cleaned = SanitizeDrawingName(name);
  if (cleaned.empty())
    return WorkbookRefusal(kAddNameEmptyString, __LINE__);
  if (Qry_DrawingByNameConst(cleaned))
    return WorkbookRefusal(kAddNameExistsString, __LINE__).Arg1(cleaned);
  std::unique_ptr<kDrawing> clone = AsDrawing(drawing->Clone());
  if (!clone)
    return WorkbookRefusal(kCloneFailedString, __LINE__);
  clone->Exec_SetName(cleaned);
  Exec_InsertDrawingAfter(std::move(clone), drawing->Qry_Id());
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Exec_CloneDrawingById(DWORD id, const std::string& name)
{
  std::int16_t index = 0;
  kResult result = Qry_DrawingIndexById(id, index);
  return result.m_ok ? Exec_CloneDrawingAt(index, name) : result;
}

kResult kWrkBk::Exec_DeleteDrawingAt(std::int16_t index)
{
  kResult result = Qry_CheckDrawingIndex(index);
  if (!result.m_ok)
    return result;
  if (Qry_DrawingCount() < 2)
    return WorkbookRefusal(kDeleteLastString, __LINE__);
  Exec_RemoveDrawingAt(index);
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Exec_DeleteDrawingById(DWORD id)
{
  std::int16_t index = 0;
  kResult result = Qry_DrawingIndexById(id, index);
  return result.m_ok ? Exec_DeleteDrawingAt(index) : result;
}

kResult kWrkBk::Exec_RenameDrawingAt(std::int16_t index, const std::string& name)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_DrawingByIndex(index, drawing);
  if (!result.m_ok)
    return result;
  const std::string cleaned = SanitizeDrawingName(name);
  if (cleaned.empty())
    return WorkbookRefusal(kRenameNameEmptyString, __LINE__);
  const std::string old = drawing->GetName();
  if (cleaned == old)
    return WorkbookOk(__LINE__);
  if (Qry_DrawingByNameConst(cleaned))
    return WorkbookRefusal(kRenameNameExistsString, __LINE__).Arg1(cleaned);
  drawing->Exec_SetName(cleaned);
  kBroadcastResources resources;
  Ntfy_broadcast(kRenameKey, old + "=" + cleaned, resources);
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Exec_ShiftDrawing(std::int16_t index, std::int16_t offset)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_DrawingByIndex(index, drawing);
  if (!result.m_ok || offset == 0)
    return result;
  // The destination wraps as a 16-bit value, as the index and the offset are.
  const auto destination = static_cast<std::int16_t>(index + offset);
  if (destination == 0)
    return Exec_ShiftDrawingToFirst(index);
  if (destination == Qry_DrawingCount() - 1)
    return Exec_ShiftDrawingToLast(index);
  // Moving towards the tail, the drawing goes before the one behind the destination, as it leaves
  // its own place first.
  const auto targetIndex = static_cast<std::int16_t>(destination >= index ? destination + 1 : destination);
  kDrawing* target = nullptr;
  result = Qry_DrawingByIndex(targetIndex, target);
  if (!result.m_ok)
    return result;
  m_drawings.Exec_Move(drawing->Qry_Id(), target->Qry_Id());
  return result;
}

kResult kWrkBk::Exec_ShiftDrawingToFirst(std::int16_t index)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_DrawingByIndex(index, drawing);
  if (!result.m_ok)
    return result;
  const kDrawing* first = Qry_DrawingAt(0);
  if (first != drawing)
    m_drawings.Exec_Move(drawing->Qry_Id(), first->Qry_Id());
  return result;
}

kResult kWrkBk::Exec_ShiftDrawingToLast(std::int16_t index)
{
  kDrawing* drawing = nullptr;
  kResult result = Qry_DrawingByIndex(index, drawing);
  if (!result.m_ok)
    return result;
  // Placed before no member: appended.
  m_drawings.Exec_Move(drawing->Qry_Id(), 0);
  return result;
}

void kWrkBk::Exec_AppendCopies(kWrkBk& source)
{
  std::vector<std::string> renames;
  std::vector<kDrawing*> appended;
  for (const auto& member : source.m_drawings.Qry_Members()) {
    const auto& original = static_cast<const kDrawing&>(*member);
    std::unique_ptr<kDrawing> clone = AsDrawing(original.Clone());
    if (!clone)
      continue;
    if (Qry_DrawingByNameConst(clone->GetName())) {
      const std::string old = clone->GetName();
      // Exec_SetName sets the GUID-name flag exactly for a 36-character GUID-shaped name.
      clone->Exec_SetName(Qry_UniqueDrawingName(TrimTrailingChars(old, " \t0123456789")));
      renames.push_back(old + "=" + clone->GetName());
    }
    clone->SetProperty(WorkbookProp::kZerurizName, original.GetName());
    appended.push_back(Exec_AppendDrawing(std::move(clone)));
  }
  for (const std::string& pair : renames) {
    for (kDrawing* drawing : appended) {
      kBroadcastResources resources;
      drawing->Ntfy_broadcast(kRenameKey, pair, resources);
    }
  }
}

kResult kWrkBk::Exec_AppendFromFile(const std::string& path)
{
  const LoadedWorkbook loaded = LoadWorkbookFile(path);
  if (!loaded.workbook)
    return WorkbookRefusal(kAppendLoadString, __LINE__).Arg1(path);
  Exec_AppendCopies(*loaded.workbook);
  return WorkbookOk(__LINE__);
}

kResult kWrkBk::Exec_InsertFromFile(const std::string& path, std::int16_t position)
{
  // A set sign bit inserts before the first drawing.
  const bool before = position < 0;
  kDrawing* anchor = nullptr;
  kResult result = Qry_DrawingByIndex(before ? 0 : position, anchor);
  if (!result.m_ok)
    return result;
  const LoadedWorkbook loaded = LoadWorkbookFile(path);
  if (!loaded.workbook)
    return WorkbookRefusal(kInsertLoadString, __LINE__).Arg1(path);
  const DWORD anchorId = anchor->Qry_Id();
  for (const auto& member : loaded.workbook->m_drawings.Qry_Members()) {
    std::unique_ptr<kDrawing> clone = AsDrawing(member->Clone());
    if (!clone)
      continue;
    if (before)
      Exec_InsertDrawingBefore(std::move(clone), anchorId);
    else
      Exec_InsertDrawingAfter(std::move(clone), anchorId);
  }
  return result;
}

kResult kWrkBk::Exec_AddScene(const std::string& name)
{
  const std::string cleaned = SanitizeDrawingName(name);
  if (cleaned.empty())
    return WorkbookRefusal(kAddNameEmptyString, __LINE__);
  if (Qry_DrawingByNameConst(cleaned))
    return WorkbookRefusal(kAddNameExistsString, __LINE__).Arg1(cleaned);
  kDrawing* scene = nullptr;
  kResult result = Qry_SceneByNbr(0, scene);
  if (!result.m_ok)
    return result;
  auto added = std::make_unique<kDrawing>(cleaned, scene->Qry_Scale());
  std::vector<std::string> layerNames;
  scene->Qry_LayerNames(layerNames);
  for (const std::string& layerName : layerNames)
    added->Exec_AddLayer(layerName);
  added->SetProperty(kDrawing::kPropSceneType, scene->Qry_Property(kDrawing::kPropSceneType));
  Exec_AppendDrawing(std::move(added));
  return result;
}

kResult kWrkBk::Exec_RenumberDrawings(const std::string& stem)
{
  const std::string wanted = stem.empty() ? DefaultDrawingName() : stem;
  // Every drawing of the stem first takes a GUID name, so the final names cannot clash with the
  // names they replace.
  std::set<std::string> interim;
  for (std::int16_t i = 0; i < Qry_DrawingCount(); ++i) {
    const std::string name = Qry_DrawingAt(i)->GetName();
    if (name.size() < wanted.size() || !TextUtil::EqualsNoCase(name.substr(0, wanted.size()), wanted))
      continue;
    if (!TrimTrailingChars(name.substr(wanted.size()), " 0123456789").empty())
      continue;
    const std::string guid = CreateGuidString();
    if (Exec_RenameDrawingAt(i, guid).m_ok)
      interim.insert(guid);
  }
  for (std::int16_t i = 0; i < Qry_DrawingCount(); ++i) {
    if (interim.count(Qry_DrawingAt(i)->GetName()) != 0)
      Exec_RenameDrawingAt(i, wanted + " " + std::to_string(i + 1));
  }
  return WorkbookOk(__LINE__);
}

void kWrkBk::Exec_AssignFormGroupIds()
{
  for (const auto& member : m_drawings.Qry_Members()) {
    auto& drawing = static_cast<kDrawing&>(*member);
    if (drawing.Qry_PropertyInt(WorkbookProp::kFormGroupId) != 0)
      continue;
    const int number = Exec_NextDrawingNumber();
    drawing.SetProperty(WorkbookProp::kFormGroupName, drawing.GetName());
    drawing.SetPropertyInt(WorkbookProp::kFormGroupId, number);
  }
}

kResult kWrkBk::Exec_TextSet(const std::string& command)
{
  // "Scene" names a drawing index, not a scene number.
  const auto index = static_cast<std::int16_t>(AtoiClamped(GetKeyValue(command, "Scene", "0")));
  kDrawing* drawing = nullptr;
  const kResult result = Qry_DrawingByIndex(index, drawing);
  if (!result.m_ok)
    return result;
  return drawing->Exec_SetLayerShapeText(GetKeyValue(command, "LayerName", ""), GetKeyValue(command, "ItemName", ""),
                                         GetKeyValue(command, "ItemText", ""));
}

kResult kWrkBk::Exec_ImportDxf(std::int16_t sceneNumber, const std::string& path)
{
  kDrawing* scene = nullptr;
  kResult result = Qry_SceneByNbr(sceneNumber, scene);
  if (!result.m_ok)
    return result;
  const std::string trimmed = TextUtil::TrimRight(path);
  const std::size_t extensionLength = sizeof(kDxfExtension) - 1;
  if (trimmed.size() < extensionLength ||
      !TextUtil::EqualsNoCase(trimmed.substr(trimmed.size() - extensionLength), kDxfExtension))
    return WorkbookRefusal(kDxfExtensionString, __LINE__).Arg1(trimmed);
  // The drawing goes to the scene's streets; a scene without them has no place for it, and an import
  // that kept nothing is no success.
  kLayer* streets = scene->Qry_Layer(kStreetsLayer);
  if (!streets)
    return WorkbookRefusal(kNoStreetsLayerString, __LINE__).Arg1(kStreetsLayer);
  std::string message;
  // The scene import runs for automation, unseen: no progress.
  std::unique_ptr<kShape> symbol = ImportDxfSymbol(trimmed, scene->Qry_Scale(), 0, message);
  if (!symbol)
    return WorkbookRefusal(kDxfImportFailedString, __LINE__).Arg1(message);
  streets->Exec_AddShape(std::move(symbol), false);
  return result;
}
