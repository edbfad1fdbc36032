/*
 * The page keeps its choices in plain members: the listed file names, the offered set, the default
 * and the wizard flag. The tree only pictures them. OnInitDialog loads the members from the sheet,
 * fills the tree and binds the clicks; each click handler changes members and then calls
 * ShowChoices, which sets every box anew. StoreControls and CheckControls work from the same
 * members and never read the tree, so a new handler must change the members and not just a box.
 */
#include "attributes/ui/optionpages/CZerurizsSelectionPage.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/ui/TreeCheckBoxes.h"

#include <algorithm>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace zerurizs_selection_page {

constexpr UINT kHideWizardBox = 40745;
constexpr UINT kPrompt = 2770;
constexpr UINT kTree = 2771;
constexpr UINT kSelectAllButton = 5000;
constexpr UINT kSelectNoneButton = 5001;
constexpr UINT kSelectZerurizsText = 2654;
constexpr UINT kSelectDefaultText = 40790;
constexpr UINT kMiscellaneousText = 40524;
constexpr UINT kSelectOneText = 40525;
constexpr UINT kSelectDefaultRefusedText = 40791;

// The zeruriz a tree item stands for; group items carry none.
class ZerurizItemData : public wxTreeItemData {
public:
  explicit ZerurizItemData(std::string file) : m_file(std::move(file)) {}
  const std::string& File() const { return m_file; }

private:
  std::string m_file;
};

// Both names are raised to upper case first: "alpha" comes before "Beta" here, while a plain
// comparison would put the capital first.
bool NameBefore(const std::string& a, const std::string& b)
{
  return AsciiUpper(a) < AsciiUpper(b);
}

// The file of the zeruriz item; null for a group item.
const std::string* ItemFile(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
  // The cast of a null pointer is null too, so an item without data needs no test of its own. The
  // result points into the item's data and is valid only while that item is in the tree.
  const auto* data = dynamic_cast<const ZerurizItemData*>(tree.GetItemData(item));
  return data != nullptr ? &data->File() : nullptr;
}

// The group names in tree order: sorted without regard to letter case.
std::vector<std::string> SortedGroups(const zeruriz_selection::GroupFactsMap& groups)
{
  std::vector<std::string> names;
  for (const auto& [group, members] : groups)
    names.push_back(group);
  // The stable sort keeps names that differ only in letter case in the map's order, so
  // OnInitDialog and Fill walk the groups alike.
  std::stable_sort(names.begin(), names.end(), NameBefore);
  return names;
}

std::vector<wxTreeItemId> Children(const wxTreeCtrl& tree, const wxTreeItemId& parent)
{
  std::vector<wxTreeItemId> children;
  wxTreeItemIdValue cookie;
  // Only direct children are collected. The cookie carries the position between the calls, so the
  // same one must go through the whole loop.
  for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextChild(parent, cookie))
    children.push_back(child);
  return children;
}

}  // namespace zerurizs_selection_page

using namespace zerurizs_selection_page;

CZerurizsSelectionPage::CZerurizsSelectionPage() : COptionPage(kZerurizsSelectionPageId) {}

wxTreeCtrl* CZerurizsSelectionPage::Tree() const
{
  return dynamic_cast<wxTreeCtrl*>(FindControl(kTree));
}

