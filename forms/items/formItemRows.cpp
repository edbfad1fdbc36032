// What ties a form item to its row: the master copies, the qualification of its name, references and
// XML path for a row instance, relative names, its parent row and the row menu.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/commands/FormEntryCommands.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/kEditTable.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/formItem.h"
#include "forms/rows/CRowKey.h"

#include <cctype>
#include <cstdint>

namespace {
// The colour of a classification without one.
constexpr COLORREF kNoClassColour = 0x1000000;

// The rows of the key and of its ancestors' keys on the layer, nearest first: the first that
// matches; null when none does.
template <class Match>
kShape* FirstRowUpwards(const kLayer& layer, const std::string& key, Match matches)
{
  // The walk starts at the key itself. A key without a row on the layer is skipped, so a gap in
  // the chain does not hide the rows further up. An empty key gives null without asking the layer.
  for (CRowKey walk(key); !walk.IsEmpty(); walk = walk.GetParentKey())
    if (kShape* row = layer.Qry_FormRowByKey(walk.ToString()); row != nullptr && matches(*row))
      return row;
  return nullptr;
}
}  // namespace

// The qualifying methods below read the saved value and write the live one. A snapshot taken after
// them would store an already prefixed value as the master, and the next qualification would
// prefix it again.
void formItem::Exec_SnapshotProperty()
{
  for (const WORD number : kMasterCopied)
    SetProperty(SavedCopyNumber(number), Qry_Property(number));
}

