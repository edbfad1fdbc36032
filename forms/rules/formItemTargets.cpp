// A targeted result applied to the form item: "prop(Name)" sets a property, "flag(Name)" a flag.

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/tables/PropertyTables.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/kParentResources.h"

// Parses a target such as "prop(ToolTip)" or "flag(ReadOnly)", ignoring case in the prefix, and
// applies the value to that property or flag. An unknown name or an unchanged setting returns
// early, so the notification and repaint at the end follow real changes only. A new edit table, or
// ReadOnly being switched on, also clears the item's value.
void formItem::Exec_SetPropOrFlag(kParentResources& resources, const std::string& value, const std::string& target)
{
  const std::string_view head = std::string_view(target).substr(0, 5);
  const bool isProperty = TextUtil::EqualsNoCase(head, "prop(");
  if (!isProperty && !TextUtil::EqualsNoCase(head, "flag("))
    return;
  const std::size_t close = target.find(')');
  // For "prop(Name)" the ")" is at 9, so 9 - 5 = 4 characters are taken; without ")" the rest is
  // the name.
  const std::string name = TextUtil::Trim(target.substr(5, close == std::string::npos ? std::string::npos : close - 5));
  if (name.empty())
    return;
  if (isProperty) {
    std::uint16_t number = 0;
    if (GetPropertyKeyId(name, number) == 0 || Qry_Property(number) == value)
      return;
    // Another edit table leaves the old value without meaning.
    if (number == kPropEditTable)
      Exec_ClearValue();
    SetProperty(number, value);
  } else {
    int flagSet = 0;
    std::uint32_t bit = 0;
    if (GetShapeFlagByName(name, flagSet, bit) == 0)
      return;
    const bool on = AtoiClamped(value) != 0;
    if ((Qry_Flag(flagSet, bit) != 0) == on)
      return;
    SetFlag(flagSet, bit, on);
    if (on && TextUtil::EqualsNoCase(name, "ReadOnly"))
      Exec_ClearValue();
  }
  Ntfy_valueChanged(resources);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
}
