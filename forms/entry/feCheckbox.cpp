/*
 * Borrows the window's check box control while the item is entered and keeps a 0 or 1 copy of the
 * value stored in the drawing. Entering reads that value, applies the click if there was one, and
 * only then binds the control. Each toggle is sent to the drawing at once, so leaving has nothing
 * to send and just gives the control back.
 */
#include "forms/entry/feCheckbox.h"

#include "core/base/StringHelpers.h"
#include "core/globals/kGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/controls/EntryControls.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <utility>

feCheckbox::feCheckbox(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId)
    : feItem(bounds, std::move(name), layerId, itemId)
{}

// The control may be bound to another item, so it counts as held only when its index is this
// item's. Without that test, leaving this item could detach the control from another one.
IEntryCheckboxControl* feCheckbox::Qry_HoldingControl() const
{
  IFormEntryWindow* window = Qry_Window();
  IEntryCheckboxControl* control = window != nullptr ? window->Qry_CheckboxControl() : nullptr;
  return control != nullptr && control->Qry_BoundIndex() == Qry_Index() ? control : nullptr;
}

bool feCheckbox::Qry_IsActive() const
{
  const IEntryCheckboxControl* control = Qry_HoldingControl();
  return control != nullptr && control->IsBound();
}

void feCheckbox::Exec_Refresh()
{
  const IEntryCheckboxControl* control = Qry_HoldingControl();
  if (control != nullptr && control->IsBound() && control->IsShown())
    Exec_Reenter();
}

void feCheckbox::Exec_ReadValue(kDrawing& drawing)
{
  // Stored text that reads as 2 counts as 0, which keeps 1 - m_value moving between 0 and 1.
  m_value = AtoiClamped(Qry_StoredText(drawing)) == 1 ? 1 : 0;
}

void feCheckbox::Exec_Activate(const RECT& rect, const std::optional<POINT>& click)
{
  IFormEntryWindow* window = Qry_Window();
  IEntryCheckboxControl* control = window != nullptr ? window->Qry_CheckboxControl() : nullptr;
  kDrawing* drawing = Qry_Drawing();
  if (control == nullptr || drawing == nullptr)
    return;
  Exec_ReadValue(*drawing);
  // The click that entered the item is its one toggle.
  if (click) {
    m_value = 1 - m_value;
    Exec_SendText(false);
    // The drawing has the last word: if it did not take the new value, m_value returns to the
    // stored one before the control is bound.
    Exec_ReadValue(*drawing);
  }
  control->Bind(*this, rect);
}

void feCheckbox::Exec_Toggle()
{
  m_value = 1 - m_value;
  Exec_SendText(false);
}

void feCheckbox::Exec_SendText(bool)
{
  // The value travels as the event's number and the texts stay empty; a final send is no different
  // from a live one.
  Exec_SendAttrib(form_entry::kNewValueCommand, "", "", "", m_value);
}

void feCheckbox::Exec_Deactivate()
{
  if (IEntryCheckboxControl* control = Qry_HoldingControl())
    control->Detach();
  // The repaint does not depend on holding the control, so the item's area is redrawn in either
  // case.
  if (kDrawWndContext* context = Qry_Context())
    context->InvalidateWorldRect(Qry_Bounds());
}

int feCheckbox::Qry_Cursor() const
{
  return static_cast<int>(kGlobals::kSystemHandCursor);
}
