// The text box's value: loaded from XML, checked, inserted from another item, recalculated, sampled,
// remembered, handed to the entry window, and checked as an auto-grow text.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/MessageTexts.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "forms/entry/feText.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/SampleNumbers.h"
#include "forms/items/fiText.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {
// TextAllowed values and the samples they choose.
constexpr int kSampleDigits = 2;
constexpr int kSampleLetters = 3;
constexpr int kSampleLettersAndDigits = 4;
constexpr int kSampleDecimal = 5;
// 0 and 1 lead to the same sample in Exec_FillSampleData; a value outside this list leaves the
// sample empty.
constexpr int kSampleAnyText = 0;
constexpr int kSampleAnyTextToo = 1;
constexpr const char* kAutoGrowIntro = "This edit control is configured as an auto-grow text box. ";

// The text comes in by value, so the caller's string stays as it was. The lambdas take unsigned
// char because toupper and tolower are undefined for negative char values. A case other than upper
// or lower returns the text unchanged.
std::string CasedSample(std::string text, int textCase)
{
  if (textCase == fiText::kUpperCase)
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  else if (textCase == fiText::kLowerCase)
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Only the space character is dropped; tabs and line breaks still count as content when
// Qry_CheckValue looks for an empty text.
std::string TextWithoutBlanks(std::string text)
{
  std::erase(text, ' ');
  return text;
}

// Null for a null drawing, for one that is not a kDrawing and for one without the layer, so each
// caller has to test the result.
kLayer* TextEntryLayerOf(IDrawing* drawing)
{
  auto* form = dynamic_cast<kDrawing*>(drawing);
  return form != nullptr ? form->Qry_Layer("Form Entry") : nullptr;
}
}  // namespace

void fiText::Exec_LoadXmlValue(XmlCursor& xml, int)
{
  // No drawing is passed, so a text component that is missing gets the defaults. Unlike
  // CasebookLoadXmlImplicit, nothing is compared or notified here.
  Exec_SetTextValue(xml.Data());
}

std::unique_ptr<IFormEntryControl> fiText::Qry_CreateEntryItem(kLayer& layer)
{
  const std::string name = Qry_Property(kPropName);
  // A linked text is filled by Draw_LinkedValue, so it gets no typing control. The two placeholder
  // names are compared with the item's own name here, not with its link.
  if (!Qry_Property(kPropLinkItem).empty() || TextUtil::EqualsNoCase(name, "PrintPageNumber") ||
      TextUtil::EqualsNoCase(name, "PrintCustomerName"))
    return nullptr;
  DWORD style = Qry_Flag(kFlagSet, kTextMultiline) != 0 ? feText::kMultilineStyle : feText::kSingleLineStyle;
  // Stays 0, which adds no alignment style, when there is no text component or it reports no
  // alignment.
  BYTE align = 0;
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_HorzAlign(align))
    style |= align == 1 ? feText::kCentred : align == 2 ? feText::kRightAligned : 0;
  const int textCase = AtoiClamped(Qry_Property(kPropTextCase));
  style |= textCase == fiText::kUpperCase   ? feText::kUpperCase
           : textCase == fiText::kLowerCase ? feText::kLowerCase
                                            : 0;
  return std::make_unique<feText>(Qry_Bounds(), name, layer.Qry_Id(), Qry_Id(), style,
                                  AtoiClamped(Qry_Property(kPropMaxChars)), textCase,
                                  AtoiClamped(Qry_Property(kPropTextAllowed)));
}

bool fiText::Qry_CheckValue(kLayer& layer, std::string& message)
{
  message.clear();
  const int rule = AtoiClamped(Qry_Property(kPropValidationRule));
  // The rule is read both as bits and as a rank: a read-only item is checked only when the
  // required-for-save bit is set, while the test below compares by size.
  if (Qry_Flag(kFlagSet, kReadOnly) != 0 && (rule & kRuleRequiredForSave) == 0)
    return true;
  if (!Qry_Property(kPropLinkItem).empty())
    return true;
  if (TextWithoutBlanks(Qry_ValueInLayer(layer)).empty() && rule >= kRuleRequired)
    message = Qry_RequiredText();
  // The message doubles as the result: it was cleared at the start, so it is empty unless the
  // required text was put into it.
  return message.empty();
}

