#pragma once
// The rules of the template selection dialog "Available Templates", free of any window toolkit: which
// groups the combo offers and which it selects, which templates the icon list shows and where their
// icons come from, the search, the context menus and their commands, the status line, the settings
// it remembers and the result the select-template command reads.
//
// Settings, section [PrivTemplates]: StartGroup (default string 8880 "All": read when the groups are
// refreshed, written on each group change and on Close), TemplatesNeedUpdateMsg (default 0: the status
// line and the Update List wording; 0 after Update List), AutoUpdateCache (default 0 here) and
// TemplatesManualUpdate (default 1; "0" after a rebuild), read on TemplatesChanged. [Language]
// LayoutRTL mirrors the icons.

#include "afx/WinTypes.h"
#include "templates/selection/ITemplateSelectCatalogue.h"
#include "templates/selection/ITemplateSelectView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TemplateIconRender;

namespace template_select {

// Menus.
inline constexpr UINT kMenuTemplate = 229;
inline constexpr UINT kMenuMore = 2643;

// Strings.
inline constexpr UINT kStrSelectHint = 7123;
inline constexpr UINT kStrAll = 8880;
inline constexpr UINT kStrSearch = 8887;
inline constexpr UINT kStrNoMatches = 40823;
inline constexpr UINT kStrRotateLabelled = 40839;
inline constexpr UINT kStrNeedsUpdate = 40842;
inline constexpr UINT kStrUpdating = 40852;
inline constexpr UINT kStrRefreshList = 40853;
inline constexpr UINT kStrFileGone = 40855;

// Scene types of the result.
inline constexpr int kScenePerson = 2;
inline constexpr int kSceneIncident = 3;
inline constexpr int kSceneCircuit = 4;

}  // namespace template_select

// What the dialog gives the select-template command after OK.
struct TemplateSelectResult {
  std::string path;  // empty: no template
  std::int16_t rotation = 0;
  int sceneType = 0;
};

// How a context menu is shown: the menu resource, which of its items are enabled or removed, and the
// texts that replace the resource's (empty: keep it).
struct TemplateMenuPlan {
  UINT menu = template_select::kMenuMore;
  bool canRotate = false;
  bool canModify = false;  // Delete and Edit Properties
  bool removePersonAndCircuit = false;
  std::string updateListText;
  std::string rotateText;
};

// What the dialog reaches beyond the catalogue; the defaults are the program's own.
struct TemplateSelectServices {
  std::function<TemplateIconRender(const std::string& path)> renderIcon;
  std::function<bool(const std::string& path)> isDocumentOpen;
  std::function<std::string()> productName;
  // The template folders configured in the settings, read again.
  std::function<std::vector<std::string>()> templateFolders;
  ITemplateSelectCatalogue::Progress reloadProgress;

  static TemplateSelectServices Defaults();
};

class TemplateSelectController {
public:
  using TemplateInfoPtr = ITemplateSelectCatalogue::TemplateInfoPtr;

  // Both must outlive the controller.
  TemplateSelectController(ITemplateSelectCatalogue& catalogue, ITemplateSelectView& view,
                           TemplateSelectServices services = TemplateSelectServices::Defaults());

  // The dialog opened: the groups and their templates, the status line.
  void Start();
  // The groups of the catalogue again, the remembered group selected and its templates shown. An
  // empty catalogue changes nothing the dialog shows.
  void RefreshGroups();
  // The current group's templates (every group's for "All") in the list.
  void ShowGroupTemplates();
  // The combo's entry at the index became the selection.
  void GroupChanged(int index);
  // The search box's text (after its typing pause); empty shows the current group again.
  void SearchTextChanged(const std::string& text);

  // The selected item's template: null without a selection, when the catalogue does not hold it, or
  // when its file has gone (message 40855 then, when `showMessage`).
  TemplateInfoPtr GetSelectedTemplate(bool showMessage) const;
  // OK: the selected template's path, scene type and one more use counted; without a selection the
  // path stays empty. The dialog ends with OK either way.
  void Accept();
  // A double click: true when a template is selected and the dialog should end with OK.
  bool ItemActivated();
  // A click or a key in the list: the selected template's path in the status line.
  void ItemClicked();
  void UpdateStatusText();

  // The menu of a right click in the list (with the file message) or of the More button.
  TemplateMenuPlan PlanMenu(bool fromMore);
  // Carries out a menu command: true when the dialog ends with OK.
  bool RunCommand(UINT command);

  // The template list changed on disk (message 1894): rebuilt when the settings ask for it.
  void TemplatesChanged();
  // The dialog closes: the current group is remembered.
  void Close();

  const TemplateSelectResult& GetResult() const { return m_result; }
  const std::string& GetCurrentGroup() const { return m_currentGroup; }
  const std::vector<std::string>& GetGroupEntries() const { return m_entries; }
  const std::vector<TemplateListItem>& GetItems() const { return m_items; }

private:
  bool IsAllGroup() const;
  void FillGroupCombo();
  void FillList(const ITemplateSelectCatalogue::TemplateVector& templates);
  int IconFromCache(const TemplateInfoPtr& info);
  int IconFromFile(const TemplateInfoPtr& info);
  // Whether Delete and Edit Properties may change the template.
  bool CanModify(const TemplateInfoPtr& info) const;
  void DeleteSelected();
  void EditProperties();
  void UpdateList();
  void SelectItemLabelled(const std::string& label);

  ITemplateSelectCatalogue& m_catalogue;
  ITemplateSelectView& m_view;
  TemplateSelectServices m_services;
  std::set<std::string> m_groups;
  // The combo's entries in the order shown.
  std::vector<std::string> m_entries;
  std::string m_currentGroup;
  // The list's items in the order shown.
  std::vector<TemplateListItem> m_items;
  bool m_iconsFromFiles = false;
  TemplateSelectResult m_result;
};
