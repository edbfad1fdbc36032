/*
 * Turns a form's items into an editable page and turns the edited cells back into item properties
 * and flags. Exec_Build lays out the columns, header, rows and frame in a casebook it owns, and
 * gives editable cells a key in their Description. Qry_CellValues gathers those keys with the
 * current values, and the static Exec_WriteBack parses them to find the items again by id. The key
 * format is thus a contract between Exec_AddRow and Exec_WriteBack, and must change in both
 * together.
 */
#include "forms/ui/dialogs/FormItemPropGrid.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
constexpr int kFormPage = 1;
constexpr const char* kEntryLayer = "Form Entry";
constexpr const char* kSettingsSection = "ShapeProperties";
constexpr LONG kBold = 700;
constexpr BYTE kCentred = 1;
// The fixed columns and their widths in inches.
constexpr double kTypeInches = 1.5;
constexpr double kIdInches = 0.65;
constexpr double kNameInches = 3.75;
constexpr WORD kComboShowSettings[] = {kPropComboEditShow, kPropComboComplete, kPropComboOutVisual};

// Rounds instead of truncating, as widths such as 0.65 have no exact binary form: 0.65 inches
// gives 9360 units, 1.5 gives 21600.
std::int32_t InchesToUnits(double inches)
{
  return static_cast<std::int32_t>(std::lround(inches * FormItemPropGrid::kUnitsPerInch));
}

// The cell's rectangle: the column's, moved down by the row index plus one (the header) rows.
SRect CellRect(const FormItemPropGrid::Column& column, int row)
{
  // Y grows upward, so rows lie at negative heights. With rows of 3600 units the header spans 0 to
  // -3600, row 0 spans -3600 to -7200 and row 1 spans -7200 to -10800.
  const std::int32_t top = -(row + 1) * FormItemPropGrid::kRowHeight;
  return SRect(column.left, top, column.right, top - FormItemPropGrid::kRowHeight);
}

// A plain text box showing the text, in the cell line colour.
std::unique_ptr<kCfTxt> TextBox(const SRect& rect, const std::string& text, bool bold)
{
  auto box = std::make_unique<kCfTxt>(rect);
  box->Qry_Style().SetLineColor(viColor(FormItemPropGrid::kCellLine));
  LOGFONT font;
  InitDefaultLogFont(font);
  if (bold)
    font.lfWeight = kBold;
  box->Qry_Style()
      .SetTextStyle(font, bold ? kCentred : 0, kCentred, viColor(0x000000), viColor(viColor::kTransparent), 0)
      ->SetText(text);
  return box;
}

// The key's parts after its two-character prefix, split at ";".
std::vector<std::string> KeyParts(const std::string& key)
{
  // The key must have at least two characters, or substr throws; Exec_WriteBack checks the prefix
  // first. "F:12;3;64" gives "12", "3" and "64", and a bare "F:" gives no parts.
  std::vector<std::string> parts;
  std::stringstream rest(key.substr(2));
  for (std::string part; std::getline(rest, part, ';');)
    parts.push_back(part);
  return parts;
}

// The form item of the form whose id, in decimal, is the text.
formItem* ItemById(const std::vector<kShape*>& items, const std::string& id)
{
  // Ids are compared as text, so "012" does not find item 12.
  for (kShape* shape : items)
    if (std::to_string(shape->Qry_Id()) == id)
      return dynamic_cast<formItem*>(shape);
  return nullptr;
}

// Building and writing back both collect items here, so they select by the same rule.
std::vector<kShape*> FormItems(kDrawing& form)
{
  std::vector<kShape*> items;
  form.Qry_FormEntryShapesOfClasses({RUNTIME_CLASS(formItem)}, items);
  return items;
}
}  // namespace

