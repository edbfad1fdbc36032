// The text box's construction, copies, archive record, sheet, menu and its text.
#include "forms/items/fiText.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/ksText.h"

// Stores and restores a text box, brings older records up to the present schema and gives access
// to the text in its style's text component. Loading reads the schema byte, then the form item
// record, and only then adjusts flags and style, because the record would otherwise overwrite the
// adjustments. A box may have no text component: reading then gives an empty string, and writing
// goes through SetText instead.
IMPLEMENT_SERIAL(fiText, formItem, SerialSchemaOf("fiText"))

namespace {
// What a schema 1 record's text component becomes: the default face at this height and weight.
constexpr LONG kUpgradedFontHeight = -200;
// 400 is the normal weight of a Windows font. The height of -200 above stands for letters 200
// twips high, which is 10 points at 20 twips each.
constexpr LONG kUpgradedFontWeight = 400;
constexpr WORD kPropText = 510;
}  // namespace

fiText::fiText() = default;

fiText::fiText(const cfRect& rect, const std::string& name) : formItem(rect, name) {}

fiText::fiText(const fiText& other) : formItem(other), m_lines(other.m_lines)
{
  // A linked value comes from its source again; the copy does not carry the old one.
  if (!other.Qry_Property(kPropLinkItem).empty())
    if (ksText* text = Qry_Style().Qry_Text())
      text->SetText("");
}

fiText::~fiText() = default;

void fiText::Serialize(CArchive& ar)
{
  // Storing writes the current schema, so a record upgraded below is saved in the new form and is
  // not upgraded again.
  const BYTE schema = SerializeByte(ar, kTextSchema);
  formItem::Serialize(ar);
  if (ar.IsStoring())
    return;
  // The record carries no lines, and those held so far belong to the text before loading.
  m_lines.clear();
  // Records of the current schema are complete here; everything below is for older ones.
  if (schema >= kTextSchema)
    return;
  // These flags are set even for a box without a text component; the font, alignment, margin and
  // fill changes further down need one. The fitting flags live in the kCfWrap set, the multiline
  // flag in the item's own set.
  SetFlag(kCfWrap::kFlagSet, kTextFitToRect | kTextConstrain, true);
  SetFlag(kCfWrap::kFlagSet, kTextFitVertical, false);
  SetFlag(kFlagSet, kTextMultiline, false);
  ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr)
    return;
  LOGFONT font{};
  // Fills in the whole record first, so it must come before the height and weight that replace two
  // of its fields.
  InitDefaultLogFont(font);
  font.lfHeight = kUpgradedFontHeight;
  font.lfWeight = kUpgradedFontWeight;
  text->SetFont(font);
  text->SetHorzAlign(0);
  text->SetVertAlign(0);
  text->SetMargin(0);
  Qry_Style().ClearFill();
}

std::unique_ptr<kShape> fiText::Clone() const
{
  return CopyOfKind(*this);
}

UINT fiText::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiText::Qry_TypeNameId() const
{
  return kTypeName;
}

void fiText::Exec_ResetHandles()
{
  // The mark is cleared before the base class runs, so the handles are reset with it already off.
  SetEditState(Qry_EditState() & ~kMinHeightApplied);
  formItem::Exec_ResetHandles();
}

void fiText::Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const {}

std::vector<UINT> fiText::Qry_PropertyPages() const
{
  std::vector<UINT> pages;
  // A linked box gets its text from its source, so it has no text page: four pages instead of
  // five, the text page otherwise coming first.
  if (Qry_Property(kPropLinkItem).empty())
    pages.push_back(kPropText);
  pages.insert(pages.end(), {kPropLabel, kPropFormat, kPropPromptText, kPropToolTip});
  return pages;
}

void fiText::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(
      properties.end(),
      {kPropFormItemGuid,  kPropName,           kPropLegacyName,     kPropLabel,      kPropWidth,
       kPropAlias,         kPropRowKey,         kPropXmlPath,        kPropPromptText, kPropToolTip,
       kPropTextAllowed,   kPropTextCase,       kPropFormula,        kPropEnableRule, kPropLinkScene,
       kPropLinkItem,      kPropLinkIntermed,   kPropOverflowForm,   kPropFormat,     kPropMaxChars,
       kPropRememberGroup, kPropValidationRule, kPropBriefingOutput, kPropClassCode,  kPropClassification});
  // Each name is paired with the flag set it belongs to, and three sets are mixed here. The
  // leading std::pair gives the list its element type, so a new entry goes after it.
  for (const auto& [set, name] : {std::pair{kFlagSet, "CaseNote"},
                                  {kFlagSet, "RememberMe"},
                                  {kCfWrap::kFlagSet, "TextConstrain"},
                                  {kCfWrap::kFlagSet, "TextFitToRect"},
                                  {kCfWrap::kFlagSet, "TextFitVertical"},
                                  {kFlagSet, "TextMultiline"},
                                  {kFlagSet, "RowTextAuto"},
                                  {kFlagSet, "ReadOnly"},
                                  {kFlagSet, "ShellCheck"},
                                  {1, "HideInFrmEditor"},
                                  {1, "SuppressPrint"},
                                  {1, "SuppressXmlOut"},
                                  {kFlagSet, "SuppressXmlVal"},
                                  {kFlagSet, "RowCloneEmpty"},
                                  {kFlagSet, "PreventPaste"},
                                  {1, "ExcludeRowEmpty"},
                                  {1, "IgnoreItem"}})
    flags.push_back(ShapeFlagRowOf(set, name));
}

std::string fiText::Qry_TextValue() const
{
  const ksText* text = Qry_Style().Qry_Text();
  // A missing component and an empty text give the same result, so callers cannot tell them apart.
  return text != nullptr ? text->Qry_String() : std::string();
}

void fiText::Exec_SetTextValue(const std::string& text, IDrawing* drawing, const std::vector<DWORD>& path)
{
  // The drawing and path matter only when there is no component yet; otherwise the text is
  // replaced in place and both are ignored.
  if (ksText* component = Qry_Style().Qry_Text())
    component->SetText(text);
  else
    SetText(drawing, path, text);
}
