/*
 * Edits the default text size, which may be typed as a point size or as a length. Arrows, focus
 * loss and the page check all go through CommitSize, which hands the typed text to CommitTextSize
 * with the drawing's scale and shows the normalised result. StoreControls then copies whatever the
 * field shows into the sheet.
 */
#include "attributes/ui/optionpages/CTextPage.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/kDgmScale.h"

#include <algorithm>

namespace text_page {

constexpr UINT kSizeField = 4160;
constexpr UINT kSizeArrows = 4686;
constexpr UINT kSizeMessage = 5494;
constexpr int kLargestPoints = 36;
constexpr int kCommitMode = 0;
constexpr int kPointUp = 3;
constexpr int kPointDown = 4;
constexpr double kSmallestInches = 0.1;
constexpr double kLargestFeet = 24.0;

// The hidden print rectangle's fields and arrows.
struct RectangleRow {
  UINT field;
  UINT arrows;
};
constexpr RectangleRow kRectangleRows[] = {{4089, 5091}, {4090, 5092}};

}  // namespace text_page

using namespace text_page;

// Tries the text as a point size first and only then as a length, so a text that both could read
// counts as points. The step mode goes to both attempts, so the arrows work for either form.
bool CommitTextSize(const kDgmScale& scale, std::string_view text, int step, bool metric, std::string& shown)
{
  std::string plain;
  if (scale.StepPointSizeText(step, text, shown, plain, kLargestPoints, kDgmScale::TypedUnitWords().pointWords))
    return true;
  kDgmScale::ParsedLength parsed;
  if (!scale.ParseLength(step, text, metric ? kDgmScale::kCentimetre : kDgmScale::kInch, parsed, true,
                         kDgmScale::TypedUnitWords()))
    return false;
  // Both limits are converted with the same scale as the parsed value, so all three are in logical
  // units. A length of 30 feet comes out as 24 feet, and one of 0.05 inch as 0.1 inch.
  const int logical = std::clamp(parsed.logical, scale.UnitsToLogical(kSmallestInches, kDgmScale::kInch),
                                 scale.UnitsToLogical(kLargestFeet, kDgmScale::kFoot));
  shown = scale.FormatLength(logical);
  return true;
}

CTextPage::CTextPage() : COptionPage(kTextPageId) {}

void CTextPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  SetControlText(*this, kSizeField, sheet->Fields().text.textSize);
  BindArrows(*this, kSizeArrows, [this](bool up) { CommitSize(up ? kPointUp : kPointDown); });
  BindFocusLoss(*this, kSizeField, [this] {
    // Focus can also leave the field when another page comes up; the commit is then left out.
    if (IsActiveOptionsPage(*this))
      CommitSize(kCommitMode);
  });
  for (const RectangleRow& row : kRectangleRows)
    BindLengthField(*this, row.field, row.arrows);
}

// Returns true without a drawing, as there is no scale to read the text with, so CheckControls
// accepts any text then. On false the field keeps what was typed. The arrow and focus handlers
// ignore the result; only CheckControls reports it.
bool CTextPage::CommitSize(int step)
{
  const CKVProperty* sheet = GetOptionsSheet();
  kDrawing* drawing = sheet != nullptr ? sheet->GetDrawing() : nullptr;
  if (drawing == nullptr)
    return true;
  std::string shown;
  if (!CommitTextSize(drawing->Qry_Scale(), GetControlText(*this, kSizeField), step, IsMetric(), shown))
    return false;
  SetControlText(*this, kSizeField, shown);
  return true;
}

bool CTextPage::CheckControls()
{
  if (!CommitSize(kCommitMode)) {
    ShowMessage(LoadResString(kSizeMessage), MB_OK);
    FocusControlLater(kSizeField);
    return false;
  }
  // Comes after the commit, so the sheet gets the normalised text and not the raw typing.
  StoreControls();
  return true;
}

void CTextPage::StoreControls()
{
  if (CKVProperty* sheet = GetOptionsSheet())
    sheet->Fields().text.textSize = GetControlText(*this, kSizeField);
}
