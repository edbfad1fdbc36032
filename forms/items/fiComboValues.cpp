// The combo's value: shown, loaded from XML and from the casebook XML, checked, painted behind,
// sampled, remembered, handed to the entry window and chosen by a script.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettings.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/kEditTable.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "forms/entry/feCombo.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/SampleNumbers.h"
#include "forms/items/fiCombo.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <string>

namespace {

// Brings values into the code and text pair and answers what the pair shows, stores and lacks.
// Codes and texts from XML are looked up in the resolved edit table, and without a match the pair
// stays as it was. Samples, restored settings and casebook values are followed by
// Ntfy_valueChanged, while Exec_LoadXmlValue and a script's SetCode do without it. Painting
// refreshes the shown text first, and the check, its message and the background share the rule
// that text in a list-only item needs a code.
bool IsBlankValue(std::string text)
{
  // Only spaces are dropped, so a value of tabs still counts as content.
  std::erase(text, ' ');
  return text.empty();
}

// The index of the first entry with exactly that text; -1 when there is none.
int FindEntryText(const kEditTable& table, const std::string& text)
{
  for (int index = 0; index < table.GetCount(); ++index)
    if (table.GetText(index) == text)
      return index;
  return -1;
}
}  // namespace

void fiCombo::Draw(SDC& dc)
{
  Exec_ShowDisplayText();
  formItem::Draw(dc);
}

void fiCombo::Exec_LoadXmlValue(XmlCursor& xml, int)
{
  const int output = Qry_Setting(kPropComboOutData);
  if (output != kOutputCode && output != kOutputText)
    return;
  const EditTableCache::TablePtr table = Qry_ResolvedTable();
  if (table == nullptr)
    return;
  const std::string data = xml.Data();
  // ComboOutData decides how the element is read: with 1 its data is looked up as a code, with 2
  // as an exact entry text. Both halves of the pair then come from the entry found.
  const int index = output == kOutputCode ? table->FindCode(data) : FindEntryText(*table, data);
  if (index < 0)
    return;
  m_savedCode = table->GetCode(index);
  m_savedText = table->GetText(index);
  Exec_SetPair(m_savedCode, m_savedText);
}

std::unique_ptr<IFormEntryControl> fiCombo::Qry_CreateEntryItem(kLayer& layer)
{
  // The control receives the ids of layer and item, not pointers to them, and the table reference
  // as Qry_Property resolves it, so a relative item table arrives already resolved.
  return std::make_unique<feCombo>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id(),
                                   AtoiClamped(Qry_Property(kPropMaxChars)), Qry_Property(kPropEditTable),
                                   Qry_Setting(kPropComboEditShow), Qry_Setting(kPropComboComplete),
                                   Qry_Setting(kPropComboOutVisual), Qry_Flag(kFlagSet, kLimitToList) != 0);
}

bool fiCombo::Qry_CheckValue(kLayer&, std::string& message)
{
  message.clear();
  if (Qry_Flag(kFlagSet, kReadOnly) != 0)
    return true;
  const bool textWithoutCode = Qry_Code().empty() && !Qry_ComboText().empty();
  // Two things fail: text without a code in a list-only item, and a blank output value under a
  // rule of at least kRuleRequired. The result follows the message, so Qry_RequiredText has to
  // answer with some text in both cases.
  if ((Qry_Flag(kFlagSet, kLimitToList) != 0 && textWithoutCode) ||
      (IsBlankValue(Qry_Value()) && AtoiClamped(Qry_Property(kPropValidationRule)) >= kRuleRequired))
    message = Qry_RequiredText();
  return message.empty();
}

std::string fiCombo::Qry_RequiredText() const
{
  if (std::string tip = Qry_Property(kPropToolTip); !tip.empty())
    return tip;
  if (Qry_Flag(kFlagSet, kLimitToList) != 0 && Qry_Code().empty())
    return FormatNumberedMessage(kSelectFromListText, {Qry_ItemLabel()});
  if (IsBlankValue(Qry_Value()))
    return formItem::Qry_RequiredText();
  return {};
}

