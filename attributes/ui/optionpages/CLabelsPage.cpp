/*
 * Applies a length limit to five label fields and fills them with default texts on request. The
 * table kLabelRows drives both jobs: OnInitDialog walks it to set the limit, UseDefaults walks it
 * to look up and show each text. The results go straight into the controls; the sheet serves only
 * as the way to the language lookup.
 */
#include "attributes/ui/optionpages/CLabelsPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/settings/ProfileAccess.h"
#include "core/ui/CSpellEditCtrl.h"

namespace labels_page {

constexpr UINT kUseDefaultsButton = 10002;
constexpr char kLabelSection[] = "SystemForm_Label";
constexpr int kDefaultMaxLength = 20;

// Each label's field, its key in the language file and its English text.
struct LabelRow {
  UINT field;
  const char* key;
  const char* english;
};
constexpr LabelRow kLabelRows[] = {
    {10007, "CASE_NUMBER", "Case Number:"},
    {10008, "DATE_FULL", "Date:"},
    {10009, "LOCATION", "Location:"},
    {10010, "NARRATIVE_HEADING", "Narrative:"},
    {10011, "DIAGRAM_DESCRIPTION", "Description:"},
};

}  // namespace labels_page

using namespace labels_page;

CLabelsPage::CLabelsPage() : COptionPage(kLabelsPageId) {}

void CLabelsPage::OnInitDialog()
{
  // A LabelMaxLength of 0 or less sets no limit at all, and the check also keeps a negative number
  // out of the unsigned cast below.
  const int maxLength = IniReadInt(kLabelSection, "LabelMaxLength", kDefaultMaxLength);
  for (const LabelRow& row : kLabelRows)
    if (auto* field = dynamic_cast<CSpellEditCtrl*>(FindControl(row.field)); field != nullptr && maxLength > 0)
      field->SetMaxLength(static_cast<unsigned long>(maxLength));
  BindClick(*this, kUseDefaultsButton, [this] { UseDefaults(); });
}

void CLabelsPage::UseDefaults()
{
  const CKVProperty* sheet = GetOptionsSheet();
  const OptionsEnvironment* environment = sheet != nullptr ? &sheet->Environment() : nullptr;
  for (const LabelRow& row : kLabelRows) {
    // The English text goes into the lookup as its third argument and also stands in when there is
    // no sheet or no lookup function, so the button works in both cases.
    const std::string text = environment != nullptr && environment->langString
                                 ? environment->langString(kLabelSection, row.key, row.english)
                                 : std::string(row.english);
    SetControlText(*this, row.field, text);
  }
}
