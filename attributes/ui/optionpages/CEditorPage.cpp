/*
 * Moves the editor options between the sheet's shared fields and the page's controls. OnInitDialog
 * fills the controls and binds the clicks, the handlers keep the grid text in step with the unit
 * buttons, and StoreControls copies everything back. The grid size lives in m_gridSize between
 * those two calls, since its control shows a number with a unit word. A change of unit reaches the
 * sheet at the click, but the program itself just in CheckControls.
 */
#include "attributes/ui/optionpages/CEditorPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/options/ProductNameText.h"
#include "core/language/LoadResString.h"

#include <algorithm>
#include <array>

namespace editor_page {

constexpr UINT kMaximiseBox = 4246;
constexpr UINT kGrayLayersBox = 4156;
constexpr UINT kApexMarksBox = 4049;
constexpr UINT kTooltipsBox = 4078;
constexpr UINT kWhiteFillBox = 4081;
constexpr UINT kHandleSizeList = 4115;
constexpr UINT kLockGridBox = 40575;
constexpr UINT kGridSizeText = 40576;
constexpr UINT kGridArrowsId = 40580;
// The unit system buttons by list position: feet and inches, decimal feet, metric.
constexpr std::array<UINT, 3> kUnitButtons = {4817, 4818, 4816};
// An index into kUnitButtons, so it has to follow when the order of that array changes.
constexpr int kMetricPosition = 2;
constexpr UINT kGridMetreWord = 6650;
constexpr UINT kGridFootWord = 6652;
constexpr int kSmallestGrid = 1;
constexpr int kLargestGrid = 10;

}  // namespace editor_page

using namespace editor_page;

CEditorPage::CEditorPage() : COptionPage(kEditorPageId) {}

void CEditorPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  const EditorFields& fields = sheet->Fields().editor;
  const OptionsEnvironment& environment = sheet->Environment();
  ReplaceProductName(*this, kMaximiseBox);
  SetControlChecked(*this, kMaximiseBox, fields.maximise);
  SetControlChecked(*this, kGrayLayersBox, fields.grayLayers);
  SetControlChecked(*this, kApexMarksBox, fields.apexMarks);
  SetControlChecked(*this, kTooltipsBox, fields.tooltips);
  SetControlChecked(*this, kWhiteFillBox, fields.whiteFill);
  SetControlSelection(*this, kHandleSizeList, fields.handleSizePosition);
  // The stored value is the position in kUnitButtons, so one button at most is checked; position 2
  // checks Metric.
  for (std::size_t position = 0; position < kUnitButtons.size(); ++position) {
    SetControlChecked(*this, kUnitButtons[position], fields.unitSystemPosition == static_cast<int>(position));
    BindClick(*this, kUnitButtons[position], [this] { OnUnitSystem(); });
  }
  SetControlChecked(*this, kLockGridBox, fields.lockGrid);
  BindClick(*this, kLockGridBox, [this] { OnLockGrid(); });
  m_gridSize = fields.gridSize;
  // The size text starts in the program's unit system, as it was when the sheet was opened.
  ShowGridSize(environment.isMetric && environment.isMetric());
  ShowControls(*this, {kGridSizeText, kGridArrowsId}, fields.lockGrid);
  BindArrows(*this, kGridArrowsId, [this](bool up) { StepGrid(up); });
}

// Changes the unit word only: a size of 2 stays 2 when the unit switches between feet and metres.
void CEditorPage::ShowGridSize(bool metric)
{
  SetControlText(*this, kGridSizeText,
                 std::to_string(m_gridSize) + " " + LoadResString(metric ? kGridMetreWord : kGridFootWord));
}

void CEditorPage::StepGrid(bool up)
{
  // The clamp holds the ends: up from 10 gives 11 and returns to 10, down from 1 gives 0 and
  // returns to 1.
  m_gridSize = std::clamp(m_gridSize + (up ? 1 : -1), kSmallestGrid, kLargestGrid);
  ShowGridSize(IsMetric());
}

void CEditorPage::OnLockGrid()
{
  ShowControls(*this, {kGridSizeText, kGridArrowsId}, IsControlChecked(*this, kLockGridBox));
}

void CEditorPage::OnUnitSystem()
{
  const bool metric = IsControlChecked(*this, kUnitButtons[kMetricPosition]);
  // The sheet may be absent; the size text still follows the button.
  if (CKVProperty* sheet = GetOptionsSheet())
    sheet->SetMetric(metric);
  ShowGridSize(metric);
}

// Passes the unit system to the sheet and, when the environment has a callback for it, to the
// program. It refuses nothing and does not store the other controls, which is left to
// StoreControls.
bool CEditorPage::CheckControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return true;
  const bool metric = IsControlChecked(*this, kUnitButtons[kMetricPosition]);
  sheet->SetMetric(metric);
  if (sheet->Environment().setMetric)
    sheet->Environment().setMetric(metric);
  return true;
}

void CEditorPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  EditorFields& fields = sheet->Fields().editor;
  fields.maximise = IsControlChecked(*this, kMaximiseBox);
  fields.grayLayers = IsControlChecked(*this, kGrayLayersBox);
  fields.apexMarks = IsControlChecked(*this, kApexMarksBox);
  fields.tooltips = IsControlChecked(*this, kTooltipsBox);
  fields.whiteFill = IsControlChecked(*this, kWhiteFillBox);
  fields.handleSizePosition = GetControlSelection(*this, kHandleSizeList);
  // With no button checked the loop assigns nothing and the former position stays.
  for (std::size_t position = 0; position < kUnitButtons.size(); ++position)
    if (IsControlChecked(*this, kUnitButtons[position]))
      fields.unitSystemPosition = static_cast<int>(position);
  fields.lockGrid = IsControlChecked(*this, kLockGridBox);
  fields.gridSize = m_gridSize;
}