bool fiText::Exec_InsertFromItem(formItem& source, int position, kParentResources& resources, std::string& message)
{
  // The source is read before anything is changed, so the failure path leaves this item's text
  // alone and names the source by its label or, without one, by its name.
  const std::string inserted = source.GetName();
  if (inserted.empty()) {
    std::string label = source.Qry_Property(kPropLabel);
    if (label.empty())
      label = source.Qry_Property(kPropName);
    message = FormatNumberedMessage(kSourceEmptyText, {label});
    return false;
  }
  const std::string own = GetName();
  // With "A" inserted into "B", position 0 gives "A\r\nB" and position 1 gives "B\r\nA".
  const std::string text = position == 0 ? inserted + "\r\n" + own : own + "\r\n" + inserted;
  kLayer* layer = TextEntryLayerOf(resources.drawing);
  // SetText needs the path of layer id and item id, so without the layer the text is set directly
  // on this item.
  if (layer != nullptr)
    SetText(resources.drawing, {layer->Qry_Id(), Qry_Id()}, text);
  else
    Exec_SetTextValue(text);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
  return true;
}

void fiText::Exec_Recalc(kParentResources& resources)
{
  const std::string formula = Qry_Property(kPropFormula);
  const std::string link = Qry_Property(kPropLinkItem);
  if (formula.empty() && link.empty())
    return;
  // Such a formula sends its result to a property or flag, so the method returns before this
  // item's text is touched.
  const bool targeted = TextUtil::StartsWithNoCase(formula, "prop(") || TextUtil::StartsWithNoCase(formula, "flag(");
  std::string value;
  if (!formula.empty()) {
    value = Qry_ValueForMember(resources, {});
    if (targeted) {
      Exec_SetPropOrFlag(resources, value, formula);
      return;
    }
  }
  // The row number replaces the value of an untargeted formula. Another link without a formula
  // ends here, leaving the text to Draw_LinkedValue.
  if (TextUtil::EqualsNoCase(link, "PrintRowNumber")) {
    kLayer* layer = TextEntryLayerOf(resources.drawing);
    value = layer != nullptr ? Qry_RowNumberText(*layer) : std::string();
  } else if (formula.empty()) {
    return;
  }
  // An unchanged value stops here, so it causes neither a repaint nor a change notification.
  if (value == GetName())
    return;
  Exec_SetTextValue(value, resources.drawing);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
  Ntfy_valueChanged(resources);
}

void fiText::Exec_FillSampleData(const std::string& prefix, kParentResources& resources)
{
  // A sample never overwrites a text already present, and no text component is created for it.
  if (!GetName().empty() || Qry_Style().Qry_Text() == nullptr)
    return;
  std::string sample;
  char buffer[64];
  switch (AtoiClamped(Qry_Property(kPropTextAllowed))) {
  case kSampleDigits:
    // The remainder plus one keeps the sample to a single digit from 1 to 9: number 20 gives 20 %
    // 9 + 1 = 3.
    sample = std::to_string(NextSampleNumber() % 9 + 1);
    break;
  case kSampleLetters:
    sample = "ABCDEFG";
    break;
  case kSampleLettersAndDigits:
    sample = "A1B2C3D4E5F6G7";
    break;
  // Number 5000 gives 5000 / 999 = 5 and so "5.00"; numbers below 999 give "0.00".
  case kSampleDecimal:
    // The quotient is whole; the sample shows it with two decimals in the classic form.
    std::snprintf(buffer, sizeof buffer, "%d.00", NextSampleNumber() / 999);
    sample = buffer;
    break;
  case kSampleAnyText:
  case kSampleAnyTextToo:
    sample = Qry_Property(kPropName) + "-" + prefix + "-" + std::to_string(NextSampleNumber());
    break;
  default:
    break;
  }
  // A limit of 0 or less means no limit. With a limit of 5, "A1B2C3D4E5F6G7" is cut to "A1B2C".
  if (const int most = AtoiClamped(Qry_Property(kPropMaxChars)); most > 0 && sample.size() > std::size_t(most))
    sample.resize(most);
  Exec_SetTextValue(CasedSample(sample, AtoiClamped(Qry_Property(kPropTextCase))));
  Ntfy_valueChanged(resources);
}