std::vector<GridColumnSetting> FormItemPropGrid::ReadSettings()
{
  std::vector<GridColumnSetting> settings;
  // Numbering must have no gaps: with Grid1, Grid2 and Grid4 present, reading ends at Grid3.
  for (int n = 1;; ++n) {
    const std::string value = IniReadString(kSettingsSection, "Grid" + std::to_string(n), "");
    if (value.empty())
      break;
    // Splits at the first comma, so a caption cannot contain one: "Tool Tip,1.2" gives "Tool Tip"
    // and 1.2. Without a comma the whole value is the caption and the width stays 0, which
    // Exec_Build later raises to the narrowest width.
    const std::size_t comma = value.find(',');
    GridColumnSetting setting;
    setting.caption = value.substr(0, comma);
    if (comma != std::string::npos)
      setting.inches = std::strtod(value.c_str() + comma + 1, nullptr);
    settings.push_back(std::move(setting));
  }
  return settings;
}

std::vector<std::string> FormItemPropGrid::OfferedCaptions(const std::vector<GridColumnSetting>& settings)
{
  std::vector<std::string> captions;
  for (const GridColumnSetting& setting : settings)
    if (!TextUtil::EqualsNoCase(setting.caption, kNeverOffered))
      captions.push_back(setting.caption);
  return captions;
}

FormItemPropGrid::FormItemPropGrid() = default;

// Defined here because the header only forward-declares CCasebookDoc, and the unique_ptr needs the
// complete type to delete it.
FormItemPropGrid::~FormItemPropGrid() = default;

void FormItemPropGrid::Exec_AddColumn(int code, double inches)
{
  Column column;
  column.code = code;
  column.inches = inches;
  // Columns abut, each starting where the last ended: Type spans 0 to 21600, ID 21600 to 30960 and
  // Name 30960 to 84960.
  column.left = m_columns.empty() ? 0 : m_columns.back().right;
  column.right = column.left + InchesToUnits(inches);
  m_columns.push_back(column);
}

void FormItemPropGrid::Exec_Build(kDrawing& form, const std::vector<std::string>& ticked,
                                  const std::vector<GridColumnSetting>& settings)
{
  auto workbook = std::make_unique<kWrkBk>();
  kWrkBk& book = *workbook;
  // The casebook takes over the workbook, so book is bound before the move. On a rebuild this line
  // destroys the earlier casebook, and a window still showing its page must have let go by then.
  m_casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
  auto page = std::make_unique<kDrawing>(
      kPageName, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, static_cast<std::int16_t>(kUnitsPerInch)));
  page->SetPropertyInt(kPropSceneType, kFormPage);
  // A plain pointer to a page the workbook owns; it is valid as long as m_casebook is.
  m_page = book.Exec_AppendDrawing(std::move(page));

  // Negative column codes index m_flags, so the two lists are cleared together.
  m_columns.clear();
  m_flags.clear();
  Exec_AddColumn(kTypeColumn, kTypeInches);
  Exec_AddColumn(kIdColumn, kIdInches);
  Exec_AddColumn(kPropName, kNameInches);
  // The ticked order decides the column order, and a ticked caption that matches no setting adds
  // nothing.
  for (const std::string& caption : ticked)
    for (const GridColumnSetting& setting : settings) {
      if (setting.caption != caption)
        continue;
      const double inches = std::max(setting.inches, kNarrowestInches);
      if (const std::uint16_t property = FindPropertyIdByCaption(caption); property != 0) {
        Exec_AddColumn(property, inches);
        continue;
      }
      // Only a caption that names no property is tried as a flag; one that names neither gets no
      // column.
      int flagSet = 0;
      std::uint32_t bit = 0;
      if (FindPropertyGroupLabel(caption, flagSet, bit) == 0)
        continue;
      m_flags.emplace_back(flagSet, bit);
      // The flag is stored first, so the new size is its place from 1: the first flag gets code -1
      // and is read back as m_flags[0], the second gets -2 and m_flags[1].
      Exec_AddColumn(-static_cast<int>(m_flags.size()), inches);
    }

  kLayer* layer = m_page->Exec_AddLayer(kEntryLayer);
  Exec_StyleLayer(*layer);
  Exec_AddHeader(*layer);
  int row = 0;
  for (kShape* item : FormItems(form))
    Exec_AddRow(*layer, *item, row++);

  // The frame around the whole grid, half a row wider on every side.
  const SRect bounds = layer->Qry_Bounds();
  // Bounds are read before the frame is added, so it does not count itself. The margin is 1800
  // units: bounds of 0 to 84960 across and 0 to -10800 down give a frame of -1800 to 86760 and
  // 1800 to -12600.
  constexpr std::int32_t kMargin = kRowHeight / 2;
  auto frame = std::make_unique<kCfWrap>(
      SRect(bounds.left - kMargin, bounds.top + kMargin, bounds.right + kMargin, bounds.bottom - kMargin));
  frame->Qry_Style().SetLineColor(viColor(0x000000));
  // The frame goes in after the cells and encloses them, so it must have no fill to hide them.
  frame->Qry_Style().ClearFill();
  layer->Exec_AddShape(std::move(frame), false);
  m_casebook->SetModifiedFlag(false);
}

