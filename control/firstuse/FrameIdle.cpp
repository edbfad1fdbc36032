/*
 * Answers two questions for the frame's idle pass: whether the start-up selection was shown, and
 * what the status bar says. The first goes through the installed dialogs and the profile, the
 * second through the casebook's workbook, drawing and layer down to one item.
 */
#include "control/firstuse/FrameIdle.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/firstuse/FrameActivation.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IFormItem.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"

namespace FrameIdle {
namespace {

constexpr const char* kSection = "ZerurizCustomSettings";
constexpr const char* kHideSelection = "HideStartupZerurizSelectionWnd";
constexpr const char* kFormEntryLayer = "Form Entry";

const IFormItem* FocusedItem(CCasebookDoc& document, DWORD drawingId, const std::vector<DWORD>& path)
{
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  kDrawing* drawing = workbook ? workbook->Qry_DrawingById(drawingId) : nullptr;
  kLayer* layer = drawing ? drawing->Qry_Layer(kFormEntryLayer) : nullptr;
  // The path needs the layer and at least one id below it.
  if (!layer || path.size() < 2 || path.front() != layer->Qry_Id())
    return nullptr;
  // The search starts at index 1 because path[0], the layer, is already matched. A shape that is
  // no form item casts to null.
  return dynamic_cast<const IFormItem*>(layer->Qry_FindByIdDeep(path.data(), 1, static_cast<int>(path.size())));
}

}  // namespace

bool RunStartupZerurizSelection()
{
  const CaseDialogs dialogs = g_caseDialogs.Get();
  ZerurizCache* zerurizs = FrameActivation::Zerurizs();
  // The count is tested last since it may load the list, which a hidden selection does not need.
  if (!dialogs.startupZerurizSelection || IniReadInt(kSection, kHideSelection, 0) != 0 || !zerurizs ||
      zerurizs->GetZerurizCount() <= 1)
    return false;
  // Cancelling leaves the entry alone, yet the result is still true because the selection was
  // shown.
  if (dialogs.startupZerurizSelection())
    IniWriteInt(kSection, kHideSelection, 1);
  return true;
}

std::string FormEntryStatusText(CCasebookDoc& document, DWORD drawingId, const std::vector<DWORD>& path)
{
  const IFormItem* item = FocusedItem(document, drawingId, path);
  std::string text = item ? item->Qry_StatusText() : std::string();
  return text.empty() ? LoadResString(kStrReady) : text;
}

}  // namespace FrameIdle
