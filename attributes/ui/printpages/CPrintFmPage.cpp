/*
 * Carries two check boxes between the page and the printFm fields that the options sheet holds.
 * OnInitDialog fills the boxes from the fields and StoreControls writes them back.
 */
#include "attributes/ui/printpages/CPrintFmPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/options/ProductNameText.h"

namespace print_fm_page {

constexpr UINT kMarkersBox = 5090;
constexpr UINT kTableBox = 5085;
constexpr UINT kPrintFmIntro = 4248;

}  // namespace print_fm_page

using namespace print_fm_page;

CPrintFmPage::CPrintFmPage() : COptionPage(kPrintFmPageId) {}

void CPrintFmPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  // Without a sheet the boxes keep their initial state and the intro text is left as it is, since
  // the product name is put in only after this check.
  if (sheet == nullptr)
    return;
  ReplaceProductName(*this, kPrintFmIntro);
  SetControlChecked(*this, kMarkersBox, sheet->Fields().printFm.markers);
  SetControlChecked(*this, kTableBox, sheet->Fields().printFm.table);
}

void CPrintFmPage::StoreControls()
{
  if (CKVProperty* sheet = GetOptionsSheet()) {
    sheet->Fields().printFm.markers = IsControlChecked(*this, kMarkersBox);
    sheet->Fields().printFm.table = IsControlChecked(*this, kTableBox);
  }
}
