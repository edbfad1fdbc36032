/*
 * Keeps the dialog's state in step with its view: the combo entries, the current group and the
 * listed items are held here in the same order as the view shows them, so an index from the view
 * can be looked up directly. A refresh reads the groups and the remembered one, fills the combo,
 * then fills the list from the catalogue. A search feeds the same list-filling step. Commands
 * start from the selected item and either change the catalogue and the list or fill the result and
 * report that the dialog should end.
 */
#include "templates/selection/TemplateSelectController.h"

#include "afx/MessageBox.h"
#include "casebook/document/OpenDocuments.h"
#include "casebook/templates/TemplateIcons.h"
#include "core/app/CEditorInstance.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <utility>

namespace template_select {
namespace {

constexpr char kSection[] = "PrivTemplates";
constexpr char kStartGroup[] = "StartGroup";
constexpr char kNeedsUpdate[] = "TemplatesNeedUpdateMsg";
constexpr char kAutoUpdate[] = "AutoUpdateCache";
constexpr char kManualUpdate[] = "TemplatesManualUpdate";
constexpr char kLogSource[] = "TemplateSelectDlg";
constexpr char kNarrowProduct[] = "Talmuir";
constexpr char kCustomCollection[] = "custom";

// Combo entries and list labels both sort as their windows do: letter case aside, then by case.
bool ComesBefore(const std::string& a, const std::string& b)
{
  // Lower case decides first, so "apple" precedes "Banana" although 'B' is the smaller byte. Only
  // strings equal in lower case fall back to the raw comparison, which puts "Alpha" before "alpha"
  // and makes the order independent of the input order.
  const std::string lowerA = GlobalUtil::ToLowerCopy(a);
  const std::string lowerB = GlobalUtil::ToLowerCopy(b);
  return lowerA != lowerB ? lowerA < lowerB : a < b;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
  return GlobalUtil::ToLowerCopy(a) == GlobalUtil::ToLowerCopy(b);
}

bool NeedsUpdate()
{
  return IniReadInt(kSection, kNeedsUpdate, 0) != 0;
}

}  // namespace
}  // namespace template_select

using namespace template_select;

TemplateSelectServices TemplateSelectServices::Defaults()
{
  TemplateSelectServices services;
  services.renderIcon = RenderTemplateIcon;
  services.isDocumentOpen = IsDocumentOpen;
  services.productName = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals ? globals->GetProductName() : std::string();
  };
  // The folders are refreshed before they are fetched, so a change of settings made while the
  // dialog is open reaches the next list update.
  services.templateFolders = [] {
    CEditorInstance instance;
    instance.RefreshTemplateFolders();
    return instance.GetTemplateFolders();
  };
  services.reloadProgress = TemplateReloadProgress;
  return services;
}

TemplateSelectController::TemplateSelectController(ITemplateSelectCatalogue& catalogue, ITemplateSelectView& view,
                                                   TemplateSelectServices services)
    : m_catalogue(catalogue), m_view(view), m_services(std::move(services))
{}

void TemplateSelectController::Start()
{
  RefreshGroups();
  UpdateStatusText();
}

bool TemplateSelectController::IsAllGroup() const
{
  // The "All" entry is known only by its localized text, compared without regard to case; there is
  // no separate flag for it.
  return EqualsNoCase(m_currentGroup, LoadResString(kStrAll));
}

void TemplateSelectController::RefreshGroups()
{
  // Allows the fills after this refresh to stop a background rescan once more; until the next
  // refresh, later fills do not repeat that.
  m_iconsFromFiles = false;
  m_groups = m_catalogue.GetGroups();
  m_currentGroup = IniReadString(kSection, kStartGroup, LoadResString(kStrAll));
  // Leaves the combo entries, the items and the view as they were, though the groups and current
  // group have already been read anew. It also guarantees FillGroupCombo at least one group to
  // dereference.
  if (m_groups.empty() || m_currentGroup.empty())
    return;
  // Must run before the search below: with a single group it replaces the current group, and the
  // search uses that value.
  FillGroupCombo();
  // The combo's own search: the first entry that begins with the group, letter case aside. The
  // entry found becomes the current group, so that a remembered prefix shows that entry's templates.
  const std::string wanted = GlobalUtil::ToLowerCopy(m_currentGroup);
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&wanted](const std::string& entry) {
    return GlobalUtil::ToLowerCopy(entry).starts_with(wanted);
  });
  // With entries "All", "Bridges", "Roads", a remembered "ro" gives index 2 and makes "Roads"
  // current; "xyz" matches nothing and falls back to index 0. The entries cannot be empty here, so
  // index 0 exists.
  const auto index = found == m_entries.end() ? 0 : found - m_entries.begin();
  m_currentGroup = m_entries[static_cast<std::size_t>(index)];
  m_view.SelectGroup(static_cast<int>(index));
  ShowGroupTemplates();
}

