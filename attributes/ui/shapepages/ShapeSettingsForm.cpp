/*
 * Turns a shape's properties and flags into a one-page form and writes edited values back to a
 * shape. Exec_Build asks the object for its attribute ids, then stacks the rows from the top down,
 * each row function returning where the next row starts. The item names carry the property number
 * or the flag set and mask, so Qry_Values and the static Exec_WriteBack need nothing but name and
 * value pairs. A change to a name's format must be made both where it is built and where it is
 * parsed.
 */
#include "attributes/ui/shapepages/ShapeSettingsForm.h"

#include "afx/TextUtil.h"
#include "attributes/ui/shapepages/ShapePageTarget.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SceneTypeProperty.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kFormScene = 1;
constexpr COLORREF kLabelOutline = 0xC0C0C0;
// Properties shown but not edited here, and those given more room.
constexpr WORD kReadOnlyProperties[] = {68, 69, 510, 1116, 1119};
constexpr WORD kTwoRowProperties[] = {11, 1102, 1104, 1303};
constexpr WORD kTemplateItemsProperty = 504;
constexpr int kTemplateItemsRows = 5;
// ComboEditShow, ComboComplete and ComboOutVisual: "2" on every combo of the form.
constexpr WORD kComboDisplayProperties[] = {fiCombo::kPropComboEditShow, fiCombo::kPropComboComplete,
                                            fiCombo::kPropComboOutVisual};
constexpr char kPropertyPrefix = 'S';
constexpr char kFlagPrefix = 'P';

template <std::size_t N>
bool Contains(const WORD (&list)[N], WORD property)
{
  return std::find(std::begin(list), std::end(list), property) != std::end(list);
}

// Every value item fits its text to its rectangle and keeps it from growing.
void FitValueText(kShape& item)
{
  item.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain, true);
}

// The value item's rectangle: right of the label column, `rows` rows high.
cfRect ValueRect(std::int32_t top, int rows)
{
  const std::int32_t left = ShapeSettingsForm::kLabelWidth;
  // Rows run towards smaller y: with top 0 and two rows the rectangle spans x 43200 to 100800 and
  // y 0 to -7200.
  return cfRect(SRect(left, top, left + ShapeSettingsForm::kValueWidth, top - rows * ShapeSettingsForm::kRowHeight));
}

// The comma-separated fields of a flag row's name ("P,<set>,<mask>").
std::vector<std::string> NameFields(const std::string& name)
{
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = name.find(',', start);
    // For the last field comma is npos, and substr cuts the oversized count at the end of the
    // string. "P,3,16" gives P, 3 and 16; a name without commas gives itself.
    fields.push_back(name.substr(start, comma - start));
    if (comma == std::string::npos)
      return fields;
    start = comma + 1;
  }
}

}  // namespace

ShapeSettingsForm::ShapeSettingsForm(EditTableLookup lookup) : m_lookup(std::move(lookup)) {}

ShapeSettingsForm::~ShapeSettingsForm() = default;

std::shared_ptr<kEditTable> ShapeSettingsForm::EditTableOf(WORD property) const
{
  // An injected lookup replaces the system tables entirely: when it returns null, the globals are
  // not asked.
  if (m_lookup)
    return m_lookup(property);
  kGlobals* globals = GetCurrentGlobals();
  EditTableCache::TablePtr table;
  if (globals == nullptr || !globals->GetEditTableCache().Qry_EditTableForProperty(property, table).m_ok)
    return nullptr;
  return table;
}

bool ShapeSettingsForm::Exec_Build(const ShapePageTarget& target)
{
  kShape* object = target.Qry_Object();
  if (object == nullptr)
    return false;
  auto workbook = std::make_unique<kWrkBk>();
  kWrkBk& book = *workbook;
  auto page = std::make_unique<kDrawing>(
      kFormName, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, static_cast<std::int16_t>(kUnitsPerInch)));
  page->SetPropertyInt(kPropSceneType, kFormScene);
  // Moving the unique_ptr below leaves the workbook where it is, so this pointer stays good for as
  // long as the casebook keeps it.
  m_form = book.Exec_AppendDrawing(std::move(page));
  m_casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
  // The unique_ptr owns the document, so nothing else may delete it.
  m_casebook->m_bAutoDelete = false;
  kLayer* layer = m_form->Exec_AddLayer(kEntryLayer);
  // The labels' text: the shapes' face at three quarters of a row.
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = kRowHeight * 3 / 4;
  layer->Qry_Style().SetTextStyle(font, 0, 1, viColor(0x000000), viColor(viColor::kTransparent), 0);

  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  object->Qry_AttribIds(target.Qry_HoldingLayerName(), properties, flags);
  std::int32_t top = 0;
  for (WORD property : properties)
    top = AddPropertyRow(*object, property, top);
  std::set<std::pair<int, DWORD>> listed;
  for (const ShapeFlagRow& flag : flags) {
    // A flag without a label gets no row, and the set drops repeated pairs, so one flag cannot
    // appear as two items with the same name.
    if (GetPropertyGroupLabel(flag.flagSet, flag.bit).empty() || !listed.emplace(flag.flagSet, flag.bit).second)
      continue;
    top = AddFlagRow(*object, flag.flagSet, flag.bit, top);
  }
  // Cleared last, so that filling the rows does not count as an edit by the user.
  m_casebook->SetModifiedFlag(false);
  return true;
}

