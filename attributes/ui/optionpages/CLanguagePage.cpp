/*
 * Swaps the layout's list for a radio list with one row per language code and puts the code of the
 * chosen row into the sheet's fields. OnInitDialog appends to the list and to m_codes in step, so
 * a row's position is also its index in m_codes, which Choose relies on. LanguageListName supplies
 * only the visible text.
 */
#include "attributes/ui/optionpages/CLanguagePage.h"

#include "afx/TextUtil.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LanguageFiles.h"
#include "measure/ui/cells/ReplaceControl.h"
#include "profile/ProfileFile.h"
#include "ui/controls/CRadioListBox.h"

namespace language_page {

constexpr UINT kLanguageList = 5129;
// The longest name taken from a string file.
constexpr std::size_t kLongestName = 259;

}  // namespace language_page

using namespace language_page;

// An empty path, a missing name and an empty name all end in the code itself, so a language
// without a usable string file still gets a readable row.
std::string LanguageListName(const std::string& programFolder, const std::string& code)
{
  const std::string file = GetLangStringFilePath(programFolder, code);
  std::string name;
  if (!file.empty())
    name = profile::ReadString(std::filesystem::u8path(file), "Language", "Name", kLongestName).value_or(std::string());
  return name.empty() ? code : name;
}

CLanguagePage::CLanguagePage() : COptionPage(kLanguagePageId) {}

void CLanguagePage::OnInitDialog()
{
  m_codes.clear();
  wxWindow* place = FindControl(kLanguageList);
  CKVProperty* sheet = GetOptionsSheet();
  if (place == nullptr || sheet == nullptr)
    return;
  // One language is chosen: each shows with a radio button, the chosen one's checked, in the
  // layout's list's place.
  auto* list = new CRadioListBox(place->GetParent(), place->GetId(), place->GetPosition(), place->GetSize());
  // The new list takes its parent, id, position and size from the placeholder, so it has to be
  // built before the placeholder is replaced.
  ReplaceControl(*place, *list);
  const OptionsEnvironment& environment = sheet->Environment();
  const std::string folder = environment.programFolder ? environment.programFolder() : std::string();
  const std::vector<std::string> codes =
      environment.languageCodes ? environment.languageCodes() : std::vector<std::string>();
  for (const std::string& code : codes) {
    const int position = list->Append(wxString::FromUTF8(LanguageListName(folder, code)));
    m_codes.push_back(code);
    // Case is ignored, so a stored "EN" still selects the row of "en". Without a match this loop
    // selects nothing.
    if (TextUtil::EqualsNoCase(code, sheet->Fields().language.code))
      list->SetSelection(position);
  }
  list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { Choose(event.GetInt()); });
}

// A position below zero or past the last code leaves the sheet's language unchanged.
void CLanguagePage::Choose(int position)
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet != nullptr && position >= 0 && static_cast<std::size_t>(position) < m_codes.size())
    sheet->Fields().language.code = m_codes[static_cast<std::size_t>(position)];
}
