/*
 * Moves four margin texts and a border choice between the options sheet's record and the page's
 * controls. Filling and storing both need a sheet and do nothing without one. The margins travel
 * as text, while shared length field helpers handle the arrows and the validation. Activating the
 * page commits the four fields again, and checking it validates them and then stores them.
 */
#include "attributes/ui/printpages/CPrintToScalePage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/options/ProductNameText.h"

namespace print_to_scale_page {

constexpr UINT kLeftMargin = 4085;
constexpr UINT kTopMargin = 4086;
constexpr UINT kRightMargin = 4087;
constexpr UINT kBottomMargin = 4006;
constexpr UINT kBorderBox = 4007;
constexpr UINT kPrintToScaleIntro = 4248;

// Each margin field with its arrows.
struct MarginRow {
  UINT field;
  UINT arrows;
};
// The arrow numbers do not follow the order of the fields, so the pairs are spelled out. Both
// loops below walk this table: a margin left out would get neither its arrows nor the commit on
// activation.
constexpr MarginRow kMarginRows[] = {
    {kLeftMargin, 4577}, {kTopMargin, 4580}, {kRightMargin, 4578}, {kBottomMargin, 4574}};

}  // namespace print_to_scale_page

using namespace print_to_scale_page;

CPrintToScalePage::CPrintToScalePage() : COptionPage(kPrintToScalePageId) {}

void CPrintToScalePage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  ReplaceProductName(*this, kPrintToScaleIntro);
  const PrintToScaleFields& fields = sheet->Fields().printToScale;
  SetControlText(*this, kLeftMargin, fields.leftMargin);
  SetControlText(*this, kTopMargin, fields.topMargin);
  SetControlText(*this, kRightMargin, fields.rightMargin);
  SetControlText(*this, kBottomMargin, fields.bottomMargin);
  SetControlChecked(*this, kBorderBox, fields.border);
  for (const MarginRow& row : kMarginRows)
    BindLengthField(*this, row.field, row.arrows);
}

bool CPrintToScalePage::OnSetActive()
{
  for (const MarginRow& row : kMarginRows)
    CommitLengthField(*this, row.field, nullptr);
  return true;
}

bool CPrintToScalePage::CheckControls()
{
  // The result is held while StoreControls runs, so the texts reach the record even when a length
  // is refused; only the return value reports the refusal.
  const bool valid = ValidateFourLengths(*this, kRightMargin, kBottomMargin);
  StoreControls();
  return valid;
}

void CPrintToScalePage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  PrintToScaleFields& fields = sheet->Fields().printToScale;
  fields.leftMargin = GetControlText(*this, kLeftMargin);
  fields.topMargin = GetControlText(*this, kTopMargin);
  fields.rightMargin = GetControlText(*this, kRightMargin);
  fields.bottomMargin = GetControlText(*this, kBottomMargin);
  fields.border = IsControlChecked(*this, kBorderBox);
}
