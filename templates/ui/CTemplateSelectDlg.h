#pragma once
// The modal dialog "Available Templates" (layout 10036) in which the user starts a drawing from a
// template: the groups combo, the search box, the icon list of the group's templates (each item's
// tool tip shows its template's description), the context menus, the status line and OK, More and
// Cancel. Its rules are the controller's; this class is the
// windows. While shown it hears message 1894 (the template list changed) as the window of the end of
// a template library reload.

#include "drawing/drawings/DrawingDialogs.h"
#include "templates/selection/DictionarySelectCatalogue.h"
#include "templates/selection/TemplateSelectController.h"
#include "wx/WindowMessageTarget.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>

class CTemplateDictionary;
class CTemplateListCtrl;
class MessageEvent;
class kDrawWndContext;
class kDrawing;
class wxChoice;
class wxImageList;
class wxListEvent;
class wxMenu;
class wxStaticText;

namespace Ribbon {
class SearchEdit;
}

class CTemplateSelectDlg : public wxDialog, private ITemplateSelectView {
public:
  static constexpr unsigned kLayout = 10036;
  static constexpr int kSearchBox = 40709;
  static constexpr int kGroupCombo = 40738;
  static constexpr int kList = 40795;
  static constexpr int kMoreButton = 40796;
  static constexpr int kNoMatchesText = 40823;
  static constexpr int kStatusLine = 4552;
  static constexpr int kIconSide = 100;

  // Over the catalogue, for the drawing of the window context (the context opens the template
  // settings; either may be null in tests). The catalogue must outlive the dialog.
  CTemplateSelectDlg(ITemplateSelectCatalogue& catalogue, kDrawWndContext* context, kDrawing* drawing,
                     TemplateSelectServices services = TemplateSelectServices::Defaults());
  ~CTemplateSelectDlg() override;

  // Loads the layout over the parent and fills it; false when the layout did not load.
  bool Create(wxWindow* parent);

  const TemplateSelectResult& GetResult() const { return m_controller.GetResult(); }
  TemplateSelectController& Controller() { return m_controller; }
  CTemplateListCtrl& List() const { return *m_list; }
  wxChoice& Groups() const { return *m_groups; }
  Ribbon::SearchEdit& SearchBox() const { return *m_search; }
  wxStaticText& NoMatches() const { return *m_noMatches; }
  std::string StatusText() const;
  TargetId MessageTargetId() const { return m_target.Id(); }
  // The menu resource of a right click (false) or of More (true), its popup (PopupOf) as it would be
  // shown; null when the resource does not load.
  std::unique_ptr<wxMenu> MakeMenu(bool fromMore);
  static wxMenu* PopupOf(wxMenu& loaded);

private:
  // The view.
  void SetGroups(const std::vector<std::string>& entries) override;
  void SelectGroup(int index) override;
  int AddIcon(const TemplateIconPicture& picture) override;
  void ResetIcons() override;
  void ShowItems(const std::vector<TemplateListItem>& items) override;
  void DeleteItem(int index) override;
  int GetSelectedItem() const override;
  void SelectItem(int index) override;
  void ShowNoMatches(bool show) override;
  void SetStatus(const std::string& text) override;
  bool AskRotation(const CTemplateInfo& info, std::int16_t& degrees) override;
  bool EditTemplate(const CTemplateInfo& info, TemplateEditOutcome& outcome) override;
  void OpenTemplateSettings() override;

  // The search box in the place the layout keeps for it.
  void MakeSearchBox();
  void ShowMenu(bool fromMore);
  void RunCommand(unsigned command);
  void EndWithOk();

  void OnGroupChanged(wxCommandEvent& event);
  void OnMore(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnListActivated(wxListEvent& event);
  void OnListClick(wxListEvent& event);
  void OnListKeyDown(wxListEvent& event);
  void OnListRightClick(wxListEvent& event);
  void OnListKillFocus(wxFocusEvent& event);
  void OnMessage(MessageEvent& event);

  ITemplateSelectCatalogue& m_catalogue;
  kDrawWndContext* m_context;
  kDrawing* m_drawing;
  TemplateSelectController m_controller;
  wxChoice* m_groups = nullptr;
  CTemplateListCtrl* m_list = nullptr;
  // The file path of each list item, in the list's order: the items' data points at these, which
  // keep their place while items come and go.
  std::vector<std::unique_ptr<std::string>> m_keys;
  Ribbon::SearchEdit* m_search = nullptr;
  wxStaticText* m_noMatches = nullptr;
  wxStaticText* m_status = nullptr;
  std::unique_ptr<wxImageList> m_icons;
  // Last: it stops taking messages before the rest goes.
  WindowMessageTarget m_target;
};

// Runs the dialog modally over the window of the context, over the dictionary: true with the choice
// after OK, false after Cancel or when the layout did not load.
bool RunTemplateSelectDialog(CTemplateDictionary& dictionary, kDrawWndContext& context, kDrawing& drawing,
                             TemplateChoice& choice);