void CZerurizsSelectionPage::OnInitDialog()
{
  std::string hiddenList;
  // Without a sheet the flag and the default keep their earlier values, and the hidden list stays
  // empty.
  if (CKVProperty* sheet = GetOptionsSheet()) {
    const ZerurizsSelectionFields& fields = sheet->Fields().zerurizs;
    hiddenList = fields.hideFileNames;
    m_hideWizard = fields.hideCaseWizard;
    m_default = fields.defaultZerurizName;
    const OptionsEnvironment& environment = sheet->Environment();
    if (environment.zerurizDocuments)
      m_groups = zeruriz_selection::GroupZerurizFacts(zeruriz_selection::FactsOf(environment.zerurizDocuments()),
                                                      LoadResString(kMiscellaneousText));
  }
  m_files.clear();
  m_offered.clear();
  // A file name that turns up again, in the same group or another, is passed over, so m_files
  // holds no duplicates.
  for (const std::string& group : SortedGroups(m_groups))
    for (const zeruriz_selection::ZerurizFacts& zeruriz : m_groups.at(group))
      if (!IsListed(zeruriz.masterFile)) {
        m_files.push_back(zeruriz.masterFile);
        // The key includes the closing bar, the form HiddenList appends, so a stored list is read
        // by the rule it was written with.
        if (!zeruriz_selection::HoldsHiddenKey(hiddenList, zeruriz.masterFile + "|"))
          m_offered.insert(zeruriz.masterFile);
      }
  SetControlChecked(*this, kHideWizardBox, m_hideWizard);
  if (wxTreeCtrl* tree = Tree()) {
    // The tree takes ownership of the image list and deletes it.
    tree->AssignStateImageList(MakeTreeCheckBoxImages(*tree));
    Fill();
    tree->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CZerurizsSelectionPage::OnBoxClick, this);
  }
  BindClick(*this, kHideWizardBox, [this] { OnWizardClick(); });
  BindClick(*this, kSelectAllButton, [this] { SelectEvery(true); });
  BindClick(*this, kSelectNoneButton, [this] { SelectEvery(false); });
  // Fill gives the items no check state; this call sets the first states along with the prompt and
  // the buttons.
  ShowChoices();
}

void CZerurizsSelectionPage::Fill()
{
  // The tree must exist: the pointer is used at once, and OnInitDialog calls this only after
  // testing it.
  wxTreeCtrl* tree = Tree();
  tree->DeleteAllItems();
  const wxTreeItemId root = tree->AddRoot(wxString());
  for (const std::string& group : SortedGroups(m_groups)) {
    const wxTreeItemId groupItem = tree->AppendItem(root, wxString::FromUTF8(group));
    // This is a copy, so sorting by description leaves the order in m_groups as it was loaded.
    std::vector<zeruriz_selection::ZerurizFacts> members = m_groups.at(group);
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return NameBefore(a.description, b.description); });
    // The tree owns each item's data and deletes it with the item. The two -1 values mean that the
    // item has no image of its own.
    for (const zeruriz_selection::ZerurizFacts& zeruriz : members)
      tree->AppendItem(groupItem, wxString::FromUTF8(zeruriz.description), -1, -1,
                       new ZerurizItemData(zeruriz.masterFile));
    tree->Expand(groupItem);
  }
}

bool CZerurizsSelectionPage::IsListed(const std::string& file) const
{
  // The comparison is exact, letter case included.
  return std::find(m_files.begin(), m_files.end(), file) != m_files.end();
}

bool CZerurizsSelectionPage::IsItemChecked(const wxTreeItemId& item) const
{
  const wxTreeCtrl* tree = Tree();
  return tree != nullptr && item.IsOk() && tree->GetItemState(item) == kTreeChecked;
}

void CZerurizsSelectionPage::ShowChoices()
{
  const UINT prompt = m_hideWizard ? kSelectDefaultText : kSelectZerurizsText;
  if (auto* text = dynamic_cast<wxStaticText*>(FindControl(kPrompt)))
    text->SetLabel(wxString::FromUTF8(LoadResString(prompt)));
  // The buttons choose the offered zerurizs; with the wizard hidden the tree shows the one default.
  for (const UINT button : {kSelectAllButton, kSelectNoneButton})
    if (wxWindow* window = FindControl(button))
      window->Enable(!m_hideWizard);
  wxTreeCtrl* tree = Tree();
  if (tree == nullptr)
    return;
  for (const wxTreeItemId& group : Children(*tree, tree->GetRootItem())) {
    bool anyChecked = false;
    // A group's box means "at least one": with one of three zerurizs checked the group shows
    // checked, and with none, or no members, unchecked. With the wizard hidden, only the default's
    // file can check a group.
    for (const wxTreeItemId& item : Children(*tree, group)) {
      const std::string* file = ItemFile(*tree, item);
      const bool checked = file != nullptr && (m_hideWizard ? *file == m_default : m_offered.count(*file) != 0);
      tree->SetItemState(item, checked ? kTreeChecked : kTreeUnchecked);
      anyChecked = anyChecked || checked;
    }
    tree->SetItemState(group, anyChecked ? kTreeChecked : kTreeUnchecked);
  }
}

