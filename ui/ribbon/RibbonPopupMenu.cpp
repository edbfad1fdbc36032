/*
 * Turns the first popup of a menu resource into a free-standing menu that the caller owns.
 */
#include "ui/ribbon/RibbonPopupMenu.h"

#include "wx/WxResources.h"
#include "xtp/XtpImageManager.h"

#include <wx/menu.h>

std::unique_ptr<wxMenu> LoadRibbonPopupMenu(UINT menuNumber, const XtpImageManager& icons, int iconSize)
{
  const std::unique_ptr<wxMenu> resource(LoadMenu(menuNumber));
  // The count is tested first because an empty menu has no item at position 0 to look up.
  if (!resource || resource->GetMenuItemCount() == 0)
    return nullptr;
  const wxMenu* popup = resource->FindItemByPosition(0)->GetSubMenu();
  if (!popup)
    return nullptr;
  // A copy, so that the menu dropped down owns its items apart from the resource's menu bar form.
  auto menu = std::make_unique<wxMenu>();
  for (const wxMenuItem* source : popup->GetMenuItems()) {
    if (source->IsSeparator()) {
      menu->AppendSeparator();
      continue;
    }
    auto* item = new wxMenuItem(menu.get(), source->GetId(), source->GetItemLabel(), source->GetHelp());
    const wxBitmap icon = icons.FindIcon(static_cast<unsigned>(source->GetId()), iconSize, XtpImageState::Normal);
    if (icon.IsOk())
      item->SetBitmap(icon);
    // Appended only after its bitmap is set, since wx may need the picture when it creates the
    // native item. The menu owns the item from here.
    menu->Append(item);
  }
  return menu;
}
