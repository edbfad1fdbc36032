/*
 * Runs a control's persisted properties through one exchange, so a single list serves loading,
 * saving and resetting. The rectangles are exchanged in place, while the other values pass through
 * locals.
 */
#include "control/properties/ControlPropExchange.h"

#include "control/controls/CControlMembers.h"
#include "control/properties/CPropExchange.h"

bool ExchangeControlProperties(CPropExchange& px, CControlMembers& control, const ControlPropertyDefaults& defaults)
{
  CDrawControlBase::EditorRectangle& editor = control.GetEditorRectangle();
  CDrawControlBase::PrintRectangle& print = control.GetPrintRectangle();
  bool maximize = control.GetMaximizeEditor();
  std::string userId = control.GetUserId();
  bool multiScene = control.GetMultiSceneEdit();
  bool ok = PX_Bool(px, "MaximizeEditorWindow", maximize, true);
  // The exchange stands before "&& ok" so that it runs even after an earlier failure. The other
  // way round, the first failed save would skip all later properties.
  ok = PX_Short(px, "EditorWindowLeft", editor.left, 10) && ok;
  ok = PX_Short(px, "EditorWindowRight", editor.right, defaults.editorRight) && ok;
  ok = PX_Short(px, "EditorWindowTop", editor.top, 10) && ok;
  ok = PX_Short(px, "EditorWindowBottom", editor.bottom, defaults.editorBottom) && ok;
  ok = PX_Float(px, "PrintRectangleLeft", print.left, 1.0f) && ok;
  ok = PX_Float(px, "PrintRectangleTop", print.top, 1.0f) && ok;
  ok = PX_Float(px, "PrintRectangleRight", print.right, 7.5f) && ok;
  ok = PX_Float(px, "PrintRectangleBottom", print.bottom, 10.0f) && ok;
  ok = PX_Float(px, "PrintRectangleMargin", print.margin, 0.2f) && ok;
  // When this is skipped, userId still holds the control's own value, and the setter below puts
  // the same text back.
  if (defaults.persistsUserId)
    ok = PX_String(px, "UserID", userId, std::string()) && ok;
  ok = PX_Bool(px, "MultiSceneEdit", multiScene, false) && ok;
  // Saving must leave the control unchanged, so the setters run only after a load or a reset.
  if (px.IsLoading()) {
    control.SetMaximizeEditor(maximize);
    control.SetUserId(userId);
    control.SetMultiSceneEdit(multiScene);
  }
  return ok;
}