void CZerurizsSelectionPage::OnBoxClick(wxTreeEvent& event)
{
  // The page sets every box itself; the tree's own turn to the next state is refused.
  event.Veto();
  wxTreeCtrl* tree = Tree();
  const wxTreeItemId item = event.GetItem();
  if (tree == nullptr || !item.IsOk())
    return;
  if (const std::string* file = ItemFile(*tree, item)) {
    // With the wizard hidden the boxes act like radio buttons: a click on the present default
    // leaves it chosen. Otherwise erase returns 0 when the file was not offered, and only then is
    // it inserted, which makes the click a toggle.
    if (m_hideWizard)
      m_default = *file;
    else if (!m_offered.erase(*file))
      m_offered.insert(*file);
  } else if (!m_hideWizard) {
    // A group's box takes its zerurizs with it.
    const bool offer = !IsItemChecked(item);
    // The direction was settled from the group's box before anything changed. As that box is
    // checked when any member is offered, a click on a group with one of three offered withdraws
    // all three, and the next click offers all three.
    for (const wxTreeItemId& child : Children(*tree, item))
      if (const std::string* childFile = ItemFile(*tree, child)) {
        if (offer)
          m_offered.insert(*childFile);
        else
          m_offered.erase(*childFile);
      }
  }
  ShowChoices();
}

void CZerurizsSelectionPage::OnWizardClick()
{
  // Only the flag changes. The offered set and the default are both kept, so switching the box
  // back shows the earlier choice again.
  m_hideWizard = IsControlChecked(*this, kHideWizardBox);
  ShowChoices();
}

void CZerurizsSelectionPage::SelectEvery(bool checked)
{
  // Clearing comes first for both buttons; for "none" the work is then done.
  m_offered.clear();
  if (checked)
    m_offered.insert(m_files.begin(), m_files.end());
  ShowChoices();
}

std::string CZerurizsSelectionPage::HiddenList() const
{
  std::string hiddenList;
  // The unchecked files are stored, not the checked ones. A zeruriz installed later is in no
  // stored list and so comes up as offered.
  for (const std::string& file : m_files)
    if (m_offered.count(file) == 0)
      zeruriz_selection::AppendHiddenKey(hiddenList, file + "|");
  return hiddenList;
}

void CZerurizsSelectionPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  ZerurizsSelectionFields& fields = sheet->Fields().zerurizs;
  // All three values are written whatever the mode, so the choice that is not in use at present is
  // saved too.
  fields.hideCaseWizard = m_hideWizard;
  fields.hideFileNames = HiddenList();
  fields.defaultZerurizName = m_default;
}

bool CZerurizsSelectionPage::CheckControls()
{
  // Nothing to choose from is nothing to refuse: the sheet could never be closed otherwise.
  if (m_files.empty())
    return true;
  // The flag decides which rule counts: an empty offered set is no obstacle while the wizard is
  // hidden.
  if (!m_hideWizard && m_offered.empty()) {
    ShowMessage(LoadResString(kSelectOneText), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The default is loaded without a test, so it may be empty or name a zeruriz that is no longer
  // listed. No box is checked then, and the user has to pick one.
  if (m_hideWizard && !IsListed(m_default)) {
    ShowMessage(LoadResString(kSelectDefaultRefusedText), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return true;
}
