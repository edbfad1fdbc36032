/*
 * Shows the page's own update choices in its controls and reads them back in StoreControls,
 * keeping the old number of days when the field does not hold a usable number.
 */
#include "attributes/ui/optionpages/CCheckUpdatePage.h"

#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"

#include <charconv>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace check_update_page {

constexpr UINT kMajorBox = 8695;
constexpr UINT kMinorBox = 8689;
constexpr UINT kDaysField = 8694;

}  // namespace check_update_page

using namespace check_update_page;

CCheckUpdatePage::CCheckUpdatePage() : COptionPage(kCheckUpdatePageId) {}

void CCheckUpdatePage::OnInitDialog()
{
  SetControlChecked(*this, kMajorBox, m_major);
  SetControlChecked(*this, kMinorBox, m_minor);
  SetControlText(*this, kDaysField, std::to_string(m_days));
  // The number of days takes digits only.
  if (auto* days = dynamic_cast<wxTextCtrl*>(FindControl(kDaysField)))
    days->SetValidator(wxTextValidator(wxFILTER_DIGITS));
}

void CCheckUpdatePage::StoreControls()
{
  m_major = IsControlChecked(*this, kMajorBox);
  m_minor = IsControlChecked(*this, kMinorBox);
  const std::string text = GetControlText(*this, kDaysField);
  int days = 0;
  // The whole text must parse: an empty field gives an error, "12a" stops before the end and a
  // number too large for int is out of range, so m_days stays as it was in each case.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  if (error == std::errc() && end == text.data() + text.size())
    m_days = days;
}