void FormItemPropGrid::Exec_StyleLayer(kLayer& layer) const
{
  LOGFONT font;
  InitDefaultLogFont(font);
  // Three quarters of 3600 is 2700 units, or 13.5 points.
  font.lfHeight = kRowHeight * 3 / 4;
  layer.Qry_Style().SetTextStyle(font, 0, kCentred, viColor(0x000000), viColor(viColor::kTransparent), 0);
}

void FormItemPropGrid::Exec_AddHeader(kLayer& layer)
{
  for (const Column& column : m_columns) {
    std::string caption;
    // Both fixed codes are positive, so they must be tested before the last branch takes the code
    // for a property id.
    if (column.code == kTypeColumn)
      caption = "Type";
    else if (column.code == kIdColumn)
      caption = "ID";
    else if (column.code < 0)
      caption = GetPropertyGroupLabel(m_flags[-column.code - 1].first, m_flags[-column.code - 1].second);
    else
      caption = PropertyDisplayName(static_cast<std::uint16_t>(column.code));
    layer.Exec_AddShape(TextBox(SRect(column.left, 0, column.right, -kRowHeight), caption, true), false);
  }
}

// Adds one cell per column, named by zero-based column and row, so the fourth column of the second
// item is "col-3-row[1]". The longest possible name takes 42 bytes with its terminator and fits
// the buffer.
void FormItemPropGrid::Exec_AddRow(kLayer& layer, kShape& item, int row)
{
  const std::string id = std::to_string(item.Qry_Id());
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    const Column& column = m_columns[c];
    const SRect rect = CellRect(column, row);
    char name[48];
    std::snprintf(name, sizeof name, "col-%zu-row[%d]", c, row);
    std::unique_ptr<kShape> cell;
    if (column.code == kTypeColumn) {
      cell = TextBox(rect, item.Qry_TypeName(), false);
    } else if (column.code == kIdColumn) {
      // Added directly, so the ID cell skips the text fitting flags set at the end of the loop.
      layer.Exec_AddShape(TextBox(rect, id, false), false);
      continue;
    } else if (column.code < 0) {
      // A flag cell carries its set and mask in the key, for instance "F:12;3;64", so write-back
      // does not need m_flags.
      const auto [flagSet, mask] = m_flags[-column.code - 1];
      auto combo = std::make_unique<fiCombo>(cfRect(rect), name);
      const bool set = item.Qry_Flag(flagSet, mask) != 0;
      combo->SetProperty(kPropDescription, "F:" + id + ";" + std::to_string(flagSet) + ";" + std::to_string(mask));
      combo->SetProperty(kPropEditTable, "^Boolean");
      for (WORD setting : kComboShowSettings)
        combo->SetProperty(setting, "2");
      combo->SetProperty(kPropComboOutData, "2");
      combo->Exec_SetPair(set ? "T" : "F", set ? "True" : "False");
      cell = std::move(combo);
    } else {
      const auto property = static_cast<std::uint16_t>(column.code);
      const std::string value = item.Qry_Property(property);
      const std::string key = "P:" + id + ";" + std::to_string(property);
      EditTableCache::TablePtr table;
      kGlobals* globals = GetCurrentGlobals();
      // Without globals there is no table lookup, and the property gets a plain text box.
      const bool found =
          globals != nullptr && globals->GetEditTableCache().Qry_EditTableForProperty(property, table).m_ok;
      // A lookup that succeeds without a table leaves this place in the row blank; no key exists
      // for it, so write-back does not touch the property.
      if (found && table == nullptr)
        continue;
      if (found) {
        auto combo = std::make_unique<fiCombo>(cfRect(rect), name);
        combo->SetProperty(kPropEditTable, "^" + table->GetName());
        for (WORD setting : kComboShowSettings)
          combo->SetProperty(setting, "2");
        combo->SetProperty(kPropComboOutData, "1");
        // An empty value leaves the combo without a pair instead of looking up a text for an empty
        // code.
        if (!value.empty())
          combo->Exec_SetPair(value, table->Qry_TextForCode(value));
        combo->SetProperty(kPropDescription, key);
        cell = std::move(combo);
      } else {
        auto text = std::make_unique<fiText>(cfRect(rect), name);
        text->Exec_SetTextValue(value);
        text->SetProperty(kPropDescription, key);
        cell = std::move(text);
      }
    }
    cell->SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain, true);
    layer.Exec_AddShape(std::move(cell), false);
  }
}