void TemplateSelectController::FillGroupCombo()
{
  m_entries.assign(m_groups.begin(), m_groups.end());
  // "All" is offered only when there are at least two groups. A sole group becomes current
  // whatever was remembered, since it would be the only entry.
  if (m_groups.size() > 1)
    m_entries.push_back(LoadResString(kStrAll));
  else
    m_currentGroup = *m_groups.begin();
  // "All" is sorted in among the groups rather than kept at an end. GroupChanged relies on this
  // order matching the combo's.
  std::stable_sort(m_entries.begin(), m_entries.end(), ComesBefore);
  m_view.SetGroups(m_entries);
}

void TemplateSelectController::ShowGroupTemplates()
{
  ITemplateSelectCatalogue::TemplateVector templates;
  // The groups are simply joined one after another; FillList sorts the combined records by label.
  if (IsAllGroup()) {
    for (const std::string& group : m_groups) {
      ITemplateSelectCatalogue::TemplateVector ofGroup = m_catalogue.GetTemplatesOfGroup(group);
      templates.insert(templates.end(), ofGroup.begin(), ofGroup.end());
    }
  } else {
    templates = m_catalogue.GetTemplatesOfGroup(m_currentGroup);
  }
  FillList(templates);
}

void TemplateSelectController::FillList(const ITemplateSelectCatalogue::TemplateVector& templates)
{
  m_items.clear();
  for (const TemplateInfoPtr& info : templates) {
    if (!info || !info->IsValid())
      continue;
    // The cached icon is tried first, because rendering one means opening the template's file. A
    // template that gets an icon from neither source is left out of the list altogether.
    int icon = IconFromCache(info);
    if (icon < 0) {
      // Building icons from files races a running rescan for the same files: stop it, once a refresh.
      if (!m_iconsFromFiles) {
        m_catalogue.ResetStopFlag();
        m_iconsFromFiles = true;
      }
      icon = IconFromFile(info);
    }
    if (icon >= 0)
      m_items.push_back({info->GetLabel(), icon, info->GetFilepath()});
  }
  // Each item carries its icon index and path, so sorting cannot separate them from the label.
  // Records with identical labels keep the order the catalogue gave.
  std::stable_sort(m_items.begin(), m_items.end(),
                   [](const TemplateListItem& a, const TemplateListItem& b) { return ComesBefore(a.label, b.label); });
  // The view must receive exactly m_items: later selections come back as bare indexes into it.
  m_view.ShowItems(m_items);
}

int TemplateSelectController::IconFromCache(const TemplateInfoPtr& info)
{
  const std::optional<TemplateIconPicture> picture =
      DecodeTemplateIcon(m_catalogue.GetTemplateImage(info), IniReadInt("Language", "LayoutRTL", 0) != 0);
  return picture ? m_view.AddIcon(*picture) : -1;
}

int TemplateSelectController::IconFromFile(const TemplateInfoPtr& info)
{
  using Failure = TemplateIconRender::Failure;
  const std::string& path = info->GetFilepath();
  const TemplateIconRender render = m_services.renderIcon(path);
  // Each failure gives -1, which drops the template from the list. The first three are logged; a
  // missing picture is passed over silently.
  switch (render.failure) {
  case Failure::kMissingFile:
    QLOG_SRC(kLogError, kLogSource) << "The template does not exist: " << path;
    return -1;
  case Failure::kNoWorkbook:
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain workbook from template file: " << render.loadError;
    return -1;
  case Failure::kNoDiagram:
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain drawing from workbook: " << path;
    return -1;
  case Failure::kNoPicture:
    return -1;
  case Failure::kNone:
    break;
  }
  const std::optional<TemplateIconPicture> picture =
      DecodeTemplateIcon(render.base64, IniReadInt("Language", "LayoutRTL", 0) != 0);
  const int icon = picture ? m_view.AddIcon(*picture) : -1;
  // Saved only after the picture was decoded and added to the image list, so text that could not
  // be shown is not written to the cache.
  if (icon >= 0) {
    // The next dialog takes the icon from the cache.
    m_catalogue.SetTemplateImage(info, render.base64);
  }
  return icon;
}

