/*
 * Building and context changes both work on m_tabs, which holds the decisions as well as the
 * pointers to the wx windows. BuildTabs creates the pages and their first panels, and ShowContext
 * records new decisions and then makes the windows follow them. Pages last and are merely shown or
 * hidden, but the panels of a shown page are destroyed and made again each time, so a panel or
 * button bar pointer must not be kept across ShowContext.
 */
#include "ui/ribbon/RibbonSettings.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/language/LoadResString.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "ui/ribbon/RibbonContext.h"
#include "ui/ribbon/RibbonGroupBuilder.h"
#include "wx/WxResources.h"
#include "xtp/XtpRibbonBar.h"

#include <utility>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

wxString Caption(UINT captionId)
{
  return wxString::FromUTF8(LoadResString(captionId));
}

// A large drop-down button with the caption below its icon, whose menu is the command's menu resource.
wxRibbonButtonBarButtonBase* AddPopup(RibbonGroupBuilder& group, RibbonItem& item, UINT menuNumber)
{
  wxRibbonButtonBarButtonBase* button = group.AddButton(item, wxRIBBON_BUTTON_DROPDOWN);
  if (button)
    group.AddPopupMenu(menuNumber);
  return button;
}

}  // namespace

RibbonSettings::RibbonSettings(ImageSource images) : m_images(std::move(images))
{
  // An empty std::function throws when called, so a default is put in its place.
  if (!m_images)
    m_images = [](UINT number) { return LoadImage(number); };
}

void RibbonSettings::Initialize(XtpRibbonBar& ribbon)
{
  Build(ribbon.GetImageManager());
}

void RibbonSettings::Build(XtpImageManager& images)
{
  m_imageManager = &images;
  m_records = MakeRibbonTabRecords();
  m_tabs = RibbonTabOrder(m_records);
  for (const RibbonItem& item : FurtherRibbonIcons())
    LoadRibbonIcon(item);
}

wxRibbonButtonBarButtonBase* RibbonSettings::CreateRotatePopup(RibbonGroupBuilder& group, RibbonItem& item)
{
  return AddPopup(group, item, Commands::kRotateMenu);
}

wxRibbonButtonBarButtonBase* RibbonSettings::CreateAlignPopup(RibbonGroupBuilder& group, RibbonItem& item)
{
  // Starts a block whatever the item's beginGroup says. If AddGroupPanel has just begun one, this
  // second call changes nothing.
  group.BeginBlock();
  return AddPopup(group, item, Commands::kAlignMenu);
}

bool RibbonSettings::AddGroupPanel(RibbonTab& tab, RibbonGroup& group)
{
  group.panel = m_ribbon->AddGroup(*tab.page, Caption(group.captionId));
  if (!group.panel)
    return false;
  RibbonGroupBuilder builder(*group.panel, *m_imageManager, IsTouchScreenMode());
  for (RibbonItem& item : group.items) {
    // Cleared before the visibility test, so that a skipped item keeps no pointer to an earlier
    // bar.
    item.control = nullptr;
    if (!item.visible)
      continue;
    if (item.beginGroup)
      builder.BeginBlock();
    if (item.factory)
      item.factory(builder, item);
    else
      builder.AddButton(item, wxRIBBON_BUTTON_NORMAL);
    RibbonGroupBuilder::ApplyEnabled(item);
  }
  return true;
}

bool RibbonSettings::BuildTabs(XtpRibbonBar& ribbon)
{
  m_ribbon = &ribbon;
  // Skipped after Initialize, since Build would replace the records and the tab list.
  if (!m_imageManager)
    Build(ribbon.GetImageManager());
  for (RibbonTab& tab : m_tabs) {
    tab.page = ribbon.AddTab(static_cast<int>(tab.tabId), Caption(tab.captionId));
    if (!tab.page)
      return false;
    // Icons are registered for invisible items too, because RebuildPage adds buttons later without
    // registering anything.
    for (RibbonGroup& group : tab.groups) {
      // wx takes a button's icons as it is added, so each item's icons are registered before it is.
      for (const RibbonItem& item : group.items)
        LoadRibbonIcon(item);
      if (!AddGroupPanel(tab, group))
        return false;
    }
  }
  if (wxRibbonBar* bar = ribbon.GetRibbon())
    bar->Realize();
  return true;
}

void RibbonSettings::RebuildPage(RibbonTab& tab)
{
  // All old panels go before new ones are added, so the page is filled again in the order of the
  // groups. The items of hidden groups are cleared here because AddGroupPanel will not reach them.
  for (RibbonGroup& group : tab.groups) {
    if (group.panel)
      group.panel->Destroy();
    group.panel = nullptr;
    for (RibbonItem& item : group.items)
      item.control = nullptr;
  }
  for (RibbonGroup& group : tab.groups)
    if (group.shown)
      AddGroupPanel(tab, group);
  tab.page->Realize();
}

void RibbonSettings::ShowContext(int kind, DWORD allowMask, DWORD contextMask)
{
  // Comes first, since the steps below read the shown, visible and enabled values it records.
  ApplyRibbonContext(m_tabs, static_cast<DWORD>(kind), allowMask, contextMask);
  wxRibbonBar* bar = m_ribbon ? m_ribbon->GetRibbon() : nullptr;
  if (!bar)
    return;
  // Held until Thaw at the end, so the bar is not repainted for each page. A return added in
  // between would leave it frozen.
  bar->Freeze();
  for (RibbonTab& tab : m_tabs) {
    if (!tab.page)
      continue;
    bar->ShowPage(static_cast<std::size_t>(bar->GetPageNumber(tab.page)), tab.shown);
    if (tab.shown)
      RebuildPage(tab);
  }
  // A hidden page stays drawn while it is the active one, so the first shown page takes its place.
  const int active = bar->GetActivePage();
  if (active == wxNOT_FOUND || !bar->IsPageShown(static_cast<std::size_t>(active))) {
    // With pages 0 and 2 hidden and page 2 active, page 1 is chosen. If no page is shown, the
    // active page is left as it was.
    for (std::size_t page = 0; page < bar->GetPageCount(); ++page) {
      if (bar->IsPageShown(page)) {
        bar->SetActivePage(page);
        break;
      }
    }
  }
  bar->Realize();
  bar->Thaw();
}
