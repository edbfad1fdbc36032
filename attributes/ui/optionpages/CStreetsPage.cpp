/*
 * Shows six street lengths and an alignment choice from the sheet and writes them back as text.
 * The table kStreetRows ties each field to its arrows and its member of StreetsFields, so showing,
 * committing and storing are plain loops over it. CheckControls validates first and then calls
 * StoreControls.
 */
#include "attributes/ui/optionpages/CStreetsPage.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"

#include <string>

namespace streets_page {

constexpr UINT kTravelLane = 4100;
constexpr UINT kShoulder = 4102;
constexpr UINT kCurbReturn = 4101;
constexpr UINT kInnerStripe = 4103;
constexpr UINT kDashLengthId = 40578;
constexpr UINT kDashGapId = 40574;
constexpr UINT kAlignmentList = 4002;

struct StreetRow {
  UINT field;
  UINT arrows;
  // A pointer to member, so that one loop can read or write the matching string of whichever
  // StreetsFields object it is given.
  std::string StreetsFields::*text;
  // The dash fields are committed on activation, arrows and leaving only.
  bool commitOnFocusLoss;
};
const StreetRow kStreetRows[] = {
    {kTravelLane, 4581, &StreetsFields::travelLaneWidth, true},
    {kShoulder, 4579, &StreetsFields::shoulderWidth, true},
    {kCurbReturn, 4575, &StreetsFields::curbReturnSetback, true},
    {kInnerStripe, 4576, &StreetsFields::breakLineSetback, true},
    {kDashGapId, 4578, &StreetsFields::gapLength, false},
    {kDashLengthId, 4577, &StreetsFields::dashLength, false},
};

}  // namespace streets_page

using namespace streets_page;

CStreetsPage::CStreetsPage() : COptionPage(kStreetsPageId) {}

void CStreetsPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  const StreetsFields& fields = sheet->Fields().streets;
  for (const StreetRow& row : kStreetRows) {
    SetControlText(*this, row.field, fields.*row.text);
    const UINT field = row.field;
    // The field id is captured by value because the handler runs long after this loop has ended.
    BindArrows(*this, row.arrows, [this, field](bool up) { StepFeetField(*this, field, up); });
    if (row.commitOnFocusLoss)
      BindFocusLoss(*this, field, [this, field] { CommitFeetField(*this, field, nullptr); });
  }
  SetControlSelection(*this, kAlignmentList, fields.vehicleAlignmentPosition);
}

// Commits all six fields, including the two dash fields that have no focus-loss handler. The page
// becomes active whatever the commits find.
bool CStreetsPage::OnSetActive()
{
  for (const StreetRow& row : kStreetRows)
    CommitFeetField(*this, row.field, nullptr);
  return true;
}

bool CStreetsPage::CheckControls()
{
  // The sheet is written only after this check has passed for the six fields, so a refused check
  // stores nothing here.
  if (!ValidateLengthFields(*this, LengthFamily::kWorld,
                            {kTravelLane, kShoulder, kCurbReturn, kInnerStripe, kDashGapId, kDashLengthId},
                            MB_ICONINFORMATION))
    return false;
  StoreControls();
  return true;
}

// Copies the texts as they stand, without checking or normalising them; a caller that needs valid
// lengths has to validate first, as CheckControls does.
void CStreetsPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  StreetsFields& fields = sheet->Fields().streets;
  for (const StreetRow& row : kStreetRows)
    fields.*row.text = GetControlText(*this, row.field);
  fields.vehicleAlignmentPosition = GetControlSelection(*this, kAlignmentList);
}