// Cuts at the last colon: "A:B:Speed" gives "A:B", and a name without a colon gives an empty
// prefix.
std::string formItem::Qry_NamePrefix() const
{
  const std::string name = Qry_Property(kPropName);
  const std::size_t colon = name.rfind(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

// Resolves against the item's current name. With the name "A:B:Speed", ":Unit" gives "A:B:Unit",
// "-:Unit" gives "A:Unit" and "-2:Unit" gives "Unit". Text that starts with neither sign comes
// back unchanged.
std::string formItem::Qry_ResolveRelativeName(const std::string& text) const
{
  if (text.starts_with(':'))
    return Qry_NamePrefix() + text;
  if (!text.starts_with('-'))
    return text;
  // "-" and a count of levels to go up (1 without digits); the rest starts at the first non-digit.
  std::size_t rest = 1;
  while (rest < text.size() && std::isdigit(static_cast<unsigned char>(text[rest])) != 0)
    ++rest;
  const int levels = rest == 1 ? 1 : AtoiClamped(std::string_view(text).substr(1, rest - 1));
  std::string prefix = Qry_NamePrefix();
  // The prefix has already lost the item's own name, so each round removes one group level. The
  // loop also ends once the prefix is empty, so a huge count costs no more rounds than there are
  // levels.
  for (int level = 0; level < levels && !prefix.empty(); ++level) {
    const std::size_t colon = prefix.rfind(':');
    prefix = colon == std::string::npos ? std::string() : prefix.substr(0, colon);
  }
  if (!prefix.empty())
    return prefix + text.substr(rest);
  // With no prefix left, the colon that would have joined the two parts has to go, or the name
  // would start with ":".
  return TextUtil::TrimLeft(std::string_view(text).substr(rest), ":");
}

// Starts from the saved copy and not from the live value, so qualifying the same item for another
// row replaces the row part and does not stack a second one. Without a result the live property
// stays as it is.
void formItem::Exec_QualifyReference(WORD number, const kShape& row, const std::string&)
{
  if (std::optional<std::string> qualified = Qry_QualifiedReference(number, Qry_SavedProperty(number), row))
    SetProperty(number, *qualified);
}

// The order of the cases matters. A reference with "!" is taken as complete, before any relative
// sign is looked at. A relative name gives nothing, because relative references are themselves
// resolved against the item's name. An empty link gives nothing, while an empty name falls back to
// the unnamed one. The rest goes under the row: "Speed" in the row "Veh" gives "Veh:Speed".
std::optional<std::string> formItem::Qry_QualifiedReference(WORD number, const std::string& reference,
                                                            const kShape& row) const
{
  std::string master = TextUtil::Trim(reference);
  if (master.find('!') != std::string::npos)
    return master;
  if (master.starts_with('-') || master.starts_with(':')) {
    if (number == kPropName)
      return std::nullopt;
    return Qry_ResolveRelativeName(master);
  }
  if (master.empty()) {
    if (number != kPropName)
      return std::nullopt;
    master = kUnnamedName;
  }
  const std::string rowName = row.Qry_Property(kPropName);
  return rowName.empty() ? master : TrimTrailingChar(rowName, ':') + ":" + master;
}

void formItem::Exec_QualifyForRow(const kShape& row, const std::string& indexText)
{
  // The name must come first: a relative link is resolved against the prefix of the live name,
  // which has to be that of the new row by then.
  Exec_QualifyReference(kPropName, row, indexText);
  Exec_QualifyReference(kPropLinkIntermed, row, indexText);
  Exec_ReplaceLegacyIndex(indexText);
  SetProperty(kPropClassCode, row.Qry_Property(kPropClassCode));
  SetProperty(kPropClassification, row.Qry_Property(kPropClassification));
}

// Swaps only the text between the last "[" and the "]" after it: "Speed[0]" with the index text
// "2" becomes "Speed[2]". A name without such a pair, or with the right index already, is not
// written.
void formItem::Exec_ReplaceLegacyIndex(const std::string& indexText)
{
  // The slide shape name carries the instance index in its last "[...]".
  std::string legacy = Qry_Property(kPropLegacyName);
  const std::size_t open = legacy.rfind('[');
  const std::size_t close = open == std::string::npos ? std::string::npos : legacy.find(']', open);
  if (close != std::string::npos && legacy.compare(open + 1, close - open - 1, indexText) != 0) {
    legacy.replace(open + 1, close - open - 1, indexText);
    SetProperty(kPropLegacyName, legacy);
  }
}

// An absolute master path is kept whatever the row. A relative one needs the row's path: "Speed"
// below "/Report/Veh[1]" gives "/Report/Veh[1]/Speed". In the remaining cases the path is cleared,
// so none from an earlier row stays behind.
void formItem::Exec_QualifyXmlPath(const kShape& row, const std::string&)
{
  const std::string master = Qry_SavedProperty(kPropXmlPath);
  const std::string rowPath = row.Qry_Property(kPropXmlPath);
  if (master.starts_with('/'))
    SetProperty(kPropXmlPath, master);
  else if (!master.empty() && !rowPath.empty())
    SetProperty(kPropXmlPath, TrimTrailingChar(rowPath, '/') + "/" + master);
  else
    SetProperty(kPropXmlPath, "");
}

kShape* formItem::Qry_ParentRow(const kLayer& layer) const
{
  const std::string key = Qry_Property(kPropRowKey);
  return key.empty() ? nullptr : layer.Qry_FormRowByKey(key);
}

// The index counts from 0, and a maximum of 0 or less means no limit. The conditions add up: index
// 0 with count 1 and maximum 1 greys all four lists, while index 2 with count 3 and no maximum
// greys only the last-row list.
formItem::RowMenu formItem::GreyedRowMenu(const RowMenuCommands& commands, int index, int count, int maximum)
{
  RowMenu menu{commands.resource, {}};
  auto grey = [&](const std::vector<UINT>& ids) { menu.greyed.insert(menu.greyed.end(), ids.begin(), ids.end()); };
  if (index == 0)
    grey(commands.onFirst);
  if (count == 1)
    grey(commands.onOnly);
  if (maximum > 0 && count >= maximum)
    grey(commands.onFull);
  // A stored index may be the largest integer: its successor is counted wider.
  if (std::int64_t{index} + 1 == count)
    grey(commands.onLast);
  return menu;
}

formItem::RowMenu formItem::Qry_RowMenu() const
{
  static const RowMenuCommands commands{kRowMenu,
                                        {Commands::kDynamicMoveUp, Commands::kDynamicMoveToTop},
                                        {Commands::kDynamicDelete},
                                        {Commands::kDynamicInsert, Commands::kDynamicAddAtBottom},
                                        {Commands::kDynamicMoveDown, Commands::kDynamicMoveToBottom}};
  return GreyedRowMenu(commands, Qry_PropertyInt(kPropInstanceIndex), Qry_PropertyInt(kPropInstanceCount),
                       Qry_PropertyInt(kPropInstanceMaximum));
}

// The item's own row is tried first, so the nearest of several rows with the same name wins.
kShape* formItem::Qry_RowAncestorByName(const kLayer& layer, const std::string& name) const
{
  return FirstRowUpwards(layer, Qry_Property(kPropRowKey),
                         [&](const kShape& row) { return TextUtil::EqualsNoCase(row.Qry_Property(kPropName), name); });
}

// An item in a plain row nested in a repeating one gets the outer, repeating row.
kShape* formItem::Qry_RepeatRowAnchor(const kLayer& layer) const
{
  return FirstRowUpwards(layer, Qry_Property(kPropRowKey),
                         [](const kShape& row) { return row.Qry_PropertyInt(kPropRowType) == kRepeatingRowType; });
}

// Both outputs are left untouched when there is no repeating row, so callers must test the result.
bool formItem::Qry_RowPosition(const kLayer& layer, int& index, int& count) const
{
  const kShape* row = Qry_RepeatRowAnchor(layer);
  if (row == nullptr)
    return false;
  index = row->Qry_PropertyInt(kPropRowIndex);
  count = row->Qry_PropertyInt(kPropRowCount);
  return true;
}

// With a row key the position comes from the nearest repeating row, and without such a row the
// text is empty. Without a key the item's own instance properties are used, each raised by one: 2
// and 4 give 3 and 5.
std::string formItem::Qry_RowNumberText(const kLayer& layer) const
{
  int number = 0;
  int count = 0;
  if (!Qry_Property(kPropRowKey).empty()) {
    if (!Qry_RowPosition(layer, number, count))
      return {};
    ++number;
  } else {
    number = Qry_PropertyInt(kPropInstanceIndex) + 1;
    count = Qry_PropertyInt(kPropInstanceCount) + 1;
  }
  // A negative stored index ends up here and gives no text.
  if (number < 1)
    return {};
  std::string format = Qry_Property(kPropFormat);
  if (format.find('#') == std::string::npos)
    format += " #";
  std::string text;
  int filled = 0;
  // The first "#" takes the number and the second the count, so "# of #" with 3 and 5 gives "3 of
  // 5". Further "#" signs are dropped.
  for (const char c : format) {
    if (c != '#') {
      text += c;
      continue;
    }
    if (filled == 0)
      text += std::to_string(number);
    else if (filled == 1)
      text += std::to_string(count);
    ++filled;
  }
  return text;
}

void formItem::Exec_ApplyRowClassification(kParentResources& resources, const std::string& tableName,
                                           const std::string& code, const std::string& text)
{
  const std::string key = Qry_Property(kPropRowKey);
  if (key.empty())
    return;
  // The value lies above the 24 bits of an RGB colour, so it cannot be mistaken for one. It stays
  // when there is no table, or no modifier for the code.
  COLORREF colour = kNoClassColour;
  if (kGlobals* globals = GetCurrentGlobals(); globals != nullptr && !tableName.empty()) {
    EditTableCache::TablePtr table;
    if (globals->GetEditTableCache().Qry_EditTable(*this, tableName, table).m_ok && table != nullptr)
      if (const std::string modifier = table->Qry_ModifierForCode(code); !modifier.empty())
        colour = static_cast<COLORREF>(AtoiClamped(modifier));
  }
  kLayer* layer = ParentResourceOps::Qry_Layer(resources, "Form Entry");
  if (layer == nullptr)
    return;
  const CRowKey own(key);
  for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
    auto* item = dynamic_cast<formItem*>(member.get());
    if (item == nullptr || item->Qry_Property(kPropRowKey).empty())
      continue;
    const CRowKey other(item->Qry_Property(kPropRowKey));
    // Covers the item's own row and the rows nested in it, this item included. Sibling and parent
    // rows keep their classification.
    if (other == own || other.IsDescendantOf(own))
      item->Exec_SetClassification(resources, code, text, colour);
  }
}
