/*
 * Copies a record of printout choices into check boxes and a logo row when the page opens, and
 * back when the page is stored. Both directions go through the virtual Values(), so the derived
 * page redirects them to the sheet's record without repeating the copying. The narrative choice is
 * not part of that record and stays in the page object.
 */
#include "attributes/ui/printpages/CPrintStandardPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"

namespace print_standard_page {

constexpr UINT kDetailsBox = 5083;
constexpr UINT kNarrativeBox = 5084;
constexpr UINT kDescriptionsBox = 5085;
constexpr UINT kLogoBox = 5086;
constexpr UINT kBrowseLogoButton = 5087;
constexpr UINT kFooterBox = 5088;
constexpr UINT kLogoPath = 5111;
constexpr UINT kLogoFrame = 5113;

}  // namespace print_standard_page

using namespace print_standard_page;

CPrintStandardPage::CPrintStandardPage() : CPrintStandardPage(kPrintStandardPageId) {}

// The logo row keeps only a reference to the page and the control numbers, so it can be built
// before the dialog has controls; Attach looks them up later.
CPrintStandardPage::CPrintStandardPage(UINT templateId)
    : COptionPage(templateId), m_logo(*this, kLogoBox, kLogoPath, kBrowseLogoButton, kLogoFrame)
{}

void CPrintStandardPage::OnInitDialog()
{
  PrintOcxFields& values = Values();
  SetControlChecked(*this, kDetailsBox, values.inclProperties);
  SetControlChecked(*this, kNarrativeBox, m_narrative);
  SetControlChecked(*this, kDescriptionsBox, values.inclDrDescriptions);
  SetControlChecked(*this, kFooterBox, values.inclPageNbr);
  m_logo.Attach(values.logo, values.inclLogo);
  // "Print Setup..." (4282) is there but does nothing.
}

void CPrintStandardPage::StoreControls()
{
  PrintOcxFields& values = Values();
  values.inclProperties = IsControlChecked(*this, kDetailsBox);
  values.inclDrDescriptions = IsControlChecked(*this, kDescriptionsBox);
  values.inclPageNbr = IsControlChecked(*this, kFooterBox);
  values.inclLogo = IsControlChecked(*this, kLogoBox);
  values.logo = m_logo.GetPath();
  // On a template without this box the earlier value stays, rather than being replaced by the
  // state of a control that is not there.
  if (FindControl(kNarrativeBox) != nullptr)
    m_narrative = IsControlChecked(*this, kNarrativeBox);
}

CPrintOcxPage::CPrintOcxPage() : CPrintStandardPage(kPrintOcxPageId) {}

PrintOcxFields& CPrintOcxPage::Values()
{
  CKVProperty* sheet = GetOptionsSheet();
  return sheet != nullptr ? sheet->Fields().printOcx : CPrintStandardPage::Values();
}