void fiCombo::Draw_EntryBackground(SDC& dc)
{
  // A read-only or linked item gets no entry background at all, not even the form item's.
  if (Qry_Flag(kFlagSet, kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty())
    return;
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && Qry_Flag(kFlagSet, kLimitToList) != 0 && Qry_Code().empty() && !Qry_ComboText().empty()) {
    dc.FillRect(Qry_Bounds(), &globals->GetSettings().Snapshot()->formItemBrushes[kFormItemBgValidationErr]);
    return;
  }
  formItem::Draw_EntryBackground(dc);
}

void fiCombo::Exec_FillSampleData(const std::string&, kParentResources& resources)
{
  if (!Qry_Code().empty())
    return;
  const EditTableCache::TablePtr table = Qry_ResolvedTable();
  if (table == nullptr || table->IsEmpty())
    return;
  // The return for an empty table above keeps this modulo from dividing by zero; sample number 7
  // with 3 entries picks index 1.
  const int index = NextSampleNumber() % table->GetCount();
  Exec_SetPair(table->GetCode(index), table->GetText(index));
  Ntfy_valueChanged(resources);
}

void fiCombo::Exec_Remember(int mode, const std::string& section, const std::string& key,
                            kBroadcastResources& resources)
{
  const std::string codeKey = key + "_code";
  const std::string textKey = key + "_text";
  switch (mode) {
  case kRememberSave:
    IniWriteString(section, codeKey, Qry_Code());
    IniWriteString(section, textKey, Qry_ComboText());
    break;
  case kRememberRestore: {
    const std::string code = IniReadString(section, codeKey, "");
    const std::string text = IniReadString(section, textKey, "");
    if (code == Qry_Code() && text == Qry_ComboText())
      break;
    Exec_SetPair(code, text);
    if (resources.parentResources)
      Ntfy_valueChanged(*resources.parentResources);
    break;
  }
  case kRememberForget:
    // A pair the user changed since it was remembered stays.
    if (IniReadString(section, textKey, "") == Qry_ComboText())
      Exec_SetPair("", "");
    IniWriteString(section, codeKey, "");
    IniWriteString(section, textKey, "");
    break;
  default:
    break;
  }
}

void fiCombo::SetCode(const std::string& code, kParentResources& resources)
{
  if (Qry_Style().Qry_Text() == nullptr || code == Qry_Code())
    return;
  const EditTableCache::TablePtr table = Qry_ResolvedTable();
  if (table == nullptr)
    return;
  SetProperty(kPropComboValueText, table->Qry_TextForCode(code));
  SetProperty(kPropComboValueCode, code);
  // Drops the saved pair and the live-edit mark, so a later final event starts from the script's
  // pair and not from one saved before it.
  Exec_ResetHandles();
  Exec_ShowDisplayText();
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
  Exec_ApplyClassTargetRow(resources);
}

void fiCombo::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&)
{
  if (!FormItemXml::AddItemElement(xml, *this))
    return;
  xml.SetAttribute("code", Qry_Code());
  xml.SetAttribute("text", Qry_ComboText());
}

void fiCombo::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  const std::string code = xml.Attribute("code");
  const std::string text = xml.Attribute("text");
  if (!code.empty()) {
    // A table chosen by formula is chosen before the code is looked up in it.
    if (TextUtil::StartsWithNoCase(TextUtil::TrimLeft(Qry_Property(kPropFormula)), "prop(EditTable)")) {
      std::string message;
      // The formula is built before its value is read; a failed build or an empty result keeps the
      // present table, and the message goes unused.
      if (Exec_BuildFormula(resources, message))
        if (const std::optional<std::string> table = Qry_FormulaValue(resources); table && !table->empty())
          SetProperty(kPropEditTable, *table);
    }
    const EditTableCache::TablePtr table = Qry_ResolvedTable();
    const int index = table != nullptr ? table->FindCode(code) : -1;
    if (index >= 0) {
      Exec_SetPair(table->GetCode(index), table->GetText(index));
      Ntfy_valueChanged(resources);
    }
  } else if (!text.empty() && Qry_Flag(kFlagSet, kLimitToList) == 0 && Qry_Setting(kPropComboOutVisual) == kShowText) {
    SetProperty(kPropComboValueText, text);
    if (ksText* component = Qry_Style().Qry_Text())
      component->SetText(text);
    Ntfy_valueChanged(resources);
  }
  // Reached on every path, even when nothing was loaded, so the row is classified by whatever pair
  // the item now holds.
  Exec_ApplyClassTargetRow(resources);
}
