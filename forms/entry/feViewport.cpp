/*
 * Lends the window's one transparent button to whichever item is being entered. Exec_Activate
 * binds the button, and after that the item knows the button is its own because the index stored
 * in the button equals the item's own index. Exec_Deactivate gives the button back.
 */
#include "forms/entry/feViewport.h"

#include "core/globals/kGlobals.h"
#include "forms/controls/EntryControls.h"
#include "forms/entry/IFormEntryWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <utility>

feViewport::feViewport(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId)
    : feItem(bounds, std::move(name), layerId, itemId)
{}

IEntryTranspButton* feViewport::Qry_HoldingButton() const
{
  IFormEntryWindow* window = Qry_Window();
  IEntryTranspButton* button = window != nullptr ? window->Qry_TranspButton() : nullptr;
  // IsBound is not asked here, so Exec_Deactivate can also detach a button that is no longer bound
  // but still carries this index. The callers that need a bound button ask for it themselves.
  return button != nullptr && button->Qry_BoundIndex() == Qry_Index() ? button : nullptr;
}

bool feViewport::Qry_IsActive() const
{
  const IEntryTranspButton* button = Qry_HoldingButton();
  return button != nullptr && button->IsBound();
}

void feViewport::Exec_Refresh()
{
  const IEntryTranspButton* button = Qry_HoldingButton();
  if (button != nullptr && button->IsBound() && button->IsShown())
    Exec_Reenter();
}

void feViewport::Exec_Activate(const RECT& rect, const std::optional<POINT>& click)
{
  IFormEntryWindow* window = Qry_Window();
  IEntryTranspButton* button = window != nullptr ? window->Qry_TranspButton() : nullptr;
  if (button == nullptr)
    return;
  button->Bind(*this, rect);
  // A click on a viewport opens what it shows.
  if (click)
    button->Exec_Open();
}

void feViewport::Exec_Deactivate()
{
  if (IEntryTranspButton* button = Qry_HoldingButton())
    button->Detach();
  if (kDrawWndContext* context = Qry_Context())
    context->InvalidateWorldRect(Qry_Bounds());
}

int feViewport::Qry_Cursor() const
{
  return static_cast<int>(kGlobals::kSystemHandCursor);
}