// Gives an empty map before the first build. The cast picks out form items, leaving the plain text
// boxes and the frame aside; cells with the same key collapse into one entry, the later member
// winning.
std::map<std::string, std::string> FormItemPropGrid::Qry_CellValues() const
{
  std::map<std::string, std::string> values;
  kLayer* layer = m_page != nullptr ? m_page->Qry_Layer(kEntryLayer) : nullptr;
  if (layer == nullptr)
    return values;
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (const auto* cell = dynamic_cast<const formItem*>(member.get()))
      values[cell->Qry_Property(kPropDescription)] = cell->Qry_Value();
  return values;
}

// Works from the map alone, without a grid. "P:12;1102" with the value "Unit number" finds item 12
// and sets its property 1102. Entries come in key order, not grid order.
bool FormItemPropGrid::Exec_WriteBack(kDrawing& form, const std::map<std::string, std::string>& cells)
{
  const std::vector<kShape*> items = FormItems(form);
  bool changed = false;
  for (const auto& [key, value] : cells) {
    const bool property = TextUtil::StartsWithNoCase(key, "p:");
    if (!property && !TextUtil::StartsWithNoCase(key, "f:"))
      continue;
    const std::vector<std::string> parts = KeyParts(key);
    formItem* item = parts.empty() ? nullptr : ItemById(items, parts[0]);
    if (item == nullptr)
      continue;
    if (property && parts.size() >= 2) {
      const auto number = static_cast<WORD>(AtoiClamped(parts[1]));
      // Equal values are skipped, so the result stays false when nothing differs and the caller
      // leaves its casebook unmodified.
      if (item->Qry_Property(number) == value)
        continue;
      // An empty text removes the property.
      item->SetProperty(number, value);
      changed = true;
    } else if (!property && parts.size() >= 3) {
      const int flagSet = AtoiClamped(parts[1]);
      // Parsed as unsigned because a mask with only its top bit set, 2147483648, is beyond the
      // range of int.
      const auto mask = static_cast<DWORD>(std::strtoul(parts[2].c_str(), nullptr, 10));
      // Text other than "True", the empty text included, means the flag is to be cleared.
      const bool set = TextUtil::EqualsNoCase(value, "True");
      if ((item->Qry_Flag(flagSet, mask) != 0) == set)
        continue;
      item->SetFlag(flagSet, mask, set);
      changed = true;
    }
  }
  return changed;
}
