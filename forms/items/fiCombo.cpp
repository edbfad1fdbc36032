// The combo's construction, copies, archive record, sheet, menu and the texts its pair gives.
#include "forms/items/fiCombo.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "core/tables/kEditTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/styles/ksText.h"

#include <utility>

IMPLEMENT_SERIAL(fiCombo, formItem, SerialSchemaOf("fiCombo"))

namespace {
// The schema whose records carried the pair after the base record.
constexpr BYTE kSchemaWithTrailingPair = 2;
constexpr int kHighestSetting = 4;

void ReplaceEvery(std::string& text, const std::string& from, const std::string& to)
{
  // The search resumes behind the inserted text, so a replacement that itself contains the sought
  // text is not replaced again, which would never end. An empty from would also loop for ever; the
  // callers pass %1 and %2.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

fiCombo::fiCombo() = default;

fiCombo::fiCombo(const cfRect& rect, const std::string& name) : formItem(rect, name) {}

fiCombo::fiCombo(const fiCombo& other) : formItem(other)
{
  // A copy starts without the live-edit bit even if the original has it; the other bits stay as
  // the base copy left them.
  SetEditState(Qry_EditState() & ~kLiveEdit);
}

fiCombo::~fiCombo() = default;

void fiCombo::Serialize(CArchive& ar)
{
  // The schema is read ahead of the base record but acted on after it, since the pair of a schema
  // 2 record sits behind the base data.
  const BYTE schema = SerializeByte(ar, kComboSchema);
  formItem::Serialize(ar);
  if (ar.IsStoring() || schema != kSchemaWithTrailingPair)
    return;
  std::string code;
  std::string text;
  ar >> code >> text;
  SetProperty(kPropComboValueCode, code);
  SetProperty(kPropComboValueText, text);
}

std::unique_ptr<kShape> fiCombo::Clone() const
{
  return CopyOfKind(*this);
}

UINT fiCombo::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiCombo::Qry_TypeNameId() const
{
  return kTypeName;
}

void fiCombo::Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const {}

void fiCombo::Exec_ResetHandles()
{
  formItem::Exec_ResetHandles();
  m_savedCode.clear();
  m_savedText.clear();
  SetEditState(Qry_EditState() & ~kLiveEdit);
}

void fiCombo::Exec_SnapshotProperty()
{
  formItem::Exec_SnapshotProperty();
  SetProperty(SavedCopyNumber(kPropEditTableXref), Qry_Property(kPropEditTableXref));
}

std::vector<UINT> fiCombo::Qry_PropertyPages() const
{
  return {kPropLabel, kPropFormat, kPropPromptText, kPropToolTip, kPropComboSuggestion};
}

void fiCombo::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(
      properties.end(),
      {kPropFormItemGuid,   kPropName,           kPropLegacyName,     kPropLabel,          kPropWidth,
       kPropAlias,          kPropXmlPath,        kPropPromptText,     kPropToolTip,        kPropComboSuggestion,
       kPropComboShortList, kPropEditTable,      kPropFormula,        kPropEditTableXref,  kPropEnableRule,
       kPropMaxChars,       kPropRememberGroup,  kPropComboValueCode, kPropComboValueText, kPropComboEditShow,
       kPropComboComplete,  kPropComboOutVisual, kPropFormat,         kPropComboOutData,   kPropValidationRule,
       kPropBriefingOutput, kPropClassTargetRow, kPropClassCode,      kPropClassification});
  // Each name is paired with its set because the flags are spread over several: the text ones
  // belong to kCfWrap's. The first row's std::pair gives the bare braces their type.
  for (const auto& [set, name] : {std::pair{kFlagSet, "CaseNote"},
                                  {kFlagSet, "LimitToList"},
                                  {kFlagSet, "DynamicUnique"},
                                  {kFlagSet, "RememberMe"},
                                  {kFlagSet, "ReadOnly"},
                                  {kFlagSet, "ShellCheck"},
                                  {kCfWrap::kFlagSet, "TextConstrain"},
                                  {kCfWrap::kFlagSet, "TextFitToRect"},
                                  {kCfWrap::kFlagSet, "TextFitVertical"},
                                  {1, "HideInFrmEditor"},
                                  {1, "SuppressPrint"},
                                  {1, "SuppressXmlOut"},
                                  {kFlagSet, "SuppressXmlVal"},
                                  {kFlagSet, "RowCloneEmpty"},
                                  {1, "ExcludeRowEmpty"},
                                  {1, "IgnoreItem"}})
    flags.push_back(ShapeFlagRowOf(set, name));
}

int fiCombo::Qry_Setting(WORD number) const
{
  const int value = AtoiClamped(Qry_Property(number));
  // Values outside 0 to 4 fall back to 0, so a stored 7 acts as 0.
  return value >= 0 && value <= kHighestSetting ? value : 0;
}

std::string fiCombo::Qry_DisplayText() const
{
  const std::string code = Qry_Code();
  const std::string text = Qry_ComboText();
  switch (Qry_Setting(kPropComboOutVisual)) {
  case kShowCode:
    return code;
  case kShowText:
    return text;
  case kShowFormatted: {
    // With both halves empty, the fixed parts of the format, or the joining blank, must not show
    // on their own.
    if (code.empty() && text.empty())
      return {};
    std::string format = Qry_Property(kPropFormat);
    // A format without placeholders is not used: code A1 and text Oak then show as A1 Oak.
    if (format.find("%1") == std::string::npos && format.find("%2") == std::string::npos)
      return code + " " + text;
    // With the format %2 (%1) the same pair becomes Oak (A1).
    ReplaceEvery(format, "%1", code);
    ReplaceEvery(format, "%2", text);
    return format;
  }
  default:
    return {};
  }
}

std::string fiCombo::Qry_Value() const
{
  switch (Qry_Setting(kPropComboOutData)) {
  case kOutputCode: {
    const std::string code = Qry_Code();
    // An entry with text but no code gives its text instead; with LimitToList set the empty code
    // is returned as it is.
    return code.empty() && Qry_Flag(kFlagSet, kLimitToList) == 0 ? Qry_ComboText() : code;
  }
  case kOutputText:
    return Qry_ComboText();
  default:
    return {};
  }
}

std::string fiCombo::Qry_ValueInLayer(kLayer&) const
{
  return Qry_DisplayText();
}

std::string fiCombo::Qry_MemberValue(const std::string& member) const
{
  if (TextUtil::EqualsNoCase(member, "code"))
    return Qry_Code();
  if (TextUtil::EqualsNoCase(member, "text"))
    return Qry_ComboText();
  // Any other member name, an empty one included, yields the value chosen by the output setting;
  // the two names above match in any case.
  return Qry_Value();
}

std::string fiCombo::Qry_Suggestion() const
{
  const std::string suggestion = Qry_Property(kPropComboSuggestion);
  // "Pick one|Choose a colour" gives Pick one; without a bar find returns npos and substr takes
  // the whole text.
  return suggestion.substr(0, suggestion.find('|'));
}

std::string fiCombo::Qry_StatusText() const
{
  const std::string suggestion = Qry_Property(kPropComboSuggestion);
  // In the same example the status text is Choose a colour. A bar with nothing behind it gives an
  // empty status; the tool tip serves only when there is no bar.
  if (const std::size_t bar = suggestion.find('|'); bar != std::string::npos)
    return suggestion.substr(bar + 1);
  return Qry_Property(kPropToolTip);
}

void fiCombo::Exec_ShowDisplayText()
{
  // A style without a text object has nowhere to show the pair, and the call does nothing.
  if (ksText* text = Qry_Style().Qry_Text())
    text->SetText(Qry_DisplayText());
}

void fiCombo::Exec_SetPair(const std::string& code, const std::string& text)
{
  SetProperty(kPropComboValueCode, code);
  SetProperty(kPropComboValueText, text);
  // Comes last because the display text is built from the pair just set.
  Exec_ShowDisplayText();
}

void fiCombo::Exec_ClearValue()
{
  formItem::Exec_ClearValue();
  SetProperty(kPropComboValueCode, "");
  SetProperty(kPropComboValueText, "");
}

EditTableCache::TablePtr fiCombo::Qry_ResolvedTable()
{
  EditTableCache::TablePtr table;
  kGlobals* globals = GetCurrentGlobals();
  const std::string reference = Qry_Property(kPropEditTable);
  // The order matters: globals is tested before it is used, and the cache is asked only when a
  // table is named. A failed lookup gives null even if table was filled.
  if (globals == nullptr || reference.empty() ||
      !globals->GetEditTableCache().Qry_EditTable(*this, reference, table).m_ok)
    return nullptr;
  return table;
}

std::string fiCombo::Qry_CodeModifier(kParentResources&)
{
  const std::string code = Qry_Code();
  if (code.empty())
    return {};
  const EditTableCache::TablePtr table = Qry_ResolvedTable();
  return table != nullptr ? table->Qry_ModifierForCode(code) : std::string();
}

formItem::RuleSourceValue fiCombo::Qry_RuleSourceValue(const std::string& member, kParentResources& sourceResources)
{
  RuleSourceValue seen = formItem::Qry_RuleSourceValue(member, sourceResources);
  // The modifier is set after the form item has answered, replacing whatever it put there; the
  // value it gave stays.
  seen.modifier = Qry_CodeModifier(sourceResources);
  return seen;
}
