#include "attributes/ui/optionpages/CLanguagePage.h"

#include "afx/TextUtil.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LanguageFiles.h"
#include "profile/ProfileFile.h"

#include <wx/listbox.h>

namespace language_page {

constexpr UINT kLanguageList = 5129;
// The longest name taken from a string file.
constexpr std::size_t kLongestName = 259;

}  // namespace language_page

using namespace language_page;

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
  auto* list = dynamic_cast<wxListBox*>(FindControl(kLanguageList));
  CKVProperty* sheet = GetOptionsSheet();
  if (list == nullptr || sheet == nullptr)
    return;
  const OptionsEnvironment& environment = sheet->Environment();
  const std::string folder = environment.programFolder ? environment.programFolder() : std::string();
  const std::vector<std::string> codes =
      environment.languageCodes ? environment.languageCodes() : std::vector<std::string>();
  list->Clear();
  for (const std::string& code : codes) {
    const int position = list->Append(wxString::FromUTF8(LanguageListName(folder, code)));
    m_codes.push_back(code);
    if (TextUtil::EqualsNoCase(code, sheet->Fields().language.code))
      list->SetSelection(position);
  }
  list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { Choose(event.GetInt()); });
}

void CLanguagePage::Choose(int position)
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet != nullptr && position >= 0 && static_cast<std::size_t>(position) < m_codes.size())
    sheet->Fields().language.code = m_codes[static_cast<std::size_t>(position)];
}
