// What the form item's value rules say: the text of a missing value, whether the value counts as
// empty, and the form entry background its validation bits (ValidationRule, 1114) call for.

#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettings.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/formItem.h"
#include "shapes/dc/SDC.h"

#include <utility>

namespace {
constexpr UINT kRequiredText = 8300;
// A ValidationRule of this or more makes the value required.
constexpr int kRequiredRule = 32;

}  // namespace

bool formItem::Qry_HasNoLineColour(const SDC& dc) const
{
  viColor colour;
  if (Qry_Style().Qry_LineColor(colour))
    return colour.Qry_RGB() == viColor::kTransparent;
  return dc.Qry_PenColor() == SDC::kNoColor;
}

std::string formItem::Qry_RequiredText() const
{
  if (std::string tip = Qry_Property(kPropToolTip); !tip.empty())
    return tip;
  std::string text = FormatNumberedMessage(kRequiredText, {Qry_ItemLabel()});
  // A language library without the string still says what is missing.
  return text.empty() ? Qry_ItemLabel() + " is required." : text;
}

void formItem::Qry_ValidationMessage(kParentResources& resources, std::string& message)
{
  message.clear();
  std::string failure;
  // A kind may leave a text behind for a value it accepts: only a failed check speaks.
  if (!Qry_IsValid(resources, failure))
    message = std::move(failure);
}

bool formItem::Qry_IsValueEmpty() const
{
  if (Qry_Flag(1, kExcludeRowEmpty) != 0)
    return true;
  std::string value = Qry_Value();
  value.erase(value.find_last_not_of(" \r\n\t") + 1);
  if (value.empty())
    return true;
  // A value the user did not enter leaves the row empty.
  const bool readOnlyWithoutPath = (m_itemFlags & kReadOnly) != 0 && Qry_Property(kPropXmlPath).empty();
  return readOnlyWithoutPath || Qry_Property(kPropFormula).starts_with('=') || !Qry_Property(kPropLinkItem).empty();
}

void formItem::Draw_EntryBackground(SDC& dc)
{
  if ((m_itemFlags & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty())
    return;
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return;
  const std::shared_ptr<const RefreshedSettings> settings = globals->GetSettings().Snapshot();
  const int rule = AtoiClamped(Qry_Property(kPropValidationRule));
  auto* drawing = dynamic_cast<kDrawing*>(dc.Qry_FormDrawing());
  kLayer* layer = drawing != nullptr ? drawing->Qry_Layer("Form Entry") : nullptr;
  if ((rule & (kRuleWarnIfEmpty | kRuleInvalidError | kRuleRequiredForSave)) != 0 && layer != nullptr) {
    std::string message;
    int chosen = -1;
    if (Qry_CheckValue(*layer, message)) {
      if ((rule & kRuleWarnIfEmpty) != 0 && Qry_ValueInLayer(*layer).empty())
        chosen = kFormItemBgIfInvalidWarning;
    } else if ((rule & kRuleRequiredForSave) != 0) {
      chosen = kFormItemBgRequiredForSave;
    } else if ((rule & kRuleInvalidError) != 0) {
      chosen = kFormItemBgIfInvalidError;
    }
    if (chosen >= 0) {
      dc.FillRect(Qry_Bounds(), &settings->formItemBrushes[chosen]);
      return;
    }
  }
  if (Qry_HasNoLineColour(dc))
    dc.FillRect(Qry_Bounds(),
                &settings->formItemBrushes[rule < kRequiredRule ? kFormItemBgRequiredNo : kFormItemBgRequiredYes]);
}
