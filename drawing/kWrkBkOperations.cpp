// The workbook operations the control's automation methods call: drawings found by index,
// identifier or scene number, cloned, deleted, renamed and shifted, each reporting through a
// kResult of module 1.

#include "afx/TextUtil.h"
#include "drawing/WorkbookFacts.h"
#include "drawing/kDrawing.h"
#include "drawing/kWrkBk.h"
#include "shapes/kBroadcastResources.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
constexpr int kModule = 1;

constexpr UINT kDrawingAccessString = 5140;     // "Drawing %1 access exception"
constexpr UINT kIndexOutOfRangeString = 5513;   // "Scene number (%1) out of range (0 - %2)"
constexpr UINT kAddNameExistsString = 5629;     // "Drawing add failed - a drawing with name %1 ..."
constexpr UINT kAddNameEmptyString = 5630;      // "Drawing add failed - new name is empty"
constexpr UINT kCloneFailedString = 5633;       // "Drawing clone operation failed"
constexpr UINT kDeleteLastString = 5634;        // "Unable to delete drawing; ... at least one drawing."
constexpr UINT kRenameNameExistsString = 5642;  // "Drawing rename failed - a drawing with name %1 ..."
constexpr UINT kRenameNameEmptyString = 5643;   // "Drawing rename failed - new name is empty"
constexpr UINT kIdNotFoundString = 5644;        // "Drawing ID (%1) not found in duzurovov"

const char kRenameKey[] = "SCNMCHANGE";

kResult Ok(int line)
{
  return kResult(true, 0, kModule, line);
}

kResult Refusal(UINT number, int line)
{
  return kResult(false, number, kModule, line);
}

std::unique_ptr<kDrawing> AsDrawing(std::unique_ptr<kShape> shape)
{
  return std::unique_ptr<kDrawing>(static_cast<kDrawing*>(shape.release()));
}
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
    return Refusal(kDrawingAccessString, __LINE__).Arg1Int(index);
  return Ok(__LINE__);
}

kResult kWrkBk::Qry_CheckDrawingIndex(std::int16_t index) const
{
  const int count = Qry_DrawingCount();
  if (index < 0 || index >= count)
    return Refusal(kIndexOutOfRangeString, __LINE__).Arg1Int(index).Arg2Int(count - 1);
  return Ok(__LINE__);
}

kResult kWrkBk::Qry_DrawingIndexById(DWORD id, std::int16_t& index) const
{
  std::int16_t position = 0;
  for (const auto& member : m_drawings.Qry_Members()) {
    if (member->Qry_Id() == id) {
      index = position;
      return Ok(__LINE__);
    }
    ++position;
  }
  return Refusal(kIdNotFoundString, __LINE__).Arg1(std::to_string(id));
}

kResult kWrkBk::Qry_SceneByNbr(std::int16_t number, kDrawing*& drawing)
{
  drawing = Qry_Diagram(number);
  if (!drawing)
    return Refusal(kDrawingAccessString, __LINE__).Arg1Int(number);
  return Ok(__LINE__);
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
      return Ok(__LINE__);
    }
    ++position;
  }
  return Refusal(kIdNotFoundString, __LINE__).Arg1(std::to_string(id));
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
    return Refusal(kAddNameEmptyString, __LINE__);
  if (Qry_DrawingByNameConst(cleaned))
    return Refusal(kAddNameExistsString, __LINE__).Arg1(cleaned);
  std::unique_ptr<kDrawing> clone = AsDrawing(drawing->Clone());
  if (!clone)
    return Refusal(kCloneFailedString, __LINE__);
  clone->Exec_SetName(cleaned);
  Exec_InsertDrawingAfter(std::move(clone), drawing->Qry_Id());
  return Ok(__LINE__);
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
    return Refusal(kDeleteLastString, __LINE__);
  Exec_RemoveDrawingAt(index);
  return Ok(__LINE__);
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
    return Refusal(kRenameNameEmptyString, __LINE__);
  const std::string old = drawing->GetName();
  if (cleaned == old)
    return Ok(__LINE__);
  if (Qry_DrawingByNameConst(cleaned))
    return Refusal(kRenameNameExistsString, __LINE__).Arg1(cleaned);
  drawing->Exec_SetName(cleaned);
  kBroadcastResources resources;
  Ntfy_broadcast(kRenameKey, old + "=" + cleaned, resources);
  return Ok(__LINE__);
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
