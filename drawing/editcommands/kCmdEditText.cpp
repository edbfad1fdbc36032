/*
 * Edits a shape's text through a dialog that works directly on the real shape, with style
 * snapshots as the way back. Exec_Do takes m_before once, then either reloads m_after as a redo or
 * runs the dialog. The outcome is then checked by IsInvisible, which can turn even a confirmed
 * edit into a deletion request. Exec_Undo loads m_before again.
 */
#include "drawing/editcommands/kCmdEditText.h"

#include "core/display/viColor.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <utility>

IMPLEMENT_DYNAMIC(kCmdEditText, kCmd)

namespace edit_text {
constexpr COLORREF kWhite = 0xFFFFFF;

// Only exact white counts as unseen: 0xFFFFFF is hidden, while 0xFFFFFE shows.
bool Shows(const viColor& colour)
{
  return colour.Qry_RGB() != viColor::kTransparent && colour.Qry_RGB() != kWhite;
}
}  // namespace edit_text

kCmdEditText::kCmdEditText(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description)
    : kCmd(drawing, std::move(path), kTitle, description)
{}

// Any character counts as text here, even a blank. The colours are resolved along the path, so one
// inherited from the layer or the drawing can keep the shape visible. The inherited flag is only
// needed to make the calls.
bool kCmdEditText::IsInvisible(kShape& shape) const
{
  const ksText* text = shape.Qry_Style().Qry_Text();
  if (text != nullptr && !text->Qry_String().empty())
    return false;
  auto* drawing = dynamic_cast<kDrawing*>(Qry_Drawing());
  if (drawing == nullptr)
    return false;
  viColor line;
  viColor fill;
  bool inherited = false;
  drawing->Qry_PathLineColor(line, Qry_Path(), inherited);
  drawing->Qry_PathFillColor(fill, Qry_Path(), inherited);
  return !edit_text::Shows(line) && !edit_text::Shows(fill);
}

int kCmdEditText::Exec_Do(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  kShape* layer = Qry_Layer();
  auto* drawing = dynamic_cast<kDrawing*>(Qry_Drawing());
  // The addresses are compared because the command needs a real shape on a real layer; a path that
  // leads to the layer or the drawing itself is refused.
  if (shape == nullptr || layer == nullptr || drawing == nullptr || shape == layer || shape == drawing ||
      layer == drawing)
    return 0;
  shape->Exec_ResetHandles();
  // Taken on the first run only, so a redo keeps the original state for undo.
  if (m_before.IsNull())
    m_before = shape->Qry_Style().Exec_StoreToGlobal();
  if (!m_after.IsNull()) {
    Exec_InvalidateShape(context, *shape);
    shape->Qry_Style().Exec_LoadFromGlobal(m_after);
    Exec_InvalidateShape(context, *shape);
    return 1;
  }
  if (m_before.IsNull())
    return 0;
  // Read before the dialog, as the live edit may change the bounds; after OK both this area and
  // the new one are redrawn.
  const SRect area = shape->Qry_Bounds();
  bool ok = false;
  if (IniReadInt("Visual", "SimpleTextEdit", 1) != 0) {
    ok = RunEditShapeTextDialog(*drawing, *shape, Qry_Path());
  } else {
    SDC* dc = Qry_EventDC(&context);
    double textZoom = dc != nullptr ? dc->Qry_TextScaleX() : 1.0;
    ok = RunEditTextDialog(*drawing, *shape, Qry_Path(), &textZoom);
  }
  int result = 0;
  if (ok) {
    context.InvalidateWorldRect(area);
    Exec_InvalidateShape(context, *shape);
    m_after = shape->Qry_Style().Exec_StoreToGlobal();
    result = 1;
  } else {
    shape->Qry_Style().Exec_LoadFromGlobal(m_before);
  }
  // Runs after Cancel too, so a shape that was already invisible before the dialog is also sent
  // for deletion.
  if (IsInvisible(*shape)) {
    shape->Qry_Style().Exec_LoadFromGlobal(m_before);
    // The key is posted, not sent, so it waits in the queue until this command has returned.
    context.PostMessage(kKeyDownMessage, kDeleteKey, 0);
    result = 0;
  }
  return result;
}

void kCmdEditText::Exec_Undo(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  if (shape == nullptr)
    return;
  shape->Exec_ResetHandles();
  if (m_after.IsNull())
    m_after = shape->Qry_Style().Exec_StoreToGlobal();
  if (m_before.IsNull())
    return;
  Exec_InvalidateShape(context, *shape);
  shape->Qry_Style().Exec_LoadFromGlobal(m_before);
  Exec_InvalidateShape(context, *shape);
}