void TemplateSelectController::GroupChanged(int index)
{
  m_view.ShowNoMatches(false);
  // Also rejects -1, which would otherwise turn into a huge unsigned index.
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
    return;
  m_currentGroup = m_entries[static_cast<std::size_t>(index)];
  // Stored at once, because RefreshGroups takes the current group from the setting and not from
  // the member.
  IniWriteString(kSection, kStartGroup, m_currentGroup);
  ShowGroupTemplates();
}

void TemplateSelectController::SearchTextChanged(const std::string& text)
{
  m_view.ShowNoMatches(false);
  if (text.empty()) {
    ShowGroupTemplates();
    return;
  }
  // A null group widens the search to every group, which is what "All" stands for; otherwise the
  // search stays within the current one.
  const ITemplateSelectCatalogue::TemplateVector found =
      m_catalogue.SearchTemplates(text, IsAllGroup() ? nullptr : &m_currentGroup);
  // The items are emptied together with the view, so that no stale entry can be found through an
  // old index.
  if (found.empty()) {
    m_items.clear();
    m_view.ShowItems(m_items);
    m_view.ShowNoMatches(true);
    return;
  }
  FillList(found);
}

TemplateSelectController::TemplateInfoPtr TemplateSelectController::GetSelectedTemplate(bool showMessage) const
{
  const int index = m_view.GetSelectedItem();
  if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
    return nullptr;
  const std::string& path = m_items[static_cast<std::size_t>(index)].path;
  // The file is checked before the catalogue is asked, so a vanished file gives null even if the
  // catalogue still has its record.
  if (FileExists(path))
    return m_catalogue.GetTemplateInfo(path);
  if (showMessage && IsMessageDisplayOn())
    AfxMessageBox(FormatNumberedMessage(kStrFileGone, {path}));
  return nullptr;
}

void TemplateSelectController::Accept()
{
  // Asks without the message, and on null leaves the result as it stands.
  const TemplateInfoPtr info = GetSelectedTemplate(false);
  if (!info)
    return;
  m_result.path = info->GetFilepath();
  const std::string diagram = info->GetDiagram();
  // The comparison is exact, including case; any other diagram name, an empty one too, counts as
  // an incident.
  m_result.sceneType = diagram == "Person" ? kScenePerson : diagram == "Circuit" ? kSceneCircuit : kSceneIncident;
  m_catalogue.UpdateTemplateMetrics(info);
}

bool TemplateSelectController::ItemActivated()
{
  return GetSelectedTemplate(true) != nullptr;
}

void TemplateSelectController::ItemClicked()
{
  if (const TemplateInfoPtr info = GetSelectedTemplate(true))
    m_view.SetStatus(info->GetFilepath());
  else
    UpdateStatusText();
}

void TemplateSelectController::UpdateStatusText()
{
  m_view.SetStatus(LoadResString(NeedsUpdate() ? kStrNeedsUpdate : kStrSelectHint));
}

bool TemplateSelectController::CanModify(const TemplateInfoPtr& info) const
{
  // "Custom" and "CUSTOM" pass as well. A template open as a document is refused, and without an
  // isDocumentOpen service none counts as open. Null is allowed and gives false, which callers
  // rely on instead of testing first.
  return info && EqualsNoCase(info->GetCollection(), kCustomCollection) &&
         !(m_services.isDocumentOpen && m_services.isDocumentOpen(info->GetFilepath()));
}

TemplateMenuPlan TemplateSelectController::PlanMenu(bool fromMore)
{
  // The More button asks quietly, while a right click reports a missing file.
  const TemplateInfoPtr info = GetSelectedTemplate(!fromMore);
  TemplateMenuPlan plan;
  // A right click that finds no template falls back to the More menu.
  plan.menu = info && !fromMore ? kMenuTemplate : kMenuMore;
  plan.canRotate = info != nullptr;
  plan.canModify = CanModify(info);
  plan.removePersonAndCircuit = m_services.productName && m_services.productName() == kNarrowProduct;
  // While an update is pending the text stays empty, which keeps the menu resource's own wording.
  if (!NeedsUpdate())
    plan.updateListText = LoadResString(kStrRefreshList);
  if (fromMore && info && !info->GetLabel().empty())
    plan.rotateText = FormatNumberedMessage(kStrRotateLabelled, {info->GetLabel()});
  return plan;
}