void fiText::Exec_Remember(int mode, const std::string& section, const std::string& key, kBroadcastResources&)
{
  if (Qry_Style().Qry_Text() == nullptr)
    return;
  switch (mode) {
  case kRememberSave: {
    // Base64 lets a text with line breaks fit into one profile entry. Line breaks in the encoded
    // form carry no data, so removing them loses nothing.
    std::string encoded = markup::EncodeBase64Line(GetName());
    std::erase(encoded, '\r');
    std::erase(encoded, '\n');
    IniWriteString(section, key, encoded);
    break;
  }
  case kRememberRestore: {
    const std::string stored = IniReadString(section, key, "");
    if (stored.empty())
      break;
    // A stored value that cannot be decoded, or decodes to nothing, leaves the current text in
    // place.
    if (const std::optional<std::string> decoded = markup::DecodeBase64(stored); decoded && !decoded->empty())
      Exec_SetTextValue(*decoded);
    break;
  }
  case kRememberForget: {
    const std::optional<std::string> decoded = markup::DecodeBase64(IniReadString(section, key, ""));
    // A text the user changed since it was remembered stays.
    if (decoded && !decoded->empty() && *decoded == GetName())
      Exec_SetTextValue("");
    // The entry is blanked even when the text stayed, so a later restore finds nothing to bring
    // back.
    IniWriteString(section, key, "");
    break;
  }
  default:
    break;
  }
}

void fiText::Exec_ValidateProperties(kBroadcastResources& resources)
{
  formItem::Exec_ValidateProperties(resources);
  // The cursor travels in the untyped value field, so whoever sends this broadcast must put an
  // XmlCursor or null there; the cast cannot check it.
  auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
  if (xml == nullptr || Qry_Flag(kFlagSet, kRowTextAuto) == 0)
    return;
  const std::string intro = kAutoGrowIntro;
  // One mask tests all three flags, so one or several of them set give a single issue, filed under
  // the fit-to-rect flag.
  if (Qry_Flag(kCfWrap::kFlagSet, kTextFitToRect | kTextConstrain | kTextFitVertical) != 0)
    Exec_AddFlagIssue(*xml, "Error", kCfWrap::kFlagSet, kTextFitToRect,
                      intro +
                          "These flags must be set to False: Fit Text to Rect, Fit Text Vertical, Constrain Text "
                          "Growth");
  if (Qry_Flag(kFlagSet, kTextMultiline) == 0)
    Exec_AddFlagIssue(*xml, "Error", kFlagSet, kTextMultiline,
                      intro + "The Multiline Text Box flag must be set to True.");
  kLayer* layer = TextEntryLayerOf(resources.drawing);
  const kShape* row = layer != nullptr ? Qry_ParentRow(*layer) : nullptr;
  // A missing layer or parent row is reported the same way as a row without the auto-grow flag.
  if (row == nullptr || row->Qry_Flag(kFlagSet, kRowTextAuto) == 0)
    Exec_AddFlagIssue(*xml, "Error", kFlagSet, kRowTextAuto,
                      intro + "It must be placed inside an auto-grow text row container");
}

void fiText::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&)
{
  // The value is written only when the item's element was added, so it cannot land under another
  // element.
  if (FormItemXml::AddItemElement(xml, *this))
    xml.AddChild("value", Qry_Value());
}

void fiText::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  // The search for "value" starts again from the first child, wherever the cursor stood before.
  xml.ResetChild();
  if (!xml.FindChild("value"))
    return;
  // The line breaks are converted before the comparison, so a text differing only in their stored
  // form is not taken for a change. A missing "value" keeps the current text, while an empty one
  // clears it.
  const std::string text = FormItemXml::LoadedLineBreaks(xml.ChildData());
  if (text == GetName())
    return;
  Exec_SetTextValue(text, resources.drawing);
  Ntfy_valueChanged(resources);
}
