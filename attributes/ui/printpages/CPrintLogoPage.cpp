/*
 * Shows the custom logo settings of the options sheet through a LogoRow and writes them back in
 * StoreControls.
 */
#include "attributes/ui/printpages/CPrintLogoPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"

namespace print_logo_page {

constexpr UINT kCustomLogoBox = 5086;
constexpr UINT kCustomLogoBrowse = 5087;
constexpr UINT kCustomLogoPath = 5111;
constexpr UINT kCustomLogoFrame = 5113;

}  // namespace print_logo_page

using namespace print_logo_page;

CPrintLogoPage::CPrintLogoPage()
    : COptionPage(kPrintLogoPageId), m_logo(*this, kCustomLogoBox, kCustomLogoPath, kCustomLogoBrowse, kCustomLogoFrame)
{}

void CPrintLogoPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  // The row is attached even without a sheet, then with default fields, so it is set up in either
  // case; StoreControls has nowhere to write and returns early.
  const PrintLogoFields fields = sheet != nullptr ? sheet->Fields().printLogo : PrintLogoFields();
  m_logo.Attach(fields.logoPath, fields.useLogo);
}

void CPrintLogoPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  sheet->Fields().printLogo.useLogo = IsControlChecked(*this, kCustomLogoBox);
  sheet->Fields().printLogo.logoPath = m_logo.GetPath();
}