void ShapeSettingsForm::AddLabel(const std::string& caption, std::int32_t top)
{
  auto label = std::make_unique<kCfTxt>(cfRect(SRect(0, top, kLabelWidth, top - kRowHeight)));
  label->Qry_Style().SetLineColor(viColor(kLabelOutline));
  label->Qry_Style().SetProfile(0);
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = kRowHeight * 3 / 4;
  label->Qry_Style().SetTextStyle(font, 0, 1, viColor(0x000000), viColor(viColor::kTransparent), 0)->SetText(caption);
  m_form->Qry_Layer(kEntryLayer)->Exec_AddShape(std::move(label), false);
}

std::int32_t ShapeSettingsForm::AddPropertyRow(kShape& object, WORD property, std::int32_t top)
{
  AddLabel(PropertyDisplayName(property), top);
  // Property 510 becomes "S 510"; Exec_WriteBack reads the number after the two leading
  // characters.
  const std::string name = std::string(1, kPropertyPrefix) + " " + std::to_string(property);
  const std::string value = object.Qry_Property(property);
  int rows = 1;
  std::unique_ptr<kShape> item;
  // An edit table takes precedence: a property that has one gets a single-row combo box, and the
  // row and read-only lists apply to text boxes alone.
  if (const std::shared_ptr<kEditTable> table = EditTableOf(property)) {
    auto combo = std::make_unique<fiCombo>(ValueRect(top, rows), name);
    combo->SetProperty(formItem::kPropEditTable, "^" + table->GetName());
    for (WORD setting : kComboDisplayProperties)
      combo->SetProperty(setting, "2");
    combo->SetProperty(fiCombo::kPropComboOutData, "1");
    // An unset property leaves the combo without a pair instead of looking up an empty code.
    if (!value.empty())
      combo->Exec_SetPair(value, table->Qry_TextForCode(value));
    item = std::move(combo);
  } else {
    if (Contains(kTwoRowProperties, property))
      rows = 2;
    else if (property == kTemplateItemsProperty)
      rows = kTemplateItemsRows;
    auto text = std::make_unique<fiText>(ValueRect(top, rows), name);
    if (Contains(kReadOnlyProperties, property))
      text->SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
    if (property == kTemplateItemsProperty)
      text->SetFlag(formItem::kFlagSet, formItem::kTextMultiline, true);
    text->Exec_SetTextValue(value);
    item = std::move(text);
  }
  FitValueText(*item);
  m_form->Qry_Layer(kEntryLayer)->Exec_AddShape(std::move(item), false);
  // The next row starts under the taller of label and value.
  return top - std::max(rows, 1) * kRowHeight;
}

std::int32_t ShapeSettingsForm::AddFlagRow(kShape& object, int flagSet, DWORD mask, std::int32_t top)
{
  AddLabel(GetPropertyGroupLabel(flagSet, mask), top);
  // Flag set 3 with mask 16 becomes "P,3,16", both in decimal, as Exec_WriteBack parses them.
  const std::string name = std::string(1, kFlagPrefix) + "," + std::to_string(flagSet) + "," + std::to_string(mask);
  auto combo = std::make_unique<fiCombo>(ValueRect(top, 1), name);
  combo->SetProperty(formItem::kPropEditTable, "^Boolean");
  for (WORD setting : kComboDisplayProperties)
    combo->SetProperty(setting, "2");
  combo->SetProperty(fiCombo::kPropComboOutData, "2");
  const bool set = object.Qry_Flag(flagSet, mask) != 0;
  // Exec_WriteBack looks only at the first letter, in either case, so the code "T" and the text
  // "True" both set the flag.
  combo->Exec_SetPair(set ? "T" : "F", set ? "True" : "False");
  FitValueText(*combo);
  m_form->Qry_Layer(kEntryLayer)->Exec_AddShape(std::move(combo), false);
  return top - kRowHeight;
}

std::map<std::string, std::string> ShapeSettingsForm::Qry_Values() const
{
  std::map<std::string, std::string> values;
  kLayer* layer = m_form != nullptr ? m_form->Qry_Layer(kEntryLayer) : nullptr;
  if (layer == nullptr)
    return values;
  // Members that are not form items are skipped, and of two items with one name the later value
  // wins.
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (const auto* item = dynamic_cast<const formItem*>(member.get()))
      values[item->Qry_Property(formItem::kPropName)] = item->Qry_Value();
  return values;
}

void ShapeSettingsForm::Exec_WriteBack(kShape& object, const std::map<std::string, std::string>& values)
{
  // The map is ordered by name, so the "P" flags are written before the "S" properties.
  for (const auto& [name, value] : values) {
    if (name.size() > 2 && name[0] == kPropertyPrefix) {
      // The number from the third character on.
      const auto property = static_cast<WORD>(AtoiClamped(name.substr(2)));
      if (object.Qry_Property(property) != value)
        object.SetProperty(property, value);
    } else if (!name.empty() && name[0] == kFlagPrefix) {
      const std::vector<std::string> fields = NameFields(name);
      // A flag name needs all three fields; without this check the indexing below would run past
      // the end.
      if (fields.size() < 3)
        continue;
      const int flagSet = AtoiClamped(fields[1]);
      const auto mask = static_cast<DWORD>(std::strtoul(fields[2].c_str(), nullptr, 10));
      // strtoul gives 0 for text that is not a number, and a zero mask names no flag.
      if (mask == 0 || value.empty())
        continue;
      // The cast to unsigned char is required because tolower is undefined for negative char
      // values. First letters other than t and f leave the flag as it is.
      const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
      if (first == 't')
        object.SetFlag(flagSet, mask, true);
      else if (first == 'f')
        object.SetFlag(flagSet, mask, false);
    }
  }
}
