// The machine's work on the whole drawing around its commands: keeping the drawing inside the
// coordinate range, whole-drawing snapshots, the screen text zoom, the text size property and the
// form items that show the drawing.

#include "core/app/CEditorInstance.h"
#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdMachine.h"
#include "geometry/PrintFit.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// [GDI] CoordinateMaxNT when the globals have not read it.
constexpr std::int64_t kDefaultCoordinateMax = 16777216;
// A drawing too large for the range is shrunk to 90% of it.
constexpr double kShrinkToRange = 0.9;
constexpr int kDrawingFlagSet = 2;

std::int64_t CoordinateLimit()
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::int64_t maximum =
      globals != nullptr && globals->GetCoordinateMax() > 0 ? globals->GetCoordinateMax() : kDefaultCoordinateMax;
  return maximum / 2;
}

bool BeyondLimit(const SRect& bounds, std::int64_t limit)
{
  for (const std::int64_t edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
    if (std::llabs(edge) > limit)
      return true;
  return false;
}

// Deletions are left out of the text size decision: their shape is on its way out.
bool IsDeletion(const kCmd& command)
{
  return std::strcmp(command.GetRuntimeClass()->m_lpszClassName, "kCmdDelete") == 0;
}
}  // namespace

void kCmdMachine::LoadSnapshot(kDrawWndContext& context, const GlobalBlock& snapshot, SRect& view)
{
  const std::string activeLayer = m_drawing->Qry_ActiveLayerName();
  m_drawing->LoadFromGlobalMem(snapshot);
  SDC* dc = Qry_EventDC(&context);
  if (dc != nullptr)
    dc->SetScale(m_drawing->Qry_Scale(), 1.0);
  if (!view.IsEmpty()) {
    if (dc != nullptr)
      dc->Exec_FitRect(context.Qry_ClientRect(), view, 0);
    view = SRect();
  }
  m_drawing->Exec_ActivateLayer(activeLayer);
}

void kCmdMachine::KeepInCoordinateRange(kDrawWndContext& context)
{
  const std::int64_t limit = CoordinateLimit();
  m_changedBounds = Qry_InvalidBounds(context);
  if (!BeyondLimit(m_changedBounds, limit))
    return;

  // Centre the drawing on the origin, keeping the state before the move for undo.
  kShape& object = m_drawing->Qry_Object();
  object.Exec_ResetHandles();
  m_undoSnapshot = m_drawing->SaveToGlobalMem();
  const SPoint centre = m_changedBounds.Qry_Center();
  const SPoint offset(-centre.x, -centre.y);
  object.Exec_Offset(offset);
  m_changedBounds.Offset(offset);
  SRect view = m_viewAtDo;
  view.Offset(offset);
  // A rectangle over the moved view goes through any rescaling with the drawing, so it tells where
  // the view lies afterwards.
  kShape* viewLayer = m_drawing->Exec_AppendRectLayer(kTempLayerName, view);

  SDC* dc = Qry_EventDC(&context);
  // Width and height in 64 bits: the bounds may span more than the 32-bit range.
  const std::int64_t width = std::int64_t{m_changedBounds.right} - m_changedBounds.left;
  const std::int64_t height = std::int64_t{m_changedBounds.top} - m_changedBounds.bottom;
  const std::int64_t extent = std::max(width, height);
  if (extent > 2 * limit) {
    kDgmScale scale = m_drawing->Qry_Scale();
    // resolution x (2 x limit x 0.9) / extent, rounded with an exact half toward zero, at least 1.
    const double shrunk =
        scale.Qry_Resolution() * (2.0 * static_cast<double>(limit) * kShrinkToRange) / static_cast<double>(extent);
    scale.SetResolution(static_cast<std::int16_t>(std::max(1, RoundToInt(shrunk))));
    m_drawing->Exec_SetScale(scale);
    if (dc != nullptr)
      dc->SetScale(scale, 1.0);
  }
  if (viewLayer != nullptr) {
    const SRect shown = viewLayer->Qry_Bounds();
    if (!shown.IsEmpty() && dc != nullptr)
      dc->Exec_FitRect(context.Qry_ClientRect(), shown, 0);
    m_drawing->Exec_DeleteLayer(viewLayer);
  }
  context.InvalidateWindow();
  m_changedBounds = Qry_InvalidBounds(context);
}

void kCmdMachine::RefreshFormItems(kDrawWndContext& context)
{
  if (context.Qry_Document() == nullptr || context.Qry_Workbook() == nullptr)
    return;
  const kParentResources resources(context.Qry_Document(), context.Qry_Workbook(), m_drawing->Qry_CoreDrawing(),
                                   &context, nullptr);
  m_drawing->Exec_SetDrViewImages(resources, m_changedBounds);
}

void kCmdMachine::Exec_ApplyTextZoom(kDrawWndContext& context)
{
  if (m_drawing == nullptr || IniReadInt("Visual", "TextZoom", 1) == 0)
    return;
  SDC* dc = Qry_EventDC(&context);
  if (dc == nullptr)
    return;
  if (IsFormPage()) {
    dc->SetTextScale(1.0);
    return;
  }
  IEditorFrame* frame = Qry_MainWindow();
  PrintDevice* printer = frame != nullptr ? frame->Qry_Printer() : nullptr;
  float width = 0.0F;
  float height = 0.0F;
  int margin = 0;
  const CEditorInstance* editor = context.Qry_EditorInstance();
  if (editor != nullptr)
    editor->Qry_PrintRectangle(width, height, margin);
  double zoom = 1.0;
  if (width > 0.0F && height > 0.0F && printer != nullptr)
    zoom = FitDrawingToPrintArea(*m_drawing, *printer, width, height, margin);
  if (zoom != dc->Qry_TextScaleX() || zoom != dc->Qry_TextScaleY()) {
    dc->SetTextScale(zoom);
    context.InvalidateWindow();
  }
}

void kCmdMachine::UpdateTextSizeProperty(kDrawWndContext& context)
{
  kShape& object = m_drawing->Qry_Object();
  if (object.Qry_Flag(kDrawingFlagSet, ICmdDrawing::kTextCalcPending) == 0)
    return;
  // The last command whose shape still exists decides whether the text size reaches the texts.
  bool shapeHasText = false;
  for (const auto& command : m_commands) {
    if (IsDeletion(*command))
      continue;
    if (const kShape* shape = command->Qry_Shape())
      shapeHasText = !shape->GetName().empty();
  }
  const ksText* text = object.Qry_Style().Qry_Text();
  LOGFONT font{};
  SDC* dc = Qry_EventDC(&context);
  if (text != nullptr && text->Qry_Font(font) && font.lfHeight < 0 && dc != nullptr) {
    // A point height in twips at the screen's text zoom, in logical units of the window's scale.
    const double twips = -static_cast<double>(font.lfHeight) * dc->Qry_TextScaleY();
    object.SetPropertyInt(ICmdDrawing::kPropTextSize, dc->Qry_Scale().TwipsToLogical(twips));
  }
  if (shapeHasText)
    m_drawing->Exec_ApplyTextSize();
}
