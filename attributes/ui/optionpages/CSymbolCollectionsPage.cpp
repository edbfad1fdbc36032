/*
 * Lets the user tick collections in a list while m_choices holds the working state, apart from the
 * user's filter. OnInitDialog fills m_choices from the environment and the filter, clicks and
 * Restore Defaults change it, and OnOK applies it to the filter. List rows follow the order of
 * m_choices.Items(), so a row's position is the index used in both directions.
 */
#include "attributes/ui/optionpages/CSymbolCollectionsPage.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/MessageTexts.h"
#include "symbols/files/CSymbolFilterDictionary.h"

#include <wx/checklst.h>

namespace symbol_collections_page {

constexpr UINT kCollectionList = 5120;
constexpr UINT kRestoreDefaultsButton = 4450;
constexpr UINT kRestartText = 5500;
constexpr char kShownNameSection[] = "SymbolCollection";

}  // namespace symbol_collections_page

using namespace symbol_collections_page;

CSymbolCollectionsPage::CSymbolCollectionsPage() : COptionPage(kSymbolCollectionsPageId) {}

void CSymbolCollectionsPage::OnInitDialog()
{
  std::vector<SymbolCollectionItem> items;
  if (const CKVProperty* sheet = GetOptionsSheet()) {
    const OptionsEnvironment& environment = sheet->Environment();
    const CSymbolFilterDictionary* filter = environment.collectionFilter ? environment.collectionFilter() : nullptr;
    const std::vector<std::string> names =
        environment.symbolCollections ? environment.symbolCollections() : std::vector<std::string>();
    for (const std::string& name : names) {
      // The internal name is both the lookup key and the fallback, so a collection without a
      // translation shows under its own name.
      const std::string shown = environment.langString ? environment.langString(kShownNameSection, name, name) : name;
      // The filter names the collections that are hidden, so the check is the reverse of
      // HasFilter: if it holds only "Trees", that row starts unchecked and the others checked.
      // Without a filter every row starts checked.
      items.push_back({name, shown, filter == nullptr || !filter->HasFilter(name)});
    }
  }
  m_choices.Fill(std::move(items));
  if (auto* list = dynamic_cast<wxCheckListBox*>(FindControl(kCollectionList))) {
    list->Clear();
    for (const SymbolCollectionItem& item : m_choices.Items())
      list->Append(wxString::FromUTF8(item.shown));
    // The checks can be set only once the rows exist, so this follows the appending.
    ShowChecks();
    // The handler copies the state the list shows after the click instead of flipping its own
    // value, so the two cannot drift apart.
    list->Bind(wxEVT_CHECKLISTBOX, [this, list](wxCommandEvent& event) {
      const int position = event.GetInt();
      if (position >= 0)
        m_choices.SetChecked(static_cast<std::size_t>(position), list->IsChecked(static_cast<unsigned>(position)));
    });
  }
  BindClick(*this, kRestoreDefaultsButton, [this] { OnRestoreDefaults(); });
}

void CSymbolCollectionsPage::ShowChecks()
{
  auto* list = dynamic_cast<wxCheckListBox*>(FindControl(kCollectionList));
  if (list == nullptr)
    return;
  const std::vector<SymbolCollectionItem>& items = m_choices.Items();
  // Bounded by both counts, so a list with fewer rows than there are items is never indexed past
  // its end.
  for (std::size_t position = 0; position < items.size() && position < list->GetCount(); ++position)
    list->Check(static_cast<unsigned>(position), items[position].checked);
}

void CSymbolCollectionsPage::OnRestoreDefaults()
{
  const CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  const OptionsEnvironment& environment = sheet->Environment();
  const std::string path = environment.defaultCollectionFilterPath ? environment.defaultCollectionFilterPath() : "";
  const auto shownForm = [&environment](const std::string& name) {
    return environment.langString ? environment.langString(kShownNameSection, name, name) : name;
  };
  // Only m_choices and the visible checks change here; the user's filter waits for OnOK. When
  // RestoreDefaults returns false the checks stay as they are.
  if (m_choices.RestoreDefaults(path, shownForm))
    ShowChecks();
}

void CSymbolCollectionsPage::OnOK()
{
  CKVProperty* sheet = GetOptionsSheet();
  CSymbolFilterDictionary* filter =
      sheet != nullptr && sheet->Environment().collectionFilter ? sheet->Environment().collectionFilter() : nullptr;
  // Saving and the restart message both depend on Apply returning true, so an OK that changes
  // nothing neither writes the filter nor shows the message.
  if (filter != nullptr && m_choices.Apply(*filter)) {
    filter->Save();
    const OptionsEnvironment& environment = sheet->Environment();
    ShowMessage(FormatNumberedMessage(kRestartText, {environment.productName ? environment.productName() : ""}), MB_OK);
  }
  m_choices.Cancel();
  COptionPage::OnOK();
}

// Clicks reach the filter only through Apply, which this path does not call.
void CSymbolCollectionsPage::OnCancel()
{
  m_choices.Cancel();
  COptionPage::OnCancel();
}