bool TemplateSelectController::RunCommand(UINT command)
{
  switch (command) {
  case Commands::kTemplateDelete:
    DeleteSelected();
    return false;
  case Commands::kTemplateRotate: {
    const TemplateInfoPtr info = GetSelectedTemplate(true);
    std::int16_t degrees = 0;
    if (!info || !m_view.AskRotation(*info, degrees))
      return false;
    // Set before Accept, which fills in the path and scene type and counts the use but does not
    // touch the rotation.
    m_result.rotation = degrees;
    Accept();
    return true;
  }
  case Commands::kEditTemplateProperties:
    EditProperties();
    return false;
  case Commands::kEmptyIncident:
  case Commands::kEmptyPerson:
  case Commands::kEmptyCircuit:
    // An empty path tells the command that no template was chosen; only the scene type
    // distinguishes the three commands.
    m_result.path.clear();
    m_result.sceneType = command == Commands::kEmptyPerson    ? kScenePerson
                         : command == Commands::kEmptyCircuit ? kSceneCircuit
                                                              : kSceneIncident;
    return true;
  case Commands::kUpdateTemplateList:
    UpdateList();
    return false;
  case Commands::kTemplateSettings:
    m_view.OpenTemplateSettings();
    return false;
  default:
    return false;
  }
}

void TemplateSelectController::DeleteSelected()
{
  const int index = m_view.GetSelectedItem();
  // A non-null template proves that the index lies within m_items, so the erase below needs no
  // check of its own.
  const TemplateInfoPtr info = GetSelectedTemplate(true);
  // The menu offers Delete only where it may act; a command that reaches here otherwise does nothing.
  if (!CanModify(info) || m_catalogue.RemoveTemplate(info->GetFilepath()) != 0)
    return;
  // Removed only after the catalogue reported success, and from both the items and the view, to
  // keep their indexes equal.
  m_items.erase(m_items.begin() + index);
  m_view.DeleteItem(index);
  // Selects the item that moved up into the gap. Of three items, deleting index 1 selects the
  // former third, now at 1; deleting index 2 leaves two items, so the selection is cleared.
  m_view.SelectItem(static_cast<std::size_t>(index) < m_items.size() ? index : -1);
}

void TemplateSelectController::EditProperties()
{
  const TemplateInfoPtr info = GetSelectedTemplate(true);
  TemplateEditOutcome outcome;
  if (!CanModify(info) || !m_view.EditTemplate(*info, outcome))
    return;
  if (!outcome.newGroup.empty()) {
    // The refresh starts from the remembered group: remembering the new one makes it current.
    IniWriteString(kSection, kStartGroup, outcome.newGroup);
    RefreshGroups();
  } else {
    ShowGroupTemplates();
  }
  // The list has been rebuilt and sorted again, so the old index may now mean another template;
  // the label is used to find it.
  SelectItemLabelled(outcome.label);
}

void TemplateSelectController::SelectItemLabelled(const std::string& label)
{
  // The match is exact and the first one wins when labels repeat. Without a match, nothing is
  // selected here.
  const auto found = std::find_if(m_items.begin(), m_items.end(),
                                  [&label](const TemplateListItem& item) { return item.label == label; });
  if (found != m_items.end())
    m_view.SelectItem(static_cast<int>(found - m_items.begin()));
}

void TemplateSelectController::UpdateList()
{
  m_view.SetStatus(LoadResString(kStrUpdating));
  std::vector<std::string> folders =
      m_services.templateFolders ? m_services.templateFolders() : std::vector<std::string>();
  // A running rescan is told to stop before the folders are replaced and the catalogue is loaded
  // again. The groups can be refreshed only after the reload, since they are read from it.
  m_catalogue.ResetStopFlag();
  m_catalogue.SetTemplateFolders(std::move(folders));
  m_catalogue.Reload(m_services.reloadProgress);
  RefreshGroups();
  // Cleared after the reload, so PlanMenu offers the refresh wording from now on.
  IniWriteInt(kSection, kNeedsUpdate, 0);
  m_view.SetStatus(LoadResString(kStrSelectHint));
}

void TemplateSelectController::TemplatesChanged()
{
  // With neither setting stored, the manual one defaults to 1, so the first change rebuilds the
  // list and then writes "0". Later changes rebuild only if automatic updating is on or the manual
  // setting is made nonzero again.
  if (IniReadInt(kSection, kAutoUpdate, 0) != 0 || IniReadInt(kSection, kManualUpdate, 1) != 0) {
    // The items go first because their icon indexes refer to the image list that is about to be
    // replaced. If the catalogue turns out to be empty, RefreshGroups returns early and the list
    // stays empty.
    m_items.clear();
    m_view.ShowItems(m_items);
    m_view.ResetIcons();
    RefreshGroups();
    IniWriteString(kSection, kManualUpdate, "0");
  }
  UpdateStatusText();
}

void TemplateSelectController::Close()
{
  // Also records a group that became current without GroupChanged, such as the full name found for
  // a remembered prefix.
  IniWriteString(kSection, kStartGroup, m_currentGroup);
}
