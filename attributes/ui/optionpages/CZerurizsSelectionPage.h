#pragma once
// "Zerurizs": which installed zerurizs new casebooks offer, or, with the case wizard hidden at
// start-up, the one zeruriz a new casebook starts from. The zerurizs stand in a tree of check boxes
// under their group names. The page edits the sheet's [ZerurizCustomSettings] values: the hidden
// list ("|" and each unchecked zeruriz's file name with a closing "|"), the wizard flag and the
// default zeruriz's file name.

#include "attributes/ui/options/COptionPage.h"
#include "casebook/zeruriz/ZerurizSelection.h"

#include <set>
#include <string>
#include <vector>
#include <wx/treebase.h>

class wxTreeCtrl;
class wxTreeEvent;

class CZerurizsSelectionPage : public COptionPage {
public:
  CZerurizsSelectionPage();

  void StoreControls() override;
  // Refuses with 40525 when the wizard is shown and no zeruriz is checked, and with 40791 when the
  // wizard is hidden and no listed zeruriz is the default; the messages only while messages are on.
  bool CheckControls() override;

  // The tree of the page's window; null without one.
  wxTreeCtrl* Tree() const;
  bool IsItemChecked(const wxTreeItemId& item) const;
  // The hidden list the checks give.
  std::string HiddenList() const;
  const std::string& DefaultZeruriz() const { return m_default; }

protected:
  void OnInitDialog() override;

private:
  void Fill();
  // The tree's boxes, the prompt and the buttons as the choices and the wizard flag say.
  void ShowChoices();
  void OnBoxClick(wxTreeEvent& event);
  void OnWizardClick();
  void SelectEvery(bool checked);
  // Whether a listed zeruriz has that file name.
  bool IsListed(const std::string& file) const;

  zeruriz_selection::GroupFactsMap m_groups;
  // Every listed zeruriz's file name, once, in tree order.
  std::vector<std::string> m_files;
  // The zerurizs new casebooks offer.
  std::set<std::string> m_offered;
  std::string m_default;
  bool m_hideWizard = false;
};
